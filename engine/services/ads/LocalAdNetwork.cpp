/*
 * Plays the part of an ad network inside the game: seeded rolls decide fills and revenue, and at
 * most one full-screen ad is open at a time. Attach hooks Tick into the Input phase; each tick
 * advances a private clock, runs due timers, then steps the open session. ShowFullScreen stops
 * game time and pauses the mixer, and EndSession undoes both before telling the ad's owner. Fills
 * and revenue draw from one generator, so the order of calls affects the results.
 */
#include "engine/services/ads/LocalAdNetwork.h"

#include <algorithm>
#include <array>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::ads {

namespace {
// House ads: our own game, advertised with its own art.
const std::array<AdCreative, 4> kCreatives{{
    {"mr_heroes", "Merge Rescue", "Merge heroes, free the caged ones and beat every monster!", "PLAY NOW",
     "Quillon Studio", "heroes"},
    {"mr_boss", "A boss every 10th level", "Can your heroes beat the Blue Boss?", "PLAY FREE", "Quillon Studio",
     "boss"},
    {"mr_chest", "Chests full of coins", "Pick up keys on the road and open treasure chests.", "INSTALL",
     "Quillon Studio", "chest"},
    {"mr_spin", "Spin every day", "Free spins, daily rewards and a gift box waiting for you.", "GET IT",
     "Quillon Studio", "spin"},
}};

// Revenue per impression in USD: [low, high].
std::pair<double, double> RevenueRange(AdFormat f) {
  // Banner and CollapsibleBanner share the default range.
  switch (f) {
    case AdFormat::Interstitial: return {0.006, 0.015};
    case AdFormat::Rewarded: return {0.010, 0.025};
    case AdFormat::AppOpen: return {0.005, 0.012};
    case AdFormat::MRec: return {0.0010, 0.0025};
    case AdFormat::Native: return {0.0015, 0.0040};
    default: return {0.0002, 0.0008};
  }
}
}  // namespace

// rng_ takes its seed from config_, as the parameter has been moved from; config_ must therefore
// be declared before rng_ in the class.
LocalAdNetwork::LocalAdNetwork(AdConfig config) : config_(std::move(config)), rng_(config_.seed) {}

LocalAdNetwork::~LocalAdNetwork() {
  // Lifts the ad's pause before Detach clears the world and time pointers needed for it. onClosed
  // is not called on this path.
  if (session_) {
    if (time_ && time_->TimeScale() == 0) time_->SetTimeScale(session_->savedTimeScale);
    if (auto* m = Mixer()) m->SetPaused(false);
  }
  Detach();
}

void LocalAdNetwork::Attach(World& world) {
  world_ = &world;
  time_ = &Time::Of(world);
  // Unscaled time is needed because an open ad sets the time scale to 0, and scaled time would
  // never move it on.
  system_ = world.AddSystem(FramePhase::Input, [this] { Tick(time_->UnscaledDeltaTime()); });
}

void LocalAdNetwork::Detach() {
  system_.Reset();
  world_ = nullptr;
  time_ = nullptr;
}

audio::Mixer* LocalAdNetwork::Mixer() const { return world_ ? world_->Find<audio::Mixer>() : nullptr; }

void LocalAdNetwork::After(float seconds, std::function<void()> fn) {
  // A negative delay counts as zero, and even then fn waits for a Tick. The order number settles
  // ties between equal due times.
  timers_.push_back({now_ + std::max(0.0f, seconds), nextOrder_++, std::move(fn)});
}

void LocalAdNetwork::WhenConsentHandled(std::function<void()> fn) {
  if (ConsentHandled()) {
    fn();
    return;
  }
  // Checks again every 0.1 seconds for as long as consent is open; once handled, fn runs directly
  // inside the call.
  After(0.1f, [this, fn = std::move(fn)]() mutable { WhenConsentHandled(std::move(fn)); });
}

void LocalAdNetwork::Tick(float realSeconds) {
  now_ += std::max(0.0f, realSeconds);
  // Timers due now run in the order they were set; ones they set run on a later tick.
  std::vector<Timer> due;
  // Due timers are moved out before any runs, since a callback may call After, and growing timers_
  // would invalidate these iterators.
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->due <= now_ + 1e-9) {
      due.push_back(std::move(*it));
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  // Earlier due times go first: if one tick finds timers due at 1.2 and 1.0, the 1.0 one runs
  // first even if set later.
  std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Timer& t : due) t.fn();
  // Tested after the timers, so an ad opened by one is already stepped in this tick.
  if (session_) StepSession(realSeconds);
}

std::optional<AdError> LocalAdNetwork::RollLoad(AdFormat f) {
  const AdConfig::Format& c = config_.Of(f);
  // Rolled even when fill is 1, so each load uses up the generator alike. With fill 0.7, a roll of
  // 0.65 fills and 0.7 misses; with fill 0 nothing fills.
  const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
  if (c.fill >= 1.0 || roll < c.fill) return std::nullopt;
  AdError e;
  e.code = c.failure;
  if (c.failure == AdErrorCode::NoNetwork) {
    e.message = "No network connection";
    e.mediatedNetworkErrorCode = -1009;
    e.mediatedNetworkErrorMessage = "The Internet connection appears to be offline.";
    e.adLoadFailureInfo = "Network error: no connection";
  } else {
    e.message = "No Fill";
    e.mediatedNetworkErrorCode = 3;
    e.mediatedNetworkErrorMessage = "No ad to show.";
    e.adLoadFailureInfo = "No fill from any network";
  }
  e.waterfallName = "Local";
  return e;
}

// Takes the house ads in turn whatever the format: turn 5 gives 5 % 4 = 1, the second entry.
AdCreative LocalAdNetwork::PickCreative(AdFormat) { return kCreatives[creativeTurn_++ % kCreatives.size()]; }

double LocalAdNetwork::RollRevenue(AdFormat f) {
  auto [lo, hi] = RevenueRange(f);
  return std::uniform_real_distribution<double>(lo, hi)(rng_);
}

void LocalAdNetwork::Record(const std::string& line) {
  history_.push_back(line);
  Log::Debug("Ads: " + line);
}

bool LocalAdNetwork::ShowFullScreen(FullScreenSession s) {
  // A refused ad is dropped without running its callbacks.
  if (session_) return false;
  Session ses;
  ses.rewarded = s.format == AdFormat::Rewarded;
  ses.ad = std::move(s);
  // As on a phone, the game stands still under a full-screen ad.
  if (time_) {
    ses.savedTimeScale = time_->TimeScale();
    time_->SetTimeScale(0);
  }
  if (auto* m = Mixer()) m->SetPaused(true);
  // Stored before the presenter opens, because the buttons and FullScreenProgress work on
  // session_.
  session_ = std::move(ses);
  if (presenter_) {
    IAdPresenter::FullScreen view;
    view.format = session_->ad.format;
    view.creative = session_->ad.creative;
    view.onClose = [this] { CloseFullScreen(); };
    view.onClick = [this] { ClickFullScreen(); };
    presenter_->OpenFullScreen(view);
    presenter_->UpdateFullScreen(FullScreenProgress());
  }
  return true;
}

IAdPresenter::Progress LocalAdNetwork::FullScreenProgress() const {
  IAdPresenter::Progress p;
  if (!session_) return p;
  if (session_->rewarded) {
    p.secondsLeft = std::max(0.0f, config_.rewardedSeconds - session_->elapsed);
    p.closable = true;  // early, the close forfeits the reward
    p.rewardEarned = session_->earned;
  } else {
    // With closeDelay 3, 2 seconds elapsed leaves 1 and no close button; at 3 it becomes closable.
    p.secondsLeft = std::max(0.0f, config_.closeDelay - session_->elapsed);
    p.closable = p.secondsLeft <= 0;
  }
  return p;
}

bool LocalAdNetwork::CloseFullScreen() {
  if (!session_ || !FullScreenProgress().closable) return false;
  EndSession();
  return true;
}

void LocalAdNetwork::ClickFullScreen() {
  if (session_ && session_->ad.onClicked) session_->ad.onClicked();
}

void LocalAdNetwork::StepSession(float dt) {
  Session& s = *session_;
  const AdWatchMode mode = config_.watchMode;
  if (mode == AdWatchMode::Instant) {
    // Jumps to the end; max keeps elapsed from going backwards.
    s.elapsed = std::max(s.elapsed, s.rewarded ? config_.rewardedSeconds : config_.closeDelay);
  } else {
    s.elapsed += dt;
  }
  if (s.rewarded && !s.earned && s.elapsed >= config_.rewardedSeconds) {
    // Set before the callback so the reward is paid once.
    s.earned = true;
    if (s.ad.onReward) s.ad.onReward();
    // onReward may have closed the ad, which would leave `s` dangling.
    if (!session_) return;
  }
  // Never shorter than closeDelay: delays of 3 and 5 give 5, while a closeDelay of 8 gives 8.
  const float length = s.rewarded ? config_.rewardedSeconds : std::max(config_.closeDelay, config_.interstitialSeconds);
  bool closeNow = false;
  switch (mode) {
    case AdWatchMode::Instant: closeNow = true; break;
    case AdWatchMode::Watch: closeNow = s.elapsed >= length; break;
    // A rewarded ad is closable from its first step; other formats wait out closeDelay.
    case AdWatchMode::Close: closeNow = FullScreenProgress().closable; break;
    default: break;
  }
  if (closeNow) {
    EndSession();
    return;
  }
  if (presenter_) presenter_->UpdateFullScreen(FullScreenProgress());
}

void LocalAdNetwork::EndSession() {
  // Needs an open session. It is moved out and cleared first, so callbacks below see none open and
  // onClosed may show another ad.
  Session s = std::move(*session_);
  session_.reset();
  if (presenter_) presenter_->CloseFullScreen();
  // Someone else may have set a scale meanwhile; only undo our own pause.
  if (time_ && time_->TimeScale() == 0) time_->SetTimeScale(s.savedTimeScale);
  if (auto* m = Mixer()) m->SetPaused(false);
  // Runs last: an ad opened from here must save the restored time scale, not the 0 of this pause.
  if (s.ad.onClosed) s.ad.onClosed();
}

}  // namespace engine::ads
