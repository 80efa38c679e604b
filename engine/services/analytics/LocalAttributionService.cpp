/*
 * Loads or creates the install identifier on construction, then lets events through only after
 * InitSDK and StartSDK have run in that order.
 */
#include "engine/services/analytics/LocalAttributionService.h"

#include <fstream>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine::services {

namespace {
std::string NewId() {
  std::random_device rd;
  std::uniform_int_distribution<int> hex(0, 15);
  std::string id;
  for (int i = 0; i < 32; ++i) {
    // Dashes before digits 8, 12, 16 and 20 give groups of 8-4-4-4-12: 32 digits and 4 dashes, the
    // 36 characters the constructor checks for.
    if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
    id += "0123456789abcdef"[hex(rd)];
  }
  return id;
}
}  // namespace

LocalAttributionService::LocalAttributionService(EventLog& log, std::string idFile) : log_(log) {
  if (!idFile.empty()) {
    std::ifstream in(idFile);
    std::getline(in, id_);
  }
  // A missing, empty or cut-off file fails this length test and gets a new identifier; the
  // characters themselves are not checked.
  if (id_.size() != 36) {
    id_ = NewId();
    if (!idFile.empty()) WriteFileAtomically(idFile, id_ + "\n");
  }
}

void LocalAttributionService::InitSDK(const std::string& devKey, const std::string& appId, bool conversionListener) {
  initialised_ = true;
  listener_ = conversionListener;
  if (debug_) Log::Debug("Attribution: initialised for " + appId + (devKey.empty() ? " without a key" : ""));
}

void LocalAttributionService::StartSDK() {
  if (!initialised_) {
    Log::Warning("Attribution: start before initialisation ignored");
    return;
  }
  if (started_) return;
  // Set before the event, so a ConversionData handler can already send events.
  started_ = true;
  if (listener_) ConversionData.Raise(R"({"af_status":"Organic","is_first_launch":true})");
}

void LocalAttributionService::SendEvent(const std::string& name) {
  if (!started_) return;
  log_.Append("attribution", name, {});
}

}  // namespace engine::services
