/*
 * Queues each answer as a closure that Pump() runs later, so no callback runs inside the call that
 * asked. A request made while the network is reachable hands out a numbered info, and a launch
 * must present the latest number to open the store page.
 */
#include "engine/services/review/ReviewService.h"

#include "engine/core/Log.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/Reachability.h"

namespace engine::services {

const char* ToString(ReviewErrorCode e) {
  switch (e) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case ReviewErrorCode::NetworkError: return "NetworkError";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::ErrorLaunching: return "ErrorLaunching";
    case ReviewErrorCode::Other: return "Other";
  }
  return "Other";
}

void LocalReviewService::RequestReviewFlow(std::function<void(ReviewErrorCode, ReviewInfo)> done) {
  ReviewErrorCode code = Reachability::IsReachable() ? ReviewErrorCode::NoError : ReviewErrorCode::NetworkError;
  ReviewInfo info;
  // Ids start at 1, leaving 0 for none. After requests 1 and 2, only 2 can launch.
  if (code == ReviewErrorCode::NoError) issued_ = info.id = nextInfo_++;
  pending_.push_back([done = std::move(done), code, info] { done(code, info); });
}

void LocalReviewService::LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) {
  ReviewErrorCode code = ReviewErrorCode::NoError;
  if (info.id == 0 || info.id != issued_) code = ReviewErrorCode::InvalidRequest;
  else if (!OpenUrl::Open(url_)) code = ReviewErrorCode::ErrorLaunching;
  else ++launches_;
  // Cleared even when the launch failed, so another try needs a new request.
  issued_ = 0;
  pending_.push_back([done = std::move(done), code] { done(code); });
}

void LocalReviewService::Pump() {
  // Taking the list out first lets a callback queue further answers; those wait for the next
  // Pump().
  auto ready = std::move(pending_);
  pending_.clear();
  for (auto& fn : ready) fn();
}

}  // namespace engine::services
