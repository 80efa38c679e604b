#pragma once
// Multicast callbacks. Subscribe returns a move-only token that unsubscribes when dropped.
// Raising is safe while handlers subscribe or unsubscribe: the raise works on a snapshot,
// and a handler removed during the raise is not called after its removal.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> release) : release_(std::move(release)) {}
  Subscription(Subscription&& o) noexcept : release_(std::move(o.release_)) { o.release_ = nullptr; }
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) { Reset(); release_ = std::move(o.release_); o.release_ = nullptr; }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }
  void Reset() {
    if (release_) { auto r = std::move(release_); release_ = nullptr; r(); }
  }
  bool Active() const { return static_cast<bool>(release_); }

 private:
  std::function<void()> release_;
};

// A bag of tokens a component drops in OnDisable.
class Subscriptions {
 public:
  Subscriptions& operator+=(Subscription s) { subs_.push_back(std::move(s)); return *this; }
  void Clear() { subs_.clear(); }
  size_t Size() const { return subs_.size(); }

 private:
  std::vector<Subscription> subs_;
};

template <class... Args>
class Event {
  struct Entry {
    std::function<void(Args...)> fn;
    bool alive = true;
  };
  struct State {
    std::vector<std::shared_ptr<Entry>> entries;
  };

 public:
  using Handler = std::function<void(Args...)>;
  struct WithNoOp {};
  Event() : state_(std::make_shared<State>()) {}
  // Starts with an empty handler, so HasListeners() is true from the start.
  explicit Event(WithNoOp) : Event() { AddForever([](Args...) {}); }

  [[nodiscard]] Subscription Subscribe(Handler fn) {
    auto e = std::make_shared<Entry>(Entry{std::move(fn), true});
    state_->entries.push_back(e);
    std::weak_ptr<State> weak = state_;
    std::weak_ptr<Entry> weakEntry = e;
    return Subscription([weak, weakEntry] {
      auto s = weak.lock();
      auto en = weakEntry.lock();
      if (!s || !en) return;
      en->alive = false;
      std::erase(s->entries, en);
    });
  }
  // For listeners that live as long as the program.
  void AddForever(Handler fn) { state_->entries.push_back(std::make_shared<Entry>(Entry{std::move(fn), true})); }

  template <class... A>
  void Raise(A&&... args) const {
    if (state_->entries.empty()) return;
    auto snapshot = state_->entries;
    for (auto& e : snapshot)
      if (e->alive) e->fn(args...);
  }
  template <class... A>
  void operator()(A&&... args) const { Raise(std::forward<A>(args)...); }
  bool HasListeners() const { return !state_->entries.empty(); }
  size_t ListenerCount() const { return state_->entries.size(); }
  void Clear() {
    for (auto& e : state_->entries) e->alive = false;
    state_->entries.clear();
  }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine
