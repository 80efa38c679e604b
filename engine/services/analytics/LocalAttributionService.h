#pragma once
// Attribution to the event log (stream "attribution"). Events before StartSDK are dropped, as the
// real SDK drops them before it runs. A local install is organic. The device identifier is made once and kept in the data folder.
#include "engine/services/analytics/AttributionService.h"
#include "engine/services/analytics/EventLog.h"

namespace engine::services {

class LocalAttributionService : public AttributionService {
 public:
  // `idFile` holds the device identifier; empty keeps it in memory only.
  LocalAttributionService(EventLog& log, std::string idFile);

  void SetIsDebug(bool on) override { debug_ = on; }
  void InitSDK(const std::string& devKey, const std::string& appId, bool conversionListener) override;
  void StartSDK() override;
  void SendEvent(const std::string& name) override;
  std::string GetAttributionId() const override { return id_; }
  bool Started() const override { return started_; }

 private:
  EventLog& log_;
  std::string id_;
  bool debug_ = false;
  bool initialised_ = false;
  bool started_ = false;
  bool listener_ = false;
};

}  // namespace engine::services
