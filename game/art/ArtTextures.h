#pragma once
// Small sprites drawn by code (particles, badges), made once and shared.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

class ArtTextures {
 public:
  static std::shared_ptr<engine::Texture> Star();     // five-pointed, soft edge
  static std::shared_ptr<engine::Texture> Sparkle();  // four-pointed glint
  static std::shared_ptr<engine::Texture> Cross();    // rounded plus (heal)
  static std::shared_ptr<engine::Texture> Ring();     // thin soft ring (shock waves)
  static std::shared_ptr<engine::Texture> Coin();     // gold coin face
  static std::shared_ptr<engine::Texture> Puff();     // lumpy soft cloud (smoke)
  static std::shared_ptr<engine::Texture> Glow();     // soft spot with a hot core
  // A round level badge: `fill` disc, white rim, the number in white with a dark edge.
  static std::shared_ptr<engine::Texture> Badge(int number, engine::Color fill);
  // Drops every cached texture (tests, context loss).
  static void Clear();
};
