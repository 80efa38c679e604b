#pragma once
// A road: a smooth curve through control points (centripetal Catmull-Rom, so no loops or cusps at
// uneven spacing), evaluated by fraction of its length ("percent", 0 at the first point, 1 at the last).
// Points are stored relative to this object; the tables are rebuilt lazily when a point or the
// object's transform changes. Evaluation is a table lookup plus one cubic; projection is a coarse scan
// of precomputed samples refined on the curve.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/spline/SplineSample.h"
#include "engine/spline/TriggerGroup.h"

namespace engine {

class SplineComputer : public Component {
 public:
  enum class Space { World, Local };

  void SetPoints(const std::vector<Vec3>& points, Space space = Space::World);
  int PointCount() const { return static_cast<int>(localPoints_.size()); }
  Vec3 GetPointPosition(int index, Space space = Space::World) const;
  // Out-of-range indices are ignored.
  void SetPointPosition(int index, Vec3 position, Space space = Space::World);
  bool IsClosed() const { return closed_; }
  // A closed road runs back to its first point (needs three points or more).
  void SetClosed(bool closed);

  SplineSample Evaluate(double percent) const;
  void Evaluate(double percent, SplineSample& out) const;
  Vec3 EvaluatePosition(double percent) const;
  // World length between two fractions of the road.
  double CalculateLength(double from = 0.0, double to = 1.0) const;
  // The fraction reached after travelling `distance` world units from `from` (unclamped).
  double Travel(double from, double distance) const;
  // The nearest point of the road to a world position.
  SplineSample Project(Vec3 worldPoint) const;

  // Calls every trigger crossed when moving from `from` to `to`, in the order of travel.
  // `group` -1 checks every group.
  void CheckTriggers(double from, double to, int group = -1);

  // Changes whenever the road's shape in the world changes.
  uint64_t Version() const;

  std::vector<TriggerGroup> triggerGroups;

  // Dense samples per segment for the length table.
  static constexpr int kSamplesPerSegment = 48;
  // Of those, every kCoarseStride-th is scanned when projecting.
  static constexpr int kCoarseStride = 6;

 private:
  struct Segment {
    Vec3 a, b, c, d;  // p(u) = ((a u + b) u + c) u + d, u in [0, 1]
    Vec3 Position(float u) const { return ((a * u + b) * u + c) * u + d; }
    Vec3 Derivative(float u) const { return (a * (3 * u) + b * 2) * u + c; }
  };

  void EnsureBuilt() const;
  void Rebuild() const;
  // Curve parameter t in [0, segments] for a fraction of the length.
  double ParamAt(double percent) const;
  double DistanceAtParam(double t) const;
  Vec3 PositionAtParam(double t) const;
  void SampleAtParam(double t, SplineSample& out) const;

  std::vector<Vec3> localPoints_;
  bool closed_ = false;

  mutable bool dirty_ = true;
  mutable uint64_t builtTransformVersion_ = 0;
  mutable uint64_t version_ = 1;
  mutable std::vector<Segment> segments_;
  mutable std::vector<Vec3> samples_;       // dense samples, kSamplesPerSegment per segment, plus the end
  mutable std::vector<double> distances_;   // length from the start to each dense sample
  mutable std::vector<uint32_t> indexTable_;  // dense sample at or before each equal step of length
  mutable double length_ = 0;
  mutable Vec3 upHint_ = Vec3::Up();
  mutable Vec3 fallbackForward_ = Vec3::Forward();
};

}  // namespace engine
