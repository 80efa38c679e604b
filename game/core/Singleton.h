#pragma once
// The first component of type T becomes the shared Instance; a later duplicate destroys its object.
#include "engine/core/World.h"
#include "engine/core/WorldInstance.h"

template <class T>
class Singleton : public engine::Component {
 public:
  static inline engine::WorldInstance<T> Instance;
  bool keepAcrossScenes = false;

  void Awake() override {
    T* held = Instance(world());
    if (!held) {
      Instance.Set(static_cast<T*>(this));
    } else if (held != this) {
      world().Destroy(&gameObject());
    }
    if (keepAcrossScenes) gameObject().world().DontDestroyOnLoad(&gameObject());
  }
  void OnDestroy() override {
    Instance.Release(static_cast<T*>(this));
  }
};

// The studio library's base of the same behaviour.
namespace Quillon {
template <class T>
using Singleton = ::Singleton<T>;
}
