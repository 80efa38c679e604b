#pragma once
// Hands a good rating to the store's in-app review flow.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/WorldInstance.h"
#include "engine/services/review/ReviewService.h"

class InGameReviewManager : public engine::Component {
 public:
  static inline engine::WorldInstance<InGameReviewManager> Instance;
  bool keepAcrossScenes = true;
  engine::services::ReviewService* reviewClient = nullptr;  // set by the scene builder, else found

  void Awake() override;
  void OnDestroy() override;
  void Request();

 private:
  engine::Routine RequestReview();
};
