#include "game/screens/BlackCover.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/screens/ConfettiWinGamePlay.h"

void BlackCover::Uncover() {
  engine::ui::CanvasGroup* black = parts ? parts->blackLoad : nullptr;
  if (!black) return;
  black->gameObject().SetActive(true);
  black->SetAlpha(1);
  black->SetBlocksRaycasts(false);
  engine::ui::DOFade(*black, 0, 0.3f);
}

void BlackCover::LoadBlack() {
  engine::ui::CanvasGroup* black = parts ? parts->blackLoad : nullptr;
  if (!black) return;
  black->gameObject().SetActive(true);
  black->SetBlocksRaycasts(true);
  engine::Tween::Kill(black);
  engine::ui::DOFade(*black, 1, 0.5f).SetUpdate(true);
}

void BlackCover::PlayConfetti() {
  if (!parts) return;
  for (ConfettiWinGamePlay* c : parts->confettis)
    if (c) c->Play();
}
