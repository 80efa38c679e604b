// Draws the sample screen offscreen and checks a few pixels. Set UI_SHOWCASE_PNG=path to keep the picture
// (UI_SHOWCASE_SIZE=1080x1920 for full size).
#include <gtest/gtest.h>

#include <cstdlib>

#include "Showcase.h"
#include "engine/core/Paths.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiBot.h"
#include "engine/ui/UiRenderer.h"
#include "tests/support/GlRequired.h"

using namespace uitest;

namespace {
struct Px { int r, g, b; };

AppOptions Offscreen(int width, int height) {
  AppOptions o;
  o.backend = Backend::Offscreen;
  o.width = width;
  o.height = height;
  return o;
}

// A showcase holding only an empty canvas, for tests that place their own pieces.
void AddCanvas(Showcase& sc) {
  sc.canvas = sc.world.CreateObject("Canvas");
  sc.canvas->AddComponent<Canvas>();
}
}  // namespace

TEST(UiRenderTest, SampleScreenDrawsImagesAndOutlinedText) {
  Paths::SetDataPath(MR_DATA_DIR);
  World world;
  AppOptions o = Offscreen(540, 960);
  if (const char* s = std::getenv("UI_SHOWCASE_SIZE")) AppOptions::ParseWindowSize(s, o.width, o.height);
  Application app(o);
  std::string err;
  if (!app.Init(world, &err)) MR_NO_GL("no GL context: " << err);
  Showcase sc{world};
  sc.Build();
  for (int i = 0; i < 2; ++i) app.Frame();
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(app.ReadFrame(rgba, w, h));
  ASSERT_EQ(w, o.width);
  if (const char* path = std::getenv("UI_SHOWCASE_PNG")) {
    EXPECT_TRUE(app.SaveScreenshot(path));
  }
  EXPECT_GT(UiRenderer::LastDrawCalls(), 0);

  // Screen points (origin bottom-left) -> pixels of the read image (rows from the top).
  auto at = [&](Vec2 p) {
    int x = static_cast<int>(p.x), y = h - 1 - static_cast<int>(p.y);
    const uint8_t* q = &rgba[static_cast<size_t>((y * w + x) * 4)];
    return Px{q[0], q[1], q[2]};
  };
  auto centreOf = [&](const char* name) {
    GameObject* go = UiBot::FindUiObject(world, name);
    auto* rt = go->GetComponent<RectTransform>();
    return rt->LocalToScreen().Apply(rt->LocalRect().Center());
  };
  // The claim button's face is green just left of its caption.
  Vec2 claim = centreOf("ClaimButton");
  auto* claimRt = UiBot::FindUiObject(world, "ClaimButton")->GetComponent<RectTransform>();
  Px face = at(claim + Vec2{-claimRt->ScreenRect().width * 0.42f, 0});
  EXPECT_GT(face.g, face.r + 40);
  EXPECT_GT(face.g, face.b + 40);
  // The coin is gold.
  Px coin = at(centreOf("MoneyIcon"));
  EXPECT_GT(coin.r, 150);
  EXPECT_GT(coin.r, coin.b + 80);
  // The caption has white letters and a dark outline inside the button.
  Rect cap = UiBot::FindUiObject(world, "ClaimButtonText")->GetComponent<RectTransform>()->ScreenRect();
  int white = 0, dark = 0;
  for (float y = cap.y; y < cap.y + cap.height; y += 1)
    for (float x = cap.x; x < cap.x + cap.width; x += 1) {
      Px p = at({x, y});
      if (p.r > 235 && p.g > 235 && p.b > 235) ++white;
      if (p.r < 80 && p.g < 130 && p.b < 80) ++dark;
    }
  EXPECT_GT(white, 30);
  EXPECT_GT(dark, 30);
}

// A frame of interface alone that would draw the last frame's picture leaves the frame target as it is; any
// change, or a camera in the world, draws again.
TEST(UiRenderTest, AnUnchangedInterfaceFrameKeepsThePictureAndAChangeDrawsAgain) {
  World world;
  Application app(Offscreen(64, 64));
  std::string err;
  if (!app.Init(world, &err)) MR_NO_GL("no GL context: " << err);
  Showcase sc{world};
  AddCanvas(sc);
  Image* square = sc.Img("Square", nullptr, SpriteShape::None, {0.5f, 0.5f}, {40, 40}, {}, Color(0, 1, 0, 1));
  auto centre = [&] {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(app.ReadFrame(rgba, w, h));
    const uint8_t* q = &rgba[static_cast<size_t>((h / 2 * w + w / 2) * 4)];
    return Px{q[0], q[1], q[2]};
  };
  // Marks the frame target red behind the interface's back: only a frame that draws paints it over.
  auto mark = [] {
    RenderSystem::BindFrameTarget();
    gl::glClearColor(1, 0, 0, 1);
    gl::glClear(GL_COLOR_BUFFER_BIT);
  };
  app.Frame();
  app.Frame();
  EXPECT_GT(centre().g, 200);
  mark();
  app.Frame();
  EXPECT_GT(centre().r, 200) << "the same picture again is not drawn";
  square->color = Color(0, 0, 1, 1);
  app.Frame();
  EXPECT_GT(centre().b, 200) << "a change draws";
  EXPECT_LT(centre().r, 50);
  mark();
  GameObject* cam = world.CreateObject("Camera");
  cam->AddComponent<Camera>();
  app.Frame();
  EXPECT_LT(centre().r, 50) << "a camera draws every frame";
  EXPECT_GT(centre().b, 200);
}

// What a mask clips keeps its rounded corners and a hole its inside, whether or not unclipped pieces draw
// between them with the program that skips the shape test.
TEST(UiRenderTest, MasksClipWhereverTheyStandInTheDrawOrder) {
  World world;
  Application app(Offscreen(96, 96));
  std::string err;
  if (!app.Init(world, &err)) MR_NO_GL("no GL context: " << err);
  Showcase sc{world};
  AddCanvas(sc);
  RectTransform* plainBefore = sc.Img("PlainBefore", nullptr, SpriteShape::None, {0, 0}, {450, 450}, {300, 300}, Color(0, 1, 0, 1))->rectTransform();
  RectTransform* clip = sc.Node("Clip", nullptr, {0.5f, 0.5f}, {600, 600});
  auto* m = clip->gameObject().AddComponent<Mask>();
  m->shape = MaskShape::RoundedRect;
  m->cornerRadius = 240;
  sc.Img("Inside", &clip->transform(), SpriteShape::None, {0.5f, 0.5f}, {600, 600}, {}, Color(1, 0, 0, 1));
  RectTransform* plainAfter = sc.Img("PlainAfter", nullptr, SpriteShape::None, {1, 1}, {450, 450}, {-300, -300}, Color(0, 0, 1, 1))->rectTransform();
  RectTransform* hole = sc.Node("Hole", nullptr, {0, 1}, {450, 450}, {300, -300});
  auto* hm = hole->gameObject().AddComponent<Mask>();
  hm->inverted = true;
  sc.Img("Cover", &hole->transform(), SpriteShape::None, {0.5f, 0.5f}, {900, 900}, {}, Color(1, 1, 1, 1));
  app.Frame();
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(app.ReadFrame(rgba, w, h));
  auto at = [&](float x, float y) {
    const int px = static_cast<int>(x), py = h - 1 - static_cast<int>(y);
    const uint8_t* q = &rgba[static_cast<size_t>((py * w + px) * 4)];
    return Px{q[0], q[1], q[2]};
  };
  const Rect c = clip->ScreenRect(), a = plainBefore->ScreenRect(), b = plainAfter->ScreenRect(), o2 = hole->ScreenRect();
  EXPECT_GT(at(c.x + c.width / 2, c.y + c.height / 2).r, 200) << "inside the mask";
  EXPECT_LT(at(c.x + 1, c.y + 1).r, 50) << "the mask's rounded corner";
  EXPECT_GT(at(a.x + 1, a.y + 1).g, 200) << "an unclipped corner before the mask";
  EXPECT_GT(at(b.x + b.width - 2, b.y + b.height - 2).b, 200) << "an unclipped corner after it";
  const Px inHole = at(o2.x + o2.width / 2, o2.y + o2.height / 2), beside = at(o2.x - 3, o2.y + o2.height / 2);
  EXPECT_LT(inHole.r + inHole.g + inHole.b, 150) << "the hole shows what is behind the cover";
  EXPECT_GT(beside.r + beside.g + beside.b, 700) << "the cover beside the hole";
}

// The atlas and text pictures leave the CPU once the GL holds them; a new context gets them made again,
// pixel for pixel.
TEST(UiRenderTest, PicturesFreedAfterUploadComeBackTheSameInANewContext) {
  Paths::SetDataPath(MR_DATA_DIR);
  auto draw = [](std::vector<uint8_t>& rgba, bool& atlasFreed) {
    World world;
    Application app(Offscreen(270, 480));
    std::string err;
    if (!app.Init(world, &err)) return false;
    Showcase sc{world};
    sc.Build();
    for (int i = 0; i < 2; ++i) app.Frame();
    atlasFreed = SpriteAtlas::Texture()->Released();
    int w = 0, h = 0;
    bool read = app.ReadFrame(rgba, w, h);
    app.Shutdown();
    return read;
  };
  std::vector<uint8_t> first, second;
  bool freed = false, freedAgain = false;
  if (!draw(first, freed)) MR_NO_GL("no GL context");
  EXPECT_TRUE(freed) << "the atlas stays on the CPU after its upload";
  ASSERT_TRUE(draw(second, freedAgain));
  EXPECT_TRUE(freedAgain);
  EXPECT_EQ(first, second) << "the second context drew from pictures made again differently";
}

TEST(UiRenderTest, APictureWithoutARemakeIsKept) {
  UiTexture t(2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
  t.ReleasePixels();
  EXPECT_FALSE(t.Released());
  EXPECT_EQ(t.Pixels().size(), 8u);
  int remade = 0;
  t.SetRemake([&](std::vector<uint8_t>& rgba, std::vector<std::vector<uint8_t>>&) { ++remade; rgba = {1, 2, 3, 4, 5, 6, 7, 8}; });
  const uint64_t v = t.Version();
  t.ReleasePixels();
  EXPECT_TRUE(t.Released());
  EXPECT_EQ(t.Pixels(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(t.Pixels().size(), 8u);
  EXPECT_EQ(remade, 1) << "made again once, then kept until released again";
  EXPECT_EQ(t.Version(), v) << "the same picture: no new upload";
  t.SetPixels(1, 1, {9, 9, 9, 9});
  t.ReleasePixels();
  EXPECT_EQ(t.Pixels(), (std::vector<uint8_t>{9, 9, 9, 9})) << "new pixels are not the old remake's";
}
