#include "game/scenes/HudWidgets.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace HudWidgets {

using engine::Vec2;

engine::ui::RectTransform* Node(engine::Transform& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos) {
  engine::GameObject* go = parent.gameObject().world().CreateObject(name, &parent);
  go->SetLayer(engine::ui::kUiLayer);
  auto* rt = go->AddComponent<engine::ui::RectTransform>();
  rt->Place(anchor, size, pos);
  rt->pivot = {0.5f, 0.5f};
  return rt;
}

engine::ui::Image* Picture(engine::Transform& parent, const std::string& name, engine::ui::SpriteShape shape, Vec2 anchor,
                           Vec2 size, Vec2 pos, engine::Color color) {
  auto* img = Node(parent, name, anchor, size, pos)->gameObject().AddComponent<engine::ui::Image>(shape);
  img->color = color;
  img->raycastTarget = false;
  if (shape == engine::ui::SpriteShape::Button || shape == engine::ui::SpriteShape::RoundedRect)
    img->type = engine::ui::ImageType::Sliced;
  return img;
}

engine::ui::Text* Label(engine::Transform& parent, const std::string& name, const std::string& text, float size, Vec2 anchor,
                        Vec2 box, Vec2 pos, engine::Color color) {
  auto* t = Node(parent, name, anchor, box, pos)->gameObject().AddComponent<engine::ui::Text>(text);
  t->fontSize = size;
  t->color = color;
  t->outlineColor = engine::Color::Hex(0x2A1A0E);
  t->outlineWidth = 5;
  return t;
}

engine::ui::Button* Btn(engine::Transform& parent, const std::string& name, const std::string& caption,
                        engine::Color face, Vec2 anchor, Vec2 size, Vec2 pos) {
  engine::ui::Image* img = Picture(parent, name, engine::ui::SpriteShape::Button, anchor, size, pos, face);
  img->raycastTarget = true;
  auto* b = img->gameObject().AddComponent<engine::ui::Button>();
  Label(img->transform(), "Caption", caption, size.y * 0.32f, {0.5f, 0.5f}, size - Vec2{16, 0}, {0, 4});
  return b;
}

}  // namespace HudWidgets
