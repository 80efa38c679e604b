#pragma once
// Remote configuration served by the studio server: GET base + "/remote-config". The answer is
// {"code": 200, "data": {key: bool|number|text, ...}}; anything else counts as a failed fetch and the
// defaults stay in force. Completions are delivered on the thread calling Pump().
#include <deque>

#include "engine/services/analytics/RemoteConfigService.h"
#include "engine/services/http/HttpService.h"

namespace engine::services {

class StudioRemoteConfig : public RemoteConfigService {
 public:
  StudioRemoteConfig(HttpService& http, std::string baseUrl) : http_(http), baseUrl_(std::move(baseUrl)) {}

  void SetDefaults(const std::map<std::string, RemoteValue>& defaults, std::function<void()> done) override;
  void Fetch(double cacheExpirationSeconds, std::function<void(const FetchInfo&)> done) override;
  void Activate(std::function<void(bool changed)> done) override;
  bool GetBool(const std::string& key, bool& out) const override;
  void Pump();

  // Parses an answer body into values; false with a reason when it is not the expected shape.
  static bool ParseAnswer(const std::string& body, std::map<std::string, RemoteValue>& out, std::string& why);

 private:
  HttpService& http_;
  std::string baseUrl_;
  std::map<std::string, RemoteValue> defaults_, fetched_, active_;
  bool hasFetched_ = false;
  std::deque<std::function<void()>> deferred_;
};

}  // namespace engine::services
