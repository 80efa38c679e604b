/*
 * Taps, drags and bot presses are injected into a small UI world, and click counters show which
 * button, if any, received them. ClickTest supplies buttons that share the canvas centre, so
 * overlap, canvas order, groups, masks and enabled state decide the outcome. Input takes effect as
 * frames run, and a deferred Destroy also needs a frame, so tests advance the world before reading
 * results. Counters are cumulative within a test: a later expectation includes the clicks of
 * earlier taps.
 */
#include <functional>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiBot.h"

using namespace uitest;

namespace {
struct ClickTest : UiFixture {
  // A button with an image, counting its clicks.
  Button* MakeButton(const std::string& name, Transform* parent, Vec2 size, int* clicks) {
    // Both anchors sit at the parent's middle, so buttons made with the same parent overlap and
    // the later one lies on top.
    RectTransform* rt = Add(name, parent, {0.5f, 0.5f}, size);
    // The image is what a tap hits; with its raycastTarget off the button can't be reached.
    rt->gameObject().AddComponent<Image>(SpriteShape::Button);
    auto* b = rt->gameObject().AddComponent<Button>();
    // The callback keeps the raw pointer, so the counter must outlive the button's last click.
    // Null means clicks are not counted.
    if (clicks) b->onClick.AddForever([clicks] { ++*clicks; });
    return b;
  }
  const Vec2 centre{540, 960};
};
}  // namespace

TEST_F(ClickTest, TapHitsTheTopmostButtonOnly) {
  int under = 0, over = 0;
  MakeButton("Under", nullptr, {400, 200}, &under);
  MakeButton("Over", nullptr, {200, 100}, &over);  // later sibling: drawn on top
  Tap(centre);
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  // x is 540 + 150 = 690: Over ends at 640, Under at 740.
  Tap(centre + Vec2{150, 0});  // outside the top one, inside the one below
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 1);
  // The bot's press is finished by the frames that follow, so the counter is read only after them.
  EXPECT_TRUE(UiBot::Press(world, "Over"));
  Frames(3);
  EXPECT_EQ(over, 2);
}

TEST_F(ClickTest, HigherSortOrderCanvasWinsOverSiblingOrder) {
  int low = 0, high = 0;
  GameObject* top = world.CreateObject("TopCanvas");
  top->AddComponent<Canvas>()->sortOrder = 10;
  // High is made before Low, so creation order can't be what lets it win.
  MakeButton("High", &top->transform(), {200, 200}, &high);
  MakeButton("Low", nullptr, {200, 200}, &low);
  Tap(centre);
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);
}

TEST_F(ClickTest, ACanvasMadeHiddenOrDestroyedAfterTheFirstTapIsSeenAtTheNext) {
  int low = 0, high = 0;
  MakeButton("Low", nullptr, {200, 200}, &low);
  // This tap comes before the second canvas exists, so a canvas list kept from it would be out of
  // date at the next one.
  Tap(centre);
  GameObject* top = world.CreateObject("TopCanvas");
  top->AddComponent<Canvas>()->sortOrder = 10;
  MakeButton("High", &top->transform(), {200, 200}, &high);
  Tap(centre);
  top->SetActive(false);
  Tap(centre);
  top->SetActive(true);
  Tap(centre);
  world.Destroy(top);
  // Destroy is deferred; the frame lets it complete before the last tap.
  Frames(1);
  Tap(centre);
  // The five taps land on low, high, low (hidden), high (shown again), low (destroyed).
  EXPECT_EQ(high, 2);
  EXPECT_EQ(low, 3);
}

TEST_F(ClickTest, CanvasGroupsBlockOrPassClicks) {
  // A full-screen overlay group above a button: what reaches the button depends on the overlay's switches.
  struct Case { const char* name; bool interactable, blocksRaycasts; float alpha; int buttonClicks, overlayClicks; };
  // After the name come interactable, blocksRaycasts and alpha, then the clicks expected on the
  // target and on the overlay's button. In the third row both stay 0: the overlay still stops the
  // tap, but its own button refuses it.
  const Case cases[] = {
      {"blocking overlay catches the tap", true, true, 1, 0, 1},
      {"invisible but blocking still catches it", true, true, 0, 0, 1},
      {"non-interactable but blocking swallows it", false, true, 1, 0, 0},
      {"not blocking lets it through", true, false, 1, 1, 0},
      {"neither lets it through", false, false, 0, 1, 0},
  };
  for (const Case& c : cases) {
    int button = 0, overlayButton = 0;
    Button* b = MakeButton("Target", nullptr, {300, 300}, &button);
    RectTransform* overlay = Add("Overlay", nullptr, {0.5f, 0.5f}, {});
    overlay->Stretch();
    auto* g = overlay->gameObject().AddComponent<CanvasGroup>();
    g->interactable = c.interactable;
    g->blocksRaycasts = c.blocksRaycasts;
    g->alpha = c.alpha;
    overlay->gameObject().AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
    MakeButton("OverlayButton", &overlay->transform(), {600, 600}, &overlayButton);
    Tap(centre);
    EXPECT_EQ(button, c.buttonClicks) << c.name;
    EXPECT_EQ(overlayButton, c.overlayClicks) << c.name;
    // True in every row: when the overlay lets the point through, the target below is still there
    // to be hit.
    EXPECT_EQ(EventSystem::Of(world).IsOverInterface(centre), true) << c.name;
    // Both objects go at once, without a frame, so the next row's tap meets only its own button
    // and overlay.
    world.DestroyImmediate(&overlay->gameObject());
    world.DestroyImmediate(&b->gameObject());
  }
}

TEST_F(ClickTest, GroupThatIgnoresParentsIsInteractableUnderADisabledOne) {
  int clicks = 0;
  RectTransform* panel = Add("Panel", nullptr, {0.5f, 0.5f}, {800, 800});
  panel->gameObject().AddComponent<CanvasGroup>()->interactable = false;
  Button* b = MakeButton("Inner", &panel->transform(), {200, 200}, &clicks);
  Tap(centre);
  EXPECT_EQ(clicks, 0);
  // The new group sits on the button itself and ends the search upwards before the panel's
  // disabled group is reached.
  b->gameObject().AddComponent<CanvasGroup>()->ignoreParentGroups = true;
  Tap(centre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ClickTest, ReleaseOutsideOrDraggedOffIsNoClickAndPointerOverTracksTouches) {
  int clicks = 0;
  MakeButton("B", nullptr, {200, 200}, &clicks);
  // The drag ends at x = 940, well past the button's right edge at 640, so the press starts on the
  // button but is released off it.
  Input::Of(world).InjectDrag(centre, centre + Vec2{400, 0}, 4);
  Frames(8);
  EXPECT_EQ(clicks, 0);

  EXPECT_FALSE(EventSystem::Of(world).IsPointerOverGameObject());
  // Pointer 5 stays down until its Ended is injected, so the queries in between see a held touch.
  Input::Of(world).InjectPointer(5, TouchPhase::Began, centre);
  Frame();
  EXPECT_TRUE(EventSystem::Of(world).IsPointerOverGameObject());
  EXPECT_TRUE(EventSystem::Of(world).IsPointerOverGameObject(5));
  Input::Of(world).InjectPointer(5, TouchPhase::Ended, {10, 10});
  Frames(2);
  EXPECT_EQ(clicks, 0);
  // This asks about a point rather than a touch: the canvas alone, with no graphic there, doesn't
  // count as interface.
  EXPECT_FALSE(EventSystem::Of(world).IsOverInterface({10, 10}));
}

TEST_F(ClickTest, InvertedMaskHoleLetsTapsThroughAndBotSeesCover) {
  int clicks = 0;
  MakeButton("Below", nullptr, {100, 100}, &clicks);
  RectTransform* hole = Add("Hole", nullptr, {0.5f, 0.5f}, {300, 300});
  auto* mask = hole->gameObject().AddComponent<Mask>();
  mask->inverted = true;
  mask->shape = MaskShape::Ellipse;
  // The cover is larger than the canvas and drawn over Below. As a child of the inverted mask it
  // is cut away inside the 300-unit ellipse, which holds the centre.
  RectTransform* cover = Add("Cover", &hole->transform(), {0.5f, 0.5f}, {4000, 4000});
  cover->gameObject().AddComponent<Image>()->color = Color(0, 0, 0, 0.8f);
  Tap(centre);
  EXPECT_EQ(clicks, 1);
  hole->sizeDelta = {0, 0};  // the hole closes: the cover takes the tap
  EXPECT_FALSE(UiBot::Press(world, "Below"));
  Tap(centre);
  EXPECT_EQ(clicks, 1);
}

// The bot's tap fails as a finger's would, and says what is in the way.
TEST_F(ClickTest, TheBotSaysWhatKeepsItsTapFromAButton) {
  // An empty why means the press must succeed. setUp runs once the button exists, so the lid
  // becomes a later sibling and covers it. In the off-screen case the centre is 540 + 2000 = 2540.
  struct Case {
    const char* what;
    std::function<void(Button&)> setUp;
    std::string why;
  } cases[] = {
      {"reachable", [](Button&) {}, ""},
      {"covered", [this](Button&) { MakeButton("Lid", nullptr, {300, 300}, nullptr); }, "B is covered by Canvas/Lid"},
      {"hidden", [](Button& b) { b.gameObject().SetActive(false); }, "B is hidden"},
      {"off screen", [](Button& b) { b.GetComponent<RectTransform>()->anchoredPosition = {2000, 0}; },
       "B is off the screen (its centre at 2540,960 of 1080x1920)"},
      {"no hit test", [](Button& b) { b.GetComponent<Image>()->raycastTarget = false; },
       "B is not hit-testable at its centre (nothing there takes a tap)"},
      {"not interactable", [](Button& b) { b.interactable = false; }, "B is not interactable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the last case's button and any lid; the frame below completes the removal before a
    // new B is made.
    for (Transform* t : canvasGo->transform().Children()) world.Destroy(&t->gameObject());
    Frame();
    int clicks = 0;
    Button* b = MakeButton("B", nullptr, {200, 200}, &clicks);
    c.setUp(*b);
    std::string why;
    EXPECT_EQ(UiBot::Press(b->gameObject(), &why), c.why.empty());
    EXPECT_EQ(why, c.why);
    Frames(3);
    // A refused press must also leave no click behind in later frames.
    EXPECT_EQ(clicks, c.why.empty() ? 1 : 0);
  }
}

TEST_F(ClickTest, DisabledButtonDoesNotClick) {
  int clicks = 0;
  Button* b = MakeButton("B", nullptr, {200, 200}, &clicks);
  b->interactable = false;
  Tap(centre);
  // Pressing from code is refused just as the tap is.
  b->Press();
  EXPECT_EQ(clicks, 0);
}

TEST_F(ClickTest, ButtonFollowsGroupsThatComeGoOrMoveAboveItFrameByFrame) {
  // A button asks every frame; what it remembers of the groups above must follow every change.
  int clicks = 0;
  RectTransform* left = Add("Left", nullptr, {0.5f, 0.5f}, {800, 800});
  RectTransform* right = Add("Right", nullptr, {0.5f, 0.5f}, {800, 800});
  RectTransform* mid = Add("Mid", &left->transform(), {0.5f, 0.5f}, {800, 800});
  Button* b = MakeButton("B", &mid->transform(), {200, 200}, &clicks);
  // The first answer is taken with no groups above, so anything remembered from it must be dropped
  // when one is added.
  Frame();
  EXPECT_TRUE(b->IsInteractable());

  auto* lg = left->gameObject().AddComponent<CanvasGroup>();  // added after the button first asked
  lg->interactable = false;
  Frame();
  EXPECT_FALSE(b->IsInteractable()) << "a group added above";
  lg->interactable = true;
  Frame();
  EXPECT_TRUE(b->IsInteractable()) << "its switch read live";
  lg->interactable = false;
  lg->SetEnabled(false);
  Frame();
  EXPECT_TRUE(b->IsInteractable()) << "a disabled group counts for nothing";
  // The group blocks again, since interactable is still false, so only the move below can free the
  // button.
  lg->SetEnabled(true);

  auto* rg = right->gameObject().AddComponent<CanvasGroup>();
  Frame();
  mid->transform().SetParent(&right->transform());  // an ancestor moves under another parent
  Frame();
  EXPECT_TRUE(b->IsInteractable()) << "out from under the blocking group";
  rg->interactable = false;
  Frame();
  EXPECT_FALSE(b->IsInteractable());
  auto* mg = mid->gameObject().AddComponent<CanvasGroup>();
  // Mid is nearer than Right, so Right's disabled group no longer counts until this one is
  // destroyed.
  mg->ignoreParentGroups = true;
  Frame();
  EXPECT_TRUE(b->IsInteractable()) << "a nearer group that ignores its parents";
  world.Destroy(mg);
  Frame();
  EXPECT_FALSE(b->IsInteractable()) << "a removed group";
}
