#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRasterizer.h"
#include "game/scenes/AdCanvas.h"
#include "game/scenes/UiKit.h"

using namespace engine;
using engine::ads::AdFormat;

// Advertisers' texts are long: in every view each headline, name and button text stays on one line
// inside its own box, so none runs into the next.
TEST(AdTextFit, LongCreativeTextsKeepToTheirBoxesInEveryView) {
  World world;
  GameObject* canvasGo = UiKit::MakeCanvas(world, "AdCanvas", 50);
  auto* canvas = canvasGo->AddComponent<AdCanvas>();
  const struct {
    AdFormat format;
    bool expanded;
  } cases[] = {{AdFormat::Banner, false}, {AdFormat::CollapsibleBanner, false}, {AdFormat::CollapsibleBanner, true},
               {AdFormat::MRec, false}};
  for (const auto& c : cases) {
    ads::IAdPresenter::View v;
    v.format = c.format;
    v.expanded = c.expanded;
    v.creative = {"mr_boss", "A boss every 10th level, and more", "body", "PLAY FOR FREE NOW", "Quillon Studio Games",
                  "boss"};
    canvas->ShowView(v);
    GameObject* view = canvas->ViewObject(c.format);
    ASSERT_NE(view, nullptr);
    int checked = 0;
    for (const std::string name : {"Headline", "Advertiser", "CallToAction"}) {
      Transform* t = view->transform().Find(name);
      if (!t) continue;
      auto* text = t->gameObject().GetComponentInChildren<ui::Text>();
      auto* rt = text ? text->GetComponent<ui::RectTransform>() : nullptr;
      if (!rt) continue;
      const auto r = rt->LocalRect();
      // Measured on one line at one pixel a unit (the fit ran at the canvas's scale: a few per cent apart).
      ui::TextStyle st;
      st.sizePx = int(std::lround(text->ResolvedFontSize()));
      st.bold = text->bold;
      const Vec2 m = ui::TextRasterizer::Measure(text->text, st);
      EXPECT_LE(m.x, r.width * 1.04f) << name << " of format " << int(c.format) << (c.expanded ? " expanded" : "");
      EXPECT_LE(m.y, r.height * 1.04f) << name << " of format " << int(c.format) << (c.expanded ? " expanded" : "");
      ++checked;
    }
    EXPECT_GE(checked, 2) << int(c.format);
    canvas->HideView(c.format);
  }
}
