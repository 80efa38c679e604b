#include "game/services/InGameReviewManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/LogUtils.h"
#include "game/services/PhoneServices.h"

using namespace engine::services;

void InGameReviewManager::Awake() {
  if (Instance && Instance != this) {
    engine::Destroy(&gameObject());
    return;
  }
  Instance = this;
  if (keepAcrossScenes) gameObject().world().DontDestroyOnLoad(&gameObject());
  if (!reviewClient)
    if (PhoneServices* s = PhoneServices::Find(gameObject().world())) reviewClient = &s->Review();
}

void InGameReviewManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void InGameReviewManager::Request() {
  if (reviewClient) StartRoutine(RequestReview());
}

engine::Routine InGameReviewManager::RequestReview() {
  // Shared with the service's callbacks, which may outlive this routine.
  struct Step {
    bool done = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    ReviewInfo info;
  };
  auto request = std::make_shared<Step>();
  reviewClient->RequestReviewFlow([request](ReviewErrorCode e, ReviewInfo info) {
    request->error = e;
    request->info = info;
    request->done = true;
  });
  co_await engine::Wait::Until([request] { return request->done; });
  if (request->error != ReviewErrorCode::NoError) {
    LogUtils::Log(std::string("In game review : ") + ToString(request->error));
    co_return;
  }
  auto launch = std::make_shared<Step>();
  reviewClient->LaunchReviewFlow(request->info, [launch](ReviewErrorCode e) {
    launch->error = e;
    launch->done = true;
  });
  co_await engine::Wait::Until([launch] { return launch->done; });
  request->info = {};
  if (launch->error != ReviewErrorCode::NoError)
    LogUtils::Log(std::string("In game review : ") + ToString(launch->error));
}
