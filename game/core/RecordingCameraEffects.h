/*
 * Logs background colours and gate text switches in call order; gates are kept as plain pointers,
 * not owned.
 */
#pragma once
#include <utility>
#include <vector>

#include "game/core/CameraEffects.h"

class RecordingCameraEffects : public CameraEffects {
 public:
  void SetBackground(engine::Color color) override { backgrounds.push_back(color); }
  void ShowGateText(engine::GameObject& gate, bool show) override { gateTexts.emplace_back(&gate, show); }

  std::vector<engine::Color> backgrounds;
  std::vector<std::pair<engine::GameObject*, bool>> gateTexts;
};
