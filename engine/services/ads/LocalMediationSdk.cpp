/*
 * Runs two kinds of ad through the shared network's timers. Full-screen ads sit in slots that Load
 * fills and Show empties, one show at most for each load; banners and MRecs sit in views that
 * retry until they load and are drawn once both loaded and shown. Results go out as events, with
 * the state changed first so that a handler can call straight back in.
 */
#include "engine/services/ads/LocalMediationSdk.h"

namespace engine::ads {

namespace {
// The format is part of the key, so one unit used for two formats gets two separate slots.
std::string Key(const std::string& unit, AdFormat f) { return std::string(AdFormatKey(f)) + ":" + unit; }
}  // namespace

LocalMediationSdk::LocalMediationSdk(LocalAdNetwork& network) : net_(network) {}

LocalMediationSdk::~LocalMediationSdk() { *alive_ = false; }

void LocalMediationSdk::InitializeSdk() {
  std::weak_ptr<bool> alive = alive_;
  if (initialized_) {
    // Asked again (a new controller): it answers again.
    net_.After(0, [this, alive] {
      if (!alive.expired()) onSdkInitialized.Raise();
    });
    return;
  }
  // The start-up already under way raises one event that answers this caller too.
  if (initializing_) return;
  initializing_ = true;
  net_.WhenConsentHandled([this, alive] {
    if (alive.expired()) return;
    net_.After(0.2f, [this, alive] {
      if (alive.expired()) return;
      initialized_ = true;
      net_.Record("mediation initialised");
      onSdkInitialized.Raise();
    });
  });
}

// Whatever is not interstitial or rewarded lands on app open, so the view methods pick banner or
// mrec themselves.
IMediationSdk::FullScreenEvents& LocalMediationSdk::EventsOf(AdFormat f) {
  return f == AdFormat::Interstitial ? interstitial : f == AdFormat::Rewarded ? rewarded : appOpen;
}

AdInfo LocalMediationSdk::InfoOf(const std::string& unit, AdFormat f, const AdCreative& c, double revenue) const {
  AdInfo i;
  i.adUnitIdentifier = unit;
  i.adFormat = AdFormatLabel(f);
  i.networkName = "Local";
  i.networkPlacement = unit;
  i.creativeIdentifier = c.id;
  i.waterfallName = "Local";
  i.revenue = revenue;
  return i;
}

void LocalMediationSdk::Load(const std::string& unit, AdFormat f) {
  Slot& s = slots_.try_emplace(Key(unit, f), Slot{f}).first->second;
  if (s.state != State::Idle) return;  // a load or a loaded ad is already there
  s.state = State::Loading;
  std::weak_ptr<bool> alive = alive_;
  net_.After(net_.Config().Of(f).latency, [this, alive, unit, f] {
    if (alive.expired()) return;
    Slot& s = slots_.at(Key(unit, f));
    // Checked when the latency ends, not when the load is asked for: with a latency of 1 s, a load
    // made 0.5 s before start-up finishes still goes on to the roll.
    if (!initialized_) {
      s.state = State::Idle;
      AdError e{AdErrorCode::NotReady, "SDK not initialised"};
      e.adLoadFailureInfo = "SDK not initialised";
      EventsOf(f).loadFailed.Raise(unit, e);
      return;
    }
    if (auto err = net_.RollLoad(f)) {
      // Idle before the event, or a handler that loads again at once would be turned away by the
      // state check in Load.
      s.state = State::Idle;
      net_.Record(std::string(AdFormatKey(f)) + " failed to load: " + err->message);
      EventsOf(f).loadFailed.Raise(unit, *err);
      return;
    }
    s.state = State::Ready;
    s.creative = net_.PickCreative(f);
    net_.Record(std::string(AdFormatKey(f)) + " loaded");
    EventsOf(f).loaded.Raise(unit, InfoOf(unit, f, s.creative));
  });
}

// False for a loaded ad too while a full-screen ad is up, even one shown by another user of the
// network.
bool LocalMediationSdk::Ready(const std::string& unit, AdFormat f) const {
  auto it = slots_.find(Key(unit, f));
  return it != slots_.end() && it->second.state == State::Ready && !net_.FullScreenUp();
}

// An ad that is not ready fails and leaves its slot alone, so a load in progress still completes.
// A ready one is used up, either by a failure or by a session that holds the slot in Showing until
// it closes.
void LocalMediationSdk::Show(const std::string& unit, AdFormat f) {
  auto it = slots_.find(Key(unit, f));
  const bool ready = it != slots_.end() && it->second.state == State::Ready;
  std::weak_ptr<bool> alive = alive_;
  auto failLater = [this, alive, unit, f](AdError e, AdCreative c) {
    net_.After(0, [this, alive, unit, f, e, c] {
      if (alive.expired()) return;
      net_.Record(std::string(AdFormatKey(f)) + " failed to display: " + e.message);
      EventsOf(f).displayFailed.Raise(unit, e, InfoOf(unit, f, c));
    });
  };
  if (!ready) {
    failLater({AdErrorCode::NotReady, "Ad not ready", 0, "", "", "Local"}, {});
    return;
  }
  Slot& s = it->second;
  // A copy, because the slot may be loaded again before the delayed failure event uses it.
  AdCreative c = s.creative;
  if (net_.Config().watchMode == AdWatchMode::Fail || net_.FullScreenUp()) {
    s.state = State::Idle;  // a failed show uses the ad up
    failLater({AdErrorCode::DisplayFailed, "Ad display failed", -1, "Presentation failed", "", "Local"}, c);
    return;
  }
  s.state = State::Showing;
  LocalAdNetwork::FullScreenSession ses;
  ses.format = f;
  ses.creative = c;
  const std::string key = Key(unit, f);
  if (f == AdFormat::Rewarded)
    ses.onReward = [this, alive, unit, f, c] {
      if (alive.expired()) return;
      net_.Record("rewarded reward granted");
      rewarded.receivedReward.Raise(unit, InfoOf(unit, f, c));
    };
  ses.onClicked = [this, alive, unit, f, c] {
    if (!alive.expired()) EventsOf(f).clicked.Raise(unit, InfoOf(unit, f, c));
  };
  ses.onClosed = [this, alive, unit, f, c, key] {
    if (alive.expired()) return;
    // Freed before hidden is raised, so its handler can load the next ad; while Showing, Load
    // would ignore it.
    slots_.at(key).state = State::Idle;
    net_.Record(std::string(AdFormatKey(f)) + " hidden");
    EventsOf(f).hidden.Raise(unit, InfoOf(unit, f, c));
  };
  net_.ShowFullScreen(std::move(ses));
  // Drawn before displayed is raised, so a draw that a handler sets off cannot change this ad's
  // amount.
  const double revenue = net_.RollRevenue(f);
  net_.Record(std::string(AdFormatKey(f)) + " displayed");
  EventsOf(f).displayed.Raise(unit, InfoOf(unit, f, c));
  EventsOf(f).revenuePaid.Raise(unit, InfoOf(unit, f, c, revenue));
}

void LocalMediationSdk::CreateView(const std::string& unit, AdFormat f) {
  // Views are keyed by unit alone: creating an MRec on a banner's unit changes nothing.
  if (views_.count(unit)) return;
  views_.emplace(unit, ViewSlot{f});
  LoadView(unit);
}

void LocalMediationSdk::LoadView(const std::string& unit) {
  const AdFormat f = views_.at(unit).format;
  std::weak_ptr<bool> alive = alive_;
  net_.After(net_.Config().Of(f).latency, [this, alive, unit, f] {
    if (alive.expired()) return;
    ViewEvents& ev = f == AdFormat::MRec ? mrec : banner;
    ViewSlot& v = views_.at(unit);
    auto err = initialized_ ? net_.RollLoad(f) : std::optional<AdError>(AdError{AdErrorCode::NotReady, "SDK not initialised"});
    if (err) {
      // Views retry by themselves, as the real service's auto-refresh does.
      net_.Record(std::string(AdFormatKey(f)) + " failed to load: " + err->message);
      ev.loadFailed.Raise(unit, *err);
      // With a latency of 1 s, the answers of a view that keeps failing come at about 1, 12 and 23
      // s.
      net_.After(10.0f, [this, alive, unit] {
        if (!alive.expired() && !views_.at(unit).loaded) LoadView(unit);
      });
      return;
    }
    v.loaded = true;
    v.paid = false;
    v.creative = net_.PickCreative(f);
    net_.Record(std::string(AdFormatKey(f)) + " loaded");
    ev.loaded.Raise(unit, InfoOf(unit, f, v.creative));
    // A loaded handler that shows the view has it presented there and again here; paid keeps the
    // revenue to one event.
    if (v.shown) PresentView(unit);
  });
}

void LocalMediationSdk::PresentView(const std::string& unit) {
  ViewSlot& v = views_.at(unit);
  if (auto* p = net_.Presenter()) {
    IAdPresenter::View view;
    view.format = v.format;
    view.creative = v.creative;
    std::weak_ptr<bool> alive = alive_;
    view.onClick = [this, alive, unit] {
      if (alive.expired()) return;
      ViewSlot& v = views_.at(unit);
      (v.format == AdFormat::MRec ? mrec : banner).clicked.Raise(unit, InfoOf(unit, v.format, v.creative));
    };
    p->ShowView(view);
  }
  // Once per load, with or without a presenter; hiding and showing again pays nothing more.
  if (!v.paid) {
    v.paid = true;
    (v.format == AdFormat::MRec ? mrec : banner)
        .revenuePaid.Raise(unit, InfoOf(unit, v.format, v.creative, net_.RollRevenue(v.format)));
  }
}

void LocalMediationSdk::SetViewShown(const std::string& unit, bool shown) {
  auto it = views_.find(unit);
  if (it == views_.end()) return;
  if (it->second.shown == shown) return;
  it->second.shown = shown;
  // A view shown before it has loaded is only marked; the load's answer presents it.
  if (shown && it->second.loaded) PresentView(unit);
  if (!shown)
    if (auto* p = net_.Presenter()) p->HideView(it->second.format);
}

bool LocalMediationSdk::ViewShown(const std::string& unit) const {
  auto it = views_.find(unit);
  return it != views_.end() && it->second.shown && it->second.loaded;
}

}  // namespace engine::ads
