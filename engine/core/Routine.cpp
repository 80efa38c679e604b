/*
 * Runs coroutines as cooperative routines, resumed from one waiting list per phase. Start takes
 * over the coroutine frame and runs it at once to its first wait; the wait records its condition
 * in RoutineState, and Resume queues that state for the matching phase. Run walks one phase's
 * list, resumes what is due and keeps the rest. A nested routine shares its parent's state, whose
 * leaf is the innermost frame to resume. States are freed by Compact only when finished and no
 * longer queued.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// A finished child makes its parent the leaf again and passes control straight to it. A finished
// root marks the state done, and the no-op handle returns control to Resume.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.parent) {
    if (p.root) p.root->leaf = p.parent;
    return p.parent;
  }
  if (p.root) p.root->done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  Log::Error("A routine threw; it is stopped");
  // Only sets a flag, because the frame is still executing; Resume destroys it once control is
  // back there.
  if (root) root->stopRequested = true;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  child.promise().parent = parent;
  child.promise().root = parent.promise().root;
  if (auto* r = parent.promise().root) r->leaf = child;
  return child;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineState* s = h.promise().root;
  if (!s) return;
  s->kind = wait.kind;
  const Time& time = s->scheduler->time();
  // Registered between frames, a wait for the next frame ends in the coming one.
  s->frame = time.FrameCount() - (time.InFrame() ? 0 : 1);
  switch (wait.kind) {
    case WaitKind::Seconds: s->until = time.Elapsed() + wait.seconds; break;
    case WaitKind::Realtime: s->until = time.UnscaledTime() + wait.seconds; break;
    default: s->until = 0; break;
  }
  if (wait.other) {
    RoutineScheduler* scheduler = s->scheduler;
    // Holds the handle and not the state, so the wait also ends after the other state has been
    // freed: IsRunning then finds no match.
    s->predicate = [scheduler, other = wait.other] { return !scheduler->IsRunning(other); };
  } else {
    s->predicate = std::move(wait.predicate);
  }
}

WaitAwaiter Wait::For(RoutineHandle other) { return {{WaitKind::Until, 0, {}, other}}; }

RoutineScheduler::RoutineScheduler(World& world) : time_(&Time::Of(world)) {}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine r) {
  if (!r.Valid()) return {};
  auto st = std::make_unique<RoutineState>();
  st->id = nextId_++;
  st->scheduler = this;
  // Skips id 0 when the counter wraps around.
  if (nextId_ == 0) nextId_ = 1;
  st->owner = owner;
  st->root = r.Release();
  st->root.promise().root = st.get();
  st->leaf = st->root;
  RoutineState* s = st.get();
  // Stored before the first Resume, so a Stop made from inside the routine can already find it.
  states_.push_back(std::move(st));
  if (owner) ++owner->routineCount_;
  RoutineHandle h{s->id};
  Resume(*s);
  return h;
}

namespace {
int PhaseOf(WaitKind k) {
  switch (k) {
    case WaitKind::FixedStep: return static_cast<int>(RoutinePhase::Fixed);
    case WaitKind::EndOfFrame: return static_cast<int>(RoutinePhase::EndOfFrame);
    default: return static_cast<int>(RoutinePhase::Frame);
  }
}
}  // namespace

void RoutineScheduler::Enqueue(RoutineState& s) {
  s.queued = true;
  waiting_[PhaseOf(s.kind)].push_back(&s);
}

void RoutineScheduler::Resume(RoutineState& s) {
  s.kind = WaitKind::None;
  s.running = true;
  s.leaf.resume();
  s.running = false;
  // Also covers a stop asked for while the routine ran: its frame is suspended now and can be
  // destroyed.
  if (s.done || s.stopRequested) {
    if (s.root) { s.root.destroy(); s.root = {}; }
    if (s.owner && s.owner->routineCount_ > 0) --s.owner->routineCount_;
    s.owner = nullptr;
    s.done = true;
    needsCompact_ = true;
    return;
  }
  Enqueue(s);
}

void RoutineScheduler::Stop(RoutineHandle h) {
  if (!h) return;
  for (auto& s : states_) {
    if (s->id != h.id || s->done) continue;
    // A frame must not be destroyed while it executes, so the request is left for Resume to carry
    // out.
    if (s->running) { s->stopRequested = true; return; }
    if (s->root) { s->root.destroy(); s->root = {}; }
    if (s->owner && s->owner->routineCount_ > 0) --s->owner->routineCount_;
    s->owner = nullptr;
    s->done = true;
    needsCompact_ = true;
    return;
  }
}

void RoutineScheduler::StopOwnedBy(Component* owner) {
  if (!owner || owner->routineCount_ == 0) return;
  for (auto& s : states_) {
    if (s->owner != owner || s->done) continue;
    // Clearing the owner keeps Resume from lowering a count that is set to zero below.
    if (s->running) { s->stopRequested = true; s->owner = nullptr; continue; }
    if (s->root) { s->root.destroy(); s->root = {}; }
    s->owner = nullptr;
    s->done = true;
    needsCompact_ = true;
  }
  owner->routineCount_ = 0;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  if (!h) return false;
  for (auto& s : states_)
    if (s->id == h.id) return !s->done && !s->stopRequested;
  return false;
}

void RoutineScheduler::Run(RoutinePhase phase) {
  // Compacts the list in place; routines that wait again for this phase are appended and kept for the next pass.
  std::vector<RoutineState*>& list = waiting_[static_cast<int>(phase)];
  // Only the first n entries are visited, by index, because Resume may append to this list and
  // reallocate it.
  const size_t n = list.size();
  const int64_t frame = time_->FrameCount();
  size_t keep = 0;
  for (size_t i = 0; i < n; ++i) {
    RoutineState& s = *list[i];
    if (s.done || s.stopRequested) { s.queued = false; needsCompact_ = true; continue; }
    bool go = false;
    switch (s.kind) {
      case WaitKind::FixedStep: go = true; break;
      // Due in the frame where the wait began, whereas NextFrame needs a later one.
      case WaitKind::EndOfFrame: go = s.frame <= frame; break;
      case WaitKind::NextFrame: go = frame > s.frame; break;
      case WaitKind::Seconds: go = time_->Elapsed() >= s.until; break;
      case WaitKind::Realtime: go = time_->UnscaledTime() >= s.until; break;
      case WaitKind::Until: go = !s.predicate || s.predicate(); break;
      case WaitKind::While: go = !s.predicate || !s.predicate(); break;
      case WaitKind::None: break;
    }
    // A predicate may have stopped this routine.
    if (s.done || s.stopRequested) { s.queued = false; needsCompact_ = true; continue; }
    if (!go) { list[keep++] = &s; continue; }
    s.queued = false;
    Resume(s);
  }
  const size_t appended = list.size() - n;
  // Closes the gap before the appended entries: with n = 5, keep = 2 and two appended, entries 5
  // and 6 move to 2 and 3 and the list shrinks to 4.
  for (size_t k = 0; k < appended; ++k) list[keep + k] = list[n + k];
  list.resize(keep + appended);
  if (needsCompact_) Compact();
}

void RoutineScheduler::Compact() {
  // A queued state has to stay, since a waiting list still holds a raw pointer to it; Run drops
  // that entry first.
  std::erase_if(states_,
                [](const std::unique_ptr<RoutineState>& s) { return s->done && !s->running && !s->queued; });
  needsCompact_ = false;
}

// Call it from outside any routine: frames are destroyed here without the running check that Stop
// makes.
void RoutineScheduler::Clear() {
  for (auto& s : states_) {
    if (s->root) { s->root.destroy(); s->root = {}; }
    if (s->owner) s->owner->routineCount_ = 0;
  }
  states_.clear();
  for (auto& w : waiting_) w.clear();
}

}  // namespace engine
