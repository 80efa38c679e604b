#pragma once
// The game's seam to its neighbours: small services held by the world (one GameServices per world),
// filled by the scene builder. Each slot starts with its null version, so a headless battle or a test
// gets silence, no ads, no looks; tests put recording versions in with Use<T>().
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "game/core/Ads.h"
#include "game/core/Analytics.h"
#include "game/core/Board.h"
#include "game/core/BoardLayout.h"
#include "game/core/CameraEffects.h"
#include "game/core/Catalogue.h"
#include "game/core/Clock.h"
#include "game/core/Feedback.h"
#include "game/core/Looks.h"
#include "game/core/ProfileSaves.h"
#include "game/core/Tutorial.h"

namespace engine {
class World;
}

class GameServices {
 public:
  GameServices();
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  // The world's own (made on first use).
  static GameServices& Of(engine::World& world);

  Feedback& feedback() const { return *feedback_; }
  Analytics& analytics() const { return *analytics_; }
  Ads& ads() const { return *ads_; }
  CameraEffects& camera() const { return *camera_; }
  Catalogue& catalogue() const { return *catalogue_; }
  Board& board() const { return *board_; }
  BoardLayout& layout() const { return *layout_; }
  Tutorial& tutorial() const { return *tutorial_; }
  Clock& clock() const { return *clock_; }
  Looks& looks() const { return *looks_; }
  ProfileSaves& saves() const { return *saves_; }

  // Makes a T and puts it in the slot of the service it implements; returns it.
  template <class T, class... Args> T& Use(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& t = *owned;
    Put(std::move(owned));
    return t;
  }
  // Puts a service in its slot; null puts the null version back.
  template <class T> void Put(std::unique_ptr<T> s) {
    if constexpr (std::is_base_of_v<Feedback, T>) Store(feedback_, std::move(s));
    else if constexpr (std::is_base_of_v<Analytics, T>) Store(analytics_, std::move(s));
    else if constexpr (std::is_base_of_v<Ads, T>) Store(ads_, std::move(s));
    else if constexpr (std::is_base_of_v<CameraEffects, T>) Store(camera_, std::move(s));
    else if constexpr (std::is_base_of_v<Catalogue, T>) Store(catalogue_, std::move(s));
    else if constexpr (std::is_base_of_v<Board, T>) Store(board_, std::move(s));
    else if constexpr (std::is_base_of_v<BoardLayout, T>) Store(layout_, std::move(s));
    else if constexpr (std::is_base_of_v<Tutorial, T>) Store(tutorial_, std::move(s));
    else if constexpr (std::is_base_of_v<Clock, T>) Store(clock_, std::move(s));
    else if constexpr (std::is_base_of_v<Looks, T>) Store(looks_, std::move(s));
    else if constexpr (std::is_base_of_v<ProfileSaves, T>) Store(saves_, std::move(s));
    else static_assert(sizeof(T) == 0, "not a game service");
  }
  // Makes a T for its slot unless something other than the null version is already there (the scene
  // builder fills what a test has not taken); returns the service in the slot.
  template <class T, class... Args> auto& Fill(Args&&... args) {
    auto& current = SlotOf<T>();
    using Base = std::remove_reference_t<decltype(current)>;
    if (typeid(current) == typeid(Base)) Put(std::make_unique<T>(std::forward<Args>(args)...));
    return SlotOf<T>();
  }
  // Puts every null version back.
  void Reset();

 private:
  template <class T> auto& SlotOf() const {
    if constexpr (std::is_base_of_v<Feedback, T>) return feedback();
    else if constexpr (std::is_base_of_v<Analytics, T>) return analytics();
    else if constexpr (std::is_base_of_v<Ads, T>) return ads();
    else if constexpr (std::is_base_of_v<CameraEffects, T>) return camera();
    else if constexpr (std::is_base_of_v<Catalogue, T>) return catalogue();
    else if constexpr (std::is_base_of_v<Board, T>) return board();
    else if constexpr (std::is_base_of_v<BoardLayout, T>) return layout();
    else if constexpr (std::is_base_of_v<Tutorial, T>) return tutorial();
    else if constexpr (std::is_base_of_v<Clock, T>) return clock();
    else if constexpr (std::is_base_of_v<Looks, T>) return looks();
    else return saves();
  }
  template <class Base, class T> static void Store(std::unique_ptr<Base>& slot, std::unique_ptr<T> s) {
    if (s) slot = std::move(s);
    else slot = std::make_unique<Base>();
  }

  std::unique_ptr<Feedback> feedback_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<Ads> ads_;
  std::unique_ptr<CameraEffects> camera_;
  std::unique_ptr<Catalogue> catalogue_;
  std::unique_ptr<Board> board_;
  std::unique_ptr<BoardLayout> layout_;
  std::unique_ptr<Tutorial> tutorial_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Looks> looks_;
  std::unique_ptr<ProfileSaves> saves_;
};
