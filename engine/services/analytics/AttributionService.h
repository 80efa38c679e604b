#pragma once
// The install-attribution SDK: started once, then named events without values.
#include <string>

#include "engine/core/Event.h"

namespace engine::services {

class AttributionService {
 public:
  virtual ~AttributionService() = default;
  virtual void SetIsDebug(bool on) = 0;
  // With `conversionListener`, ConversionData reports the install's attribution once started.
  virtual void InitSDK(const std::string& devKey, const std::string& appId, bool conversionListener) = 0;
  virtual void StartSDK() = 0;
  virtual void SendEvent(const std::string& name) = 0;
  virtual std::string GetAttributionId() const = 0;
  virtual bool Started() const = 0;

  Event<const std::string&> ConversionData;  // JSON text of the conversion data
};

}  // namespace engine::services
