#pragma once
// A soft dark disc on the ground under the object: the cheap shadow a phone game uses.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class BlobShadow : public Component {
 public:
  float radius = 0.6f;
  float opacity = 0.35f;
  float groundY = 0.0f;         // height of the ground plane the disc lies on
  float fadeHeight = 6.0f;      // above this height over the ground the disc has faded out
  bool scaleWithObject = true;  // radius times the object's largest horizontal scale

  void OnEnable() override;
  void OnDisable() override;
  static const std::vector<BlobShadow*>& All(const World& world);
};

}  // namespace engine
