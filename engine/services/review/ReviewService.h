#pragma once
// The store's in-app review: request a flow, then launch it. Both answer asynchronously.
#include <functional>
#include <string>
#include <vector>

namespace engine::services {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, NetworkError, InvalidRequest, ErrorLaunching, Other };
const char* ToString(ReviewErrorCode e);

struct ReviewInfo {
  int id = 0;
};

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  virtual void RequestReviewFlow(std::function<void(ReviewErrorCode, ReviewInfo)> done) = 0;
  virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) = 0;
};

// Opens the store page through the operating system's open-address call; a flow launched with
// info from no request fails as the store's would. Answers arrive on the next Pump().
class LocalReviewService : public ReviewService {
 public:
  explicit LocalReviewService(std::string storePageUrl) : url_(std::move(storePageUrl)) {}
  void RequestReviewFlow(std::function<void(ReviewErrorCode, ReviewInfo)> done) override;
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) override;
  void Pump();
  int Launches() const { return launches_; }

 private:
  std::string url_;
  int nextInfo_ = 1;
  int issued_ = 0;
  int launches_ = 0;
  std::vector<std::function<void()>> pending_;
};

}  // namespace engine::services
