#include "game/screens/BackKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/ads/LocalAdServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTraverse.h"
#include "game/core/GameManager.h"
#include "game/services/BrixPopup.h"
#include "game/services/PopupController.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/UIScreen.h"

namespace {

// What a drawn graphic belongs to, from the innermost: an open screen, a popup, the tutorial's dark
// panel. Null parts when it is none of them (counters, toasts), or inside a screen on its way out.
struct Layer {
  UIScreen* screen = nullptr;
  PopupController* popups = nullptr;
  bool tutorial = false;
  bool Any() const { return screen || popups || tutorial; }
};

Layer LayerOf(engine::GameObject& go, const GamePlayUIController& router) {
  Layer l;
  for (engine::Transform* t = &go.transform(); t; t = t->Parent()) {
    engine::GameObject& o = t->gameObject();
    if (&o == router.blackPanel) {
      l.tutorial = true;
      return l;
    }
    if (auto* s = o.GetComponent<UIScreen>()) {
      if (s->IsOpen() && !s->Leaving()) l.screen = s;
      return l;
    }
    if (auto* p = o.GetComponent<PopupController>(); p && p->Shown()) {
      l.popups = p;
      return l;
    }
  }
  return l;
}

}  // namespace

namespace BackKey {

void Press(GamePlayUIController& router) {
  engine::World& world = router.gameObject().world();
  if (auto* ads = world.Find<engine::ads::LocalAdServices>(); ads && ads->network.FullScreenUp()) {
    ads->network.CloseFullScreen();  // refused until its close shows
    return;
  }
  Layer top;
  engine::ui::ForEachGraphic(world, [&](const engine::ui::GraphicVisit& v) {
    if (&v.graphic->gameObject().world() != &world) return;
    const Layer l = LayerOf(v.graphic->gameObject(), router);
    if (l.Any()) top = l;
  });
  if (top.tutorial) return;
  if (top.popups) {
    if (top.popups->Shown()->isCloseable) top.popups->OnClose();
    return;
  }
  if (!top.screen) return;
  if (engine::ui::Button* close = top.screen->backButton) {
    if (close->gameObject().ActiveInHierarchy()) close->Press();
    return;
  }
  if (top.screen->backPauses && GameManager::gameStates != GameStates::Tutorial) router.PlayPauseUiOpen();
}

}  // namespace BackKey
