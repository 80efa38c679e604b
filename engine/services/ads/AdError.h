#pragma once
// Why an ad failed to load or to show.
#include <string>

namespace engine::ads {

enum class AdErrorCode { None = 0, NoFill = 204, NoNetwork = -1009, DisplayFailed = -23, NotReady = -24 };

struct AdError {
  AdErrorCode code = AdErrorCode::None;
  std::string message;
  int mediatedNetworkErrorCode = 0;
  std::string mediatedNetworkErrorMessage;
  std::string adLoadFailureInfo;
  std::string waterfallName;

  bool IsError() const { return code != AdErrorCode::None; }
  // "NoFill", "NoNetwork", ...
  std::string CodeName() const;
  std::string ToString() const;
};

}  // namespace engine::ads
