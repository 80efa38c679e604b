#include "game/services/InGameReviewManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/LogUtils.h"
#include "game/services/PhoneServices.h"

using namespace engine::services;

void InGameReviewManager::Awake() {
  if (Instance(world()) && Instance(world()) != this) {
    world().Destroy(&gameObject());
    return;
  }
  Instance.Set(this);
  if (keepAcrossScenes) gameObject().world().DontDestroyOnLoad(&gameObject());
  if (!reviewClient)
    if (PhoneServices* s = PhoneServices::Find(gameObject().world())) reviewClient = &s->Review();
}

void InGameReviewManager::OnDestroy() {
  Instance.Release(this);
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
  // The wait holds a plain pointer (the frame keeps the step alive): under g++ 12 a shared_ptr captured
  // in the co_await operand was released early, as the address sanitizer showed.
  Step* requested = request.get();
  co_await engine::Wait::Until([requested] { return requested->done; });
  if (request->error != ReviewErrorCode::NoError) {
    LogUtils::Log(std::string("In game review : ") + ToString(request->error));
    co_return;
  }
  auto launch = std::make_shared<Step>();
  reviewClient->LaunchReviewFlow(request->info, [launch](ReviewErrorCode e) {
    launch->error = e;
    launch->done = true;
  });
  Step* launched = launch.get();
  co_await engine::Wait::Until([launched] { return launched->done; });
  request->info = {};
  if (launch->error != ReviewErrorCode::NoError)
    LogUtils::Log(std::string("In game review : ") + ToString(launch->error));
}
