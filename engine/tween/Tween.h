#pragma once
// Tweens: values animated over time by getter/setter pairs, with eases, delays, loops, callbacks and
// sequences. Every tween lives in a pooled slot and is reached through a handle with a generation, so a
// handle kept after its tween ended is a harmless no-op.
//
// Life of a tween: created playing; after its delay it starts (reads the start value from the getter,
// OnStart), updates every frame in FramePhase::Tweens (OnUpdate), and at the end sets exactly the end
// value (for yoyo loops the end it finished on), calls OnComplete and is killed (OnKill). A tween
// created before the tween phase of a frame moves in that frame; one created inside a tween callback
// moves from the next frame on.
//
// Shortcuts for other modules follow one pattern (see TransformTweens.h for the transform ones):
//
//   Tweener DOFade(CanvasGroup& g, float to, float d) {
//     return Tween::To(g, [&g] { return g.Alpha(); }, [&g](float a) { g.SetAlpha(a); }, to, d)
//         .SetTarget(&g)                 // Tween::Kill(&g) / Tween::Complete(&g) find it
//         .SetLink(&g.gameObject());     // stops quietly once the object is destroyed
//   }
//
// Tweens of anything that belongs to a transform (position, rotation, scale, anchored position, size)
// take the owning GameObject as target, so that one Kill(gameObject) stops all of them.
//
// Each world keeps its own tweens and runs them in its own tween phase. A new tween is given its world
// (the world, or any object or component in it); a handle knows its tween's world, and a kill by target
// looks in the target's world.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class World;
class GameObject;
class Component;
class Transform;

enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// How a rotation given as Euler angles is reached.
enum class RotateMode {
  Fast,           // shortest path to the end rotation
  FastBeyond360,  // the Euler angles themselves are tweened: (0, 360, 0) is one full turn
  WorldAxisAdd,   // the angles are added about the world axes
  LocalAxisAdd,   // the angles are added about the local axes
};

struct TweenId {
  uint32_t slot = 0;
  uint32_t gen = 0;  // 0: no tween
  uint32_t pool = 0;  // which world's tweens
  bool operator==(const TweenId&) const = default;
};

// The world a new tween runs in: the world itself, or an object, transform or component of it.
class TweenOwner {
 public:
  TweenOwner(World& world) : world_(&world) {}  // NOLINT: implicit, any of these will do
  TweenOwner(const GameObject& go);             // NOLINT
  TweenOwner(const Transform& t);               // NOLINT
  TweenOwner(const Component& c);               // NOLINT
  World& world() const { return *world_; }

 private:
  World* world_;
};

template <class T>
concept TweenTargetObject = std::is_base_of_v<GameObject, T> || std::is_base_of_v<Component, T>;

namespace detail {

// The typed half of a tween; lives in the tween's slot when it fits.
class Payload {
 public:
  virtual ~Payload() = default;
  // Called once when the tween starts (after its delay): read the start value.
  virtual void Startup(bool relative) { (void)relative; }
  // Apply the value at eased progress `e`; `loop` counts finished loops for incremental loops, else 0.
  virtual void Apply(float e, int loop) = 0;
  // Apply(e, 0), the frame loop's common call.
  virtual void ApplyFirst(float e) { Apply(e, 0); }
  // From(): the current value becomes the end, the given value the start, applied at once.
  virtual void MakeFrom(bool relative) { (void)relative; }
};

inline constexpr size_t kInlinePayload = 128;

// Reserves a slot and storage for a payload of `size` bytes; Commit hands the built payload over.
TweenId Reserve(World& world, size_t size, size_t align, void** storage);
void Commit(TweenId id, Payload* payload, float duration);
TweenId NewSequence(World& world);

template <class P, class... A>
TweenId Create(TweenOwner owner, float duration, A&&... args) {
  void* storage = nullptr;
  TweenId id = Reserve(owner.world(), sizeof(P), alignof(P), &storage);
  Commit(id, new (storage) P(std::forward<A>(args)...), duration);
  return id;
}

// Handle operations (no-ops on stale handles).
void SetDelay(TweenId id, float s);
void SetLoops(TweenId id, int loops, LoopType type);
void SetUnscaled(TweenId id, bool unscaled);
void SetTarget(TweenId id, const void* target);
void SetLink(TweenId id, Object* obj);
void SetAutoKill(TweenId id, bool autoKill);
enum class Callback { Start, Update, Complete, Kill, StepComplete };
void SetCallback(TweenId id, Callback which, std::function<void()> fn);
void SetEase(TweenId id, Ease ease, float param, float period);
void SetEaseFunction(TweenId id, std::function<float(float)> fn);
void SetRelative(TweenId id, bool relative);
void From(TweenId id, bool relative);
void Kill(TweenId id, bool complete);
void Complete(TweenId id);
void Pause(TweenId id);
void Play(TweenId id);
void Restart(TweenId id);
bool IsActive(TweenId id);
bool IsPlaying(TweenId id);
float Elapsed(TweenId id, bool includeLoops);
float Duration(TweenId id, bool includeLoops);
int CompletedLoops(TweenId id);
void SeqInsert(TweenId seq, double at, TweenId child, bool isJoin, bool isAppend, bool isPrepend);
void SeqInsertCallback(TweenId seq, double at, bool isAppend, std::function<void()> fn);
void SeqInterval(TweenId seq, float seconds, bool prepend);

template <class T>
struct Traits {  // types with + and * float
  static T Lerp(const T& a, const T& b, float e) { return a * (1 - e) + b * e; }
  static T Add(const T& a, const T& b) { return a + b; }
  static T Sub(const T& a, const T& b) { return a + b * -1.0f; }
  static T Shift(const T& v, const T& change, int loops) { return v + change * static_cast<float>(loops); }
};
template <>
struct Traits<int> {
  static int Lerp(int a, int b, float e) {
    return static_cast<int>(math::RoundHalfEven(static_cast<double>(a) * (1.0 - e) + static_cast<double>(b) * e));
  }
  static int Add(int a, int b) { return a + b; }
  static int Sub(int a, int b) { return a - b; }
  static int Shift(int v, int change, int loops) { return v + change * loops; }
};
template <>
struct Traits<Quat> {  // shortest path; incremental loops are plain restarts
  static Quat Lerp(const Quat& a, const Quat& b, float e) { return e >= 1 ? b : (e <= 0 ? a : Quat::Slerp(a, b, e)); }
  static Quat Add(const Quat& a, const Quat& b) { return a * b; }
  static Quat Sub(const Quat& a, const Quat& b) { return b.Inverse() * a; }
  static Quat Shift(const Quat& v, const Quat&, int) { return v; }
};

template <class T, class G, class S>
class ValuePayload final : public Payload {
 public:
  ValuePayload(G g, S s, T end) : get_(std::move(g)), set_(std::move(s)), start_(end), end_(end), change_() {}
  void Startup(bool relative) override {
    if (fromSet_) return;
    start_ = get_();
    if (relative) end_ = Traits<T>::Add(start_, end_);
    change_ = Traits<T>::Sub(end_, start_);
  }
  void Apply(float e, int loop) override {
    if (loop != 0) [[unlikely]] {
      set_(Traits<T>::Lerp(Traits<T>::Shift(start_, change_, loop), Traits<T>::Shift(end_, change_, loop), e));
      return;
    }
    set_(Traits<T>::Lerp(start_, end_, e));
  }
  void ApplyFirst(float e) override { set_(Traits<T>::Lerp(start_, end_, e)); }
  void MakeFrom(bool relative) override {
    T cur = get_();
    start_ = relative ? Traits<T>::Add(cur, end_) : end_;
    end_ = cur;
    change_ = Traits<T>::Sub(end_, start_);
    fromSet_ = true;
    set_(start_);
  }

 private:
  G get_;
  S set_;
  T start_, end_, change_;
  bool fromSet_ = false;
};

// Rotations given as Euler angles, reached by one of the RotateModes.
template <class G, class S>
class RotationPayload final : public Payload {
 public:
  RotationPayload(G g, S s, Vec3 endEuler, RotateMode mode)
      : get_(std::move(g)), set_(std::move(s)), endEuler_(endEuler), mode_(mode) {}
  void Startup(bool relative) override {
    if (fromSet_) return;
    startQ_ = get_();
    startEuler_ = startQ_.EulerAngles();
    if (relative && (mode_ == RotateMode::Fast || mode_ == RotateMode::FastBeyond360)) endEuler_ += startEuler_;
    Prepare();
  }
  void Apply(float e, int loop) override {
    Vec3 shift = endEuler_ - startEuler_;
    float k = static_cast<float>(loop);
    switch (mode_) {
      case RotateMode::Fast:
        set_(e >= 1 && loop == 0 ? endQ_ : Quat::Slerp(startQ_, endQ_, e));
        break;
      case RotateMode::FastBeyond360:
        set_(Quat::Euler(startEuler_ * (1 - e) + endEuler_ * e + shift * k));
        break;
      case RotateMode::WorldAxisAdd:
        set_(Quat::Euler(endEuler_ * (e + k)) * startQ_);
        break;
      case RotateMode::LocalAxisAdd:
        set_(startQ_ * Quat::Euler(endEuler_ * (e + k)));
        break;
    }
  }
  void MakeFrom(bool relative) override {
    Quat cur = get_();
    Vec3 curEuler = cur.EulerAngles();
    Vec3 from = relative ? curEuler + endEuler_ : endEuler_;
    startEuler_ = from;
    startQ_ = Quat::Euler(from);
    endEuler_ = curEuler;
    endQ_ = cur;
    if (mode_ == RotateMode::WorldAxisAdd || mode_ == RotateMode::LocalAxisAdd) mode_ = RotateMode::Fast;
    fromSet_ = true;
    set_(startQ_);
  }

 private:
  void Prepare() {
    if (mode_ == RotateMode::Fast) endQ_ = Quat::Euler(endEuler_);
    if (mode_ == RotateMode::FastBeyond360) endQ_ = Quat::Euler(endEuler_);
  }
  G get_;
  S set_;
  Vec3 startEuler_, endEuler_;
  Quat startQ_, endQ_;
  RotateMode mode_;
  bool fromSet_ = false;
};

// A tween with nothing to animate: delayed calls.
class EmptyPayload final : public Payload {
 public:
  void Apply(float, int) override {}
};

template <class G>
using ValueOf = std::decay_t<std::invoke_result_t<G&>>;

}  // namespace detail

template <class Self>
class TweenControl {
 public:
  TweenControl() = default;
  explicit TweenControl(TweenId id) : id_(id) {}
  TweenId Id() const { return id_; }
  operator TweenId() const { return id_; }  // NOLINT: handles pass as ids
  explicit operator bool() const { return IsActive(); }

  // Seconds before the tween starts (read once at the start; set it right after creating the tween).
  Self& SetDelay(float seconds) { detail::SetDelay(id_, seconds); return self(); }
  // loops: the number of plays, -1 for ever (not inside sequences).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) { detail::SetLoops(id_, loops, type); return self(); }
  // true: real time, not slowed or stopped by Time::TimeScale.
  Self& SetUpdate(bool unscaled) { detail::SetUnscaled(id_, unscaled); return self(); }
  Self& SetTarget(const void* target) { detail::SetTarget(id_, target); return self(); }
  Self& SetLink(Object* obj) { detail::SetLink(id_, obj); return self(); }
  // false: a finished tween stays (paused at its end) until killed, so it can be restarted.
  Self& SetAutoKill(bool autoKill) { detail::SetAutoKill(id_, autoKill); return self(); }
  Self& OnStart(std::function<void()> fn) { return On(detail::Callback::Start, std::move(fn)); }
  Self& OnUpdate(std::function<void()> fn) { return On(detail::Callback::Update, std::move(fn)); }
  Self& OnComplete(std::function<void()> fn) { return On(detail::Callback::Complete, std::move(fn)); }
  Self& OnKill(std::function<void()> fn) { return On(detail::Callback::Kill, std::move(fn)); }
  Self& OnStepComplete(std::function<void()> fn) { return On(detail::Callback::StepComplete, std::move(fn)); }

  // Kill: stop where it is (OnKill only); with complete = true, first jump to the end as Complete does.
  void Kill(bool complete = false) const { detail::Kill(id_, complete); }
  // Jump to the end value, OnComplete, then kill. Does nothing to tweens that loop for ever.
  void Complete() const { detail::Complete(id_); }
  void Pause() const { detail::Pause(id_); }
  void Play() const { detail::Play(id_); }
  // Back to the start value and playing again, delay included.
  void Restart() const { detail::Restart(id_); }
  bool IsActive() const { return detail::IsActive(id_); }
  bool IsPlaying() const { return detail::IsPlaying(id_); }
  // Seconds played after the delay.
  float Elapsed(bool includeLoops = true) const { return detail::Elapsed(id_, includeLoops); }
  // One loop's length, or all loops (infinity for endless loops).
  float Duration(bool includeLoops = true) const { return detail::Duration(id_, includeLoops); }
  int CompletedLoops() const { return detail::CompletedLoops(id_); }

 protected:
  Self& self() { return static_cast<Self&>(*this); }
  Self& On(detail::Callback c, std::function<void()> fn) { detail::SetCallback(id_, c, std::move(fn)); return self(); }
  TweenId id_;
};

// A tween of one value.
class Tweener : public TweenControl<Tweener> {
 public:
  Tweener() = default;
  explicit Tweener(TweenId id) : TweenControl(id) {}
  // `param`: overshoot of the back eases, amplitude of the elastic ones; `period` for elastic eases.
  Tweener& SetEase(Ease ease, float param = kDefaultOvershoot, float period = 0) {
    detail::SetEase(id_, ease, param, period);
    return *this;
  }
  Tweener& SetEase(std::function<float(float)> curve) { detail::SetEaseFunction(id_, std::move(curve)); return *this; }
  Tweener& SetEase(const EaseCurve& curve) {
    detail::SetEaseFunction(id_, [c = curve](float t) { return c.Evaluate(t); });
    return *this;
  }
  // The end value counts from the start value (end = start + given).
  Tweener& SetRelative(bool relative = true) { detail::SetRelative(id_, relative); return *this; }
  // Play from the given value to the current one; the given value is applied at once.
  Tweener& From(bool relative = false) { detail::From(id_, relative); return *this; }
};

class Sequence : public TweenControl<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(TweenId id) : TweenControl(id) {}
  // Tweens join before the sequence starts; a tween in a sequence is driven by it alone.
  Sequence& Append(TweenId t) { detail::SeqInsert(id_, 0, t, false, true, false); return *this; }
  Sequence& Prepend(TweenId t) { detail::SeqInsert(id_, 0, t, false, false, true); return *this; }
  // Starts together with the last appended, joined or inserted tween.
  Sequence& Join(TweenId t) { detail::SeqInsert(id_, 0, t, true, false, false); return *this; }
  Sequence& Insert(float atSeconds, TweenId t) { detail::SeqInsert(id_, atSeconds, t, false, false, false); return *this; }
  Sequence& AppendInterval(float seconds) { detail::SeqInterval(id_, seconds, false); return *this; }
  Sequence& PrependInterval(float seconds) { detail::SeqInterval(id_, seconds, true); return *this; }
  Sequence& AppendCallback(std::function<void()> fn) {
    detail::SeqInsertCallback(id_, 0, true, std::move(fn));
    return *this;
  }
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn) {
    detail::SeqInsertCallback(id_, atSeconds, false, std::move(fn));
    return *this;
  }
};

// Any tween, for keeping one in a field.
class TweenHandle : public TweenControl<TweenHandle> {
 public:
  TweenHandle() = default;
  TweenHandle(TweenId id) : TweenControl(id) {}  // NOLINT: implicit, like the id
  template <class S>
  TweenHandle(const TweenControl<S>& t) : TweenControl(t.Id()) {}  // NOLINT: from Tweener and Sequence
};

class Tween {
 public:
  // Tweens whatever `getter` returns (float, int, Vec2, Vec3, Color, Quat, or any type with + and
  // * float) from its value at the start to `end`. Ints round halves to even; Quats take the shortest path.
  template <class G, class S>
  static Tweener To(TweenOwner owner, G getter, S setter, std::type_identity_t<detail::ValueOf<G>> end, float duration) {
    using T = detail::ValueOf<G>;
    return Tweener(detail::Create<detail::ValuePayload<T, G, S>>(owner, duration, std::move(getter), std::move(setter), end));
  }
  // A rotation tween to Euler angles (degrees) in one of the rotate modes.
  template <class G, class S>
  static Tweener ToRotation(TweenOwner owner, G getter, S setter, Vec3 endEuler, float duration,
                            RotateMode mode = RotateMode::Fast) {
    static_assert(std::is_same_v<detail::ValueOf<G>, Quat>, "rotation getters return Quat");
    return Tweener(
        detail::Create<detail::RotationPayload<G, S>>(owner, duration, std::move(getter), std::move(setter), endEuler, mode));
  }
  // A value that belongs to no one, handed to `onValue` at every update.
  static Tweener Virtual(TweenOwner owner, float from, float to, float duration, std::function<void(float)> onValue);
  static Tweener Virtual(TweenOwner owner, int from, int to, float duration, std::function<void(int)> onValue);
  // Calls `fn` after `seconds` of game time (real time when unscaled).
  static Tweener DelayedCall(TweenOwner owner, float seconds, std::function<void()> fn, bool unscaled = false);
  static engine::Sequence Sequence(TweenOwner owner);

  // By target: every running top-level tween of the world with that target. Return how many were affected.
  static int Kill(TweenOwner in, const void* target, bool complete = false);
  static int Complete(TweenOwner in, const void* target);
  static int Pause(TweenOwner in, const void* target);
  static int Play(TweenOwner in, const void* target);
  static bool IsTweening(TweenOwner in, const void* target);
  // The same for a target that is an object or a component, looked up in its own world; null finds none.
  template <TweenTargetObject T> static int Kill(const T* target, bool complete = false) {
    return target ? Kill(*target, target, complete) : 0;
  }
  template <TweenTargetObject T> static int Complete(const T* target) { return target ? Complete(*target, target) : 0; }
  template <TweenTargetObject T> static int Pause(const T* target) { return target ? Pause(*target, target) : 0; }
  template <TweenTargetObject T> static int Play(const T* target) { return target ? Play(*target, target) : 0; }
  template <TweenTargetObject T> static bool IsTweening(const T* target) {
    return target && IsTweening(*target, target);
  }
  static int KillAll(TweenOwner in, bool complete = false);
  static int TotalPlaying(TweenOwner in);
  static int TotalActive(TweenOwner in);

  // How many tweeners and sequences a world expects at once; more are allowed, with one warning.
  static void SetCapacity(TweenOwner in, int tweeners, int sequences);
  static void SetDefaultEase(TweenOwner in, Ease ease);
  static Ease DefaultEase(TweenOwner in);
};

}  // namespace engine
