#pragma once
// The run's pilot (--autorun): starts the run, and each frame steers toward the lane ahead that is clear
// of every deadly part (for the master and the pets trailing it) and richest in balls, keys and coins.
// Asked to crash (--crash-at), it steers into the next deadly part instead, until the master dies.
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

class RoadLayout;
class ZuboMasterMovement;

class RunPilot : public engine::Component {
 public:
  const RoadLayout* layout = nullptr;
  ZuboMasterMovement* movement = nullptr;
  float lookAhead = 34.0f;   // world units ahead where pickups draw the pilot
  float dodgeAhead = 20.0f;  // and where deadly parts push it away
  bool crash = false;        // head into the next deadly part; cleared by the master's death

  void Update() override;
  // The lane the pilot heads for at the master's current place on the road.
  float ChooseLane() const;
  // The lane of the next deadly part ahead, spinning columns and saws first (they stand where they
  // are); nullopt when none is left.
  std::optional<float> CrashLane() const;

 private:
  // A road item near enough to count this frame, with what the lanes need of it.
  struct Near {
    bool deadly;
    float d, lo, hi, x, w;
  };
  float lane_ = 0;
  mutable std::vector<Near> near_;  // kept between frames for its memory
  // The layout's items by their place on the road, so a frame looks only at those around the master.
  mutable const RoadLayout* indexed_ = nullptr;
  mutable std::vector<std::pair<double, unsigned>> byPlace_;
  mutable std::vector<unsigned> around_;
};
