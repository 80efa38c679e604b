/*
 * Keeps tweens in per-world pools of slots and advances them once a frame. A handle names a pool,
 * a slot and a generation; calls from outside set the thread's current pool through In, and Lookup
 * rejects handles that no longer match. TweenManager::Update runs RunFrame and Step, which serves
 * plain running tweeners itself and sends the rest to Goto. For a sequence, Goto goes through
 * DriveSequence and Sweep, which call Goto again for the children. Killing only marks a slot;
 * Reclaim frees it later, once neither a frame nor a callback is running.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace detail {
namespace {

constexpr uint32_t kNone = 0xFFFFFFFFu;
// Slots per block. A block stays where it was allocated, so a Core reference taken before a
// callback still holds after the callback has created more tweens.
constexpr uint32_t kBlock = 256;

// A Killed slot keeps its payload and callbacks until Reclaim, because the kill may come from a
// callback that is still running out of that slot.
enum class SlotState : uint8_t { Free, Alive, Killed };

struct Core {
  // First cache line: what a running tween reads every frame.
  Payload* payload = nullptr;
  double elapsed = 0;  // own time, delay included
  // For a duration of 0, invDuration is 0 too and Progress returns an end value without using it.
  double duration = 0, delay = 0, invDuration = 0;
  // SetLoops stores -1 for endless and otherwise at least 1.
  int loops = 1;
  uint32_t serial = 0;  // bumped by every move, so a callback that moved the tween is noticed
  SlotState state = SlotState::Free;
  bool isSequence = false, nested = false, playing = false, started = false, complete = false, hasLink = false;
  uint8_t callbacks = 0;  // which of the cold callbacks are set
  bool unscaled = false;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  int stepsDone = 0;  // loops ended so far
  // Small payloads live here, right after the hot line.
  alignas(64) unsigned char buf[kInlinePayload];
  // The rest.
  uint32_t gen = 1;
  uint32_t parent = kNone;  // the sequence that drives this tween
  float easeParam = kDefaultOvershoot, easePeriod = 0;
  // Without autoKill a finished tween keeps its slot, paused, and can be restarted through its
  // handle.
  bool relative = false, autoKill = true;
  bool completing = false;  // a callback of the jump to the end may ask for it again
  const void* target = nullptr;
  Ref<Object> link;
  // Set when the payload does not fit buf; it must be freed with the alignment it was allocated
  // with.
  void* heap = nullptr;
  size_t heapAlign = 0;
};

// Kept apart from Core so that the large function objects stay out of the memory the frame loop
// walks. Core::callbacks tells which callbacks are set without loading this.
struct Cold {
  std::function<void()> onStart, onUpdate, onComplete, onKill, onStep;
  std::function<float(float)> easeFn;
};

static_assert(offsetof(Core, stepsDone) + sizeof(int) <= 64, "hot fields share one cache line");

// The six flag bytes from `state` on, read as two words: alive, not a sequence, not nested, playing;
// started, not complete.
static_assert(offsetof(Core, isSequence) == offsetof(Core, state) + 1 && offsetof(Core, nested) == offsetof(Core, state) + 2 &&
              offsetof(Core, playing) == offsetof(Core, state) + 3 && offsetof(Core, started) == offsetof(Core, state) + 4 &&
              offsetof(Core, complete) == offsetof(Core, state) + 5 && offsetof(Core, hasLink) == offsetof(Core, state) + 6 &&
              offsetof(Core, callbacks) == offsetof(Core, state) + 7 && sizeof(bool) == 1 && sizeof(SlotState) == 1,
              "the flag bytes follow the state in this order");
// Relies on little-endian order: state is the lowest byte and playing the highest, giving
// 0x01000001, with zeros between for not a sequence and not nested.
constexpr uint32_t kRunningTweenerLo = uint32_t{static_cast<uint8_t>(SlotState::Alive)} | (uint32_t{1} << 24);
constexpr uint16_t kRunningTweenerHi = 1;  // started, not complete

// The core and the cold part of one slot share an index.
struct Block {
  Core core[kBlock];
  Cold cold[kBlock];
};

struct SeqEntry {
  double start = 0;
  uint32_t slot = kNone;  // kNone: a callback
  std::function<void()> fn;
};

// Apply is empty because Goto sends sequences to DriveSequence. The entries are sorted by start
// time when the sequence first runs, and nothing may be added after that.
class SequencePayload final : public Payload {
 public:
  void Apply(float, int) override {}
  std::vector<SeqEntry> entries;
  // Where the most recently added child starts; a joined tween starts there too.
  double lastStart = 0;
  double cur = -1;  // local time reached; -1 before the start of a loop
  int curLoop = 0;
};

// Where a moment falls in a tween: still in the delay, past the end, or pos seconds into a loop
// counted from 0.
struct State {
  bool before = false, done = false;
  int loop = 0;
  double pos = 0;
};

struct Pool {
  uint32_t id = 0;  // what handles name it by
  std::vector<std::unique_ptr<Block>> blocks;
  uint32_t total = 0;
  // Used as a stack from the back.
  std::vector<uint32_t> freeSlots;
  std::vector<uint32_t> active;  // top-level tweens in creation order (may hold dead ones until reclaimed)
  // Must stay index for index with active, so additions, removals and compaction touch both.
  std::vector<Core*> activeCore;  // the same, as pointers, for the frame loop
  std::vector<uint32_t> killed;
  bool compact = false;  // dead or nested tweens wait in `active`
  // Above 0 while a user callback runs. Reclaim then waits, since it would destroy the function
  // being called.
  int callbackDepth = 0;
  bool updating = false;
  int capTweeners = 200, capSequences = 50;
  int liveTweeners = 0, liveSequences = 0;
  bool warnedTweeners = false, warnedSequences = false, warnedNested = false;
  Ease defaultEase = Ease::OutQuad;

  Core& C(uint32_t i) { return blocks[i / kBlock]->core[i % kBlock]; }
  Cold& K(uint32_t i) { return blocks[i / kBlock]->cold[i % kBlock]; }
};

void ResetPool(Pool& p);

// Each world keeps its own tweens.
struct WorldTweens {
  Pool pool;
  SystemHandle system;
  WorldTweens();
  ~WorldTweens();
};

// The pools of the worlds alive, so that a handle kept after its world is gone finds nothing.
std::vector<Pool*> gPools;
uint32_t gLastPoolId = 0;

Pool* PoolOf(uint32_t id) {
  for (Pool* p : gPools)
    if (p->id == id) return p;
  return nullptr;
}

Pool& PoolOf(World& w) {
  WorldTweens* t = w.Find<WorldTweens>();
  return t ? t->pool : w.Emplace<WorldTweens>().pool;
}

WorldTweens::WorldTweens() {
  // When the counter wraps it skips 0, so the pool after 0xFFFFFFFF gets id 1.
  pool.id = ++gLastPoolId == 0 ? ++gLastPoolId : gLastPoolId;
  gPools.push_back(&pool);
}

WorldTweens::~WorldTweens() {
  system.Reset();
  ResetPool(pool);
  std::erase(gPools, &pool);
}

// The pool the call at hand works on, set for its length by every entry from outside from the handle
// or the world it was given.
thread_local Pool* gIn = nullptr;

// Switches the current pool for one scope and then restores the previous one. A callback run for
// one world can therefore work on another world's tweens, and the interrupted call goes on with
// its own pool.
class In {
 public:
  explicit In(Pool* p) : saved_(gIn) { gIn = p; }
  // A handle with gen 0 or of a destroyed world leaves gIn null; Lookup tests for that before it
  // touches a pool.
  explicit In(TweenId id) : In(id.gen ? PoolOf(id.pool) : nullptr) {}
  explicit In(World& w) : In(&PoolOf(w)) {}
  ~In() { gIn = saved_; }
  In(const In&) = delete;
  In& operator=(const In&) = delete;
  explicit operator bool() const { return gIn != nullptr; }

 private:
  Pool* saved_;
};

// Needs gIn set: call it after a successful Lookup or under an In made from a world.
inline Pool& P() { return *gIn; }

constexpr uint8_t Bit(Callback c) { return static_cast<uint8_t>(1u << static_cast<unsigned>(c)); }

std::function<void()> Cold::*Member(Callback c) {
  switch (c) {
    case Callback::Start: return &Cold::onStart;
    case Callback::Update: return &Cold::onUpdate;
    case Callback::Complete: return &Cold::onComplete;
    case Callback::Kill: return &Cold::onKill;
    case Callback::StepComplete: return &Cold::onStep;
  }
  return &Cold::onUpdate;
}

// The generation changes with each kill, so a handle with gen 3 finds nothing once the slot has
// gone on to gen 4, even if a new tween lives there.
Core* Lookup(TweenId id) {
  if (!gIn || id.pool != gIn->id) return nullptr;
  Pool& p = P();
  if (id.gen == 0 || id.slot >= p.total) return nullptr;
  Core& c = p.C(id.slot);
  return c.gen == id.gen && c.state == SlotState::Alive ? &c : nullptr;
}

SequencePayload& Seq(Core& c) { return *static_cast<SequencePayload*>(c.payload); }

uint32_t AllocSlot() {
  Pool& p = P();
  if (!p.freeSlots.empty()) {
    uint32_t i = p.freeSlots.back();
    p.freeSlots.pop_back();
    return i;
  }
  // Grows by a whole block when the last one is used up, at totals of 0, 256, 512 and so on.
  if (p.total % kBlock == 0) p.blocks.push_back(std::make_unique<Block>());
  return p.total++;
}

void EnsureSlots(uint32_t n) {
  Pool& p = P();
  uint32_t first = p.total;
  while (p.total < n) {
    if (p.total % kBlock == 0) p.blocks.push_back(std::make_unique<Block>());
    ++p.total;
  }
  // Free slots leave from the back: the lowest new one last, after the older free ones.
  std::vector<uint32_t> fresh;
  // Growing from 4 slots to 7 gives 6, 5, 4 at the front of the list, so 4 is the first of the new
  // ones to be taken.
  for (uint32_t i = p.total; i > first; --i) fresh.push_back(i - 1);
  p.freeSlots.insert(p.freeSlots.begin(), fresh.begin(), fresh.end());
}

void CountNew(bool sequence) {
  Pool& p = P();
  int& live = sequence ? p.liveSequences : p.liveTweeners;
  int cap = sequence ? p.capSequences : p.capTweeners;
  bool& warned = sequence ? p.warnedSequences : p.warnedTweeners;
  // Passing the limit does not stop creation. Each kind warns once per pool, and ResetPool leaves
  // the flag set.
  if (++live > cap && !warned) {
    warned = true;
    Log::Warning(std::string("Tweens: more than ") + std::to_string(cap) + (sequence ? " sequences" : " tweeners") +
                 " at once; the pool grows (raise it with Tween::SetCapacity)");
  }
}

// Rebuilds the Core in place and carries only gen over, without which handles to the slot's
// earlier tweens could match again. The tween counts as active from here, before it has a payload.
uint32_t NewCore(bool sequence) {
  Pool& p = P();
  uint32_t i = AllocSlot();
  Core& c = p.C(i);
  uint32_t gen = c.gen;
  c.~Core();
  new (&c) Core();
  c.gen = gen;
  c.state = SlotState::Alive;
  c.playing = true;
  c.isSequence = sequence;
  c.ease = p.defaultEase;
  p.active.push_back(i);
  p.activeCore.push_back(&c);
  CountNew(sequence);
  return i;
}

// Destructor and memory are handled apart: an inline payload needs only the first, and a slot
// reserved but not committed may have heap memory without a payload.
void DestroyPayload(Core& c) {
  if (c.payload) c.payload->~Payload();
  if (c.heap) ::operator delete(c.heap, std::align_val_t(c.heapAlign));
  c.payload = nullptr;
  c.heap = nullptr;
}

// Works on the slot index rather than a handle, so KillSlot can still fire onKill after the
// generation has changed. The bit test keeps the usual case, no callback, away from the cold
// memory.
inline void Fire(uint32_t i, Callback which) {
  Pool& p = P();
  if (!(p.C(i).callbacks & Bit(which))) return;
  std::function<void()>& fn = p.K(i).*Member(which);
  if (!fn) return;
  ++p.callbackDepth;
  fn();
  --p.callbackDepth;
}

// Also true for an empty link, so callers test hasLink first; otherwise each tween without a link
// would count as dead.
bool LinkDead(const Core& c) {
  Object* o = c.link.Get();
  return !o || o->IsDestroying();
}

// Delay 1, duration 2 and 3 loops give 7 seconds. Endless loops count as one.
double FullDuration(const Core& c) { return c.delay + c.duration * std::max(1, c.loops); }

// Where `t` seconds after the delay fall among loops of `d` > 0 seconds each.
inline void Within(double t, double d, int& loop, double& pos) {
  // For t = 5 and d = 2 this gives loop 2 and pos 1. The cap keeps the quotient within the range
  // of int.
  double q = std::min(std::floor(t / d), 1e9);
  loop = static_cast<int>(q);
  pos = std::max(0.0, t - q * d);
  // Rounding in the division can leave a full loop in pos; it then belongs to the next loop.
  if (pos >= d) {
    pos -= d;
    ++loop;
  }
}

State Locate(const Core& c, double now) {
  State s;
  if (now < c.delay) {
    s.before = true;
    return s;
  }
  double t = now - c.delay, d = c.duration;
  // An empty tween is done as soon as its delay is over, even with endless loops; Within would
  // divide by zero.
  if (d <= 0) {
    s.loop = c.loops > 0 ? c.loops - 1 : 0;
    s.done = true;
    return s;
  }
  // The end belongs to the last loop, not to the start of one more: 3 loops of 2 seconds end at
  // loop 2 with pos 2.
  if (c.loops > 0 && t >= d * c.loops) {
    s.loop = c.loops - 1;
    s.pos = d;
    s.done = true;
    return s;
  }
  Within(t, d, s.loop, s.pos);
  return s;
}

float Progress(uint32_t i, const Core& c, const State& s) {
  double f = (s.done || c.duration <= 0) ? 1.0 : s.pos * c.invDuration;
  // Odd yoyo loops run backward, so a yoyo of 2 loops finishes on its start value.
  if (c.loopType == LoopType::Yoyo && (s.loop & 1)) f = 1.0 - f;
  // The exact ends bypass the ease, so a custom function's own values at 0 and 1 are not used.
  if (f <= 0) return 0;
  if (f >= 1) return 1;
  float t = static_cast<float>(f);
  if (c.ease == Ease::Linear) return t;
  if (c.ease == Ease::Custom) {
    auto& fn = P().K(i).easeFn;
    return fn ? fn(t) : t;
  }
  return EaseValue(c.ease, t, c.easeParam, c.easePeriod);
}

// Progress's value at time fraction `t` in (0, 1) of a running loop, for eases other than the two
// the frame loop has inline.
[[gnu::noinline]] float EaseAt(uint32_t i, const Core& c, float t, int loop, double pos) {
  if (c.ease == Ease::Custom) return Progress(i, c, State{false, false, loop, pos});
  return EaseValue(c.ease, t, c.easeParam, c.easePeriod);
}

void KillSlot(uint32_t i, bool quiet);
void Goto(uint32_t i, double now, bool silent);

// Moves a sequence's content from local time a to b (a = -1: before the start of the loop).
// False once the sequence was killed or moved by a callback.
bool Sweep(uint32_t i, double a, double b, bool silent) {
  Pool& p = P();
  Core& c = p.C(i);
  const uint32_t gen = c.gen, serial = c.serial;
  // A kill changes gen, and a Goto or Restart changes serial. After either, the content is no
  // longer where this walk left it, and going on would overwrite the newer position.
  auto moved = [&] { return c.gen != gen || c.serial != serial || c.state != SlotState::Alive; };
  auto& entries = Seq(c).entries;
  const bool forward = b >= a;
  const size_t n = entries.size();
  for (size_t k = 0; k < n; ++k) {
    // Going backward visits the entries last to first. Where two children drive the same property,
    // the earlier one is undone last, and its start value is the one that stays.
    SeqEntry& e = entries[forward ? k : n - 1 - k];
    if (e.slot == kNone) {
      // The end reached counts and the end left does not: going from 1 to 2 calls an entry at 2,
      // and the next sweep from 2 does not call it again. Starting from -1 lets an entry at 0 be
      // crossed.
      bool crossed = forward ? (e.start > a && e.start <= b) : (e.start >= b && e.start < a);
      if (crossed && !silent && e.fn) {
        ++p.callbackDepth;
        e.fn();
        --p.callbackDepth;
        if (moved()) return false;
      }
      continue;
    }
    Core& ch = p.C(e.slot);
    if (ch.state != SlotState::Alive) continue;
    if (b < e.start) {
      // A child that has not run, or is already at its start, needs no rewind.
      if (ch.started && ch.elapsed != 0) Goto(e.slot, 0, silent);
    } else {
      // Clamped to the child's full length, so a finished child keeps the same time and later
      // sweeps pass over it.
      double t = std::min(b - e.start, FullDuration(ch));
      if (!ch.started || t != ch.elapsed) Goto(e.slot, t, silent);
    }
    if (moved()) return false;
  }
  return true;
}

// Carries the content from the loop and time it last reached to those in s, finishing each loop
// left on the way. Sweep returning false ends the work at once.
void DriveSequence(uint32_t i, const State& s, bool silent) {
  Core& c = P().C(i);
  SequencePayload& q = Seq(c);
  const double d = c.duration;
  const bool yoyo = c.loopType == LoopType::Yoyo;
  // Odd yoyo loops are mirrored: with d = 3, pos 1 is local time 2.
  auto local = [&](int loop, double pos) { return yoyo && (loop & 1) ? d - pos : pos; };
  const double target = local(s.loop, s.done ? d : s.pos);
  int loop = q.curLoop;
  double a = q.cur;
  if (s.loop > loop) {
    while (loop < s.loop) {
      double end = yoyo && (loop & 1) ? 0 : d;
      if (!Sweep(i, a, end, silent)) return;
      ++loop;
      // A step from loop 0 to loop 10 finishes loop 0, then goes on with loop 9; entries in loops
      // 1 to 8 are not played.
      if (s.loop - loop > 1) loop = s.loop - 1;  // whole loops skipped in one step
      if (yoyo) {
        a = (loop & 1) ? d : 0;
      } else {
        // A loop that starts over puts the content back first, with inserted callbacks held back,
        // and leaves -1 so that entries at 0 are crossed again.
        if (!Sweep(i, end, -1, true)) return;
        a = -1;
      }
    }
  }
  if (!Sweep(i, a, target, silent)) return;
  // Reached only if no callback interfered; otherwise the newer move has stored its own position,
  // which must stand.
  q.cur = target;
  q.curLoop = s.loop;
}

// Back to the start values, silently.
void Rewind(uint32_t i) {
  Core& c = P().C(i);
  if (!c.started) return;
  if (c.isSequence) {
    SequencePayload& q = Seq(c);
    if (q.cur != -1 || q.curLoop != 0) Sweep(i, q.cur, -1, true);
    q.cur = -1;
    q.curLoop = 0;
  } else if (c.payload) {
    // With a dead link the setter may refer to a destroyed object, so it is not run.
    if (!(c.hasLink && LinkDead(c))) c.payload->Apply(0, 0);
  }
}

// Puts a tween at its own time `now`, earlier or later than before. The calls due are made in a
// fixed order: Start, Update, StepComplete, Complete, Kill. Each can kill or move the tween, so
// moved() is tested before anything else is written.
void Goto(uint32_t i, double now, bool silent) {
  Pool& p = P();
  Core& c = p.C(i);
  if (c.state != SlotState::Alive) return;
  c.elapsed = now;
  const uint32_t gen = c.gen, serial = ++c.serial;
  auto moved = [&] { return c.gen != gen || c.serial != serial || c.state != SlotState::Alive; };
  if (c.hasLink && LinkDead(c)) {
    // A child with a dead link is just no longer driven, and its sequence goes on; only a
    // top-level tween is killed for it.
    if (c.parent == kNone) KillSlot(i, true);
    return;
  }
  State s = Locate(c, now);
  if (s.before) {
    // Time went back into the delay. The start values are shown again, but started stays set, so
    // the values captured at the first start remain in use.
    if (c.started) Rewind(i);
    c.complete = false;
    c.stepsDone = 0;
    return;
  }
  if (!c.started) {
    c.started = true;
    if (c.isSequence) {
      c.invDuration = c.duration > 0 ? 1.0 / c.duration : 0;
      auto& entries = Seq(c).entries;
      // Entries were stored in the order they were added. The stable sort keeps that order among
      // equal start times, so joined tweens run as they were added.
      std::stable_sort(entries.begin(), entries.end(), [](const SeqEntry& x, const SeqEntry& y) { return x.start < y.start; });
    } else if (c.payload) {
      // Happens after the delay, so a start value is read when the motion begins and not when the
      // tween is created.
      c.payload->Startup(c.relative);
    }
    Fire(i, Callback::Start);
    if (moved()) return;
  }
  if (c.isSequence) {
    DriveSequence(i, s, silent);
    if (moved()) return;
  } else {
    c.payload->Apply(Progress(i, c, s), c.loopType == LoopType::Incremental ? s.loop : 0);
  }
  Fire(i, Callback::Update);
  if (moved()) return;
  // In loop 2 two loops have ended; at the end the last one counts as well.
  int steps = s.done ? std::max(1, c.loops) : s.loop;
  if (steps > c.stepsDone) {
    // One long step may end very many loops. The calls are limited to 1000, while stepsDone takes
    // the full count.
    int n = std::min(steps - c.stepsDone, 1000);
    c.stepsDone = steps;
    if (c.callbacks & Bit(Callback::StepComplete)) {
      for (int k = 0; k < n; ++k) {
        Fire(i, Callback::StepComplete);
        if (moved()) return;
      }
    }
  } else {
    c.stepsDone = steps;
  }
  if (!s.done) {
    c.complete = false;
    return;
  }
  if (c.complete) return;
  // Set before the call, so a jump to the end made inside onComplete does not raise it a second
  // time.
  c.complete = true;
  Fire(i, Callback::Complete);
  if (moved()) return;
  // Finished children stay alive, as a looping or restarted sequence must play them again.
  if (c.parent == kNone) {
    if (c.autoKill) KillSlot(i, false);
    else c.playing = false;
  }
}

// Takes effect at once for handles and for the frame loop, while payload and callbacks stay until
// Reclaim. Children die with their sequence, without their own onKill. A second kill returns at
// the state test.
void KillSlot(uint32_t i, bool quiet) {
  Pool& p = P();
  Core& c = p.C(i);
  if (c.state != SlotState::Alive) return;
  c.state = SlotState::Killed;
  c.playing = false;
  // Wraps to 1, as gen 0 stands for a handle that names no tween.
  c.gen = c.gen + 1 == 0 ? 1 : c.gen + 1;
  p.killed.push_back(i);
  p.compact = true;
  if (c.isSequence)
    for (auto& e : Seq(c).entries)
      if (e.slot != kNone) KillSlot(e.slot, true);
  if (!quiet) Fire(i, Callback::Kill);
}

// Jumps to the end, where Goto makes the due calls and, with autoKill, kills the tween. Endless
// tweens have no end to jump to and are refused, as are finished ones and a repeated request from
// inside the jump.
bool CompleteSlot(uint32_t i) {
  Core& c = P().C(i);
  if (c.loops < 0 || c.complete || c.completing) return false;
  c.completing = true;
  // A sequence goes there with its inserted callbacks held back.
  Goto(i, FullDuration(c), c.isSequence);
  c.completing = false;
  return true;
}

void Reclaim() {
  Pool& p = P();
  // Frames and callbacks still use slots, list positions and function objects, so nothing may be
  // freed under them. The compact flag stays set, and a later call does the work.
  if (p.updating || p.callbackDepth > 0 || !p.compact) return;
  p.compact = false;
  for (uint32_t i : p.killed) {
    Core& c = p.C(i);
    if (c.state != SlotState::Killed) continue;
    DestroyPayload(c);
    (c.isSequence ? p.liveSequences : p.liveTweeners)--;
    c.state = SlotState::Free;
    c.link = Ref<Object>();
    c.target = nullptr;
    p.K(i) = Cold{};
    p.freeSlots.push_back(i);
  }
  p.killed.clear();
  size_t kept = 0;
  for (size_t k = 0; k < p.active.size(); ++k) {
    const Core& c = *p.activeCore[k];
    // Drops dead tweens and those that joined a sequence, sliding the rest down so that creation
    // order is kept.
    if (c.state != SlotState::Alive || c.nested) continue;
    p.active[kept] = p.active[k];
    p.activeCore[kept] = p.activeCore[k];
    ++kept;
  }
  p.active.resize(kept);
  p.activeCore.resize(kept);
}

// A handle's top-level slot, or kNone (stale handles, and tweens inside sequences, which their sequence drives).
uint32_t TopLevel(TweenId id) {
  Core* c = Lookup(id);
  if (!c) return kNone;
  if (c->parent != kNone) {
    if (!P().warnedNested) {
      P().warnedNested = true;
      Log::Warning("Tweens: a tween inside a sequence is controlled through its sequence");
    }
    return kNone;
  }
  return id.slot;
}

template <class Fn>
int ForTarget(const void* target, Fn&& fn) {
  Pool& p = P();
  int count = 0;
  // The count is fixed first, so tweens created by callbacks during the walk are not visited. The
  // result counts matches, including those on which fn had no effect.
  const size_t n = p.active.size();
  for (size_t k = 0; k < n; ++k) {
    uint32_t i = p.active[k];
    Core& c = p.C(i);
    if (c.state != SlotState::Alive || c.parent != kNone || c.target != target) continue;
    ++count;
    fn(i);
  }
  return count;
}

}  // namespace

// First half of creation: the caller builds the payload in *storage and passes it to Commit. That
// must happen before the next frame, as Goto uses a tweener's payload without a null test.
TweenId Reserve(World& world, size_t size, size_t align, void** storage) {
  const In in(world);
  uint32_t i = NewCore(false);
  Core& c = P().C(i);
  if (size <= kInlinePayload && align <= 16) {
    *storage = c.buf;
  } else {
    c.heapAlign = std::max<size_t>(align, 16);
    c.heap = ::operator new(size, std::align_val_t(c.heapAlign));
    *storage = c.heap;
  }
  return {i, c.gen, P().id};
}

// Takes the slot without a Lookup, so the id must come straight from Reserve in a world still
// alive.
void Commit(TweenId id, Payload* payload, float duration) {
  const In in(id);
  Core& c = P().C(id.slot);
  c.payload = payload;
  c.duration = std::max(0.0f, duration);
  c.invDuration = c.duration > 0 ? 1.0 / c.duration : 0;
}

TweenId NewSequence(World& world) {
  // The payload is built in buf with no heap path, so it has to fit.
  static_assert(sizeof(SequencePayload) <= kInlinePayload);
  const In in(world);
  uint32_t i = NewCore(true);
  Core& c = P().C(i);
  c.payload = new (c.buf) SequencePayload();
  return {i, c.gen, P().id};
}

// This setter and those below do nothing on a stale handle. A negative delay becomes 0.
void SetDelay(TweenId id, float s) {
  const In in(id);
  if (Core* c = Lookup(id)) c->delay = std::max(0.0f, s);
}
void SetLoops(TweenId id, int loops, LoopType type) {
  const In in(id);
  if (Core* c = Lookup(id)) {
    // Negative counts become -1, endless; 0 becomes 1.
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    c->loopType = type;
  }
}
void SetUnscaled(TweenId id, bool unscaled) {
  const In in(id);
  if (Core* c = Lookup(id)) c->unscaled = unscaled;
}
void SetTarget(TweenId id, const void* target) {
  const In in(id);
  if (Core* c = Lookup(id)) c->target = target;
}
void SetLink(TweenId id, Object* obj) {
  const In in(id);
  if (Core* c = Lookup(id)) {
    c->link = Ref<Object>(obj);
    // Remembered apart from the reference, so that a linked object that has died can be told from
    // no link at all.
    c->hasLink = obj != nullptr;
  }
}
void SetAutoKill(TweenId id, bool autoKill) {
  const In in(id);
  if (Core* c = Lookup(id)) c->autoKill = autoKill;
}
void SetCallback(TweenId id, Callback which, std::function<void()> fn) {
  const In in(id);
  Core* c = Lookup(id);
  if (!c) return;
  // The bit must follow the function: Fire tests it first and skips a function whose bit is clear.
  if (fn) c->callbacks |= Bit(which);
  else c->callbacks &= static_cast<uint8_t>(~Bit(which));
  P().K(id.slot).*Member(which) = std::move(fn);
}
void SetEase(TweenId id, Ease ease, float param, float period) {
  const In in(id);
  if (Core* c = Lookup(id)) {
    c->ease = ease;
    c->easeParam = param;
    c->easePeriod = period;
  }
}
void SetEaseFunction(TweenId id, std::function<float(float)> fn) {
  const In in(id);
  if (Core* c = Lookup(id)) {
    // An empty function gives a linear ease.
    c->ease = fn ? Ease::Custom : Ease::Linear;
    P().K(id.slot).easeFn = std::move(fn);
  }
}
void SetRelative(TweenId id, bool relative) {
  const In in(id);
  if (Core* c = Lookup(id)) c->relative = relative;
}
void From(TweenId id, bool relative) {
  const In in(id);
  Core* c = Lookup(id);
  // Refused once started, because Startup has by then settled where the motion begins.
  if (!c || c->isSequence || !c->payload || c->started) return;
  c->payload->MakeFrom(relative);
}
void Kill(TweenId id, bool complete) {
  const In in(id);
  uint32_t i = TopLevel(id);
  if (i == kNone) return;
  // With autoKill the jump has usually killed the tween already, and KillSlot then returns without
  // a second onKill. It does the kill for tweens that stay after completion and for endless ones.
  if (complete) CompleteSlot(i);
  KillSlot(i, false);
}
void Complete(TweenId id) {
  const In in(id);
  uint32_t i = TopLevel(id);
  if (i != kNone) CompleteSlot(i);
}
void Pause(TweenId id) {
  const In in(id);
  if (uint32_t i = TopLevel(id); i != kNone) P().C(i).playing = false;
}
void Play(TweenId id) {
  const In in(id);
  // A finished tween does not resume; it needs Restart.
  if (uint32_t i = TopLevel(id); i != kNone && !P().C(i).complete) P().C(i).playing = true;
}
void Restart(TweenId id) {
  const In in(id);
  uint32_t i = TopLevel(id);
  if (i == kNone) return;
  Rewind(i);
  Core& c = P().C(i);
  // Rewinding runs setters, which may have killed the tween.
  if (c.state != SlotState::Alive) return;
  // Tells a Goto or Sweep further up the stack that a callback moved the tween. started is left
  // set, so the delay runs again but the start values are not read anew.
  ++c.serial;
  c.elapsed = 0;
  c.complete = false;
  c.stepsDone = 0;
  c.playing = true;
}
bool IsActive(TweenId id) {
  const In in(id);
  return Lookup(id) != nullptr;
}
bool IsPlaying(TweenId id) {
  const In in(id);
  Core* c = Lookup(id);
  return c && c->playing && !c->complete;
}
float Elapsed(TweenId id, bool includeLoops) {
  const In in(id);
  Core* c = Lookup(id);
  if (!c) return 0;
  double t = std::max(0.0, c->elapsed - c->delay);
  // With duration 2 and 5 seconds past the delay, this gives 1, the time within loop 2; with loops
  // included it gives 5.
  if (!includeLoops && c->duration > 0) {
    State s = Locate(*c, c->elapsed);
    t = s.before ? 0 : (s.done ? c->duration : s.pos);
  }
  return static_cast<float>(t);
}
// Leaves the delay out; endless tweens have infinite length when loops are included.
float Duration(TweenId id, bool includeLoops) {
  const In in(id);
  Core* c = Lookup(id);
  if (!c) return 0;
  if (!includeLoops) return static_cast<float>(c->duration);
  if (c->loops < 0) return std::numeric_limits<float>::infinity();
  return static_cast<float>(c->duration * c->loops);
}
int CompletedLoops(TweenId id) {
  const In in(id);
  Core* c = Lookup(id);
  return c ? c->stepsDone : 0;
}

// Places a child by one of the flags, or at `at` when none is set. The child's delay, duration and
// loops count as they are now; a later change does not lengthen the sequence.
void SeqInsert(TweenId seq, double at, TweenId child, bool isJoin, bool isAppend, bool isPrepend) {
  const In in(seq);
  Core* s = Lookup(seq);
  Core* ch = Lookup(child);
  if (!s || !ch || !s->isSequence || seq == child) {
    if (s && child.gen && child.pool != seq.pool) Log::Warning("Tweens: a sequence takes only tweens of its own world");
    return;
  }
  if (s->started || ch->parent != kNone) {
    Log::Warning(s->started ? "Tweens: a sequence takes no new tweens once started"
                            : "Tweens: a tween can be in only one sequence");
    return;
  }
  if (ch->loops < 0) {
    Log::Warning("Tweens: endless loops inside a sequence play once");
    ch->loops = 1;
  }
  SequencePayload& q = Seq(*s);
  double full = FullDuration(*ch);
  double start = std::max(0.0, at);
  // After a first child of 1 second, an appended one of 2 seconds starts at 1 and brings the
  // length to 3. A tween joined next also starts at 1.
  if (isAppend) start = s->duration;
  if (isJoin) start = q.lastStart;
  if (isPrepend) {
    // Makes room at the front: a child of 2 seconds moves entries at 0 and 1 to 2 and 3.
    for (auto& e : q.entries) e.start += full;
    s->duration += full;
    start = 0;
  }
  ch->parent = seq.slot;
  ch->nested = true;
  ch->playing = true;
  // The child still sits in the active list until Reclaim; its nested flag keeps the frame loop
  // from driving it meanwhile.
  P().compact = true;
  q.lastStart = start;
  q.entries.push_back({start, child.slot, {}});
  s->duration = std::max(s->duration, start + full);
}

// A callback has no length but can extend the sequence up to its own start. lastStart is not
// changed, so a later join still goes with the last tween.
void SeqInsertCallback(TweenId seq, double at, bool isAppend, std::function<void()> fn) {
  const In in(seq);
  Core* s = Lookup(seq);
  if (!s || !s->isSequence || s->started) return;
  double start = isAppend ? s->duration : std::max(0.0, at);
  Seq(*s).entries.push_back({start, kNone, std::move(fn)});
  s->duration = std::max(s->duration, start);
}

// At the end an interval only lengthens the sequence, which delays what is appended next; at the
// front it shifts the entries and the join point as well.
void SeqInterval(TweenId seq, float seconds, bool prepend) {
  const In in(seq);
  Core* s = Lookup(seq);
  if (!s || !s->isSequence || s->started || seconds <= 0) return;
  if (prepend) {
    SequencePayload& q = Seq(*s);
    for (auto& e : q.entries) e.start += seconds;
    q.lastStart += seconds;
  }
  s->duration += seconds;
}

}  // namespace detail

using detail::P;

TweenOwner::TweenOwner(const GameObject& go) : world_(&go.world()) {}
TweenOwner::TweenOwner(const Transform& t) : world_(&t.gameObject().world()) {}
TweenOwner::TweenOwner(const Component& c) : world_(&c.world()) {}

Tweener Tween::Virtual(TweenOwner owner, float from, float to, float duration, std::function<void(float)> onValue) {
  // The getter returns a constant, so the tween drives no property of its own and only reports
  // values; an empty onValue is accepted.
  return To(owner, [from] { return from; }, [fn = std::move(onValue)](float v) { if (fn) fn(v); }, to, duration);
}

Tweener Tween::Virtual(TweenOwner owner, int from, int to, float duration, std::function<void(int)> onValue) {
  return To(owner, [from] { return from; }, [fn = std::move(onValue)](int v) { if (fn) fn(v); }, to, duration);
}

// The duration is the wait and the completion is the call, so killing the tween without completing
// it cancels the call.
Tweener Tween::DelayedCall(TweenOwner owner, float seconds, std::function<void()> fn, bool unscaled) {
  Tweener t(detail::Create<detail::EmptyPayload>(owner, seconds));
  return t.SetEase(Ease::Linear).SetUpdate(unscaled).OnComplete(std::move(fn));
}

engine::Sequence Tween::Sequence(TweenOwner owner) { return engine::Sequence(detail::NewSequence(owner.world())); }

int Tween::Kill(TweenOwner in, const void* target, bool complete) {
  const detail::In scope(in.world());
  return detail::ForTarget(target, [&](uint32_t i) {
    if (complete) detail::CompleteSlot(i);
    detail::KillSlot(i, false);
  });
}

int Tween::Complete(TweenOwner in, const void* target) {
  const detail::In scope(in.world());
  return detail::ForTarget(target, [](uint32_t i) { detail::CompleteSlot(i); });
}

int Tween::Pause(TweenOwner in, const void* target) {
  const detail::In scope(in.world());
  return detail::ForTarget(target, [](uint32_t i) { P().C(i).playing = false; });
}

int Tween::Play(TweenOwner in, const void* target) {
  const detail::In scope(in.world());
  return detail::ForTarget(target, [](uint32_t i) {
    if (!P().C(i).complete) P().C(i).playing = true;
  });
}

bool Tween::IsTweening(TweenOwner in, const void* target) {
  const detail::In scope(in.world());
  bool any = false;
  detail::ForTarget(target, [&](uint32_t i) { any = any || (P().C(i).playing && !P().C(i).complete); });
  return any;
}

int Tween::KillAll(TweenOwner in, bool complete) {
  const detail::In scope(in.world());
  auto& p = P();
  int count = 0;
  const size_t n = p.active.size();
  for (size_t k = 0; k < n; ++k) {
    uint32_t i = p.active[k];
    auto& c = p.C(i);
    if (c.state != detail::SlotState::Alive || c.parent != detail::kNone) continue;
    ++count;
    if (complete) detail::CompleteSlot(i);
    detail::KillSlot(i, false);
  }
  // Frees the slots right away when called outside a frame and outside callbacks; otherwise Update
  // does it later.
  detail::Reclaim();
  return count;
}

int Tween::TotalPlaying(TweenOwner in) {
  const detail::In scope(in.world());
  auto& p = P();
  int count = 0;
  for (uint32_t i : p.active) {
    auto& c = p.C(i);
    if (c.state == detail::SlotState::Alive && c.parent == detail::kNone && c.playing && !c.complete) ++count;
  }
  return count;
}

int Tween::TotalActive(TweenOwner in) {
  const detail::In scope(in.world());
  auto& p = P();
  int count = 0;
  for (uint32_t i : p.active) {
    auto& c = p.C(i);
    if (c.state == detail::SlotState::Alive && c.parent == detail::kNone) ++count;
  }
  return count;
}

// Sets the limits for the warnings and creates slots ahead of need. Smaller values lower the
// limits but do not shrink the pool.
void Tween::SetCapacity(TweenOwner in, int tweeners, int sequences) {
  const detail::In scope(in.world());
  auto& p = P();
  p.capTweeners = std::max(1, tweeners);
  p.capSequences = std::max(1, sequences);
  uint32_t want = static_cast<uint32_t>(p.capTweeners + p.capSequences);
  if (want > p.total) detail::EnsureSlots(want);
  p.active.reserve(want);
  p.activeCore.reserve(want);
  p.killed.reserve(want);
}

void Tween::SetDefaultEase(TweenOwner in, Ease ease) {
  // A custom ease needs a function for each tween, which a default cannot supply.
  detail::PoolOf(in.world()).defaultEase = ease == Ease::Custom ? Ease::OutQuad : ease;
}
Ease Tween::DefaultEase(TweenOwner in) { return detail::PoolOf(in.world()).defaultEase; }

// ---- manager ----

void TweenManager::Attach(World& world) {
  // The pool may already exist without a system, as creating a tween makes it. A repeated call
  // finds the system active and changes nothing, so tweens are not advanced twice a frame.
  auto* t = world.Find<detail::WorldTweens>();
  if (!t) t = &world.Emplace<detail::WorldTweens>();
  if (t->system.Active()) return;
  World* w = &world;
  t->system = world.AddSystem(FramePhase::Tweens, [w] {
    const Time& time = Time::Of(*w);
    TweenManager::Update(*w, time.DeltaTime(), time.UnscaledDeltaTime());
  });
}

namespace detail {
namespace {

// A running loop that ended this frame, with no callbacks to call: the next loop's value and the loop
// counted, as Goto does, where the short path's margin holds. False: leave it to Goto.
[[gnu::noinline]] bool NextLoop(Pool& p, size_t k, Core& c, double now, double t) {
  // The end of a loop may owe StepComplete calls, which Goto makes.
  if (c.callbacks) return false;
  const double leg = c.duration, margin = (t + leg) * 0x1p-40;
  const int loop = c.stepsDone + 1;
  const double pos = t - static_cast<double>(loop) * leg;
  // The cast turns -1 into the largest unsigned value, so endless loops pass. With 3 loops, loop 3
  // fails and Goto handles the end.
  if (!(pos > margin && pos < leg - margin && static_cast<unsigned>(loop) < static_cast<unsigned>(c.loops) &&
        loop < 1000000000))
    return false;
  c.elapsed = now;
  const uint32_t serial = ++c.serial;
  double g = pos * c.invDuration;
  if (c.loopType == LoopType::Yoyo && (loop & 1)) g = 1.0 - g;
  const float f = static_cast<float>(g);
  const float e = c.ease == Ease::Linear    ? f
                  : c.ease == Ease::OutQuad ? f * (2 - f)
                                            : EaseAt(p.active[k], c, f, loop, pos);
  if (c.loopType == LoopType::Incremental) c.payload->Apply(e, loop);
  else c.payload->ApplyFirst(e);
  if (c.serial == serial && c.state == SlotState::Alive) c.stepsDone = loop;  // unless the setter moved it
  return true;
}

// One tween's frame. kMoving: both deltas are above 0, so no tween stands still this frame.
template <bool kMoving>
[[gnu::always_inline]] inline void Step(Pool& p, size_t k, const double (&delta)[2]) {
  Core& c = *p.activeCore[k];
  // The common case, a running tweener within one of its loops, skips the general walk (Goto gives the
  // same values and calls): its flags are tested in two loads.
  uint32_t lo;
  uint16_t hi;
  std::memcpy(&lo, &c.state, sizeof lo);
  std::memcpy(&hi, &c.started, sizeof hi);
  if (lo == kRunningTweenerLo && hi == kRunningTweenerHi) [[likely]] {
    const double d = delta[c.unscaled];
    if (!kMoving && d <= 0) return;
    const double now = c.elapsed + d;
    const double t = now - c.delay;  // below 0 after a restart into the delay
    if (!(c.hasLink && LinkDead(c))) [[likely]] {
      if (c.loops == 1) [[likely]] {
        // Time exactly at the duration is left to Goto, which completes the tween.
        if (t >= 0 && t < c.duration) [[likely]] {
          c.elapsed = now;
          ++c.serial;
          const float f = static_cast<float>(t * c.invDuration);
          // Linear and the default ease inline, as EaseValue has them (exact at 0 and 1).
          const float e = c.ease == Ease::Linear    ? f
                          : c.ease == Ease::OutQuad ? f * (2 - f)
                                                    : EaseAt(p.active[k], c, f, 0, t);
          c.payload->ApplyFirst(e);
          // Nothing is read from the tween after the call, so no test for a kill or move is needed
          // here.
          if (c.callbacks) Fire(p.active[k], Callback::Update);
          return;
        }
      } else {
        // Still inside the loop the last frame ended in: Locate's answer without its division, where no
        // rounding can put `t` in a neighbouring loop (the margin is far above the rounding errors; it
        // also rules out t < 0 and empty loops).
        const State s{false, false, c.stepsDone, t - static_cast<double>(c.stepsDone) * c.duration};
        const double margin = (t + c.duration) * 0x1p-40;
        if (s.pos > margin && s.pos < c.duration - margin && static_cast<unsigned>(s.loop) < static_cast<unsigned>(c.loops) &&
            s.loop < 1000000000) {
          c.elapsed = now;
          ++c.serial;
          // As Progress has it; the margin keeps the fraction inside (0, 1), where Progress does not clamp.
          double g = s.pos * c.invDuration;
          if (c.loopType == LoopType::Yoyo && (s.loop & 1)) g = 1.0 - g;
          const float f = static_cast<float>(g);
          const float e = c.ease == Ease::Linear    ? f
                          : c.ease == Ease::OutQuad ? f * (2 - f)
                                                    : EaseAt(p.active[k], c, f, s.loop, s.pos);
          if (c.loopType == LoopType::Incremental) c.payload->Apply(e, s.loop);
          else c.payload->ApplyFirst(e);
          if (c.callbacks) Fire(p.active[k], Callback::Update);
          return;
        }
        if (NextLoop(p, k, c, now, t)) return;
      }
    }
    Goto(p.active[k], now, false);  // the general walk: delay, loop ends, the end, a dead link
    return;
  }
  // Reached by tweens that are not plain running tweeners. Sequences and tweens yet to start go on
  // to Goto; dead, paused, finished and nested ones stop here.
  if (c.state != SlotState::Alive || !c.playing || c.complete || c.nested) return;
  const double d = delta[c.unscaled];
  // A tween not yet started gets its first step even in a frame of zero length, so without a delay
  // its start shows at once.
  if (d <= 0 && c.started) return;
  Goto(p.active[k], c.elapsed + d, false);
}

// Kept out of the manager's Update: inlined there, the loop keeps its times on the stack (a tenth slower).
template <bool kMoving>
[[gnu::noinline]] void RunFrame(Pool& p, const double (&delta)[2]) {
  // Tweens created during the frame wait for the next one. Their creation may reallocate the
  // lists, so entries are reached by index.
  const size_t n = p.active.size();
  constexpr size_t kAhead = 8;  // slots sit apart in the blocks: fetch the hot line and the payload early
  size_t k = 0;
  // Stops kAhead entries early to keep the prefetch inside the list; the second loop finishes the
  // rest.
  for (; k + kAhead < n; ++k) {
    const char* ahead = reinterpret_cast<const char*>(p.activeCore[k + kAhead]);
    __builtin_prefetch(ahead, 1);
    __builtin_prefetch(ahead + offsetof(Core, buf), 1);
    Step<kMoving>(p, k, delta);
  }
  for (; k < n; ++k) Step<kMoving>(p, k, delta);
}

}  // namespace
}  // namespace detail

void TweenManager::Update(World& world, float deltaTime, float unscaledDeltaTime) {
  const detail::In scope(world);
  auto& p = P();
  // A call made from a callback of the same frame is ignored, so time does not advance twice.
  if (p.updating) return;
  p.updating = true;
  const double delta[2] = {deltaTime, unscaledDeltaTime};  // by Core::unscaled
  if (deltaTime > 0 && unscaledDeltaTime > 0) detail::RunFrame<true>(p, delta);
  else detail::RunFrame<false>(p, delta);
  // Must be cleared first, or Reclaim would return without freeing anything.
  p.updating = false;
  detail::Reclaim();
}

void TweenManager::Reset(World& world) { detail::ResetPool(detail::PoolOf(world)); }

namespace detail {
namespace {
// Empties the pool without calling onKill. Raising the generations makes handles from before
// stale, while the blocks are kept for reuse.
void ResetPool(Pool& p) {
  for (uint32_t i = 0; i < p.total; ++i) {
    auto& c = p.C(i);
    if (c.state == detail::SlotState::Free) continue;
    detail::DestroyPayload(c);
    c.state = detail::SlotState::Free;
    c.gen = c.gen + 1 == 0 ? 1 : c.gen + 1;
    c.link = Ref<Object>();
    p.K(i) = detail::Cold{};
  }
  p.freeSlots.clear();
  // Filled from high to low, so slot 0 is handed out first.
  for (uint32_t i = p.total; i > 0; --i) p.freeSlots.push_back(i - 1);
  p.active.clear();
  p.activeCore.clear();
  p.killed.clear();
  p.liveTweeners = p.liveSequences = 0;
  p.callbackDepth = 0;
  p.updating = false;
}
}  // namespace
}  // namespace detail

}  // namespace engine
