#pragma once
// The frame's phases and the handle that keeps a system in one of them; see World.h.
namespace engine {

enum class FramePhase { Input, FixedStep, Tweens, Animators, Render, EndOfFrame, Count };

class World;

// Keeps a system in its world's frame; dropping the handle removes it.
class [[nodiscard]] SystemHandle {
 public:
  SystemHandle() = default;
  SystemHandle(World* world, int id) : world_(world), id_(id) {}
  SystemHandle(SystemHandle&& o) noexcept : world_(o.world_), id_(o.id_) { o.world_ = nullptr; o.id_ = 0; }
  SystemHandle& operator=(SystemHandle&& o) noexcept;
  SystemHandle(const SystemHandle&) = delete;
  SystemHandle& operator=(const SystemHandle&) = delete;
  ~SystemHandle() { Reset(); }
  void Reset();
  bool Active() const { return world_ != nullptr; }

 private:
  World* world_ = nullptr;
  int id_ = 0;
};

}  // namespace engine
