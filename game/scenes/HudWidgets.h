#pragma once
// The few interface pieces the minimal battle and board HUDs are made of.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace HudWidgets {

engine::ui::RectTransform* Node(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                                engine::Vec2 size, engine::Vec2 pos = {});
engine::ui::Image* Picture(engine::Transform& parent, const std::string& name, engine::ui::SpriteShape shape,
                           engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 pos, engine::Color color);
engine::ui::Text* Label(engine::Transform& parent, const std::string& name, const std::string& text, float size,
                        engine::Vec2 anchor, engine::Vec2 box, engine::Vec2 pos = {},
                        engine::Color color = engine::Color::White());
// A bevelled button with a caption; the caption's text object is the button's child "Caption".
engine::ui::Button* Btn(engine::Transform& parent, const std::string& name, const std::string& caption,
                        engine::Color face, engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 pos = {});

}  // namespace HudWidgets
