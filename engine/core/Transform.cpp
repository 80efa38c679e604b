/*
 * Stores local position, rotation and scale and derives world values from them on demand. Setters,
 * including those that take world values, end in MarkDirty, which flags the whole subtree. Readers
 * then refresh through UpdateWorld, or UpdateMatrix when they need the matrix, and both bring the
 * parent up to date first. SetParent rewires both ends of the link and hands the owner its earlier
 * active state.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
uint64_t g_versionCounter = 1;
}

uint64_t Transform::LatestVersion() { return g_versionCounter; }

// Does not stop at a transform that is already dirty, because every descendant must still get a
// new version. Moving a root with two children uses three version numbers.
void Transform::MarkDirty() {
  dirty_ = true;
  matrixDirty_ = true;
  inverseValid_ = false;
  version_ = ++g_versionCounter;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  if (parent_) {
    // Also refreshes the parent's rotation and scale, so the direct field reads below are current.
    parent_->UpdateMatrix();
    worldRotation_ = (parent_->worldRotation_ * localRotation_).Normalized();
    // Scales multiply per axis, so any skew from a rotated child under an uneven parent shows in
    // the matrix but not here.
    worldScale_ = Vec3::Scale(parent_->worldScale_, localScale_);
    worldPosition_ = parent_->localToWorld_.MultiplyPoint(localPosition_);
  } else {
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    worldPosition_ = localPosition_;
  }
  dirty_ = false;
}

// The parent's matrix is current once this transform's world values are: a parent that moved since
// would have marked this one dirty.
void Transform::UpdateMatrix() const {
  UpdateWorld();
  if (!matrixDirty_) return;
  const Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  localToWorld_ = parent_ ? parent_->localToWorld_ * local : local;
  matrixDirty_ = false;
}

void Transform::SetLocalPosition(Vec3 p) { localPosition_ = p; MarkDirty(); }
void Transform::SetLocalRotation(Quat q) { localRotation_ = q.Normalized(); MarkDirty(); }
void Transform::SetLocalScale(Vec3 s) { localScale_ = s; MarkDirty(); }
void Transform::SetLocalPositionAndRotation(Vec3 p, Quat q) {
  localPosition_ = p;
  localRotation_ = q.Normalized();
  MarkDirty();
}

const Mat4& Transform::LocalToWorldMatrix() const { UpdateMatrix(); return localToWorld_; }

void Transform::SetPosition(Vec3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkDirty();
}

void Transform::SetRotation(Quat q) {
  // Solves parent * local = q for the local rotation.
  localRotation_ = (parent_ ? parent_->Rotation().Inverse() * q : q).Normalized();
  MarkDirty();
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = (parent_ ? parent_->Rotation().Inverse() * q : q).Normalized();
  MarkDirty();
}

void Transform::LookAt(Vec3 target, Vec3 up) {
  Vec3 d = target - Position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it was.
  if (d.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(d, up));
}

void Transform::Translate(Vec3 delta, Space space) {
  // TransformDirection only rotates, so a Self move follows the own axes but its length is in
  // world units, whatever the scale.
  if (space == Space::Self) SetPosition(Position() + TransformDirection(delta));
  else SetPosition(Position() + delta);
}

void Transform::Rotate(Vec3 e, Space space) {
  Quat q = Quat::Euler(e);
  // Multiplying on the right turns about the own axes; on the left, as below, about the world
  // axes.
  if (space == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * Rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat q = Quat::AngleAxis(degrees, axis);
  // Turns both the offset from the point and the orientation. With the point at x = 1, the object
  // at x = 3 and 180 degrees about Y, it lands at x = -1.
  SetPositionAndRotation(point + q * (Position() - point), q * Rotation());
}

Vec3 Transform::TransformPoint(Vec3 p) const { return LocalToWorldMatrix().MultiplyPoint(p); }
Vec3 Transform::InverseTransformPoint(Vec3 p) const {
  UpdateMatrix();
  // The inverse is kept until MarkDirty, so placing many children under a still parent inverts its
  // matrix once.
  if (!inverseValid_) {
    worldToLocal_ = localToWorld_.Inverse();
    inverseValid_ = true;
  }
  return worldToLocal_.MultiplyPoint(p);
}
Vec3 Transform::TransformVector(Vec3 v) const { return LocalToWorldMatrix().MultiplyVector(v); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // Read before the links change, since these getters go through the old parent.
  Vec3 wp = Position();
  Quat wr = Rotation();
  Vec3 ws = LossyScale();
  bool wasActive = owner_->ActiveInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
    localRotation_ = (parent_ ? parent_->Rotation().Inverse() * wr : wr).Normalized();
    Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
    // World scale 6 under parent scale 2 gives local 3. On an axis where the parent is flattened
    // to about zero, the world scale is kept as the local one instead of dividing.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  MarkDirty();
  owner_->OnParentChanged(wasActive);
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Takes the first child with a matching name at each level and never backtracks to a later one of
// the same name. An empty path returns this transform, and "a/" gives the same result as "a".
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->owner_->Name() == part) { next = c; break; }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int i) {
  if (!parent_) return;
  auto& v = parent_->children_;
  // Taken out before the clamp, so i counts positions among the others: moving a to 1 in a, b, c
  // gives b, a, c. A huge index means last.
  std::erase(v, this);
  i = std::clamp(i, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + i, this);
}

void Transform::DetachChildren() {
  // SetParent erases from children_, so the loop needs its own copy.
  auto copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace engine
