/*
 * Records the addresses of definitions and units passed in, leaving the objects themselves
 * unchanged. UnitController returns the preset controller, which is null until one is assigned.
 */
#pragma once
#include <string>
#include <vector>

#include "game/core/Catalogue.h"

class RecordingCatalogue : public Catalogue {
 public:
  void BindArt(CharacterSO& definition) override { bound.push_back(&definition); }
  std::shared_ptr<const engine::AnimatorController> UnitController() override { return controller; }
  void PrepareRunUnit(engine::GameObject& unit) override { runUnits.push_back(&unit); }

  std::shared_ptr<const engine::AnimatorController> controller;
  std::vector<CharacterSO*> bound;
  std::vector<engine::GameObject*> runUnits;
};
