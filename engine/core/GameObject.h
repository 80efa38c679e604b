/*
 * Defines the object that owns a Transform and a list of components, with templates to add and
 * find them. AddComponent builds the component and passes it to Attach, which stores it and has
 * the world refresh it. The lookups test components with As in the order they were attached and
 * skip those marked for destruction; the child variants walk the transform tree depth first, and
 * the parent variant climbs it. The template bodies follow the include of Component.h because they
 * need the full type, while the class needs only its forward declaration.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class World;
template <class T>
T* As(Component* c);

class GameObject : public Object {
 public:
  // Objects are made through World::CreateObject / Instantiate and removed with Destroy.
  GameObject(World& world, std::string name);
  // Defined in the .cpp, where Component is a complete type, as destroying the unique_ptr list
  // requires.
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  // Where the object stands in its world's list of objects (the order a walk of them finds it in).
  size_t WorldIndex() const { return worldIndex_; }
  void SetName(std::string n);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  // The raw list: it still holds components marked for destruction, which the Get lookups leave
  // out.
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  bool KeptAcrossLoads() const { return kept_; }

 private:
  friend class World;
  friend class Transform;
  Component* Attach(std::unique_ptr<Component> c, uint8_t ticks);
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
  void OnParentChanged(bool wasActiveInHierarchy);
  void RefreshHierarchyActive();

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Cached result of activeSelf_ here and on every ancestor; RefreshHierarchyActive updates it, so
  // reading it needs no climb.
  bool activeInHierarchy_ = true;
  bool kept_ = false;
  size_t worldIndex_ = 0;
  // Declared before components_, so it outlives them in teardown: members are destroyed in reverse
  // order.
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  // The ticks are worked out here because Attach sees only a Component and no longer knows T.
  return static_cast<T*>(Attach(std::move(c), Component::TicksOf<T>()));
}

inline World& Component::world() const { return gameObject_->world(); }

// The first match in attach order wins. With an old T marked for destruction and a new one added
// after it, this returns the new one.
template <class T> T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* p = As<T>(c.get()); p && !c->IsDestroying()) return p;
  return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* p = As<T>(c.get()); p && !c->IsDestroying()) out.push_back(p);
  return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // An inactive object ends the search for its whole subtree, since its descendants are inactive
  // in the hierarchy too.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* p = GetComponent<T>()) return p;
  for (Transform* c : transform_.Children())
    if (auto* p = c->gameObject().GetComponentInChildren<T>(includeInactive)) return p;
  return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive);
  return out;
}

// Into one list, in the same order (this object's, then each child's in turn): a walk of a whole
// interface made a list per object.
template <class T> void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_)
    if (auto* p = As<T>(c.get()); p && !c->IsDestroying()) out.push_back(p);
  for (Transform* c : transform_.Children()) c->gameObject().CollectInChildren(out, includeInactive);
}

// Starts with this object itself and ignores the active state, so a component on an inactive
// ancestor is found as well.
template <class T> T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->Parent())
    if (auto* p = t->gameObject().GetComponent<T>()) return p;
  return nullptr;
}

}  // namespace engine
