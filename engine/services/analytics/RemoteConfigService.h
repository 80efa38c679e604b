#pragma once
// Remote configuration: defaults, a fetch, an activation, typed reads.
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine::services {

using RemoteValue = std::variant<bool, double, std::string>;

enum class FetchTaskState { Cancelled, Faulted, Completed };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Unknown, Error, Throttled };

struct FetchInfo {
  FetchTaskState state = FetchTaskState::Faulted;
  LastFetchStatus status = LastFetchStatus::Pending;
  FetchFailureReason reason = FetchFailureReason::Unknown;
  std::string throttledEndTime;  // when throttled
  std::string error;             // why a fetch failed
};

class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  virtual void SetDefaults(const std::map<std::string, RemoteValue>& defaults, std::function<void()> done) = 0;
  virtual void Fetch(double cacheExpirationSeconds, std::function<void(const FetchInfo&)> done) = 0;
  virtual void Activate(std::function<void(bool changed)> done) = 0;
  // The active value, else the default; false when the key is unknown.
  virtual bool GetBool(const std::string& key, bool& out) const = 0;
};

}  // namespace engine::services
