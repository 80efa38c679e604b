#pragma once
#include <functional>
#include <string>
#include <utility>

namespace engine {

class GameObject;

// A scene object template ("prefab"): code that builds an object tree under a fresh root.
class Template {
 public:
  Template() = default;
  Template(std::string name, std::function<void(GameObject&)> build) : name_(std::move(name)), build_(std::move(build)) {}
  const std::string& Name() const { return name_; }
  bool Valid() const { return static_cast<bool>(build_); }
  void Build(GameObject& root) const { if (build_) build_(root); }

 private:
  std::string name_;
  std::function<void(GameObject&)> build_;
};

}  // namespace engine
