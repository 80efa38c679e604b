/*
 * Passes nodes, pictures and labels on to UiKit and then changes the text's shadow. Btn is
 * assembled from Picture and Label instead of UiKit's own button, so its caption gets the flat
 * look as well.
 */
#include "game/scenes/HudWidgets.h"

#include "game/scenes/UiKit.h"

// The HUD pieces are the house style's (UiKit), with flat labels and a plain caption.
namespace HudWidgets {

using engine::Vec2;

engine::ui::RectTransform* Node(engine::Transform& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos) {
  return UiKit::Node(parent, name, anchor, size, pos);
}

engine::ui::Image* Picture(engine::Transform& parent, const std::string& name, engine::ui::SpriteShape shape, Vec2 anchor,
                           Vec2 size, Vec2 pos, engine::Color color) {
  return UiKit::Img(parent, name, shape, anchor, size, pos, color);
}

engine::ui::Text* Label(engine::Transform& parent, const std::string& name, const std::string& text, float size, Vec2 anchor,
                        Vec2 box, Vec2 pos, engine::Color color) {
  engine::ui::Text* t = UiKit::Label(parent, name, text, size, anchor, box, pos, color);
  // A fully transparent shadow colour is what makes the label flat; the offset has no visible
  // effect while it stays so.
  t->shadowColor = engine::Color::Clear();
  t->shadowOffset = {0, -4};
  return t;
}

engine::ui::Button* Btn(engine::Transform& parent, const std::string& name, const std::string& caption,
                        engine::Color face, Vec2 anchor, Vec2 size, Vec2 pos) {
  engine::ui::Image* img = Picture(parent, name, engine::ui::SpriteShape::Button, anchor, size, pos, face);
  // The button shares the image's object and needs it to receive touches.
  img->raycastTarget = true;
  auto* b = img->gameObject().AddComponent<engine::ui::Button>();
  // The caption scales with the height: a button 150 tall gets text of size 48. The box is 16
  // narrower than the face, 8 on each side.
  Label(img->transform(), "Caption", caption, size.y * 0.32f, {0.5f, 0.5f}, size - Vec2{16, 0}, {0, 4});
  return b;
}

}  // namespace HudWidgets
