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
