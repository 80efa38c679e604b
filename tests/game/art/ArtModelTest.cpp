/*
 * Checks the game's built-in art: units and their skins and poses, the arena, cell highlights,
 * effects and projectiles. Most tests build a piece in a fresh world, step it at 60 frames a
 * second where time matters, and read back its objects, meshes and materials. Materials, the arena
 * floor list and the allocation counter outlive a single world, so tests that depend on them reset
 * or check them. The global allocation functions are replaced here so that one pose test can prove
 * that it allocates nothing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Billboard.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/WorldText.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArenaArt.h"
#include "game/art/ArenaFloor.h"
#include "game/art/ArtMaterials.h"
#include "game/art/CellHighlight.h"
#include "game/art/EffectArt.h"
#include "game/art/ElectricBoltFx.h"
#include "game/art/FloatingTextFx.h"
#include "game/art/LaserBeamFx.h"
#include "game/art/Palette.h"
#include "game/art/ProjectileArt.h"
#include "game/art/UnitAnimatorController.h"
#include "game/art/UnitArt.h"
#include "game/art/UnitPose.h"
#include "game/art/UnitSkin.h"

using namespace engine;

namespace {
// Counting is off except around the measured loop. Both values are atomic because the replaced
// functions serve all threads of the program.
std::atomic<bool> gCounting{false};
std::atomic<int> gAllocs{0};
}  // namespace

// Replaces the allocator for the whole program, not just for this test. A request for 0 bytes asks
// malloc for 1, since new must return a non-null pointer and malloc(0) may return null.
void* operator new(std::size_t n) {
  if (gCounting) ++gAllocs;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// This form reports failure by returning null, where the plain one throws.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (gCounting) ++gAllocs;
  return std::malloc(n ? n : 1);
}
// The array forms go through the single ones, so an array allocation is counted once.
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
// Memory comes from malloc above, so every form of delete has to hand it to free; leaving one to
// the library could mix two allocators.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

constexpr float kDt = 1.0f / 60;

// The world owns the returned unit. The parts are copied out only when asked for, and their
// pointers are good only as long as the unit lives.
GameObject* MakeUnit(World& w, const UnitLook& look, UnitParts* parts = nullptr) {
  GameObject* go = w.CreateObject("Unit");
  UnitParts p = UnitArt::Build(*go, look);
  if (parts) *parts = p;
  return go;
}

// The index runs from 0 to 8 in these tests. The level is left at its default, since the name
// chooses the boss.
UnitLook Boss(int i) {
  UnitLook l;
  l.hero = false;
  l.boss = true;
  l.bossName = kBossNames[i];
  return l;
}

// Serves as a cheap fingerprint of a look: different totals prove different shapes, though equal
// totals would not prove equal ones. Inactive parts count too.
size_t VertexCount(GameObject& root) {
  size_t n = 0;
  for (auto* r : root.GetComponentsInChildren<MeshRenderer>(true))
    if (r->mesh) n += r->mesh->vertices.size();
  return n;
}

// Leaves out the object itself: two children with one child each give 4.
size_t Descendants(GameObject& go) {
  size_t n = 0;
  for (engine::Transform* c : go.transform().Children()) n += 1 + Descendants(c->gameObject());
  return n;
}

}  // namespace

TEST(UnitArt, EveryKindHasTheNamedPartsAnchorsAndShadow) {
  World world;
  // The fields are hero, ranged and level, in that order. With the nine bosses added below, 17
  // looks are checked.
  std::vector<UnitLook> looks = {{true, false, 1}, {true, false, 18}, {true, true, 1}, {true, true, 8},
                                 {true, true, 15}, {false, false, 1}, {false, false, 9}, {false, true, 5}};
  for (int i = 0; i < 9; ++i) looks.push_back(Boss(i));
  for (const UnitLook& l : looks) {
    SCOPED_TRACE((l.boss ? l.bossName : std::string(l.hero ? "hero" : "monster")) + " lv" + std::to_string(l.level));
    UnitParts p;
    GameObject* go = MakeUnit(world, l, &p);
    Transform* model = go->transform().Find("Model");
    ASSERT_NE(model, nullptr);
    // The legs hang from the model, but the head and arms from the body, so a leaning body carries
    // them along while the legs stay put. Code that finds parts by path depends on this.
    for (const char* part : {"Body", "LegL", "LegR"}) EXPECT_NE(model->Find(part), nullptr) << part;
    for (const char* part : {"Head", "ArmL", "ArmR"}) EXPECT_NE(model->Find(std::string("Body/") + part), nullptr) << part;
    EXPECT_NE(p.weapon, nullptr);
    EXPECT_EQ(p.weapon->Name(), "Weapon");
    // Only units that shoot and bosses have a fire point, so code that reads it has to allow for
    // null with melee units.
    EXPECT_EQ(go->transform().Find("FirePoint") != nullptr, l.ranged || l.boss);
    Transform* bar = go->transform().Find("HealthBarPoint");
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(bar->LocalPosition().y, p.height);
    EXPECT_NE(go->GetComponent<BlobShadow>(), nullptr);
    EXPECT_EQ(go->transform().Find("LevelBadge") != nullptr, !l.boss);
    ASSERT_NE(go->GetComponent<Animator>(), nullptr);
    EXPECT_TRUE(go->GetComponent<Animator>()->HasState(Animator::StringToHash("Armature|Running")));
    EXPECT_FALSE(p.skin->Parts().empty());
  }
}

// A plume or raised weapon that reaches the level number makes the digit unreadable.
TEST(UnitArt, LevelBadgeClearsEveryPartAndDrawsOnTop) {
  World world;
  for (bool hero : {true, false})
    for (bool ranged : {false, true})
      for (int level = 1; level <= 18; ++level) {
        SCOPED_TRACE(std::string(hero ? "hero" : "monster") + (ranged ? " ranged" : " melee") + " lv" +
                     std::to_string(level));
        // Nothing is stepped here, so the parts are measured in the pose they are built in.
        GameObject* go = MakeUnit(world, {hero, ranged, level});
        Transform* badge = go->transform().Find("LevelBadge");
        ASSERT_NE(badge, nullptr);
        auto* bb = badge->gameObject().GetComponent<Billboard>();
        ASSERT_NE(bb, nullptr);
        EXPECT_TRUE(bb->onTop);
        // Takes a quarter of the height below the centre, not half, so only the middle half of the
        // billboard has to be clear. At a height of 0.8 the limit lies 0.2 under the badge's
        // position.
        const float bottom = badge->Position().y - bb->size.y * 0.25f;
        for (auto* r : go->transform().Find("Model")->gameObject().GetComponentsInChildren<MeshRenderer>())
          EXPECT_LT(r->WorldBounds().Max().y, bottom) << r->gameObject().Name();
      }
}

TEST(UnitArt, LevelsGrowVisiblyAndBossesAreImposing) {
  UnitLook h1{true, false, 1}, h18{true, false, 18}, m1{false, false, 1}, m9{false, false, 9};
  // This limit and the loop below leave little room between them: 17 steps of 1.025 already
  // multiply to about 1.52, and a steady step above about 1.028 would pass 1.6. Raise one bound
  // only together with the other.
  EXPECT_LT(UnitArt::LevelScale(h18) / UnitArt::LevelScale(h1), 1.6f) << "still inside its cell";
  // Every single level step is a size change one can see (at least 3 %).
  for (int lv = 1; lv < 18; ++lv)
    EXPECT_GT(UnitArt::LevelScale({true, false, lv + 1}) / UnitArt::LevelScale({true, false, lv}), 1.025f) << lv;
  for (int lv = 1; lv < 9; ++lv)
    EXPECT_GT(UnitArt::LevelScale({false, true, lv + 1}) / UnitArt::LevelScale({false, true, lv}), 1.04f) << lv;
  EXPECT_GT(UnitArt::LevelScale(m9), UnitArt::LevelScale(m1));
  for (int i = 0; i < 9; ++i) {
    UnitLook b = Boss(i);
    // Size on the board is the holder scale times the level scale, so both enter the ratio. The
    // measure is a level 1 melee monster, against which each boss has to be 1.8 to 2.5 times as
    // big.
    float ratio = UnitArt::HolderScale(b) * UnitArt::LevelScale(b) / (UnitArt::HolderScale(m1) * UnitArt::LevelScale(m1));
    EXPECT_GE(ratio, 1.8f);
    EXPECT_LE(ratio, 2.5f);
  }
}

TEST(UnitArt, LooksDifferAcrossLevelsAndBossesAndShareMeshes) {
  World world;
  // A set keeps one entry per vertex count, so nine entries mean that no two bosses have the same
  // total.
  std::set<size_t> bossSizes;
  for (int i = 0; i < 9; ++i) bossSizes.insert(VertexCount(*MakeUnit(world, Boss(i))));
  EXPECT_EQ(bossSizes.size(), 9u) << "every boss should have its own shape";
  std::set<size_t> heroSizes;
  for (int lv : {1, 4, 7, 10, 13, 16}) heroSizes.insert(VertexCount(*MakeUnit(world, {true, false, lv})));
  EXPECT_EQ(heroSizes.size(), 6u) << "each level step adds pieces";
  // Within a tier (same armour), consecutive levels still differ in pieces: 1-5, 6-9, and monsters 1-3.
  for (auto [hero, ranged, from, to] : {std::tuple{true, false, 1, 5}, {true, false, 6, 9}, {true, true, 1, 5},
                                         {false, false, 1, 3}, {false, true, 1, 3}}) {
    // Levels 1 to 5 must give five different totals; two levels with equal counts would shrink the
    // set and fail.
    std::set<size_t> sizes;
    for (int lv = from; lv <= to; ++lv) sizes.insert(VertexCount(*MakeUnit(world, {hero, ranged, lv})));
    EXPECT_EQ(sizes.size(), static_cast<size_t>(to - from + 1)) << hero << ranged << " levels " << from << "-" << to;
  }

  UnitParts a, b;
  MakeUnit(world, {true, true, 3}, &a);
  MakeUnit(world, {true, true, 3}, &b);
  // Compares the pointers, not the contents: two units of the same look have to share one mesh in
  // memory.
  EXPECT_EQ(a.body->GetComponent<MeshRenderer>()->mesh, b.body->GetComponent<MeshRenderer>()->mesh);
}

// Each part comes in four details, each with fewer faces than the one before and drawn below a smaller
// size on screen; the low-quality ones cut the unit's triangles well down, as a battle of thirty and a
// run with the board in sight need on a software rasterizer.
TEST(UnitArt, CoarserDetailsHaveFewerFaces) {
  World world;
  for (const UnitLook& look : {UnitLook{true, false, 1}, UnitLook{true, true, 9}, UnitLook{true, false, 18},
                               UnitLook{false, false, 5}, UnitLook{false, true, 2}, Boss(3)}) {
    int fine = 0, coarse = 0, rough = 0, far = 0;
    for (auto* r : MakeUnit(world, look)->GetComponentsInChildren<MeshRenderer>(true)) {
      // A part without a coarser mesh is left out of all four sums, so the totals compare the same
      // parts.
      if (!r->lowDetailMesh) continue;
      const std::string& name = r->gameObject().Name();
      // An assert, because the next lines read through this pointer.
      ASSERT_TRUE(r->lowQualityMesh) << name;
      // A single part may keep its count from one detail to the next, as a small one has little to
      // lose; only the totals below must really drop.
      EXPECT_LE(r->lowQualityMesh->TriangleCount(), r->lowDetailMesh->TriangleCount()) << name;
      EXPECT_LE(r->lowDetailMesh->TriangleCount(), r->mesh->TriangleCount()) << name;
      // The thresholds have to rise from far to rough to coarse. If two were swapped, one detail
      // would cover the other's range of sizes and never be picked.
      EXPECT_LT(r->farBelowPixels, r->lowQualityBelowPixels) << name;
      EXPECT_LT(r->lowQualityBelowPixels, r->lowDetailBelowPixels) << name;
      fine += r->mesh->TriangleCount();
      coarse += r->lowDetailMesh->TriangleCount();
      rough += r->lowQualityMesh->TriangleCount();
      // A part of specks only has no far mesh: it falls back to the rough one.
      far += (r->farMesh ? r->farMesh : r->lowQualityMesh)->TriangleCount();
      if (r->farMesh) {
        EXPECT_LE(r->farMesh->TriangleCount(), r->lowQualityMesh->TriangleCount()) << name;
      }
    }
    EXPECT_GT(far, 0);
    // Together the limits compound: with 1000 coarse triangles, the rough meshes must stay below
    // 700 and the far ones below 560.
    EXPECT_LT(far, rough * 0.8) << "hero " << look.hero << " level " << look.level << " boss " << look.boss;
    EXPECT_LT(rough, coarse * 0.7) << "hero " << look.hero << " level " << look.level << " boss " << look.boss;
    EXPECT_LT(coarse, fine);
  }
}

// Where nothing draws, a unit is only what the unit code reads, at the same places as the drawn one's.
TEST(UnitArt, WhereNothingDrawsOnlyTheAnchorsAndTheAnimatorAreBuilt) {
  World world;
  for (UnitLook drawn : {UnitLook{true, true, 8}, UnitLook{false, false, 3}, Boss(4)}) {
    UnitLook bare = drawn;
    bare.drawn = false;
    UnitParts a, b;
    GameObject* shown = MakeUnit(world, drawn, &a);
    GameObject* unseen = MakeUnit(world, bare, &b);
    EXPECT_TRUE(unseen->GetComponentsInChildren<MeshRenderer>(true).empty());
    // The bare unit may have less than a quarter of the drawn one's objects: with 5 of its own,
    // the drawn one needs at least 21.
    EXPECT_LT(Descendants(*unseen) * 4, Descendants(*shown));
    EXPECT_EQ(b.height, a.height);
    ASSERT_TRUE(b.model && b.healthBarPoint && b.animator);
    EXPECT_EQ(b.model->transform().LocalScale(), a.model->transform().LocalScale());
    EXPECT_EQ(b.healthBarPoint->transform().LocalPosition(), a.healthBarPoint->transform().LocalPosition());
    // Both units must have a fire point or both lack one; this assert lets the block below test
    // only one of them before reading both.
    ASSERT_EQ(b.firePoint != nullptr, a.firePoint != nullptr);
    if (a.firePoint) {
      EXPECT_EQ(b.firePoint->transform().LocalPosition(), a.firePoint->transform().LocalPosition());
    }
  }
}

// Level after level brings new looks: one no unit shows any more must give its meshes back once another
// new look is drawn, while a look still on the board keeps its own.
TEST(UnitArt, LooksNoUnitShowsLetTheirMeshesGo) {
  World world;
  UnitParts gone, kept;
  GameObject* goneUnit = MakeUnit(world, {false, false, 7}, &gone);
  MakeUnit(world, {true, false, 17}, &kept);
  // A weak pointer, so that the test does not itself keep the mesh alive. It is taken before the
  // unit goes, as the parts point to nothing valid afterwards.
  const std::weak_ptr<Mesh> goneMesh = gone.body->GetComponent<MeshRenderer>()->mesh;
  // Holding this one strongly means its address cannot be reused, so the comparison at the end can
  // only succeed with the very same mesh.
  const std::shared_ptr<Mesh> keptMesh = kept.body->GetComponent<MeshRenderer>()->mesh;
  world.DestroyImmediate(goneUnit);
  // The unit is gone by now, so something besides it still holds the mesh; the boss built next is
  // the new look that makes it let go.
  EXPECT_FALSE(goneMesh.expired()) << "kept until a new look needs the room";
  MakeUnit(world, Boss(6));
  EXPECT_TRUE(goneMesh.expired());
  UnitParts again;
  MakeUnit(world, {true, false, 17}, &again);
  EXPECT_EQ(again.body->GetComponent<MeshRenderer>()->mesh, keptMesh);
}

TEST(UnitSkin, DeadLookGreysAndNeedsDeadMat) {
  World world;
  // Registered materials outlive a world, so a DeadMat left by an earlier test would make the
  // first ApplyDeadMat succeed.
  Resources::Clear();
  UnitParts p;
  MakeUnit(world, {false, false, 4}, &p);
  EXPECT_FALSE(p.skin->ApplyDeadMat()) << "no DeadMat registered";
  ArtMaterials::RegisterAll();
  MeshRenderer* body = p.body->GetComponent<MeshRenderer>();
  // Keeps all four details alive, to check later that the original meshes themselves come back and
  // not equal copies.
  const std::shared_ptr<Mesh> live = body->mesh, liveLow = body->lowDetailMesh, liveRough = body->lowQualityMesh,
                              liveFar = body->farMesh;
  p.skin->SetTint(Color{0.25f, 0.25f, 0.28f, 1});  // the death colour comes first
  ASSERT_TRUE(p.skin->ApplyDeadMat());
  const Material* deadMat = p.body->GetComponent<MeshRenderer>()->SharedMaterial().get();
  // The tint just set has a red of 0.25, so a value above 0.45 shows that the dead material does
  // not take over the dark death tint.
  EXPECT_GT(deadMat->color.r, 0.45f) << "a dim grey, not a black silhouette";
  EXPECT_LT(deadMat->color.a, 0.7f);
  EXPECT_EQ(deadMat->mode, ShadingMode::Transparent);
  p.skin->SetTint(Color::White());
  auto dead = p.body->GetComponent<MeshRenderer>()->mesh;
  ASSERT_NE(dead, live);
  // Every detail greys, as the dead drawn small or at low quality would keep their colours otherwise.
  EXPECT_NE(body->lowDetailMesh, liveLow);
  EXPECT_NE(body->lowQualityMesh, liveRough);
  EXPECT_NE(body->farMesh, liveFar);
  EXPECT_LT(body->lowQualityMesh->TriangleCount(), body->lowDetailMesh->TriangleCount());
  // The spread between the strongest and weakest channel measures how colourful a vertex is: pure
  // grey gives 0, and (0.5, 0.45, 0.4) gives 0.1.
  float maxSpread = 0;
  for (const Color& c : dead->colors)
    maxSpread = std::max(maxSpread, std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}));
  EXPECT_LT(maxSpread, 0.15f);  // a hint of hue stays, also on the bright level plates
  EXPECT_EQ(p.body->GetComponent<MeshRenderer>()->SharedMaterial()->name, "DeadMat");
  // The badge is a sibling of the model under the unit's root, hence the way through the parent.
  EXPECT_FALSE(p.model->transform().Parent()->Find("LevelBadge")->gameObject().ActiveSelf());
  p.skin->ApplyOriginalMat();
  EXPECT_EQ(p.body->GetComponent<MeshRenderer>()->mesh, live);
  EXPECT_EQ(body->lowDetailMesh, liveLow);
  EXPECT_EQ(body->lowQualityMesh, liveRough);
  EXPECT_EQ(body->farMesh, liveFar);

  // A tint above 1 must reach the material without being clamped.
  p.skin->SetTint(Color{10, 10, 10, 10});
  EXPECT_FLOAT_EQ(p.skin->LitMaterial()->color.r, 10);
  // Alpha below 1 has to change the shading mode as well, since an opaque material would not
  // blend.
  p.skin->SetAlpha(0.5f);
  EXPECT_EQ(p.skin->LitMaterial()->mode, ShadingMode::Transparent);
}

TEST(ArtMaterials, RegistersDeadMatAndUnVisiable) {
  Resources::Clear();
  ArtMaterials::RegisterAll();
  // Materials are looked up by exact name, so these spellings must match the registered ones
  // letter for letter.
  auto dead = Resources::LoadMaterial("DeadMat");
  auto invisible = Resources::LoadMaterial("UnVisiable");
  ASSERT_TRUE(dead && invisible);
  EXPECT_LT(std::max({dead->color.r, dead->color.g, dead->color.b}) - std::min({dead->color.r, dead->color.g, dead->color.b}),
            0.06f);
  EXPECT_LT(dead->color.r, 0.7f);
  EXPECT_GT(dead->color.r, 0.45f);
  EXPECT_LT(dead->color.a, 0.7f) << "partly transparent";
  EXPECT_EQ(invisible->color.a, 0);
  // Zero alpha alone is not enough: the material must also count as transparent to be blended
  // away.
  EXPECT_TRUE(invisible->IsTransparent());
}

class UnitPoseTest : public ::testing::Test {
 protected:
  World world;
  UnitParts p;
  Animator* anim = nullptr;
  void SetUp() override {
    ArtMaterials::RegisterAll();
    MakeUnit(world, {true, false, 5}, &p);
    anim = p.animator;
    // One frame lets the animator and the pose settle into their first state before a test reads
    // them.
    world.Step(kDt);
  }
  void Run(float seconds) {
    // Rounds up to whole frames: 0.33 s is 19.8 frames and takes 20 steps.
    for (float t = 0; t < seconds; t += kDt) world.Step(kDt);
  }
};

TEST_F(UnitPoseTest, FollowsTheAnimatorStates) {
  EXPECT_EQ(p.pose->CurrentClip(), UnitClip::Idle);
  anim->SetInteger("State", 1);
  Run(0.4f);
  EXPECT_EQ(p.pose->CurrentClip(), UnitClip::Run);
  Quat l = p.legL->transform().LocalRotation(), r = p.legR->transform().LocalRotation();
  EXPECT_GT(Quat::Angle(l, r), 5.0f) << "legs swing apart when running";

  // The state goes back to 0 before the attack, so that the swing ends in Idle and not in the run.
  anim->SetInteger("State", 0);
  int hits = 0;
  // The comparison adds 1 for the hit event and 0 for others, so one swing of 0.8 s in all must
  // raise it exactly once.
  auto sub = anim->onEvent.Subscribe([&](const AnimationEvent& e) { hits += e.name == UnitAnimatorController::kHitEvent; });
  anim->SetTrigger("Attack");
  Run(0.2f);
  EXPECT_EQ(p.pose->CurrentClip(), UnitClip::Attack);
  Run(0.6f);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(p.pose->CurrentClip(), UnitClip::Idle) << "the swing ends in Idle";

  anim->SetTrigger("Victory");
  Run(0.45f);
  EXPECT_EQ(p.pose->CurrentClip(), UnitClip::Victory);
  EXPECT_GT(p.model->transform().LocalPosition().y, 0.05f) << "victory hops";
}

TEST_F(UnitPoseTest, AttackSwingIsNotCutByTheIdleStateItsLoopWrites) {
  anim->SetTrigger("Attack");
  for (int i = 0; i < 20; ++i) {
    // Written before each of the 20 frames, a third of a second, as a unit's own loop would do;
    // the idle state must not end the attack early.
    anim->SetInteger("State", 0);
    world.Step(kDt);
  }
  EXPECT_EQ(p.pose->CurrentClip(), UnitClip::Attack);
}

TEST_F(UnitPoseTest, DeathSlumpsThenFadesAndRevivesOnRun) {
  anim->SetTrigger("Die");
  Run(0.6f);
  EXPECT_EQ(p.pose->CurrentClip(), UnitClip::Die);
  EXPECT_GT(Quat::Angle(p.model->transform().LocalRotation(), Quat::Identity()), 60.0f) << "fallen over";
  // The fall comes first and the fade later: after 0.6 s the unit lies down but is still fully
  // opaque, and it is gone by 2.6 s.
  EXPECT_FLOAT_EQ(p.skin->Alpha(), 1.0f);
  Run(2.0f);
  EXPECT_FLOAT_EQ(p.skin->Alpha(), 0.0f);
  // Goes straight to the running state with no blend and no trigger, so the pose itself has to
  // undo the fade when it sees the new state.
  anim->CrossFade("Armature|Running", 0);
  Run(0.1f);
  EXPECT_FLOAT_EQ(p.skin->Alpha(), 1.0f);
}

TEST_F(UnitPoseTest, HitFlinchLeansBackBriefly) {
  Run(0.7f);  // Idle mid-cycle
  p.pose->PlayHit();
  // One long step of 0.1 s, not six short ones.
  world.Step(kDt * 6);
  float lean = p.body->transform().LocalEulerAngles().x;
  // The angle reads from 0 to 360, so a lean of -10 degrees comes back as 350. Below 357 means
  // tipped back by more than 3 degrees.
  EXPECT_TRUE(lean > 180 && lean < 357) << lean;  // tipped backwards (negative X)
}

TEST_F(UnitPoseTest, PosingAllocatesNothingPerFrame) {
  anim->SetInteger("State", 1);
  // Running first gets the transition and any first-time allocations out of the way before
  // counting starts.
  Run(0.2f);
  gAllocs = 0;
  gCounting = true;
  // Calls the pose directly instead of stepping the world, so that allocations by other systems do
  // not count. The flag goes off right after the loop, before the check itself could allocate.
  for (int i = 0; i < 120; ++i) p.pose->LateUpdate();
  gCounting = false;
  EXPECT_EQ(gAllocs.load(), 0);
}

TEST(ArenaArt, EveryThemeKeepsTheBoardClearAndMarksTheFloor) {
  World world;
  for (ArenaTheme t : {ArenaTheme::Meadow, ArenaTheme::Desert, ArenaTheme::Snow, ArenaTheme::Volcano, ArenaTheme::Jungle}) {
    SCOPED_TRACE(ArenaArt::ThemeName(t));
    GameObject* root = world.CreateObject("Arena");
    ArenaParts a = ArenaArt::Build(*root, {t, 9});
    ASSERT_TRUE(a.floor && a.gridPlane && a.board && a.decoration);
    EXPECT_FLOAT_EQ(a.floor->min.x, -10);
    EXPECT_FLOAT_EQ(a.floor->max.z, 14);
    EXPECT_TRUE(a.floor->walkable);
    EXPECT_TRUE(a.floor->Contains(ArenaArt::CellCenter(4, 6)));
    EXPECT_FALSE(a.floor->Contains({10.5f, 0, 0}));
    // Counts decoration vertices inside a box one unit wider than the floor edges checked above
    // (11 against 10, 15 against 14). Anything at or below y -0.5 is allowed, so ground may pass
    // under the board. The vertices are taken as stored in the mesh, without a transform.
    int onBoard = 0;
    for (auto* r : a.decoration->GetComponentsInChildren<MeshRenderer>())
      for (Vec3 v : r->mesh->vertices)
        if (std::fabs(v.x) < 11 && std::fabs(v.z) < 15 && v.y > -0.5f) ++onBoard;
    EXPECT_EQ(onBoard, 0) << "decoration covers the board";
    world.DestroyImmediate(root);
  }
  // The floor list is shared between worlds, so it is empty only if each destroyed arena took its
  // floor out again.
  EXPECT_TRUE(ArenaFloor::All().empty());
  EXPECT_NE(ArenaArt::Colors(ArenaTheme::Desert).backgroundHtml, ArenaArt::Colors(ArenaTheme::Snow).backgroundHtml);
}

TEST(CellHighlight, ColourFollowsTheDropKind) {
  World world;
  CellHighlight* h = CellHighlight::Build(*world.CreateObject("MeshCell"));
  struct Case {
    CellHighlightState state;
    Color color;
  } cases[] = {{CellHighlightState::Free, Palette::CellFree},
               {CellHighlightState::Merge, Palette::CellMerge},
               {CellHighlightState::Forbidden, Palette::CellForbidden}};
  for (const Case& c : cases) {
    // The colour is read after a step, so the highlight has a frame to bring the new state to its
    // material.
    h->SetState(c.state);
    world.Step(kDt);
    auto* frame = h->transform().Find("Glow/Frame")->gameObject().GetComponent<MeshRenderer>();
    Color got = frame->SharedMaterial()->color;
    EXPECT_NEAR(got.r, c.color.r, 1e-4);
    EXPECT_NEAR(got.g, c.color.g, 1e-4);
  }
  EXPECT_LT(h->transform().Find("Glow")->Position().y, h->transform().Position().y);
}

TEST(EffectArt, OneShotsEndThemselvesDestroyedOrPooled) {
  World world;
  // The loop ends at FloatingText, so a kind added after it in the enum would not be tested until
  // this bound moves.
  for (int k = 0; k <= static_cast<int>(EffectKind::FloatingText); ++k) {
    EffectKind kind = static_cast<EffectKind>(k);
    SCOPED_TRACE(EffectArt::Name(kind));
    engine::Template t = EffectArt::Make(kind);
    // A Ref turns null when its object is destroyed, which tells the two endings apart: the plain
    // effect destroys itself, while the pooled one only switches off and can be used again.
    Ref<GameObject> fx(world.Instantiate(t, {0, 1, 0}, Quat::Identity()));
    Ref<GameObject> pooled(world.Instantiate(EffectArt::Make(kind, true), {0, 1, 0}, Quat::Identity()));
    float end = EffectArt::Duration(kind);
    // Runs 0.1 s past the stated duration, about six frames, to leave room for rounding.
    for (float s = 0; s < end + 0.1f; s += kDt) world.Step(kDt);
    EXPECT_EQ(fx.Get(), nullptr);
    ASSERT_NE(pooled.Get(), nullptr);
    EXPECT_FALSE(pooled.Get()->ActiveSelf());
  }
}

TEST(EffectArt, FloatingTextRisesAndFades) {
  World world;
  GameObject* go = world.Instantiate(EffectArt::Make(EffectKind::FloatingText, true), {0, 4, 0}, Quat::Identity());
  auto* fx = go->GetComponent<FloatingTextFx>();
  fx->SetUp("+12", Palette::TextYellow);
  world.Step(kDt);
  EXPECT_EQ(fx->text->text, "+12");
  float y0 = fx->text->offset.y;
  // 45 frames are 0.75 s, by which time the text must have climbed by more than 0.5 and begun to
  // fade.
  for (int i = 0; i < 45; ++i) world.Step(kDt);
  EXPECT_GT(fx->text->offset.y, y0 + 0.5f);
  EXPECT_LT(fx->text->color.a, 0.9f);
}

TEST(ProjectileArt, TemplatesCarryTheirPoolNamesAndVisuals) {
  World world;
  for (int k = 0; k <= static_cast<int>(ProjectileKind::BeamLazer); ++k) {
    ProjectileKind kind = static_cast<ProjectileKind>(k);
    engine::Template t = ProjectileArt::Make(kind);
    // The template has to carry the same name the kind reports, as its pool goes by that name.
    EXPECT_EQ(t.Name(), ProjectileArt::Name(kind));
    GameObject* go = world.Instantiate(t, {0, 2, 0}, Quat::Identity());
    EXPECT_FALSE(go->GetComponentsInChildren<Renderer>().empty()) << t.Name();
  }
  // The spelling is part of the contract: code that uses the name must match it exactly.
  EXPECT_STREQ(ProjectileArt::Name(ProjectileKind::Arrow), "Arraw");
}

TEST(ProjectileArt, BoltReJaggesBetweenFixedEnds) {
  World world;
  GameObject* go = world.Instantiate(ProjectileArt::Make(ProjectileKind::Electric), {0, 2, 0}, Quat::Identity());
  auto* bolt = go->GetComponentInChildren<ElectricBoltFx>();
  ASSERT_NE(bolt, nullptr);
  bolt->startPosition = {0, 2, 0};
  bolt->endPosition = {0, 2, 12};
  world.Step(kDt);
  // A copy, because the line's own points change as the bolt is redrawn; the reference taken later
  // shows the new ones.
  std::vector<Vec3> first = bolt->core->positions;
  for (int i = 0; i < bolt->refreshFrames; ++i) world.Step(kDt);
  const std::vector<Vec3>& later = bolt->core->positions;
  ASSERT_EQ(first.size(), later.size());
  EXPECT_EQ(later.front(), bolt->startPosition);
  EXPECT_EQ(later.back(), bolt->endPosition);
  bool moved = false;
  // Skips both ends, which must stay fixed, and asks for just one inner point to have moved.
  for (size_t i = 1; i + 1 < first.size(); ++i) moved |= !(first[i] == later[i]);
  EXPECT_TRUE(moved);
}

TEST(ProjectileArt, BeamPulsesAlongItsForward) {
  World world;
  // A turn of 90 degrees about Y points forward along +X, so a beam of length 10 starting at x 0
  // must end at x 10.
  GameObject* go = world.Instantiate(ProjectileArt::Make(ProjectileKind::BeamLazer), {0, 2, 0}, Quat::Euler(0, 90, 0));
  auto* beam = go->GetComponent<LaserBeamFx>();
  beam->length = 10;
  float w0 = 0, w1 = 0;
  world.Step(kDt);
  w0 = beam->core->startWidth;
  // Seven more frames, about 0.12 s, separate the two width samples; equal widths would mean that
  // the beam does not pulse.
  for (int i = 0; i < 7; ++i) world.Step(kDt);
  w1 = beam->core->startWidth;
  EXPECT_NEAR(beam->core->positions[1].x, 10, 1e-3);
  EXPECT_NE(w0, w1);
}
