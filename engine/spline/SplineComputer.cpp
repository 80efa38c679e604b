/*
 * Turns control points into a smooth curve and answers questions about it by share of its length.
 * Rebuild() makes one cubic per segment in world space, samples it densely and adds up the
 * distances between samples. Curve queries first call EnsureBuilt(), which rebuilds after a change
 * of points or transform. ParamAt() then turns a percent into a parameter whose whole part picks
 * the segment and whose fraction the place in it. Project() goes the other way, from a point in
 * space to the nearest percent.
 */
#include "engine/spline/SplineComputer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// Knot spacing of a centripetal curve; coincident points get a tiny spacing instead of a division by zero.
float KnotSpacing(Vec3 a, Vec3 b) { return std::max(std::sqrt((b - a).Length()), 1e-4f); }

}  // namespace

// Points are stored in local space, so the curve follows its object. World points are converted
// with the transform as it is at this call.
void SplineComputer::SetPoints(const std::vector<Vec3>& points, Space space) {
  localPoints_.clear();
  localPoints_.reserve(points.size());
  for (Vec3 p : points) localPoints_.push_back(space == Space::World ? transform().InverseTransformPoint(p) : p);
  dirty_ = true;
}

Vec3 SplineComputer::GetPointPosition(int index, Space space) const {
  if (index < 0 || index >= PointCount()) return space == Space::World ? transform().Position() : Vec3{};
  Vec3 p = localPoints_[static_cast<size_t>(index)];
  return space == Space::World ? transform().TransformPoint(p) : p;
}

void SplineComputer::SetPointPosition(int index, Vec3 position, Space space) {
  if (index < 0 || index >= PointCount()) return;
  localPoints_[static_cast<size_t>(index)] =
      space == Space::World ? transform().InverseTransformPoint(position) : position;
  dirty_ = true;
}

void SplineComputer::SetClosed(bool closed) {
  if (closed_ == closed) return;
  closed_ = closed;
  dirty_ = true;
}

// Builds first, so a change still waiting is already counted in the number returned.
uint64_t SplineComputer::Version() const {
  EnsureBuilt();
  return version_;
}

// Moving the object marks nothing dirty; it shows only as a transform version that differs from
// the one last built with.
void SplineComputer::EnsureBuilt() const {
  if (dirty_ || transform().Version() != builtTransformVersion_) Rebuild();
}

void SplineComputer::Rebuild() const {
  dirty_ = false;
  builtTransformVersion_ = transform().Version();
  ++version_;
  const Transform& tr = transform();
  upHint_ = tr.Up();
  fallbackForward_ = tr.Forward();

  std::vector<Vec3> pts;
  pts.reserve(localPoints_.size());
  for (Vec3 p : localPoints_) pts.push_back(tr.TransformPoint(p));
  const int n = static_cast<int>(pts.size());
  // Fewer than three points cannot form a loop and are treated as open. Four points give three
  // segments when open and four when closed.
  const bool closed = closed_ && n >= 3;
  const int segCount = n < 2 ? 0 : (closed ? n : n - 1);

  segments_.clear();
  samples_.clear();
  distances_.clear();
  indexTable_.clear();
  length_ = 0;
  // A lone point leaves one sample and no segments, so position queries return that point.
  if (n == 1) {
    samples_.push_back(pts[0]);
    distances_.push_back(0);
  }
  if (segCount == 0) return;

  // Gives the end segments the outer neighbours they lack. A closed curve wraps round: with four
  // points, -1 is point 3 and 5 is point 1. An open one mirrors the inner neighbour across the
  // end: points at x 0 and 10 get -10 before them and 20 after.
  auto at = [&](int i) -> Vec3 {
    if (closed) return pts[static_cast<size_t>(((i % n) + n) % n)];
    if (i < 0) return pts[0] * 2 - pts[1];
    if (i >= n) return pts[static_cast<size_t>(n - 1)] * 2 - pts[static_cast<size_t>(n - 2)];
    return pts[static_cast<size_t>(i)];
  };
  segments_.reserve(static_cast<size_t>(segCount));
  for (int i = 0; i < segCount; ++i) {
    Vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    float d01 = KnotSpacing(p0, p1), d12 = KnotSpacing(p1, p2), d23 = KnotSpacing(p2, p3);
    // Tangents of the centripetal curve, rescaled to the unit parameter of this segment.
    Vec3 m1 = ((p1 - p0) / d01 - (p2 - p0) / (d01 + d12) + (p2 - p1) / d12) * d12;
    Vec3 m2 = ((p2 - p1) / d12 - (p3 - p1) / (d12 + d23) + (p3 - p2) / d23) * d12;
    Segment s;
    // Hermite form in falling powers of the unit parameter. At 0 only d is left, which is p1, and
    // at 1 the four add up to p2, so the curve passes through its points; m1 and m2 are the slopes
    // there.
    s.a = p1 * 2 - p2 * 2 + m1 + m2;
    s.b = p1 * -3 + p2 * 3 - m1 * 2 - m2;
    s.c = m1;
    s.d = p1;
    segments_.push_back(s);
  }

  const int total = segCount * kSamplesPerSegment;
  samples_.resize(static_cast<size_t>(total) + 1);
  distances_.resize(static_cast<size_t>(total) + 1);
  for (int k = 0; k <= total; ++k) samples_[static_cast<size_t>(k)] = PositionAtParam(double(k) / kSamplesPerSegment);
  // Lengths are sums of straight chords between samples, so they never decrease, and a denser
  // sampling would come closer to the true curve.
  distances_[0] = 0;
  for (int k = 1; k <= total; ++k)
    distances_[static_cast<size_t>(k)] =
        distances_[static_cast<size_t>(k - 1)] +
        (samples_[static_cast<size_t>(k)] - samples_[static_cast<size_t>(k - 1)]).Length();
  length_ = distances_.back();

  // Equal steps of length mapped to the dense sample before them, so a percent is found without a search.
  indexTable_.resize(static_cast<size_t>(total) + 1);
  // Targets only grow, so k never moves back and the table is filled in one pass. Distances 0, 1,
  // 3, 4 have targets 0, 1.33, 2.67, 4 and give 0, 1, 1, 2. Stopping at the last but one sample
  // keeps k + 1 valid for ParamAt().
  size_t k = 0;
  for (int j = 0; j <= total; ++j) {
    double target = length_ * j / total;
    while (k + 2 < distances_.size() && distances_[k + 1] <= target) ++k;
    indexTable_[static_cast<size_t>(j)] = static_cast<uint32_t>(k);
  }
}

// Makes equal percents cover equal lengths, however unevenly the points are spaced. With distances
// 0, 1, 3, 4 and percent 0.5 the target is 2: table step 1 gives sample 1, and 2 is halfway from 1
// to 3, so the result is 1.5 samples.
double SplineComputer::ParamAt(double percent) const {
  if (indexTable_.empty()) return 0;
  percent = std::clamp(percent, 0.0, 1.0);
  // When all points coincide there is no length to measure by, so the percent is spread evenly
  // over the segments.
  if (length_ < 1e-9) return percent * double(segments_.size());
  const double target = percent * length_;
  size_t j = std::min(static_cast<size_t>(percent * double(indexTable_.size() - 1)), indexTable_.size() - 1);
  size_t k = indexTable_[j];
  // Short segments pack several dense samples into one step of the table.
  while (k + 2 < distances_.size() && distances_[k + 1] <= target) ++k;
  double d0 = distances_[k], d1 = distances_[k + 1];
  double f = d1 > d0 ? std::clamp((target - d0) / (d1 - d0), 0.0, 1.0) : 0.0;
  return (double(k) + f) / kSamplesPerSegment;
}

// Reverses ParamAt(): parameter in, length from the start out. The cap on i lets the very end use
// the last interval with a fraction of 1.
double SplineComputer::DistanceAtParam(double t) const {
  if (distances_.size() < 2) return 0;
  double x = std::clamp(t * kSamplesPerSegment, 0.0, double(distances_.size() - 1));
  size_t i = std::min(static_cast<size_t>(x), distances_.size() - 2);
  double f = x - double(i);
  return distances_[i] + (distances_[i + 1] - distances_[i]) * f;
}

Vec3 SplineComputer::PositionAtParam(double t) const {
  if (segments_.empty()) return samples_.empty() ? transform().Position() : samples_[0];
  // The end of the curve belongs to the last segment: with three segments, 3 gives segment 2 at
  // fraction 1.
  int seg = std::clamp(static_cast<int>(t), 0, static_cast<int>(segments_.size()) - 1);
  return segments_[static_cast<size_t>(seg)].Position(static_cast<float>(t - seg));
}

// Expects a built curve and leaves percent for the caller to fill in. Where the curve has no
// direction, the object's own forward is used.
void SplineComputer::SampleAtParam(double t, SplineSample& out) const {
  Vec3 f = fallbackForward_;
  if (segments_.empty()) {
    out.position = samples_.empty() ? transform().Position() : samples_[0];
  } else {
    const int segCount = static_cast<int>(segments_.size());
    int seg = std::clamp(static_cast<int>(t), 0, segCount - 1);
    float u = static_cast<float>(t - seg);
    const Segment& s = segments_[static_cast<size_t>(seg)];
    out.position = s.Position(u);
    Vec3 d = s.Derivative(u);
    if (d.SqrLength() < 1e-12f) {
      // Coincident points: take the chord around this spot.
      double lo = std::max(0.0, t - 0.01), hi = std::min(double(segCount), t + 0.01);
      d = PositionAtParam(hi) - PositionAtParam(lo);
    }
    if (d.SqrLength() > 1e-12f) f = d.Normalized();
  }
  // The object's up direction sets the roll. When the curve runs along it the cross product
  // vanishes, so world up takes its place, or world right if the curve is nearly vertical.
  Vec3 r = Vec3::Cross(upHint_, f);
  if (r.SqrLength() < 1e-8f) r = Vec3::Cross(std::fabs(f.y) < 0.99f ? Vec3::Up() : Vec3::Right(), f);
  r = r.Normalized();
  out.forward = f;
  out.right = r;
  out.up = Vec3::Cross(f, r);
}

void SplineComputer::Evaluate(double percent, SplineSample& out) const {
  EnsureBuilt();
  SampleAtParam(ParamAt(percent), out);
  out.percent = std::clamp(percent, 0.0, 1.0);
}

SplineSample SplineComputer::Evaluate(double percent) const {
  SplineSample s;
  Evaluate(percent, s);
  return s;
}

Vec3 SplineComputer::EvaluatePosition(double percent) const {
  EnsureBuilt();
  return PositionAtParam(ParamAt(percent));
}

double SplineComputer::CalculateLength(double from, double to) const {
  EnsureBuilt();
  from = std::clamp(from, 0.0, 1.0);
  to = std::clamp(to, 0.0, 1.0);
  return std::fabs(to - from) * length_;
}

double SplineComputer::Travel(double from, double distance) const {
  EnsureBuilt();
  if (length_ < 1e-9) return from;
  // Not clamped, so the caller can see a run past either end: from 0.9, a distance of 40 on a
  // length of 200 gives 1.1. A negative distance goes back.
  return from + distance / length_;
}

SplineSample SplineComputer::Project(Vec3 p) const {
  EnsureBuilt();
  SplineSample out;
  if (segments_.empty()) {
    Evaluate(0.0, out);
    return out;
  }
  const int last = static_cast<int>(samples_.size()) - 1;
  int best = 0;
  float bestD = (samples_[0] - p).SqrLength();
  // A coarse pass finds the neighbourhood. The limit lies past the last sample so that the end is
  // tested too: with last 10 and a stride of 4, k takes 4, 8 and 12, and 12 is read as 10.
  for (int k = kCoarseStride; k <= last + kCoarseStride - 1; k += kCoarseStride) {
    int idx = std::min(k, last);
    float d = (samples_[static_cast<size_t>(idx)] - p).SqrLength();
    if (d < bestD) { bestD = d; best = idx; }
  }
  const double segCount = double(segments_.size());
  // One coarse step in parameter units, so the window around the best sample reaches its coarse
  // neighbours on both sides.
  const double half = double(kCoarseStride) / kSamplesPerSegment;
  auto refine = [&](double lo, double hi, double& bestT, float& bestDist) {
    lo = std::max(lo, 0.0);
    hi = std::min(hi, segCount);
    // Golden-section search on the squared distance.
    constexpr double g = 0.6180339887498949;
    double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    float f1 = (PositionAtParam(x1) - p).SqrLength(), f2 = (PositionAtParam(x2) - p).SqrLength();
    // Each pass keeps 0.618 of the window and reuses one of the two distances, costing one new
    // evaluation. After 24 passes about a hundred-thousandth of it is left.
    for (int it = 0; it < 24; ++it) {
      if (f1 < f2) { hi = x2; x2 = x1; f2 = f1; x1 = hi - g * (hi - lo); f1 = (PositionAtParam(x1) - p).SqrLength(); }
      else { lo = x1; x1 = x2; f1 = f2; x2 = lo + g * (hi - lo); f2 = (PositionAtParam(x2) - p).SqrLength(); }
    }
    double t = 0.5 * (lo + hi);
    float d = (PositionAtParam(t) - p).SqrLength();
    if (d < bestDist) { bestDist = d; bestT = t; }
  };
  double center = double(best) / kSamplesPerSegment;
  double bestT = center;
  float bestDist = bestD;
  refine(center - half, center + half, bestT, bestDist);
  // On a closed road the start and the end are the same place.
  if (closed_ && segments_.size() >= 3) {
    // The first window was cut off at the seam, so the matching stretch at the other end is
    // searched as well; refine() replaces the result only if it is nearer.
    if (best == 0) refine(segCount - half, segCount, bestT, bestDist);
    if (best == last) refine(0, half, bestT, bestDist);
  }
  SampleAtParam(bestT, out);
  // Measured by length and not by parameter, so that Evaluate() with this percent leads back to
  // the same place.
  out.percent = length_ > 1e-9 ? std::clamp(DistanceAtParam(bestT) / length_, 0.0, 1.0) : 0.0;
  return out;
}

// A negative group means all groups. Hits are gathered as indexes before anything is raised, then
// raised in the order of travel: triggers at 0.3 and 0.7 fire in that order going forward and the
// other way round going back.
void SplineComputer::CheckTriggers(double from, double to, int group) {
  if (from == to) return;
  struct Hit { size_t g, i; double pos; };
  std::vector<Hit> hits;
  for (size_t g = 0; g < triggerGroups.size(); ++g) {
    if (group >= 0 && static_cast<size_t>(group) != g) continue;
    const TriggerGroup& tg = triggerGroups[g];
    if (!tg.enabled) continue;
    for (size_t i = 0; i < tg.triggers.size(); ++i)
      if (tg.triggers[i].IsCrossedBy(from, to)) hits.push_back({g, i, tg.triggers[i].position});
  }
  if (hits.empty()) return;
  const bool forward = to > from;
  // Stable, so triggers at the same position fire in list order in both directions.
  std::stable_sort(hits.begin(), hits.end(),
                   [forward](const Hit& a, const Hit& b) { return forward ? a.pos < b.pos : a.pos > b.pos; });
  for (const Hit& h : hits) {
    // A listener may add or remove triggers: look the trigger up again and raise a copy of its event.
    if (h.g >= triggerGroups.size() || h.i >= triggerGroups[h.g].triggers.size()) continue;
    Event<> ev = triggerGroups[h.g].triggers[h.i].onCross;
    ev.Raise();
  }
}

}  // namespace engine
