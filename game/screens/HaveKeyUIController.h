#pragma once
// The key counter that slides in from the edge whenever the number of keys changes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class HaveKeyUIController : public engine::Component {
 public:
  std::vector<engine::ui::Image*> keyImgs;
  engine::ui::RectTransform* rectTransform = nullptr;
  float startX = 0;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnCollectKey(int currentKey);

 private:
  void GoOut();
  engine::Routine BackLater();
  engine::Subscription collect_;
  engine::RoutineHandle back_;
};
