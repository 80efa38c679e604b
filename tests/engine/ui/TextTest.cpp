/*
 * Checks how tagged text is split into coloured, bold and linked runs, and how a text component
 * wraps, shrinks and finds the link under a screen point. The parser tests need only strings,
 * while the component tests run on the fixture's canvas and are skipped where no font loads. Their
 * rows and columns follow from the 1080x1920 screen, whose middle is (540, 960). The last test
 * uses only the rasterizer and its shared cache.
 */
#include "UiFixture.h"
#include "engine/core/Paths.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace uitest;

TEST(RichTextTest, ParsesColoursBoldLinksAndKeepsWhatItDoesNotKnow) {
  struct Case { const char* in; std::vector<RichRun> want; };
  const Color red = Color::Hex(0xFF0000), blue = Color::Hex(0x0000FF);
  // Tags that are not understood stay in the text and do not split it: an italic tag, a closing
  // bold without its opening and a two-digit colour come back as one run. An eight-digit colour
  // ends in its alpha, so 80 gives 128/255.
  const Case cases[] = {
      {"plain", {{"plain", std::nullopt, false, ""}}},
      {"a <color=#FF0000>red</color> b", {{"a ", std::nullopt, false, ""}, {"red", red, false, ""}, {" b", std::nullopt, false, ""}}},
      {"<color=blue><b>x</b>y</color>", {{"x", blue, true, ""}, {"y", blue, false, ""}}},
      {"<color=#FF000080>h</color>", {{"h", Color::Hex(0xFF0000, 128 / 255.0f), false, ""}}},
      {"<link=\"https://ex.org/tos\"> <color=#0000FF>Terms</color> </link>!",
       {{" ", std::nullopt, false, "https://ex.org/tos"}, {"Terms", blue, false, "https://ex.org/tos"},
        {" ", std::nullopt, false, "https://ex.org/tos"}, {"!", std::nullopt, false, ""}}},
      {"<i>x</i> </b> <color=#12>y</color>", {{"<i>x</i> </b> <color=#12>y</color>", std::nullopt, false, ""}}},
      {"1 < 2 > 0 <b", {{"1 < 2 > 0 <b", std::nullopt, false, ""}}},
      {"<link>no target</link>", {{"no target", std::nullopt, false, ""}}},
      {"<b>unclosed", {{"unclosed", std::nullopt, true, ""}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.in), c.want) << c.in;
  EXPECT_EQ(StripRichText("<color=#FF0000>Level</color> <b>5</b>"), "Level 5");
}

namespace {
struct TextTest : UiFixture {
  void SetUp() override {
    UiFixture::SetUp();
    Paths::SetDataPath(MR_DATA_DIR);
    // Skipping in SetUp keeps the test body from running at all.
    if (!TextRasterizer::Available()) GTEST_SKIP() << "font not loadable";
  }
  // The link ids met walking across a row of the screen, without repeats.
  std::vector<std::string> LinksAlong(const Text& t, float y, float x0, float x1) {
    // An id is compared only with the one before it, so the empty id returns between two links and
    // the list shows their order. A link narrower than the 2 pixel step could be missed.
    std::vector<std::string> ids;
    for (float x = x0; x <= x1; x += 2) {
      std::string id = t.LinkAt({x, y});
      if (ids.empty() || ids.back() != id) ids.push_back(id);
    }
    return ids;
  }
};
}  // namespace

TEST_F(TextTest, LinkAtFindsEachLinkUnderThePoint) {
  RectTransform* rt = Add("Consent", nullptr, {0.5f, 0.5f}, {1000, 200});
  auto* t = rt->gameObject().AddComponent<Text>();
  t->fontSize = 40;
  t->outlineWidth = 3;
  t->text = "Read <link=tos><color=#2D7BFF>Terms</color></link> and <link=pp>Privacy</link> now";
  // The 1000 wide rect is centred on x 540, so the walk from 40 to 1040 covers it from edge to
  // edge.
  EXPECT_EQ(LinksAlong(*t, 960, 40, 1040), (std::vector<std::string>{"", "tos", "", "pp", ""}));
  EXPECT_EQ(t->LinkAt({540, 960 + 60}), "");  // above the line
  // Moving the label moves its links.
  rt->anchoredPosition = {0, 300};
  EXPECT_EQ(LinksAlong(*t, 1260, 40, 1040), (std::vector<std::string>{"", "tos", "", "pp", ""}));
  EXPECT_EQ(LinksAlong(*t, 960, 40, 1040), (std::vector<std::string>{""}));
}

TEST_F(TextTest, WrapsToTheRectAndFindsALinkOnTheSecondLine) {
  RectTransform* rt = Add("Para", nullptr, {0.5f, 0.5f}, {420, 300});
  auto* t = rt->gameObject().AddComponent<Text>();
  t->fontSize = 40;
  t->alignment = TextAnchor::UpperLeft;
  t->text = "Tap here to read our <link=pp>Privacy Policy</link>";
  Vec2 pref = t->PreferredSize();
  EXPECT_LE(pref.x, 422);
  EXPECT_GT(pref.y, 90);  // two lines or more
  // The link is not on the first line but is on a later one.
  float top = 960 + 150;
  // The 420x300 rect spans x 330 to 750 and y 810 to 1110, so this row, y 1085, crosses the first
  // line.
  EXPECT_EQ(LinksAlong(*t, top - 25, 330, 750), (std::vector<std::string>{""}));
  bool found = false;
  for (float y = top - 60; y > 810 && !found; y -= 6)
    for (const auto& id : LinksAlong(*t, y, 330, 750)) found = found || id == "pp";
  EXPECT_TRUE(found);
}

TEST_F(TextTest, BestFitShrinksUntilItFits) {
  RectTransform* rt = Add("Fit", nullptr, {0.5f, 0.5f}, {300, 60});
  auto* t = rt->gameObject().AddComponent<Text>();
  t->fontSize = 80;
  t->wrap = false;
  t->bestFit = true;
  t->minSize = 12;
  t->text = "A rather long label";
  float s = t->ResolvedFontSize();
  EXPECT_LT(s, 40);
  EXPECT_GE(s, 12);
  t->text = "Hi";
  // The same component must work out its size anew once the text changes, not keep the size found
  // for the long label.
  EXPECT_GT(t->ResolvedFontSize(), s);
}

// A clock's text changes every second: the bitmaps no text shows any more must not pile up, while the one a
// text holds is reused as it is.
TEST_F(TextTest, RenderedBitmapsNoLongerShownAreLetGo) {
  TextRasterizer::ClearCache();
  TextStyle st;
  st.sizePx = 64;
  st.outlinePx = 3;
  const auto held = TextRasterizer::Render("00:00:00", st);
  // Makes 599 more strings, 00:00:01 to 00:09:59. With the held one that is 600, so a count below
  // 600 proves that some were dropped.
  for (int s = 1; s < 600; ++s) {
    char clock[16];
    std::snprintf(clock, sizeof clock, "00:%02d:%02d", s / 60, s % 60);
    TextRasterizer::Render(clock, st);
  }
  size_t count = 0;
  const size_t bytes = TextRasterizer::CacheBytes(&count);
  EXPECT_LE(bytes, size_t{8} << 20);
  EXPECT_LT(count, 600u);
  EXPECT_GT(bytes, 0u);
  EXPECT_EQ(TextRasterizer::Render("00:00:00", st), held);
}
