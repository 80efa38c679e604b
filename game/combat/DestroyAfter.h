#pragma once
// Removes an effect that is not pooled 5 s after its first frame.
#include "engine/core/Component.h"

class DestroyAfter : public engine::Component {
 public:
  float lifeTime = 5.0f;
  void Start() override;

 private:
  engine::Routine DestroyLater();
};
