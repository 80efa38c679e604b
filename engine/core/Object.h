#pragma once
// Base of game objects and components: a slot id with a generation, so a Ref to a destroyed object reads as null.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t Slot() const { return slot_; }
  uint32_t Generation() const { return generation_; }
  // True once Destroy was called, before the end-of-frame removal.
  bool IsDestroying() const { return destroying_; }

  static Object* Lookup(uint32_t slot, uint32_t generation);
  static size_t LiveCount();

 protected:
  bool destroying_ = false;
  friend class World;
  friend class GameObject;

 private:
  uint32_t slot_;
  uint32_t generation_;
};

// A weak reference: Get() is null once the object is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) {  // NOLINT: implicit by design, like a pointer
    if (p) { slot_ = p->Slot(); gen_ = p->Generation(); }
  }
  T* Get() const {
    if (gen_ == 0) return nullptr;
    return static_cast<T*>(Object::Lookup(slot_, gen_));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return slot_ == o.slot_ && gen_ == o.gen_; }
  void Reset() { gen_ = 0; }

 private:
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

}  // namespace engine
