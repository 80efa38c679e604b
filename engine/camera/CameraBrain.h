#pragma once
// Sits on the real camera and moves it to the live virtual camera: the enabled one with the highest
// priority (the most recently enabled on a tie), blending over a set time when the live one changes.
// It runs in the world's Render phase before drawing, after every LateUpdate has moved the targets.
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/SystemHandle.h"

namespace engine {

enum class BlendStyle { Cut, EaseInOut, Linear, EaseIn, EaseOut };

struct CameraBlendDefinition {
  BlendStyle style = BlendStyle::EaseInOut;
  float time = 2.0f;
  float Evaluate(float t) const;  // 0..1 progress to 0..1 weight
};

class CameraBrain : public Component {
 public:
  static constexpr const char* kAnyCamera = "**ANY CAMERA**";
  CameraBlendDefinition defaultBlend;
  // Blends for given camera pairs by object name, or kAnyCamera; the first match wins.
  struct CustomBlend {
    std::string from, to;
    CameraBlendDefinition blend;
  };
  std::vector<CustomBlend> customBlends;
  bool ignoreTimeScale = false;

  void OnEnable() override;
  void OnDisable() override;

  VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
  bool IsBlending() const { return blending_; }
  float BlendWeight() const;  // 0..1 of the incoming camera while blending, else 1
  const CameraState& CurrentState() const { return output_; }

  // One step of choosing, blending and moving the camera (the Render-phase system calls this).
  void ManualUpdate(float dt);

 private:
  CameraBlendDefinition BlendFor(const VirtualCamera* from, const VirtualCamera* to) const;
  VirtualCamera* PickLive() const;
  void Apply(const CameraState& s);

  Ref<VirtualCamera> live_, outgoing_;
  CameraState outgoingSnapshot_, output_;
  CameraBlendDefinition blend_;
  float blendElapsed_ = 0;
  bool blending_ = false;
  bool haveOutput_ = false;
  SystemHandle system_;
};

}  // namespace engine
