// Every button a player sees can be tapped at its centre, on every screen the router opens, in a tall
// phone window and a wide desktop one, unless a modal screen is meant to cover it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBot.h"
#include "engine/ui/UiTraverse.h"
#include "game/combat/CharacterStats.h"
#include "game/screens/InGameUIHandler.h"
#include "tests/game/screens/ScreensScene.h"

namespace {

using screentest::ScreensScene;

using screentest::Phase;

// Where each screen opens in play, and whether its dim takes every tap beneath it while it is open.
struct ScreenCase {
  const char* name;
  Phase phase;
  bool modal;
};
const ScreenCase kScreens[] = {
    {"RunnerUI", Phase::Run, false},           {"LoseRunnerUI", Phase::Run, true},
    {"PrivacyPolicyUI", Phase::Run, true},     {"ErrorNetworkUI", Phase::Run, true},
    {"GameStartUI", Phase::Board, false},      {"DailyRewardUI", Phase::Board, true},
    {"RewardWeekUI", Phase::Board, true},      {"SpinUI", Phase::Board, true},
    {"DictionaryUI", Phase::Board, true},      {"PreviewNewHeroUI", Phase::Board, true},
    {"BonusPackUI", Phase::Board, true},       {"SettingUI", Phase::Board, true},
    {"InGameUI", Phase::Battle, false},        {"PlayPauseUI", Phase::Battle, true},
    {"EndGameUI", Phase::Won, true},           {"OpenChestUI", Phase::Won, true},
};

bool Inside(const engine::GameObject* go, const engine::GameObject& root) {
  for (const engine::Transform* t = go ? &go->transform() : nullptr; t; t = t->Parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

// Objects that show something: a graphic under them drawn with some opacity and some size.
std::set<const engine::GameObject*> Shown(engine::World& world) {
  std::set<const engine::GameObject*> shown;
  engine::ui::ForEachGraphic(world, [&](const engine::ui::GraphicVisit& v) {
    const engine::Vec2 a = v.toScreen.Apply(v.local.Min()), b = v.toScreen.Apply(v.local.Max());
    if (v.alpha * v.graphic->color.a < 0.02f || std::abs((b.x - a.x) * (b.y - a.y)) < 4) return;
    for (const engine::Transform* t = &v.graphic->gameObject().transform(); t; t = t->Parent()) shown.insert(&t->gameObject());
  });
  return shown;
}

// A button is seen when something under it is drawn, or it is the clear face of a drawn card.
bool Seen(const engine::GameObject& button, const std::set<const engine::GameObject*>& shown) {
  if (shown.count(&button)) return true;
  auto* rt = button.GetComponent<engine::ui::RectTransform>();
  if (!rt) return false;
  const engine::Vec2 a = rt->LocalToScreen().Apply(rt->LocalRect().Min()), b = rt->LocalToScreen().Apply(rt->LocalRect().Max());
  if (std::abs((b.x - a.x) * (b.y - a.y)) < 4) return false;
  for (const engine::Transform* t = button.transform().Parent(); t; t = t->Parent())
    if (!t->gameObject().GetComponents<engine::ui::Graphic>().empty()) return shown.count(&t->gameObject()) > 0;
  return false;
}

// What stops a visible button from taking a tap with `screen` open over the board, except what a
// modal `screen` is meant to cover.
std::vector<std::string> Unreachable(ScreensScene& s, UIScreen& screen) {
  std::vector<std::string> out;
  const std::set<const engine::GameObject*> shown = Shown(*s.h.world);
  bool modal = false;
  for (const ScreenCase& c : kScreens) modal = modal || (c.modal && screen.gameObject().Name() == c.name);
  for (auto& o : s.h.world->Objects()) {
    auto* b = o->GetComponent<engine::ui::Button>();
    if (!b || !b->IsActiveAndEnabled() || !Seen(*o, shown) || !b->IsInteractable()) continue;
    std::string why;
    if (engine::ui::UiBot::TapPoint(*o, nullptr, &why)) continue;
    const engine::GameObject* top = nullptr;
    if (auto* rt = o->GetComponent<engine::ui::RectTransform>())
      top = engine::ui::EventSystem::Of(*s.h.world).RaycastTop(rt->LocalToScreen().Apply(rt->LocalRect().Center()));
    if (modal && !Inside(o.get(), screen.gameObject()) && Inside(top, screen.gameObject())) continue;
    out.push_back(why);
  }
  return out;
}

UIScreen* Named(ScreensScene& s, const std::string& name) {
  for (UIScreen* screen : s.Router().AllScreens())
    if (screen->gameObject().Name() == name) return screen;
  return nullptr;
}

TEST(Reachability, EveryShownButtonTakesATapUnlessAModalCoversIt) {
  {
    ScreensScene s;
    s.Open();
    for (UIScreen* screen : s.Router().AllScreens()) {
      bool listed = false;
      for (const ScreenCase& c : kScreens) listed = listed || screen->gameObject().Name() == c.name;
      EXPECT_TRUE(listed) << screen->gameObject().Name() << " needs a row in the table";
    }
  }
  std::string faults;
  for (screentest::Window size : screentest::kWindows)
    for (const ScreenCase& c : kScreens) {
      ScreensScene s;
      s.SetWindow(size);
      s.Reach(c.phase);
      UIScreen* screen = Named(s, c.name);
      ASSERT_NE(screen, nullptr) << c.name;
      for (UIScreen* other : s.Router().AllScreens())
        for (const ScreenCase& m : kScreens)
          ASSERT_FALSE(m.modal && other != screen && other->IsOpen() && other->gameObject().Name() == m.name &&
                       !(c.phase == Phase::Won && other == s.Router().endGameUIHandler))
              << m.name << " stands over " << c.name << " before it opens";
      if (!screen->IsOpen()) screen->TurnOn();
      s.StepSeconds(3);
      for (const std::string& why : Unreachable(s, *screen))
        faults += std::string(c.name) + " at " + size.Name() + ": " + why + "\n";
    }
  EXPECT_EQ(faults, "");
}

}  // namespace
