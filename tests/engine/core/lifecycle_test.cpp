/*
 * Checks which callbacks a component receives, and in what order, as objects are created, stepped,
 * switched off and destroyed. Most tests attach recorders that append to one shared log, advance
 * the world by hand and compare the whole log, so an extra or missing callback fails as surely as
 * a misplaced one. The log is cleared between phases, which keeps each comparison to the callbacks
 * of one phase. A step of zero seconds runs a frame without any fixed step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
// Shared by all recorders, so that the order between different objects shows up too. It outlives
// each test's world, and the fixture empties it before every test.
std::vector<std::string> g_log;

// Records every callback it receives.
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { g_log.push_back(tag_ + ".Awake"); }
  void OnEnable() override { g_log.push_back(tag_ + ".OnEnable"); }
  void Start() override { g_log.push_back(tag_ + ".Start"); }
  void Update() override {
    g_log.push_back(tag_ + ".Update");
    // Runs after the entry is logged, so whatever the hook causes appears behind this component's
    // own Update.
    if (onUpdate) onUpdate();
  }
  void FixedUpdate() override { g_log.push_back(tag_ + ".FixedUpdate"); }
  void LateUpdate() override { g_log.push_back(tag_ + ".LateUpdate"); }
  void OnDisable() override { g_log.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(tag_ + ".OnDestroy"); }
  void OnApplicationPause(bool p) override { g_log.push_back(tag_ + (p ? ".Pause" : ".Resume")); }
  void OnApplicationQuit() override { g_log.push_back(tag_ + ".Quit"); }
  std::function<void()> onUpdate;
  std::string tag_;
};

class UpdateOnly : public Component {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};

class NoTicks : public Component {};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  World world;
};
}  // namespace

TEST_F(LifecycleTest, OrderFromAddToDestroy) {
  GameObject* go = world.CreateObject("a");
  go->AddComponent<Recorder>("a");
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  g_log.clear();
  world.Step(0.02f);  // exactly one fixed step
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  g_log.clear();
  world.Destroy(go);
  EXPECT_TRUE(g_log.empty()) << "destruction is deferred";
  // The doomed object still gets this frame's Update and LateUpdate; OnDisable and OnDestroy
  // follow at its end. No game time passes, so FixedUpdate is absent.
  world.Step(0.0f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectsCreatedAndDestroyedDuringUpdate) {
  GameObject* spawner = world.CreateObject("spawner");
  auto* r = spawner->AddComponent<Recorder>("s");
  g_log.clear();
  GameObject* child = nullptr;
  // The null check makes the hook spawn just one child, however many frames run.
  r->onUpdate = [&] {
    if (!child) {
      child = world.CreateObject("child");
      child->AddComponent<Recorder>("c");
    }
  };
  world.Step(0.0f);
  // The new component is awake and enabled at once but starts on the next frame.
  EXPECT_EQ(g_log, (std::vector<std::string>{"s.Start", "s.Update", "c.Awake", "c.OnEnable", "s.LateUpdate"}));
  g_log.clear();
  Ref<GameObject> ref = child;
  // Destroying twice in one frame must still give a single OnDisable and OnDestroy. The child also
  // gets its Update after the request, since removal waits for the end of the frame.
  r->onUpdate = [&] { world.Destroy(child); world.Destroy(child); };
  world.Step(0.0f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.Start", "s.Update", "c.Update", "s.LateUpdate", "c.LateUpdate",
                                             "c.OnDisable", "c.OnDestroy"}));
  // The raw child pointer is stale by now; only the Ref can still be asked, and it reads as empty.
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DeactivationDisablesChildrenAndAwakeWaitsForActivation) {
  GameObject* parent = world.CreateObject("p");
  GameObject* kid = world.CreateObject("k", &parent->transform());
  // Must come before the component is added, otherwise Awake would run at once and there would be
  // nothing left to wait for activation.
  parent->SetActive(false);
  kid->AddComponent<Recorder>("k");
  EXPECT_TRUE(g_log.empty()) << "no Awake on an inactive object";
  EXPECT_FALSE(kid->ActiveInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"k.Awake", "k.OnEnable"}));
  g_log.clear();
  parent->SetActive(false);
  // Only OnDisable is expected: switching off the parent reaches the kid's component but does not
  // destroy it.
  EXPECT_EQ(g_log, (std::vector<std::string>{"k.OnDisable"}));
  g_log.clear();
  world.Step(0.0f);
  EXPECT_TRUE(g_log.empty()) << "no Start or Update while inactive";
}

TEST_F(LifecycleTest, InstantiateAwakesAfterTreeIsBuilt) {
  Template t("unit", [](GameObject& root) {
    root.AddComponent<Recorder>("root");
    GameObject* child = root.world().CreateObject("model", &root.transform());
    child->AddComponent<Recorder>("model");
    // Logged as the builder's last act, so any Awake that ran while the tree was being built would
    // land in front of it.
    g_log.push_back("built");
  });
  GameObject* go = world.Instantiate(t, Vec3{1, 2, 3}, Quat::Identity());
  // The root is woken and enabled in full before its child.
  EXPECT_EQ(g_log, (std::vector<std::string>{"built", "root.Awake", "root.OnEnable", "model.Awake", "model.OnEnable"}));
  EXPECT_EQ(go->transform().Position(), (Vec3{1, 2, 3}));
  EXPECT_NE(go->transform().Find("model"), nullptr);
}

TEST_F(LifecycleTest, OnlyOverriddenTicksAreDispatched) {
  // The tick mask comes from the type alone, no instance needed: overriding just Update gives
  // exactly that one flag, and overriding nothing gives 0.
  EXPECT_EQ(Component::TicksOf<UpdateOnly>(), Component::kUpdate);
  EXPECT_EQ(Component::TicksOf<NoTicks>(), 0);
  auto* u = world.CreateObject("u")->AddComponent<UpdateOnly>();
  world.Step(0.0f);
  u->SetEnabled(false);
  world.Step(0.0f);
  u->SetEnabled(true);
  world.Step(0.0f);
  // Three steps with the middle one disabled leave two updates.
  EXPECT_EQ(u->updates, 2);
}

TEST_F(LifecycleTest, PauseResumeQuitReachEveryAwakeComponent) {
  world.CreateObject("a")->AddComponent<Recorder>("a");
  GameObject* off = world.CreateObject("b");
  off->AddComponent<Recorder>("b");
  // Switched off after its Awake, so b still counts as awake and must hear the application
  // messages although it is inactive.
  off->SetActive(false);
  g_log.clear();
  world.SendApplicationPause(true);
  world.SendApplicationPause(false);
  world.SendApplicationQuit();
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Pause", "b.Pause", "a.Resume", "b.Resume", "a.Quit", "b.Quit"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
  auto* r = world.CreateObject("a")->AddComponent<Recorder>("a");
  (void)r;
  // Uses up the first frame, with its Start, before the time scale changes, and adds no game time
  // to the count below.
  world.Step(0.0f);
  g_log.clear();
  Time::Of(world).SetTimeScale(2.0f);
  world.Step(0.05f);  // 0.1 s of game time = 5 fixed steps
  Time::Of(world).SetTimeScale(1.0f);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a.FixedUpdate"), 5);
}
