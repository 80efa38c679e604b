#pragma once
// Position, rotation and scale of a game object relative to its parent. World values are cached and
// recomputed lazily; Version() changes whenever this transform or an ancestor moves.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q);
  Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  void SetLocalPositionAndRotation(Vec3 p, Quat q);

  Vec3 Position() const { if (dirty_) UpdateWorld(); return worldPosition_; }
  void SetPosition(Vec3 p);
  Quat Rotation() const { if (dirty_) UpdateWorld(); return worldRotation_; }
  void SetRotation(Quat q);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  void SetPositionAndRotation(Vec3 p, Quat q);
  Vec3 LossyScale() const { if (dirty_) UpdateWorld(); return worldScale_; }

  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  void SetForward(Vec3 f) { SetRotation(Quat::LookRotation(f)); }

  void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::Up());
  void LookAt(const Transform& target, Vec3 worldUp = Vec3::Up()) { LookAt(target.Position(), worldUp); }
  void Translate(Vec3 delta, Space space = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void RotateAround(Vec3 point, Vec3 axis, float degrees);

  Vec3 TransformPoint(Vec3 p) const;
  Vec3 InverseTransformPoint(Vec3 p) const;
  Vec3 TransformDirection(Vec3 d) const { return Rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return Rotation().Inverse() * d; }
  Vec3 TransformVector(Vec3 v) const;
  const Mat4& LocalToWorldMatrix() const;
  Mat4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

  Transform* Parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* Root();
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
  const std::vector<Transform*>& Children() const { return children_; }
  // "a/b/c" finds a descendant by the names along the path.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsLastSibling() { SetSiblingIndex(ChildCount() < 0 ? 0 : 1 << 30); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void DetachChildren();

  uint64_t Version() const { return version_; }
  // The newest version of any transform: while it stays the same, no transform moved.
  static uint64_t LatestVersion();

 private:
  void MarkDirty();
  void UpdateWorld() const;
  // The matrix too: made only for readers that want it (and for children placing themselves).
  void UpdateMatrix() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();
  mutable bool dirty_ = true;        // world position, rotation and scale
  mutable bool matrixDirty_ = true;  // localToWorld_
  mutable Vec3 worldPosition_;
  mutable Quat worldRotation_;
  mutable Vec3 worldScale_ = Vec3::One();
  mutable Mat4 localToWorld_;
  // Inverse of localToWorld_, made on demand: children placed in world space reuse it.
  mutable Mat4 worldToLocal_;
  mutable bool inverseValid_ = false;
  uint64_t version_ = 1;
  friend class GameObject;
  friend class World;
};

}  // namespace engine
