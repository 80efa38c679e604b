#pragma once
// Small builders for interface objects in the game's house style: rounded bevelled buttons with a drop
// shadow, bold outlined text, soft panels.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class World;
}

namespace UiKit {

engine::GameObject* MakeCanvas(engine::World& world, const std::string& name, int sortOrder = 0);
// The bare placed rectangle, with nothing drawn, for grouping or for adding components by hand.
engine::ui::RectTransform* Node(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                                engine::Vec2 size, engine::Vec2 pos = {});
// The result ignores touches until its raycastTarget is set.
engine::ui::Image* Img(engine::Transform& parent, const std::string& name, engine::ui::SpriteShape shape,
                       engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 pos = {},
                       engine::Color color = engine::Color::White());
// Pass an outlineWidth of 0 for plain text; that drops the shadow too.
engine::ui::Text* Label(engine::Transform& parent, const std::string& name, const std::string& text, float size,
                        engine::Vec2 anchor, engine::Vec2 box, engine::Vec2 pos = {},
                        engine::Color color = engine::Color::White(),
                        engine::Color outline = engine::Color::Hex(0x2A1A0E), float outlineWidth = 5);
// face colours the button and ink outlines its white caption. No click action is attached here.
engine::ui::Button* Btn(engine::Transform& parent, const std::string& name, const std::string& caption,
                        engine::Color face, engine::Color ink, engine::Vec2 anchor, engine::Vec2 size,
                        engine::Vec2 pos = {});

}  // namespace UiKit
