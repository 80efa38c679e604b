#include "game/scenes/UiKit.h"

#include "engine/core/World.h"

using namespace engine;
using namespace engine::ui;

namespace UiKit {

GameObject* MakeCanvas(World& world, const std::string& name, int sortOrder) {
  GameObject* go = world.CreateObject(name);
  go->SetLayer(kUiLayer);
  go->AddComponent<Canvas>()->sortOrder = sortOrder;
  return go;
}

RectTransform* Node(Transform& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos) {
  GameObject* go = parent.gameObject().world().CreateObject(name, &parent);
  go->SetLayer(kUiLayer);
  auto* rt = go->AddComponent<RectTransform>();
  rt->Place(anchor, size, pos);
  // A centred pivot makes pos the offset of the element's middle, and scaling happens around that
  // middle.
  rt->pivot = {0.5f, 0.5f};
  return rt;
}

Image* Img(Transform& parent, const std::string& name, SpriteShape shape, Vec2 anchor, Vec2 size, Vec2 pos,
           Color color) {
  RectTransform* rt = Node(parent, name, anchor, size, pos);
  auto* img = rt->gameObject().AddComponent<Image>(shape);
  img->color = color;
  // Pictures let touches through by default, so decoration can't block a control beneath it; Btn
  // turns this back on for its face.
  img->raycastTarget = false;
  // These shapes have corners or soft edges that plain stretching would distort; slicing stretches
  // the middle instead.
  if (shape == SpriteShape::RoundedRect || shape == SpriteShape::Button || shape == SpriteShape::Panel ||
      shape == SpriteShape::Shadow)
    img->type = ImageType::Sliced;
  return img;
}

Text* Label(Transform& parent, const std::string& name, const std::string& text, float size, Vec2 anchor, Vec2 box,
            Vec2 pos, Color color, Color outline, float outlineWidth) {
  RectTransform* rt = Node(parent, name, anchor, box, pos);
  auto* t = rt->gameObject().AddComponent<Text>(text);
  t->fontSize = size;
  t->color = color;
  t->outlineColor = outline;
  t->outlineWidth = outlineWidth;
  // Text without an outline gets no visible shadow either.
  t->shadowColor = outlineWidth > 0 ? Color(0, 0, 0, 0.35f) : Color::Clear();
  t->shadowOffset = {0, -5};
  return t;
}

Button* Btn(Transform& parent, const std::string& name, const std::string& caption, Color face, Color ink,
            Vec2 anchor, Vec2 size, Vec2 pos) {
  // The shadow is made first so it lies behind the face. It is a sibling, not a child, so hiding
  // or moving the returned button leaves it in place. A 300 by 100 button gets a 340 by 140 shadow
  // set 14 lower, and a caption of size 40.
  Img(parent, name + "Shadow", SpriteShape::Shadow, anchor, size + Vec2{40, 40}, pos + Vec2{0, -14});
  Image* img = Img(parent, name, SpriteShape::Button, anchor, size, pos, face);
  img->raycastTarget = true;
  auto* b = img->gameObject().AddComponent<Button>();
  Label(img->transform(), name + "Text", caption, size.y * 0.4f, {0.5f, 0.5f}, size - Vec2{20, 0}, {0, 6},
        Color::White(), ink, 6);
  return b;
}

}  // namespace UiKit
