/*
 * Runs the spin wheel from the button press to the paid reward. SpinBtn spends the free spin or
 * shows an ad, then OnSpin turns the wheel to a stop that was already drawn. OnSpinEnd reveals the
 * prize, ClaimAnim brings in the claim buttons, and either claim pays through the winning SpinSlot
 * and ends in OnCoinAnimEnd, which restores the wheel. Two flags guard this path: spinning covers
 * the turn, and rewarded is false from the reveal until a claim, so no new spin can start in
 * between. A separate routine refreshes the free-spin state every second while the screen is open.
 */
#include "game/rewards/SpinUIHandler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/board/MatchManager.h"
#include "game/core/DailyClock.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/core/GameUtils.h"
#include "game/feedback/SoundManager.h"
#include "game/rewards/HeroPortrait.h"
#include "game/rewards/RewardBoard.h"
#include "game/rewards/SpinSlot.h"
#include "game/screens/GamePlayUIController.h"
#include "game/services/SpinReminder/NotificationHandler.h"

using engine::ui::DOScale;

namespace {
double MeleePrice(const engine::World& world) {
  GamePlayUIController* r = GamePlayUIController::Instance(world);
  // Coin segments scale with this price; 200 stands in when there is no gameplay controller.
  return r ? std::nearbyint(r->numBonusCoin) : 200.0;
}
void Scale(engine::ui::RectTransform* rt, float s) {
  if (!rt) return;
  // Running tweens are stopped first, or they would overwrite the new scale. This matters for
  // claimx2Btn, whose pulse loops without end.
  engine::Tween::Kill(&rt->gameObject());
  rt->SetLocalScale(s);
}
}  // namespace

// Ten step counts fall on eight segments, so segments 4 (20 and 28) and 5 (21 and 29) are each
// reached by two counts and the others by one.
int SpinUIHandler::DrawSteps(engine::Rng& rng) { return rng.Range(20, 30); }

int SpinUIHandler::GetIndexOfArrayRandom(int n, float v) {
  // This is the sum 1 + 1/2 + ... + 1/2^(n-1), for n = 3 equal to 1.75.
  const float first = 2.0f - 1.0f / std::pow(2.0f, static_cast<float>(n - 1));
  for (int k = n - 1; k >= 0; --k) {
    const float p = 1.0f / (first * std::pow(2.0f, static_cast<float>(k)));
    // For n = 3 the thresholds are about 0.857 for k = 2, 0.714 for k = 1 and 0.429 for k = 0. So
    // v = 0.8 fails the first, passes the second and returns 1.
    if (1.0f - p < v) return k;
  }
  // Low values pass no threshold and also give index 0, which is why it takes 5/7 of the range.
  return 0;
}

std::string SpinUIHandler::RandomHeroReward(float v) {
  static const char* kNames[] = {GameConfigs::HERO_MLV1_NAME, GameConfigs::HERO_MLV2_NAME,
                                 GameConfigs::HERO_RLV2_NAME};
  // The order of the names sets the odds: the first gets 5/7, the other two 1/7 each.
  return kNames[GetIndexOfArrayRandom(3, v)];
}

engine::Routine SpinUIHandler::OnTurnOn() {
  co_await engine::Wait::NextFrame();
  // A check left from an earlier opening is stopped so that only one runs.
  if (check_) StopRoutine(check_);
  check_ = StartRoutine(FreeSpinCheck());
  if (title) {
    Scale(title, 0);
    DOScale(*title, 1.0f, 0.8f).SetEase(engine::Ease::OutQuint).SetUpdate(true);
  }
  if (rouletteSpin) {
    engine::Tween::Kill(&rouletteSpin->gameObject());
    rouletteSpin->SetAnchoredPosition(outPos);
    rouletteSpin->transform().SetLocalRotation(engine::Quat::Identity());
    engine::ui::DOAnchorPos(*rouletteSpin, inPos, 0.7f).SetUpdate(true);
    engine::DOLocalRotate(rouletteSpin->transform(), {0, 0, -360}, 0.7f, engine::RotateMode::FastBeyond360)
        .SetUpdate(true);
  }
  // The type of segment 4 has to be settled before SetUpSpin, which picks icon and label from it.
  SetSegment4();
  SetUpSpin();
}

void SpinUIHandler::TurnOff() {
  if (title) DOScale(*title, 0.0f, 1.0f).SetEase(engine::Ease::OutQuint).SetUpdate(true);
  if (rouletteSpin) {
    engine::ui::DOAnchorPos(*rouletteSpin, outPos, 1.0f).SetUpdate(true);
    engine::DOLocalRotate(rouletteSpin->transform(), {0, 0, 360}, 1.0f, engine::RotateMode::FastBeyond360)
        .SetUpdate(true);
  }
  UIScreen::TurnOff();
}

void SpinUIHandler::OnTurnedOff() {
  if (check_) StopRoutine(check_);
  check_ = {};
}

void SpinUIHandler::SetSegment4() {
  // Segment 4 offers a hero only while the board's CheckCellEmpty(2) holds; otherwise, or without
  // a board, it pays coins.
  if (spinSlots.size() > 4 && spinSlots[4])
    spinSlots[4]->rewardType =
        MatchManager::Instance(world()) && MatchManager::Instance(world())->CheckCellEmpty(2) ? RewardTypes::Item : RewardTypes::Coin;
}

void SpinUIHandler::SetUpSpin() {
  const double price = MeleePrice(world());
  // Each slot keeps its type here; only the amounts and visuals are refreshed.
  for (SpinSlot* s : spinSlots)
    if (s) s->SetUpByMeleePrice(s->rewardType, price);
}

void SpinUIHandler::CheckFreeSpin() {
  GameManager* gm = GameManager::Instance(world());
  if (!gm) return;
  const uint64_t now = DailyClock::NowTicks(world());
  uint64_t since = gm->LastSpinTime();
  // A stored time that Settle changes is saved at once, so the next check starts from the
  // corrected value.
  if (DailyClock::Settle(since, now)) {
    gm->SetLastSpinTime(since);
    gm->SaveProfile();
  }
  const int64_t left = DailyClock::SecondsLeft(now, since);
  if (left > 0) {
    if (ads) ads->SetActive(true);
  } else {
    // This method only ever grants the free spin; SpinBtn is what takes it away.
    canSpin = true;
    if (ads) ads->SetActive(false);
  }
  if (timeTxt) timeTxt->SetText(canSpin ? "FREE SPIN" : "Free spin in " + GameUtility::SecondToTime(static_cast<int>(left)));
}

engine::Routine SpinUIHandler::FreeSpinCheck() {
  for (;;) {
    CheckFreeSpin();
    co_await engine::Wait::RealtimeSeconds(1);
  }
}

void SpinUIHandler::SpinBtn() {
  // A win waiting on the reward panel is claimed first.
  if (spinning || !rewarded) return;
  GameManager* gm = GameManager::Instance(world());
  if (!gm) return;
  CheckFreeSpin();  // a press before the panel's first check still finds the free spin
  if (canSpin) {
    // The flag is cleared and the new start time stored before CheckFreeSpin runs again. With the
    // old time still in place that call would grant the free spin a second time.
    canSpin = false;
    gm->SetLastSpinTime(DailyClock::NowTicks(world()));
    // Saved before the wheel turns, so leaving during the spin does not bring the free spin back.
    gm->SaveProfile();
    SpinReminder::NotificationHandler::NotificationInitialize(world());
    CheckFreeSpin();
    OnSpin(DrawSteps(engine::Random::Of(*this).Rules()), true);
    return;
  }
  engine::Ref<SpinUIHandler> self(this);
  gm->ShowRewardAds(
      [self] {
        // The ad path leaves the 24-hour clock alone. Another spin may have started while the ad
        // was up, so the flags are tested again.
        SpinUIHandler* h = self.Get();
        if (h && !h->spinning && h->rewarded) h->OnSpin(DrawSteps(engine::Random::Of(*h).Rules()), true);
      },
      nullptr, "OnSpin");
}

void SpinUIHandler::OnSpinTest() {
  if (spinning || !rewarded) return;
  // A fixed 20 steps stops on segment 4 and uses neither the free spin nor an ad.
  OnSpin(20, false);
}

void SpinUIHandler::OnSpin(int steps, bool stackTicks) {
  spinning = true;
  // The tween reads its start value from angle_, so it has to be zero before the tween is made.
  angle_ = 0;
  step_ = 0;
  if (wheelRect) wheelRect->transform().SetLocalRotation(engine::Quat::Identity());
  // One step is one 45-degree segment: 20 steps turn -900 degrees, two and a half turns, ending on
  // 20 % 8 = 4.
  const int end = -45 * steps;
  engine::Ref<SpinUIHandler> self(this);
  spin_ = engine::Tween::To(*this, [this] { return angle_; },
                            [this, stackTicks](int a) {
                              angle_ = a;
                              if (wheelRect) wheelRect->transform().SetLocalRotation(engine::Quat::Euler(0, 0, static_cast<float>(a)));
                              // A loop rather than a single test, because one update can pass
                              // several segment edges. A jump from -40 to -140 plays the ticks for
                              // -45, -90 and -135.
                              while (angle_ <= -45 * step_) {
                                ++step_;
                                SoundManager::Play(world(), GameConfigs::SPIN_KEY, 0.7f, stackTicks);
                              }
                            },
                            end, spinSeconds)
              .SetEase(easy)
              .SetUpdate(true)
              .SetLink(this)
              .OnComplete([self, steps] {
                SpinUIHandler* h = self.Get();
                if (!h) return;
                // OnSpinEnd reads rewardId, so it is set first. Clearing spinning comes after
                // OnSpinEnd has set rewarded to false, which keeps SpinBtn blocked throughout.
                h->rewardId = SegmentOf(steps);
                h->OnSpinEnd();
                h->spinning = false;
                SoundManager::Play(h->world(), GameConfigs::PREVIEW_KEY, 0.7f);
              });
}

void SpinUIHandler::OnSpinEnd() {
  if (lightTrans) {
    Scale(lightTrans, 0);
    DOScale(*lightTrans, 4.5f, 0.3f).SetUpdate(true);
  }
  // Both claim buttons stay at zero size until ClaimAnim brings them in.
  Scale(claimBtn, 0);
  Scale(claimx2Btn, 0);
  SpinSlot* slot = rewardId < static_cast<int>(spinSlots.size()) ? spinSlots[rewardId] : nullptr;
  if (coinTrans && slot) {
    const bool item = slot->rewardType == RewardTypes::Item;
    coinTrans->gameObject().SetActive(true);
    if (coinTransIcon) coinTransIcon->SetShape(item ? engine::ui::SpriteShape::Shield : engine::ui::SpriteShape::Coin);
    if (coinTransTxt) coinTransTxt->SetText(item ? "" : GameUtility::SimpleMoneyText(slot->curMoneyReward));
    coinTrans->SetAnchoredPosition({0, 0});
    Scale(coinTrans, 0);
    engine::Ref<SpinUIHandler> self(this);
    DOScale(*coinTrans, 1.2f, 0.5f).SetUpdate(true).OnComplete([self] {
      SpinUIHandler* h = self.Get();
      // The winning slot is looked up again because this runs half a second later.
      if (!h || h->rewardId >= static_cast<int>(h->spinSlots.size())) return;
      SpinSlot* s = h->spinSlots[h->rewardId];
      if (s->rewardType == RewardTypes::Coin) {
        h->ClaimAnim();
        return;
      }
      // The hero is drawn only now and stored in the slot, so the claim pays the same hero that
      // ShowChar displays.
      s->heroRewardName = RandomHeroReward(engine::Random::Of(*h).Value());
      h->ShowChar(s->heroRewardName);
    });
  }
  if (backPan) {
    backPan->gameObject().SetActive(true);
    backPan->SetAlpha(0);
    engine::ui::DOFade(*backPan, 1, 0.2f).SetUpdate(true);
  }
  // The wheel's and the spin button's labels would show through the dim under the prize's amount, the
  // hero's level and the claim buttons.
  FadeWheel(0);
  // Opens the claim buttons' handlers and shuts out further spins until one of them has paid.
  rewarded = false;
}

void SpinUIHandler::ShowChar(const std::string& name) {
  if (coinTrans) coinTrans->gameObject().SetActive(false);
  engine::Ref<SpinUIHandler> self(this);
  // Without a portrait the claim buttons are still brought in, as the reward could not be
  // collected otherwise.
  if (!newHero) {
    ClaimAnim();
    return;
  }
  newHero->Show(name);
  auto* rt = newHero->GetComponent<engine::ui::RectTransform>();
  if (!rt) {
    ClaimAnim();
    return;
  }
  rt->SetAnchoredPosition({0, 0});
  Scale(rt, 0);
  DOScale(*rt, 1.5f, 0.35f).SetUpdate(true);
  engine::ui::DOAnchorPos(*rt, {0, 60}, 0.35f).SetUpdate(true).OnComplete([self] {
    if (SpinUIHandler* h = self.Get()) h->ClaimAnim();
  });
}

void SpinUIHandler::ClaimAnim() {
  if (claimx2Btn) {
    Scale(claimx2Btn, 0);
    engine::Ref<SpinUIHandler> self(this);
    DOScale(*claimx2Btn, 1.0f, 0.3f).SetUpdate(true).OnComplete([self] {
      SpinUIHandler* h = self.Get();
      // The endless pulse starts only if nothing was claimed during the grow-in; OnCoinAnimEnd
      // kills it.
      if (h && h->claimx2Btn && !h->rewarded)
        DOScale(*h->claimx2Btn, 1.07f, 0.3f).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true);
    });
  }
  engine::Ref<SpinUIHandler> self(this);
  GameUtils::ExcuteFunction(
      *this,
      [self] {
        SpinUIHandler* h = self.Get();
        // A doubled claim can finish within these 3 seconds, and the plain button must not
        // reappear after it.
        if (h && h->claimBtn && !h->rewarded) DOScale(*h->claimBtn, 1.0f, 0.5f).SetUpdate(true);
      },
      3.0f);
}

void SpinUIHandler::ClaimBtn() {
  if (rewarded || rewardId >= static_cast<int>(spinSlots.size())) return;
  // Set before paying, so a second press during the coin flight returns early and pays nothing.
  rewarded = true;
  engine::Ref<SpinUIHandler> self(this);
  spinSlots[rewardId]->OnReward(1, [self] {
    if (SpinUIHandler* h = self.Get()) h->OnCoinAnimEnd();
  });
}

void SpinUIHandler::Claimx2Btn() {
  if (GamePlayUIController* r = GamePlayUIController::Instance(world())) r->CheckNetworkConnect();
  if (rewarded) return;
  GameManager* gm = GameManager::Instance(world());
  if (!gm) return;
  engine::Ref<SpinUIHandler> self(this);
  gm->ShowRewardAds(
      [self] {
        SpinUIHandler* h = self.Get();
        // The reward stays open while the ad shows, so a plain claim may have taken it already.
        if (!h || h->rewarded || h->rewardId >= static_cast<int>(h->spinSlots.size())) return;
        h->rewarded = true;
        // Same payout as ClaimBtn with a factor of 2: twice the coins, or twice the units.
        h->spinSlots[h->rewardId]->OnReward(2, [self] {
          if (SpinUIHandler* w = self.Get()) w->OnCoinAnimEnd();
        });
      },
      nullptr, "OnGiveSpinReward");
}

void SpinUIHandler::OnCoinAnimEnd() {
  for (engine::ui::RectTransform* b : {claimBtn, claimx2Btn})
    if (b) engine::Tween::Kill(&b->gameObject());
  if (backPan) {
    engine::Ref<engine::ui::CanvasGroup> pan(backPan);
    // The panel is switched off only once the fade has ended, or it would vanish at once.
    engine::ui::DOFade(*backPan, 0, 0.2f).SetUpdate(true).OnComplete([pan] {
      if (auto* p = pan.Get()) p->gameObject().SetActive(false);
    });
  }
  if (newHero) newHero->Hide();
  if (coinTrans) coinTrans->gameObject().SetActive(false);
  FadeWheel(1);
  // A hero just placed may have used up cells, so segment 4 is decided afresh before the amounts
  // are laid out.
  SetSegment4();
  SetUpSpin();
  rewarded = true;
}

void SpinUIHandler::FadeWheel(float to) {
  for (engine::GameObject* go : behindReward) {
    if (!go) continue;
    auto* group = go->GetComponent<engine::ui::CanvasGroup>();
    // The group is added on first use and found again on later fades.
    if (!group) group = go->AddComponent<engine::ui::CanvasGroup>();
    engine::ui::DOFade(*group, to, 0.2f).SetUpdate(true);
  }
}

void SpinUIHandler::SkipBtn() {
  // The screen cannot be closed this way while the wheel is turning.
  if (spinning) return;
  TurnOff();
}
