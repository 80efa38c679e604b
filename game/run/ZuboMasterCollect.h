#pragma once
// On the master and every run-phase unit: hands trigger contacts to the touched object's ITriggerEnter /
// ITriggerExit components, with this unit's object, so each pickup or obstacle decides who touched it.
#include "engine/core/Component.h"

class ZuboMasterCollect : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
