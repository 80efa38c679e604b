/*
 * Moves values through three maps: Fetch fills fetched_, Activate copies that into active_, and
 * GetBool looks in active_ before defaults_. Completions of SetDefaults, Activate and a fetch
 * without a server wait in deferred_ until Pump() runs them. A fetch that sends a request reports
 * from the HTTP callback instead.
 */
#include "engine/services/analytics/StudioRemoteConfig.h"

#include <nlohmann/json.hpp>

namespace engine::services {

// Clears `out` only once the outer shape is right, and a bad value midway leaves it partly filled.
// Fetch therefore parses into a local map and keeps it only on success.
bool StudioRemoteConfig::ParseAnswer(const std::string& body, std::map<std::string, RemoteValue>& out,
                                     std::string& why) {
  nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "the answer is not JSON";
    return false;
  }
  if (!j.contains("code") || !j["code"].is_number_integer() || j["code"].get<int>() != 200) {
    why = "the answer has no success code";
    return false;
  }
  if (!j.contains("data") || !j["data"].is_object()) {
    why = "the answer has no data object";
    return false;
  }
  out.clear();
  // Integers are stored as double, so 3 becomes 3.0. A single null, array or object rejects the
  // whole answer.
  for (auto& [key, v] : j["data"].items()) {
    if (v.is_boolean())
      out[key] = v.get<bool>();
    else if (v.is_number())
      out[key] = v.get<double>();
    else if (v.is_string())
      out[key] = v.get<std::string>();
    else {
      why = "the value of " + key + " is neither a switch, a number nor a text";
      return false;
    }
  }
  return true;
}

void StudioRemoteConfig::SetDefaults(const std::map<std::string, RemoteValue>& defaults, std::function<void()> done) {
  defaults_ = defaults;
  // The defaults can be read at once; only the completion waits for Pump().
  deferred_.push_back(std::move(done));
}

void StudioRemoteConfig::Fetch(double, std::function<void(const FetchInfo&)> done) {
  if (baseUrl_.empty()) {  // no server configured: a failed fetch, a frame later, without a request
    deferred_.push_back([done = std::move(done)] {
      FetchInfo info;
      info.state = FetchTaskState::Faulted;
      info.status = LastFetchStatus::Failure;
      info.reason = FetchFailureReason::Error;
      info.error = "no studio server configured";
      if (done) done(info);
    });
    return;
  }
  HttpRequest req;
  req.url = baseUrl_ + "/remote-config";
  http_.Send(std::move(req), [this, done = std::move(done)](const HttpResponse& r) {
    FetchInfo info;
    std::map<std::string, RemoteValue> values;
    std::string why;
    // A transport error is looked at before the status, and the body is parsed only for status
    // 200.
    if (!r.error.empty()) {
      info.state = FetchTaskState::Faulted;
      info.status = LastFetchStatus::Failure;
      info.reason = FetchFailureReason::Error;
      info.error = r.error;
    } else if (r.status == 429) {
      info.state = FetchTaskState::Faulted;
      info.status = LastFetchStatus::Failure;
      info.reason = FetchFailureReason::Throttled;
      info.error = "throttled";
    } else if (r.status != 200) {
      info.state = FetchTaskState::Faulted;
      info.status = LastFetchStatus::Failure;
      info.reason = FetchFailureReason::Error;
      info.error = "the server answered " + std::to_string(r.status);
    } else if (!ParseAnswer(r.body, values, why)) {
      info.state = FetchTaskState::Faulted;
      info.status = LastFetchStatus::Failure;
      info.reason = FetchFailureReason::Error;
      info.error = why;
    } else {
      info.state = FetchTaskState::Completed;
      info.status = LastFetchStatus::Success;
      // Replaced only on success, so after a failed fetch Activate still has the values of the
      // last good one.
      fetched_ = std::move(values);
      hasFetched_ = true;
    }
    if (done) done(info);
  });
}

void StudioRemoteConfig::Activate(std::function<void(bool)> done) {
  // Compared before the copy below, which would make the two maps equal. Without a successful
  // fetch nothing is activated and false is reported; a second Activate on the same values reports
  // false too.
  bool changed = hasFetched_ && fetched_ != active_;
  if (hasFetched_) active_ = fetched_;
  deferred_.push_back([done = std::move(done), changed] {
    if (done) done(changed);
  });
}

bool StudioRemoteConfig::GetBool(const std::string& key, bool& out) const {
  // An active value hides the default of the same key. When neither map has the key, `out` is left
  // untouched.
  for (const auto* m : {&active_, &defaults_}) {
    auto it = m->find(key);
    if (it == m->end()) continue;
    // Other types are converted: 0.5 counts as true, 0 as false, and of texts only exactly "true"
    // is true, so "1" or "True" gives false.
    if (const bool* b = std::get_if<bool>(&it->second)) out = *b;
    else if (const double* d = std::get_if<double>(&it->second)) out = *d != 0;
    else out = std::get<std::string>(it->second) == "true";
    return true;
  }
  return false;
}

void StudioRemoteConfig::Pump() {
  // Callbacks queued while running are left for the next frame, as a real SDK's continuation would be.
  size_t n = deferred_.size();
  // The empty check matters when a callback calls Pump() itself and drains entries this loop had
  // counted.
  for (size_t i = 0; i < n && !deferred_.empty(); ++i) {
    auto fn = std::move(deferred_.front());
    // Taken off the queue before it runs, so a nested Pump() cannot run it again.
    deferred_.pop_front();
    if (fn) fn();
  }
}

}  // namespace engine::services
