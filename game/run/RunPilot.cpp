/*
 * Steers the master along the road without a player. Each Update finds the layout under the
 * current road's name, starts the run if that has not happened, picks a lane and hands it to
 * SteerTowards. With crash set the lane comes from CrashLane; otherwise, or when that finds no
 * target, ChooseLane scores a row of candidate lanes. The last choice stays in lane_ and weighs in
 * the next scoring, so the pilot does not waver.
 */
#include "game/run/RunPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/spline/SplineFollower.h"
#include "game/board/MatchManager.h"
#include "game/run/RoadLayout.h"
#include "game/run/ZuboMasterManager.h"
#include "game/run/ZuboMasterMovement.h"

void RunPilot::Update() {
  ZuboMasterManager* master = ZuboMasterManager::Instance(world());
  // Cleared before the return below, which a dead master also takes, so after a revive the pilot
  // goes back to ChooseLane unless crash is set again.
  if (master && master->isDeath) crash = false;
  if (!master || !movement || master->isDeath || master->isSuccessRun) return;
  if (!layout && MatchManager::Instance(world()) && MatchManager::Instance(world())->currentRoad)
    if (const auto* roads = RoadLayout::Shared()) {
      auto it = roads->find(MatchManager::Instance(world())->currentRoad->Name());
      if (it != roads->end()) layout = &it->second;
    }
  if (!layout) return;  // the road is not laid yet
  if (!movement->started) movement->StartRun();
  const std::optional<float> into = crash ? CrashLane() : std::nullopt;
  lane_ = into ? *into : ChooseLane();
  movement->SteerTowards(lane_);
}

// Tracks the nearest deadly part and the nearest Column or Saw, and prefers the latter even when
// it is farther: a saw 30 units ahead wins over another deadly part at 10.
std::optional<float> RunPilot::CrashLane() const {
  ZuboMasterManager* master = ZuboMasterManager::Instance(world());
  if (!master || !master->splineFollower || !master->splineFollower->spline() || !layout) return std::nullopt;
  const double length = master->splineFollower->spline()->CalculateLength();
  if (length <= 0) return std::nullopt;
  const double here = master->splineFollower->GetPercent();
  const RoadItem* fixed = nullptr;
  const RoadItem* any = nullptr;
  for (const RoadItem& it : layout->items) {
    // Just behind the master still counts: its body has not left the part yet.
    if (!it.Deadly() || (it.at - here) * length < -1.0) continue;
    if (!any || it.at < any->at) any = &it;
    const bool standsStill = it.kind == RoadItemKind::Column || it.kind == RoadItemKind::Saw;
    if (standsStill && (!fixed || it.at < fixed->at)) fixed = &it;
  }
  if (const RoadItem* target = fixed ? fixed : any) return target->x;
  return std::nullopt;
}

float RunPilot::ChooseLane() const {
  ZuboMasterManager* master = ZuboMasterManager::Instance(world());
  if (!master || !master->splineFollower || !master->splineFollower->spline() || !layout) return 0;
  const double length = master->splineFollower->spline()->CalculateLength();
  if (length <= 0) return 0;
  const double here = master->splineFollower->GetPercent();
  const size_t pets = master->pets.size();
  // Rounds up to whole rows: 4 pets give (4 + 2) / 3 = 2 rows, and so a tail of 7 + 2 * 2 = 11
  // units.
  const float rows = static_cast<float>((pets + 2) / 3);
  // Pets trail in rows of three, 1.2 units apart, 2 units a row, 0.6 units round.
  const float margin = pets > 0 ? 2.1f : 0.9f;
  const float tail = pets > 0 ? 7.0f + 2.0f * rows : 1.5f;  // pets run about five units behind their slots
  const float current = movement->Offset();
  // Faster game time leaves less time to move across: look further ahead.
  const float dodge = dodgeAhead * std::max(1.0f, engine::Time::Of(*this).TimeScale());
  // The items that can count, found once: every lane weighs the same ones, in the layout's order.
  if (indexed_ != layout || byPlace_.size() != layout->items.size()) {
    // The index is rebuilt only for another layout or a changed item count, so items must keep
    // their places while the count stays the same.
    indexed_ = layout;
    byPlace_.clear();
    for (unsigned i = 0; i < layout->items.size(); ++i) byPlace_.emplace_back(layout->items[i].at, i);
    std::sort(byPlace_.begin(), byPlace_.end());
  }
  // Nothing counts behind the tail or beyond the farther look ahead; a unit of slack covers the rounding.
  const double from = here + (-tail - 1.0) / length, to = here + (std::max(dodge, lookAhead) + 1.0) / length;
  around_.clear();
  // Index 0 is the smallest partner for a place, so an item exactly at from is found too.
  for (auto i = std::lower_bound(byPlace_.begin(), byPlace_.end(), std::pair<double, unsigned>{from, 0u});
       i != byPlace_.end() && i->first <= to; ++i)
    around_.push_back(i->second);
  // Back to the layout's order: float sums depend on the order of adding, which could tip a near
  // tie between lanes.
  std::sort(around_.begin(), around_.end());
  near_.clear();
  for (unsigned index : around_) {
    const RoadItem& it = layout->items[index];
    const float d = static_cast<float>((it.at - here) * length);
    if (it.Deadly()) {
      // The window was cut for the larger of the two distances, so each kind still needs its own
      // limit here.
      if (d < -tail || d > dodge) continue;
      float lo, hi;
      it.Span(lo, hi);
      near_.push_back({true, d, lo, hi, 0, 0});
    } else if (d > 0 && d < lookAhead) {
      const float w = it.kind == RoadItemKind::Ball ? 12.0f : it.kind == RoadItemKind::Key ? 8.0f
                      : it.kind == RoadItemKind::Coin ? 3.0f : 0.0f;
      if (w > 0) near_.push_back({false, d, 0, 0, it.x, w});
    }
  }
  float best = current, bestScore = -std::numeric_limits<float>::infinity();
  // Tries 29 lanes; on equal scores the first one tried, with the lower value, stays.
  for (float lane = -7.0f; lane <= 7.01f; lane += 0.5f) {
    // Small costs for leaving the last lane and the centre settle near ties. Going from 0 to 7
    // costs 0.56 + 0.14 = 0.7, still less than the 1.0 a coin is worth near the default lookAhead.
    float score = -0.08f * std::fabs(lane - lane_) - 0.02f * std::fabs(lane);
    for (const Near& n : near_) {
      if (n.deadly) {
        // A part 10 units ahead costs 990, far above what a pickup brings. Nearer parts cost more,
        // so if each lane has one, the pilot takes the lane where it comes last.
        if (lane > n.lo - margin && lane < n.hi + margin) score -= 1000.0f - n.d;
      } else if (std::fabs(lane - n.x) < 1.2f) {
        score += n.w * (1.0f - n.d / (lookAhead * 1.5f));
      }
    }
    if (score > bestScore) {
      bestScore = score;
      best = lane;
    }
  }
  (void)current;
  return best;
}
