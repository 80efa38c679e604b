#pragma once
// What both local ad networks share: the configuration, a seeded draw of fills, creatives and revenue,
// real-time timers (loads keep their latency while the game's time stands still), the one full-screen
// ad that can be up at a time, and the pause of the game's time and sound while it is.
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/services/ads/AdConfig.h"
#include "engine/services/ads/AdError.h"
#include "engine/services/ads/IAdPresenter.h"
#include "engine/services/ads/IConsentService.h"

#include "engine/core/SystemHandle.h"

namespace engine {
class Time;
namespace audio {
class Mixer;
}
}  // namespace engine

namespace engine::ads {

class LocalAdNetwork {
 public:
  struct FullScreenSession {
    AdFormat format = AdFormat::Interstitial;
    AdCreative creative;
    std::function<void()> onReward;  // rewarded: watched to the end
    std::function<void()> onClosed;
    std::function<void()> onClicked;
  };

  explicit LocalAdNetwork(AdConfig config = {});
  ~LocalAdNetwork();
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  const AdConfig& Config() const { return config_; }
  AdConfig& MutableConfig() { return config_; }
  void SetPresenter(IAdPresenter* p) { presenter_ = p; }
  IAdPresenter* Presenter() const { return presenter_; }
  void SetConsent(const IConsentService* c) { consent_ = c; }
  // Without a consent service there is nothing to wait for.
  bool ConsentHandled() const { return !consent_ || consent_->CanRequestAds(); }

  // Ticks once a frame in the world with the frame's real time step; detach before the world goes.
  void Attach(World& world);
  void Detach();
  void Tick(float realSeconds);
  double Now() const { return now_; }

  // Runs fn after `seconds` of real time; the timer is dropped with the network.
  void After(float seconds, std::function<void()> fn);
  // Calls fn once consent handling is over (at once if it is).
  void WhenConsentHandled(std::function<void()> fn);

  // A load's answer: nothing when it fills, else the error.
  std::optional<AdError> RollLoad(AdFormat f);
  AdCreative PickCreative(AdFormat f);
  double RollRevenue(AdFormat f);

  // False, doing nothing, while another full-screen ad is up.
  bool ShowFullScreen(FullScreenSession s);
  bool FullScreenUp() const { return session_.has_value(); }
  // The player's close; refused before the ad can be closed.
  bool CloseFullScreen();
  void ClickFullScreen();
  IAdPresenter::Progress FullScreenProgress() const;

  // What the networks did, one line each ("interstitial loaded", ...), for headless runs and tests.
  void Record(const std::string& line);
  const std::vector<std::string>& History() const { return history_; }

 private:
  struct Timer {
    double due;
    uint64_t order;
    std::function<void()> fn;
  };
  struct Session {
    FullScreenSession ad;
    float elapsed = 0;
    bool rewarded = false;
    bool earned = false;
    float savedTimeScale = 1;
  };
  void StepSession(float dt);
  void EndSession();

  AdConfig config_;
  std::mt19937 rng_;
  IAdPresenter* presenter_ = nullptr;
  const IConsentService* consent_ = nullptr;
  audio::Mixer* Mixer() const;  // the attached world's
  SystemHandle system_;
  World* world_ = nullptr;
  Time* time_ = nullptr;  // the attached world's
  double now_ = 0;
  uint64_t nextOrder_ = 0;
  std::vector<Timer> timers_;
  std::optional<Session> session_;
  std::vector<std::string> history_;
  size_t creativeTurn_ = 0;
};

}  // namespace engine::ads
