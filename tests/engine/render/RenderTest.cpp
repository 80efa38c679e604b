// Offscreen rendering: real GL through SDL's offscreen driver. These fail (not skip) without a context,
// so CI proves that drawing works.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Png.h"
#include "engine/render/Billboard.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldText.h"
#include "tests/support/RemovedAtEnd.h"

using namespace engine;

namespace {

struct Rgb {
  int r, g, b;
};

class OffscreenTest : public ::testing::Test {
 protected:
  static constexpr int kW = 96, kH = 128;
  void SetUp() override {
    AppOptions o;
    o.backend = Backend::Offscreen;
    o.width = kW;
    o.height = kH;
    app = std::make_unique<Application>(o);
    std::string why;
    ASSERT_TRUE(app->Init(world, &why)) << "offscreen GL is required for these tests: " << why;
  }
  void TearDown() override { app.reset(); }

  Camera* MakeCamera(Color bg) {
    GameObject* go = world.CreateObject("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition({0, 0, -5});
    auto* cam = go->AddComponent<Camera>();
    cam->backgroundColor = bg;
    return cam;
  }

  Rgb Pixel(int x, int y) {  // y from the top
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(app->ReadFrame(px, w, h));
    const uint8_t* p = &px[static_cast<size_t>(y * w + x) * 4];
    return {p[0], p[1], p[2]};
  }

  World world;
  std::unique_ptr<Application> app;
};

TEST_F(OffscreenTest, RedBoxBeforeBlueBackground) {
  MakeCamera(Color::Blue());
  GameObject* box = world.CreateObject("Box");
  box->AddComponent<MeshRenderer>(Mesh::Box(), std::make_shared<Material>("Red", Color::Red()));
  box->transform().SetRotation(Quat::Euler(20, 30, 0));
  world.CreateObject("Sun")->AddComponent<Light>()->transform().SetRotation(Quat::Euler(50, -30, 0));
  app->Frame();

  Rgb c = Pixel(kW / 2, kH / 2);
  EXPECT_GT(c.r, 120) << c.r << "," << c.g << "," << c.b;
  EXPECT_LT(c.g, c.r / 2);
  EXPECT_LT(c.b, c.r / 2);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{kW - 1, 0}, std::pair{0, kH - 1}, std::pair{kW - 1, kH - 1}}) {
    Rgb k = Pixel(x, y);
    EXPECT_EQ(k.r, 0);
    EXPECT_EQ(k.g, 0);
    EXPECT_EQ(k.b, 255);
  }
  EXPECT_EQ(RenderSystem::LastStats().meshRenderers, 1);
}

TEST_F(OffscreenTest, UnlitColourIsExactAndCullingMaskHidesLayers) {
  Camera* cam = MakeCamera(Color::Black());
  GameObject* a = world.CreateObject("Unlit");
  a->AddComponent<MeshRenderer>(Mesh::Box({4, 4, 1}), std::make_shared<Material>("G", Color::Hex(0x40C080), ShadingMode::Unlit));
  app->Frame();
  Rgb c = Pixel(kW / 2, kH / 2);
  EXPECT_NEAR(c.r, 0x40, 2);
  EXPECT_NEAR(c.g, 0xC0, 2);
  EXPECT_NEAR(c.b, 0x80, 2);

  a->SetLayer(5);
  cam->cullingMask = ~(1u << 5);
  app->Frame();
  c = Pixel(kW / 2, kH / 2);
  EXPECT_EQ(c.r + c.g + c.b, 0);
}

TEST_F(OffscreenTest, TransparentAndSecondSlotBlendOverOpaque) {
  MakeCamera(Color::Black());
  GameObject* back = world.CreateObject("Back");
  back->AddComponent<MeshRenderer>(Mesh::Quad({10, 10}), std::make_shared<Material>("W", Color::White(), ShadingMode::Unlit));
  back->transform().SetPosition({0, 0, 2});
  GameObject* front = world.CreateObject("Front");
  auto* mr = front->AddComponent<MeshRenderer>(Mesh::Quad({10, 10}),
                                               std::make_shared<Material>("Half", Color{0, 0, 0, 0.5f}, ShadingMode::UnlitTransparent));
  (void)mr;
  app->Frame();
  Rgb c = Pixel(kW / 2, kH / 2);
  EXPECT_NEAR(c.r, 128, 3);  // half black over white

  // An overlay in the second slot of the back quad: the front one still darkens it afterwards.
  back->GetComponent<MeshRenderer>()->SetSharedMaterial(
      std::make_shared<Material>("Tint", Color{1, 0, 0, 1}, ShadingMode::Unlit), 1);
  app->Frame();
  c = Pixel(kW / 2, kH / 2);
  EXPECT_NEAR(c.r, 128, 3);
  EXPECT_NEAR(c.g, 0, 3);
}

TEST_F(OffscreenTest, ParticlesDrawInOneInstancedCall) {
  MakeCamera(Color::Black());
  GameObject* go = world.CreateObject("Sparks");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.startSpeed = 0;
  ps->main.startLifetime = 10;
  ps->main.startSize = 0.5f;
  ps->emission.rateOverTime = 0;
  ps->emission.bursts.push_back({0, 50});
  ps->shape.shape = ParticleShape::Sphere;
  app->Frame();
  EXPECT_EQ(RenderSystem::LastStats().particles, 50);
  EXPECT_EQ(RenderSystem::LastStats().drawCalls, 1);
  Rgb c = Pixel(kW / 2, kH / 2);
  EXPECT_GT(c.r, 100);  // white soft spots around the centre
}

TEST_F(OffscreenTest, ScreenshotOptionSavesPngAtGameTimeAndStops) {
  app.reset();
  std::string path = ::testing::TempDir() + "/mr_shot.png";
  std::remove(path.c_str());
  RemovedAtEnd gone{path};
  AppOptions o;
  o.backend = Backend::Offscreen;
  o.width = 40;
  o.height = 60;
  o.screenshotPath = path;
  o.screenshotAt = 0.5;
  app = std::make_unique<Application>(o);
  std::string why;
  ASSERT_TRUE(app->Init(world, &why)) << why;
  MakeCamera(Color::Hex(0x336699));
  EXPECT_EQ(app->Run(), 0);
  EXPECT_EQ(app->FramesRun(), 30);  // 0.5 s of 1/60 s frames
  int w = 0, h = 0, ch = 0;
  std::vector<uint8_t> px;
  ASSERT_TRUE(ReadPng(path, w, h, ch, px));
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 60);
  EXPECT_EQ(ch, 3);
  EXPECT_EQ(px[0], 0x33);
  EXPECT_EQ(px[1], 0x66);
  EXPECT_EQ(px[2], 0x99);
}

// Camera-facing images keep their left column on the screen's left: a texture red on its left half and
// green on its right shows red left of centre, as a sprite billboard and as a world text.
TEST_F(OffscreenTest, BillboardAndWorldTextAreNotMirrored) {
  constexpr int kTex = 8;
  std::vector<uint8_t> halves(kTex * kTex * 4);
  for (int y = 0; y < kTex; ++y)
    for (int x = 0; x < kTex; ++x) {
      uint8_t* p = &halves[static_cast<size_t>(y * kTex + x) * 4];
      p[0] = x < kTex / 2 ? 255 : 0;
      p[1] = x < kTex / 2 ? 0 : 255;
      p[2] = 0;
      p[3] = 255;
    }
  auto tex = std::make_shared<Texture>(kTex, kTex, halves);
  tex->linearFilter = false;
  // Looking down at the scene from a slant, as the board camera does.
  Camera* cam = MakeCamera(Color::Black());
  cam->transform().SetPosition({0, 4, -4});
  cam->transform().LookAt(Vec3::Zero());

  GameObject* go = world.CreateObject("Sprite");
  auto* bb = go->AddComponent<Billboard>();
  bb->size = {3, 3};
  bb->texture = tex;
  app->Frame();
  Rgb left = Pixel(kW / 2 - 12, kH / 2), right = Pixel(kW / 2 + 12, kH / 2);
  EXPECT_GT(left.r, 200) << "sprite left " << left.r << "," << left.g;
  EXPECT_GT(right.g, 200) << "sprite right " << right.r << "," << right.g;
  go->SetActive(false);

  auto saved = halves;
  WorldText::SetRasterizer([saved](const WorldText::RasterRequest&, std::vector<uint8_t>& rgba, int& w, int& h) {
    rgba = saved;
    w = h = kTex;
    return true;
  });
  GameObject* textGo = world.CreateObject("Text");
  auto* text = textGo->AddComponent<WorldText>();
  text->text = "RG";
  text->fontSize = 3;
  text->outlineColor.a = 0;
  app->Frame();
  WorldText::SetRasterizer({});
  left = Pixel(kW / 2 - 12, kH / 2);
  right = Pixel(kW / 2 + 12, kH / 2);
  EXPECT_GT(left.r, 200) << "text left " << left.r << "," << left.g;
  EXPECT_GT(right.g, 200) << "text right " << right.r << "," << right.g;
}

// A fresh offscreen context, size by size, whose camera looks at the origin from 6 units back over black.
std::unique_ptr<Application> StartAtOrigin(World& world, int size) {
  AppOptions o;
  o.backend = Backend::Offscreen;
  o.width = size;
  o.height = size;
  auto app = std::make_unique<Application>(o);
  std::string why;
  if (!app->Init(world, &why)) {
    ADD_FAILURE() << why;
    return nullptr;
  }
  GameObject* cam = world.CreateObject("Cam");
  cam->transform().SetPosition({0, 0, -6});
  cam->AddComponent<Camera>()->backgroundColor = Color::Black();
  return app;
}

// A mesh drawn under one GL context must be uploaded again under the next, not reuse dead ids.
// Two worlds alive at once draw apart: a camera shows only its own world's renderers, lit by its own
// world's lights and ambient, and each world's main camera is its own.
TEST_F(OffscreenTest, TwoWorldsDrawOnlyTheirOwnRenderersAndLights) {
  auto white = std::make_shared<Material>("White", Color::White());
  Camera* camA = MakeCamera(Color::Black());
  world.CreateObject("BoxA")->AddComponent<MeshRenderer>(Mesh::Box(), white)->transform().SetPosition({1.5f, 0, 0});
  auto* sun = world.CreateObject("RedSun")->AddComponent<Light>();
  sun->color = Color::Red();
  sun->intensity = 1;
  RenderSettings::Of(world).ambientIntensity = 0;

  World other;
  GameObject* camGo = other.CreateObject("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->transform().SetPosition({0, 0, -5});
  Camera* camB = camGo->AddComponent<Camera>();
  camB->backgroundColor = Color::Black();
  other.CreateObject("BoxB")->AddComponent<MeshRenderer>(Mesh::Box(), white)->transform().SetPosition({-1.5f, 0, 0});
  RenderSettings::Of(other).ambientIntensity = 0;  // no light of its own: the default light alone
  EXPECT_EQ(Camera::Main(world), camA);
  EXPECT_EQ(Camera::Main(other), camB);
  EXPECT_EQ(Renderer::All(world).size(), 1u);
  EXPECT_EQ(Renderer::All(other).size(), 1u);

  const int right = kW / 2 + 33, left = kW / 2 - 33;
  app->Frame();
  Rgb a = Pixel(right, kH / 2), aEmpty = Pixel(left, kH / 2);
  EXPECT_GT(a.r, 100) << "the first world's box under its red sun";
  EXPECT_LT(a.g, a.r / 4);
  EXPECT_EQ(aEmpty.r + aEmpty.g + aEmpty.b, 0) << "the other world's box is not drawn";

  RenderTarget target;
  ASSERT_TRUE(target.Create(kW, kH, 0));
  std::vector<uint8_t> px;
  ASSERT_TRUE(RenderSystem::RenderInto(*camB, target, &px));
  auto at = [&](int x, int y) {
    const uint8_t* p = &px[static_cast<size_t>(y * kW + x) * 4];
    return Rgb{p[0], p[1], p[2]};
  };
  Rgb b = at(left, kH / 2), bEmpty = at(right, kH / 2);
  EXPECT_GT(b.g, 40) << "the second world's box in the default light, not the first world's red sun";
  EXPECT_NEAR(b.r, b.g, 30);
  EXPECT_EQ(bEmpty.r + bEmpty.g + bEmpty.b, 0) << "the first world's box is not drawn";
}

TEST(OffscreenContexts, SharedMeshSurvivesANewContext) {
  auto mesh = Mesh::Sphere(2);
  auto mat = std::make_shared<Material>("R", Color::Red(), ShadingMode::Unlit);
  for (int round = 0; round < 2; ++round) {
    World world;
    std::unique_ptr<Application> started = StartAtOrigin(world, 32);
    ASSERT_TRUE(started);
    Application& app = *started;
    world.CreateObject("Ball")->AddComponent<MeshRenderer>(mesh, mat);
    app.Frame();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(app.ReadFrame(px, w, h));
    EXPECT_EQ(px[static_cast<size_t>(16 * w + 16) * 4], 255) << "round " << round;
  }
}

// A mesh kept only in the GL once drawn: its arrays come back as they were for a reader, and before its
// context goes, so the next context draws the same picture.
TEST(OffscreenContexts, AMeshReleasedAfterUploadReadsBackAndSurvivesANewContext) {
  auto mesh = Mesh::Sphere(2);
  mesh->colors.assign(mesh->vertices.size(), Color(0.2f, 0.6f, 0.9f, 1));
  mesh->RecalculateNormals();
  mesh->releaseAfterUpload = true;
  const auto vertices = mesh->vertices;
  const auto normals = mesh->normals;
  const auto colors = mesh->colors;
  const auto uvs = mesh->uvs;
  const auto triangles = mesh->triangles;
  const Bounds bounds = mesh->GetBounds();
  auto same = [&](const Mesh& m) {
    EXPECT_EQ(m.vertices.size(), vertices.size());
    for (size_t i = 0; i < vertices.size() && i < m.vertices.size(); ++i) {
      EXPECT_TRUE(m.vertices[i] == vertices[i] && m.normals[i] == normals[i] && (i >= uvs.size() || m.uvs[i] == uvs[i])) << i;
      EXPECT_TRUE(m.colors[i].r == colors[i].r && m.colors[i].g == colors[i].g && m.colors[i].b == colors[i].b) << i;
    }
    EXPECT_EQ(m.triangles, triangles);
  };
  auto mat = std::make_shared<Material>("Lit", Color::White());
  std::vector<uint8_t> first;
  for (int round = 0; round < 2; ++round) {
    World world;
    std::unique_ptr<Application> started = StartAtOrigin(world, 48);
    ASSERT_TRUE(started);
    Application& app = *started;
    world.CreateObject("Light")->AddComponent<Light>();
    world.CreateObject("Ball")->AddComponent<MeshRenderer>(mesh, mat);
    app.Frame();
    ASSERT_TRUE(mesh->Released()) << "round " << round;
    EXPECT_TRUE(mesh->vertices.empty());
    EXPECT_EQ(mesh->VertexCount(), static_cast<int>(vertices.size()));
    EXPECT_EQ(mesh->TriangleCount(), static_cast<int>(triangles.size() / 3));
    EXPECT_TRUE(mesh->GetBounds().center == bounds.center && mesh->GetBounds().extents == bounds.extents);
    if (round == 0) {
      same(mesh->Cpu());
      EXPECT_FALSE(mesh->Released());
      app.Frame();  // drawn again: freed again
      EXPECT_TRUE(mesh->Released());
    }
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(app.ReadFrame(px, w, h));
    if (round == 0) first = px;
    else EXPECT_EQ(px, first) << "the next context drew the mesh differently";
    app.Shutdown();
    EXPECT_FALSE(mesh->Released()) << "read back before the context went";
    same(*mesh);
  }
}

TEST(Headless, RunsWithoutGraphicsAndRefusesScreenshots) {
  World world;
  AppOptions o;
  o.backend = Backend::Headless;
  o.maxFrames = 5;
  Application app(o);
  ASSERT_TRUE(app.Init(world));
  EXPECT_FALSE(app.HasGraphics());
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(world.FramesRun(), 5);

  World w2;
  o.screenshotPath = "x.png";
  o.screenshotAt = 1;
  Application app2(o);
  std::string why;
  EXPECT_FALSE(app2.Init(w2, &why));
  EXPECT_NE(why.find("screenshot"), std::string::npos);
}

}  // namespace

namespace {

// The frame's pixels, and the same moment drawn again on the renderer's plain path.
void FrameAndPlain(Application& app, std::vector<uint8_t>& frame, std::vector<uint8_t>& plain) {
  int w = 0, h = 0;
  app.ReadFrame(frame, w, h);
  RenderSystem::SetPlainPath(true);
  RenderSystem::RenderFrame();
  app.ReadFrame(plain, w, h);
  RenderSystem::SetPlainPath(false);
}

}  // namespace

TEST_F(OffscreenTest, CachedSceneryFollowsEveryChangeOfTheStillScene) {
  Camera* cam = MakeCamera(Color::Blue());
  cam->clearFlags = CameraClearFlags::Gradient;
  world.CreateObject("Sun")->AddComponent<Light>()->transform().SetRotation(Quat::Euler(50, -30, 0));
  GameObject* ground = world.CreateObject("Ground");
  auto groundMat = std::make_shared<Material>("Ground", Color::Green());
  auto* still = ground->AddComponent<MeshRenderer>(Mesh::Box({3, 3, 0.5f}), groundMat);
  still->staticScenery = true;
  GameObject* mover = world.CreateObject("Mover");
  mover->AddComponent<MeshRenderer>(Mesh::Box({0.8f, 0.8f, 0.8f}), std::make_shared<Material>("Red", Color::Red()));
  mover->transform().SetPosition({0, 0, -1});

  std::vector<uint8_t> frame, plain;
  // Each step changes what the still scenery looks like (or only what moves over it); the cached
  // frame must match the plain one every time.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"first frame", [] {}},
      {"nothing changed", [] {}},
      {"a unit moved", [&] { mover->transform().SetPosition({0.6f, 0.3f, -1}); }},
      {"the scenery moved", [&] { ground->transform().SetPosition({-1, 0.5f, 0}); }},
      {"its material changed", [&] { groundMat->color = Color::Hex(0xFFCC00); }},
      {"its mesh changed", [&] {
         still->mesh->vertices[0].z -= 2;
         still->mesh->MarkChanged();
       }},
      {"the camera moved", [&] { cam->transform().SetPosition({0.4f, 0, -5}); }},
      {"it was hidden", [&] { ground->SetActive(false); }},
  };
  int redraws = 0;
  for (const auto& [what, change] : steps) {
    change();
    // The frame of the change draws the scenery directly, the next one from the cache.
    for (const char* frameOf : {"the change", "the cache"}) {
      app->Frame();
      redraws += RenderSystem::LastStats().sceneryRedraws;
      FrameAndPlain(*app, frame, plain);
      ASSERT_EQ(frame.size(), plain.size());
      EXPECT_TRUE(frame == plain) << "after: " << what << ", frame of " << frameOf;
    }
  }
  // Cached once for the first frames and after each change of the scenery or camera; reused while only
  // the unit moved.
  EXPECT_EQ(redraws, 6);

  // A camera that moves every frame: cached on the first move only, drawn straight while it goes on,
  // cached once more when it stands.
  ground->SetActive(true);
  redraws = 0;
  for (int f = 0; f < 6; ++f) {
    if (f < 4) cam->transform().SetPosition({0.1f * f, 0, -5});
    app->Frame();
    redraws += RenderSystem::LastStats().sceneryRedraws;
    FrameAndPlain(*app, frame, plain);
    EXPECT_TRUE(frame == plain) << "frame " << f;
  }
  EXPECT_EQ(redraws, 2);
}

// Low quality lights the highlight per vertex, as it does the rest: on a smooth ball it still shines, about
// where and as bright as the per-pixel one of high quality.
TEST_F(OffscreenTest, LowQualityKeepsTheHighlight) {
  MakeCamera(Color::Black());
  auto mat = std::make_shared<Material>("Grey", Color::Hex(0x808080));
  world.CreateObject("Ball")->AddComponent<MeshRenderer>(Mesh::Sphere(1.2f, 32, 24), mat);
  world.CreateObject("Sun")->AddComponent<Light>()->transform().SetRotation(Quat::Euler(20, -15, 0));
  struct Brightest {
    int value = 0, x = 0, y = 0;
  };
  auto brightest = [&] {
    app->Frame();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(app->ReadFrame(px, w, h));
    Brightest b;
    for (int i = 0; i < w * h; ++i) {
      const int v = px[static_cast<size_t>(i) * 4] + px[static_cast<size_t>(i) * 4 + 1] + px[static_cast<size_t>(i) * 4 + 2];
      if (v > b.value) b = {v, i % w, i / w};
    }
    return b;
  };
  mat->smoothness = 0;
  const Brightest matte = brightest();
  mat->smoothness = 0.8f;
  QualitySettings::Of(world).chosen = Quality::High;
  const Brightest perPixel = brightest();
  QualitySettings::Of(world).chosen = Quality::Low;
  const Brightest perVertex = brightest();
  EXPECT_GT(perPixel.value, matte.value + 60);
  EXPECT_GT(perVertex.value, matte.value + 60) << "the highlight is lost at low quality";
  EXPECT_NEAR(perVertex.value, perPixel.value, 60);
  EXPECT_NEAR(perVertex.x, perPixel.x, 6);
  EXPECT_NEAR(perVertex.y, perPixel.y, 6);
}

TEST_F(OffscreenTest, LowDetailMeshDrawsOnlyWhileSmallOnScreen) {
  MakeCamera(Color::Blue());
  GameObject* go = world.CreateObject("Ball");
  auto* r = go->AddComponent<MeshRenderer>(Mesh::Sphere(0.5f, 24, 16), std::make_shared<Material>("Red", Color::Red()));
  r->lowDetailMesh = Mesh::Sphere(0.5f, 8, 6);
  r->lowDetailBelowPixels = 40;
  const int full = r->mesh->TriangleCount(), low = r->lowDetailMesh->TriangleCount();
  // At 5 units the ball spans ~38 pixels of this 128-pixel-high frame's 60-degree view; at 3, ~64.
  for (auto [distance, want] : {std::pair{3.0f, full}, std::pair{9.0f, low}, std::pair{3.5f, full}}) {
    go->transform().SetPosition({0, 0, distance - 5});
    app->Frame();
    EXPECT_EQ(RenderSystem::LastStats().triangles, want) << "at " << distance;
  }
  // Low quality draws the coarse mesh at every size and the coarser copies below their own sizes (the
  // far one at low quality only); the quality going back brings the fine mesh back.
  r->lowQualityMesh = Mesh::Sphere(0.5f, 5, 3);
  r->lowQualityBelowPixels = 30;
  r->farMesh = Mesh::Sphere(0.5f, 4, 2);
  r->farBelowPixels = 15;
  const int rough = r->lowQualityMesh->TriangleCount(), far = r->farMesh->TriangleCount();
  for (auto [quality, distance, want] :
       {std::tuple{Quality::Low, 3.0f, low}, {Quality::Low, 5.0f, low}, {Quality::Low, 9.0f, rough},
        {Quality::Low, 20.0f, far}, {Quality::High, 20.0f, low}, {Quality::High, 3.0f, full}}) {
    QualitySettings::Of(world).chosen = quality;
    go->transform().SetPosition({0, 0, distance - 5});
    app->Frame();
    EXPECT_EQ(RenderSystem::LastStats().triangles, want) << QualityName(quality) << " at " << distance;
  }
  // A low-quality mesh with no size of its own stands in at any size, with or without a coarse one.
  QualitySettings::Of(world).chosen = Quality::Low;
  go->transform().SetPosition({0, 0, 3 - 5});
  r->lowQualityBelowPixels = 0;
  for (bool coarse : {true, false}) {
    if (!coarse) r->lowDetailMesh = nullptr;
    app->Frame();
    EXPECT_EQ(RenderSystem::LastStats().triangles, rough) << coarse;
  }
}
