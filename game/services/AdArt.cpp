/*
 * Maps an art name to a shape and a tint through two separate chains of comparisons. A new name
 * has to be added to both where it needs its own look, because an unknown one falls through to a
 * white circle.
 */
#include "game/services/AdArt.h"

engine::ui::SpriteShape AdArt::ShapeFor(const std::string& art) {
  using engine::ui::SpriteShape;
  if (art == "heroes") return SpriteShape::Heart;
  if (art == "boss") return SpriteShape::Star;
  if (art == "chest") return SpriteShape::Chest;
  if (art == "spin") return SpriteShape::Coin;
  if (art == "adchoices") return SpriteShape::Arrow;
  return SpriteShape::Circle;
}

engine::Color AdArt::ColorFor(const std::string& art) {
  if (art == "heroes") return engine::Color::Hex(0xFF5A6E);
  // Stars, chests and coins are drawn in their own colours.
  if (art == "boss" || art == "chest" || art == "spin") return engine::Color::White();
  if (art == "adchoices") return engine::Color::Hex(0x3FA9F5);
  return engine::Color::White();
}
