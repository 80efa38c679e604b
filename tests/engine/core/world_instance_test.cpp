#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/core/WorldInstance.h"

namespace {

class Manager : public engine::Component {
 public:
  static inline engine::WorldInstance<Manager> Instance;
  static inline engine::WorldEvent<int> OnCount{engine::Event<int>::WithNoOp{}};
  static inline engine::WorldEvent<> OnPlain;
  void Awake() override { Instance.Set(this); }
  void OnDestroy() override { Instance.Release(this); }
};

TEST(WorldInstance, EachWorldKeepsItsOwnAndADestroyedOneReadsAsNull) {
  engine::World a;
  Manager* inA = a.CreateObject("m")->AddComponent<Manager>();
  engine::World b;
  EXPECT_EQ(Manager::Instance(b), nullptr) << "a new world starts without one";
  Manager* inB = b.CreateObject("m")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(b), inB);
  EXPECT_EQ(Manager::Instance(a), inA) << "the second one does not replace the first";

  // A second one in the same world gives back nothing it does not hold.
  Manager* later = b.CreateObject("m2")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(b), later);
  b.DestroyImmediate(&inB->gameObject());
  EXPECT_EQ(Manager::Instance(b), later);

  // Held by a world it does not live in, and destroyed: it reads as null there too.
  Manager::Instance.Set(a, later);
  b.DestroyImmediate(&later->gameObject());
  EXPECT_EQ(Manager::Instance(a), nullptr);
  EXPECT_EQ(Manager::Instance(b), nullptr);
}

TEST(WorldEvent, EachWorldRaisesItsOwnAndStartsWithTheEmptyHandlerIfAsked) {
  engine::World a;
  engine::World b;
  EXPECT_TRUE(Manager::OnCount(a).HasListeners());
  EXPECT_FALSE(Manager::OnPlain(a).HasListeners());
  EXPECT_NE(&Manager::OnCount(a), &Manager::OnCount(b));
  EXPECT_EQ(&Manager::OnCount(a), &Manager::OnCount(a));
  int inA = 0, inB = 0, plain = 0;
  auto sa = Manager::OnCount(a).Subscribe([&](int n) { inA += n; });
  auto sb = Manager::OnCount(b).Subscribe([&](int n) { inB += n; });
  auto sp = Manager::OnPlain(a).Subscribe([&] { ++plain; });
  Manager::OnCount(a).Raise(2);
  Manager::OnCount(b).Raise(5);
  EXPECT_EQ(inA, 2);
  EXPECT_EQ(inB, 5);
  EXPECT_EQ(plain, 0) << "two events of one type are two events";
}

TEST(WorldEvent, ATokenOutlivingItsWorldLetsGoQuietly) {
  engine::Subscription token;
  {
    engine::World w;
    token = Manager::OnPlain(w).Subscribe([] {});
  }
  token.Reset();
  SUCCEED();
}

}  // namespace

namespace {
// Services remembered from the last look-up must follow the list: a miss turns into a hit once the service
// comes, a replaced one gives the new one, a dropped one none, also when its own teardown asks again.
template <int N>
struct Slot {
  int value = N;
};
struct AsksOnTeardown {
  engine::World* world = nullptr;
  bool* found = nullptr;
  ~AsksOnTeardown() {
    if (world) *found = world->Find<AsksOnTeardown>() != nullptr;
  }
};
}  // namespace

TEST(WorldServices, RememberedLookUpsFollowAddsReplacementsAndDrops) {
  engine::World w;
  EXPECT_EQ(w.Find<Slot<1>>(), nullptr);
  EXPECT_EQ(w.Find<Slot<1>>(), nullptr);
  Slot<1>& first = w.Emplace<Slot<1>>();
  EXPECT_EQ(w.Find<Slot<1>>(), &first);
  // Many kinds at once share the few remembered slots without mixing them up.
  w.Emplace<Slot<2>>().value = 20;
  w.Emplace<Slot<3>>().value = 30;
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(w.Find<Slot<2>>()->value, 20);
    EXPECT_EQ(w.Find<Slot<3>>()->value, 30);
    EXPECT_EQ(w.Find<Slot<1>>()->value, 1);
    EXPECT_EQ(w.Find<Slot<4>>(), nullptr);
  }
  Slot<1>& second = w.Emplace<Slot<1>>();  // replaces the first
  second.value = 11;
  EXPECT_EQ(w.Find<Slot<1>>()->value, 11);
  bool found = true;
  {
    engine::World v;
    auto& a = v.Emplace<AsksOnTeardown>();
    a.world = &v;
    a.found = &found;
    EXPECT_EQ(v.Find<AsksOnTeardown>(), &a);
  }
  EXPECT_FALSE(found) << "a service being dropped is no longer found";
}
