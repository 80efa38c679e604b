#pragma once
// A press pulse for buttons: scale to 1.1 in 0.2 s and back in 0.2 s.
namespace engine {
class GameObject;
}

class IScaleOnClick {
 public:
  virtual ~IScaleOnClick() = default;
  virtual void Scale(engine::GameObject& obj) = 0;
  // The pulse itself, shared by every implementer.
  static void Pulse(engine::GameObject& obj);
};
