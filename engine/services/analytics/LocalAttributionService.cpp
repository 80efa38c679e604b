/*
 * Writes named events to the shared log and keeps a device identifier across runs in a file. The
 * calls count in one order: InitSDK, StartSDK, SendEvent. A start that comes too early is only
 * warned about, and an early event is dropped silently.
 */
#include "engine/services/analytics/LocalAttributionService.h"

#include <cerrno>
#include <random>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine::services {

namespace {
std::string NewId() {
  std::random_device rd;
  std::uniform_int_distribution<int> hex(0, 15);
  std::string id;
  for (int i = 0; i < 32; ++i) {
    // Hyphens before digits 8, 12, 16 and 20 give groups of 8-4-4-4-12; 32 digits and 4 hyphens
    // make the 36 characters the constructor checks for.
    if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
    id += "0123456789abcdef"[hex(rd)];
  }
  return id;
}
}  // namespace

LocalAttributionService::LocalAttributionService(EventLog& log, std::string idFile) : log_(log) {
  int rc = ENOENT;
  if (!idFile.empty()) {
    std::string text;
    rc = ReadRegularFile(idFile, text, 4096);
    id_ = text.substr(0, text.find('\n'));
  }
  // Only the length is tested, so an empty or cut-off first line leads to a new identifier.
  if (id_.size() != 36) {
    id_ = NewId();
    // A folder or a FIFO in the file's place is left alone; the id then lasts this run.
    if (rc == kNotRegularFile) Log::Warning("Attribution: " + idFile + ": " + DescribeFileError(rc) + "; going on without it");
    else if (!idFile.empty()) WriteFileAtomically(idFile, id_ + "\n");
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
  // A repeated start must not raise ConversionData again.
  if (started_) return;
  started_ = true;
  if (listener_) ConversionData.Raise(R"({"af_status":"Organic","is_first_launch":true})");
}

void LocalAttributionService::SendEvent(const std::string& name) {
  if (!started_) return;
  log_.Append("attribution", name, {});
}

}  // namespace engine::services
