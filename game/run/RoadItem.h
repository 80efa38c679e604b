#pragma once
// One authored piece of a road: where it stands (fraction of the road, sideways offset) and its values.
#include <string>
#include <vector>

enum class RoadItemKind { Ball, Coin, Key, Gate, Axe, Hammer, RailColumn, Rotator, Column, Saw, Spinner, Wave };

struct RoadItem {
  // Length of a swinging axe's or hammer's arm, pivot to blade.
  static constexpr float kArm = 6.0f;
  RoadItemKind kind = RoadItemKind::Ball;
  double at = 0;  // fraction of the road's length
  float x = 0;    // sideways offset from the centre line
  float time = 1;  // obstacles: seconds per swing or turn
  int amount = 5;  // gates: hits needed
  std::vector<std::string> units;  // gates: the caged units
  int waveLayer = 0;  // waves
  // The sideways stretch [lo, hi] a deadly part sweeps, as road offsets (the pilot keeps clear of it).
  void Span(float& lo, float& hi) const;
  bool Deadly() const;
};
