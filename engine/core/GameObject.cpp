/*
 * Keeps each object's cached activeInHierarchy_ in step with its own flag and its parent's, and
 * has the world refresh the components when it changes. SetActive and OnParentChanged both lead to
 * RefreshHierarchyActive, which goes down the transform tree and stops wherever the cached value
 * stays the same.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(this) {}

void GameObject::SetName(std::string n) {
  if (n == name_) return;
  std::string from = std::move(name_);
  name_ = std::move(n);
  world_->Renamed(this, from);
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (Transform* c : transform_.Children()) c->gameObject().SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshHierarchyActive();
}

void GameObject::RefreshHierarchyActive() {
  Transform* p = transform_.Parent();
  bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Walks a copy of the pointers, so components_ may grow during Refresh without invalidating the
  // loop.
  std::vector<Component*> comps;
  comps.reserve(components_.size());
  for (auto& c : components_) comps.push_back(c.get());
  for (Component* c : comps) world_->Refresh(c);
  auto children = transform_.Children();
  for (Transform* c : children) c->gameObject().RefreshHierarchyActive();
}

void GameObject::OnParentChanged(bool /*wasActiveInHierarchy*/) {
  RefreshHierarchyActive();
  // Gaining a parent clears the mark; losing it again does not bring the mark back.
  if (transform_.Parent()) kept_ = false;
}

Component* GameObject::Attach(std::unique_ptr<Component> c, uint8_t ticks) {
  Component* raw = c.get();
  // Must be set before Refresh, because the component reaches its world through gameObject_.
  raw->gameObject_ = this;
  raw->ticks_ = ticks;
  components_.push_back(std::move(c));
  world_->Refresh(raw);
  return raw;
}

}  // namespace engine
