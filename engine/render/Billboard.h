#pragma once
// A camera-facing quad at the object's position: sprites, and bars (health bars) drawn as a
// background quad with a fill quad that grows from the left.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture;

enum class BillboardKind { Sprite, Bar };

class Billboard : public Renderer {
 public:
  BillboardKind kind = BillboardKind::Sprite;
  Vec2 size{1, 1};    // world units
  Vec3 offset;        // world-space offset from the object's position
  Color color = Color::White();  // sprite tint, or the bar's fill colour
  Color backgroundColor = Color{0.1f, 0.1f, 0.12f, 0.85f};
  float fillAmount = 1;  // bars: 0..1
  float border = 0.08f;  // bars: background margin around the fill, in world units
  std::shared_ptr<Texture> texture;  // sprites: null draws a soft round spot
  bool constantScreenSize = false;   // size is then a fraction of the view height at distance 10
  bool onTop = false;                // drawn over every surface (labels that must stay readable)

  Vec3 WorldCenter() const;
  Bounds WorldBounds() const override;
};

}  // namespace engine
