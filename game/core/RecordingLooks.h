/*
 * Replaces drawing with a log. Most calls append a short tag to one shared list, so the order
 * between different kinds of call can be checked. Money amounts go to a list of their own and
 * leave no tag there.
 */
#pragma once
#include <string>
#include <vector>

#include "game/core/Looks.h"

class RecordingLooks : public Looks {
 public:
  void DecorateMap(engine::GameObject&, const ArenaMapData&) override { calls.push_back("map"); }
  void BuildRoad(engine::GameObject&, const RoadTemplate&) override { calls.push_back("road"); }
  void RoadSpawned(engine::GameObject&, MapInformation*) override { calls.push_back("road spawned"); }
  void DecorateUnit(engine::GameObject&, engine::GameObject&, const CharacterSO&) override { calls.push_back("unit"); }
  void DecorateProjectile(engine::GameObject&, AttackKind, const std::string& name, engine::Color) override {
    /* The name follows the tag after a space, so a name of "arrow" is logged as "projectile
       arrow"; hits and skills use the same form. */
    calls.push_back("projectile " + name);
  }
  void DecorateHit(engine::GameObject&, const std::string& name, engine::Color) override {
    calls.push_back("hit " + name);
  }
  void DecorateSkill(engine::GameObject&, const std::string& name, engine::Color, engine::Color) override {
    calls.push_back("skill " + name);
  }
  void ReplayEffect(engine::GameObject&) override { calls.push_back("replay"); }
  /* Null until a viewer is assigned. */
  engine::Transform* Viewer() const override { return viewer; }
  void ShowMoneyText(engine::GameObject&, double amount) override { moneyTexts.push_back(amount); }
  bool Shown() const override { return true; }

  std::vector<std::string> calls;
  std::vector<double> moneyTexts;
  engine::Transform* viewer = nullptr;
};
