/*
 * Hands out ads as shared objects that carry their own events, rather than tracking them by unit.
 * Initialize waits for consent, then runs the callbacks and native requests queued meanwhile.
 * Banner and full-screen loads are not queued: they fail if start-up is still unfinished when
 * their latency ends. The ad objects keep a plain reference to the shared network, so they can be
 * used only while it lives.
 */
#include "engine/services/ads/LocalSecondNetworkSdk.h"

namespace engine::ads {

namespace {

AdError NotInitialised() {
  AdError e{AdErrorCode::NotReady, "Network not initialised"};
  e.adLoadFailureInfo = e.message;
  return e;
}

// Dollars to millionths, rounded to the nearest: 0.0000126 gives 12.6, plus 0.5 is 13.1, cut to
// 13.
ISecondNetworkSdk::AdValue ValueOf(double usd) { return {static_cast<long long>(usd * 1e6 + 0.5), "USD"}; }

// Has to be owned by a shared_ptr: timers and view callbacks hold only weak pointers from
// weak_from_this, so dropping the banner ends them without a cancel.
class LocalBannerView : public ISecondNetworkSdk::BannerView, public std::enable_shared_from_this<LocalBannerView> {
 public:
  // sdkReady refers to the service's own flag, so a banner made before start-up sees it change; it
  // may be read only after sdkAlive has been checked.
  LocalBannerView(LocalAdNetwork& net, std::weak_ptr<bool> sdkAlive, const bool& sdkReady)
      : net_(net), sdkAlive_(std::move(sdkAlive)), sdkReady_(sdkReady) {}
  ~LocalBannerView() override { Destroy(); }

  void LoadAd(const std::vector<std::pair<std::string, std::string>>& extras) override {
    if (destroyed_) return;
    collapsible_ = false;
    for (auto& [k, v] : extras)
      if (k == "collapsible" && !v.empty()) collapsible_ = true;
    std::weak_ptr<LocalBannerView> self = weak_from_this();
    // A newer load makes earlier ones stale: if request 2 starts while 1 is waiting, the answer
    // for 1 finds request_ at 2 and returns. The fold timer is tied to its load in the same way.
    const unsigned request = ++request_;
    net_.After(net_.Config().Of(AdFormat::CollapsibleBanner).latency, [self, request] {
      auto v = self.lock();
      if (!v || v->destroyed_ || request != v->request_ || v->sdkAlive_.expired()) return;
      auto err = v->sdkReady_ ? v->net_.RollLoad(AdFormat::CollapsibleBanner) : std::optional<AdError>(NotInitialised());
      if (err) {
        v->loaded_ = false;
        v->net_.Record("collapsible banner failed to load: " + err->message);
        v->onLoadFailed.Raise(*err);
        return;
      }
      v->loaded_ = true;
      v->expanded_ = v->collapsible_;
      v->creative_ = v->net_.PickCreative(AdFormat::CollapsibleBanner);
      v->net_.Record("collapsible banner loaded");
      v->onLoaded.Raise();
      if (!v->hidden_) v->Present();
      // Expanded it covers the game's controls: it folds by itself soon, arrow pressed or not.
      if (v->expanded_)
        v->net_.After(v->net_.Config().collapseAfter, [self, request] {
          auto b = self.lock();
          if (b && !b->destroyed_ && request == b->request_) b->Collapse();
        });
    });
  }
  void Show() override {
    if (destroyed_) return;
    hidden_ = false;
    if (loaded_) Present();
  }
  void Hide() override {
    // Kept even when nothing is on screen, so a load that answers later stays undrawn until Show.
    hidden_ = true;
    if (onScreen_) {
      onScreen_ = false;
      if (auto* p = net_.Presenter()) p->HideView(AdFormat::CollapsibleBanner);
    }
  }
  void Destroy() override {
    if (destroyed_) return;
    Hide();
    destroyed_ = true;
  }
  bool Visible() const override { return onScreen_; }

 private:
  void Collapse() {
    // The arrow and the timer both lead here; whichever comes second finds expanded_ false.
    if (destroyed_ || !expanded_) return;
    expanded_ = false;
    // A hidden banner folds too, and comes back folded on the next Show.
    if (onScreen_) Present();
  }
  void Present() {
    onScreen_ = true;
    if (auto* p = net_.Presenter()) {
      IAdPresenter::View view;
      view.format = AdFormat::CollapsibleBanner;
      view.creative = creative_;
      view.expanded = expanded_;
      std::weak_ptr<LocalBannerView> self = weak_from_this();
      view.onClick = [self] {
        // The locked pointer keeps the banner alive through all three events, even if a handler
        // drops it.
        if (auto v = self.lock(); v && !v->destroyed_) {
          v->onClicked.Raise();
          v->onOpened.Raise();
          v->onClosed.Raise();
        }
      };
      view.onCollapse = [self] {
        if (auto v = self.lock()) v->Collapse();
      };
      p->ShowView(view);
    }
    // paid_ is never reset, so one banner reports one impression and one payment however often it
    // is reloaded, folded or shown again.
    if (!paid_) {
      paid_ = true;
      onImpression.Raise();
      onPaid.Raise(ValueOf(net_.RollRevenue(AdFormat::CollapsibleBanner)));
    }
  }

  LocalAdNetwork& net_;
  std::weak_ptr<bool> sdkAlive_;
  const bool& sdkReady_;
  AdCreative creative_;
  unsigned request_ = 0;
  bool collapsible_ = false, expanded_ = false, loaded_ = false, hidden_ = false, onScreen_ = false, paid_ = false,
       destroyed_ = false;
};

class LocalFullScreenAd : public ISecondNetworkSdk::FullScreenAd,
                          public std::enable_shared_from_this<LocalFullScreenAd> {
 public:
  LocalFullScreenAd(LocalAdNetwork& net, AdFormat f) : net_(net), format_(f), creative_(net.PickCreative(f)) {}
  bool CanShowAd() const override { return !used_ && !destroyed_ && !net_.FullScreenUp(); }
  void Show() override { Show(nullptr); }
  // One try per ad: a refused show also marks it used, even when the only obstacle was another ad
  // on screen. The failure goes out through a timer with a weak pointer, so an ad dropped
  // meanwhile reports nothing.
  void Show(std::function<void()> onReward) override {
    std::weak_ptr<LocalFullScreenAd> self = weak_from_this();
    if (!CanShowAd() || net_.Config().watchMode == AdWatchMode::Fail) {
      used_ = true;
      net_.After(0, [self] {
        if (auto a = self.lock()) {
          a->net_.Record(std::string(AdFormatKey(a->format_)) + " failed to open");
          a->onFailedToOpen.Raise(AdError{AdErrorCode::DisplayFailed, "Ad failed to show full screen content"});
        }
      });
      return;
    }
    used_ = true;
    LocalAdNetwork::FullScreenSession s;
    s.format = format_;
    s.creative = creative_;
    s.onReward = std::move(onReward);
    s.onClicked = [self] {
      if (auto a = self.lock()) a->onClicked.Raise();
    };
    // The ad object may be dropped by its owner while it shows; the network keeps it until closed.
    auto keep = shared_from_this();
    s.onClosed = [keep] {
      keep->net_.Record(std::string(AdFormatKey(keep->format_)) + " closed");
      keep->onClosed.Raise();
    };
    net_.ShowFullScreen(std::move(s));
    net_.Record(std::string(AdFormatKey(format_)) + " opened");
    onOpened.Raise();
    onImpression.Raise();
    onPaid.Raise(ValueOf(net_.RollRevenue(format_)));
  }
  // Only blocks later shows: an ad already up stays up and still reports its close.
  void Destroy() override { destroyed_ = true; }

 private:
  LocalAdNetwork& net_;
  AdFormat format_;
  AdCreative creative_;
  bool used_ = false, destroyed_ = false;
};

class LocalNativeAd : public ISecondNetworkSdk::NativeAd {
 public:
  LocalNativeAd(LocalAdNetwork& net) : net_(net), creative_(net.PickCreative(AdFormat::Native)) {}
  std::string Headline() const override { return creative_.headline; }
  std::string CallToAction() const override { return creative_.callToAction; }
  std::string Advertiser() const override { return creative_.advertiser; }
  std::string IconImage() const override { return creative_.art; }
  std::string AdChoicesImage() const override { return "adchoices"; }
  // The count adds up over calls, and the first call that brings it above zero reports the
  // impression and pays. Registering 0, then 3, then 2 pays once, at the 3.
  void RegisterViews(int count) override {
    registered_ += count;
    if (!paid_ && registered_ > 0) {
      paid_ = true;
      net_.Record("native impression");
      onPaid.Raise(ValueOf(net_.RollRevenue(AdFormat::Native)));
    }
  }
  void Click() override {
    if (registered_ > 0) onClicked.Raise();
  }

 private:
  LocalAdNetwork& net_;
  AdCreative creative_;
  int registered_ = 0;
  bool paid_ = false;
};

}  // namespace

LocalSecondNetworkSdk::~LocalSecondNetworkSdk() { *alive_ = false; }

void LocalSecondNetworkSdk::Initialize(std::function<void()> onComplete) {
  std::weak_ptr<bool> alive = alive_;
  if (initialized_) {
    net_.After(0, [alive, onComplete = std::move(onComplete)] {
      if (!alive.expired() && onComplete) onComplete();
    });
    return;
  }
  // Callers during start-up wait in one queue and are answered in the order they asked.
  if (onComplete) pending_.push_back(std::move(onComplete));
  if (initializing_) return;
  initializing_ = true;
  net_.WhenConsentHandled([this, alive] {
    if (alive.expired()) return;
    net_.After(0.2f, [this, alive] {
      if (alive.expired()) return;
      // Set before the queue runs: a queued native request calls LoadNativeAd again and would
      // otherwise queue itself once more.
      initialized_ = true;
      net_.Record("second network initialised");
      // Moved to a local so the loop runs over a list no callback can change; clear then gives the
      // moved-from vector a known state.
      auto callbacks = std::move(pending_);
      pending_.clear();
      for (auto& cb : callbacks) cb();
    });
  });
}

std::shared_ptr<ISecondNetworkSdk::BannerView> LocalSecondNetworkSdk::CreateBannerView(const std::string&) {
  return std::make_shared<LocalBannerView>(net_, alive_, initialized_);
}

// The callback gets either an ad or an error, the other being null. The error is a local of the
// timer's function, so its pointer is good only during the call.
void LocalSecondNetworkSdk::LoadFullScreen(const std::string&, AdFormat f, FullScreenCallback cb) {
  std::weak_ptr<bool> alive = alive_;
  net_.After(net_.Config().Of(f).latency, [this, alive, f, cb = std::move(cb)] {
    if (alive.expired() || !cb) return;
    if (!initialized_) {
      AdError e = NotInitialised();
      cb(nullptr, &e);
      return;
    }
    if (auto err = net_.RollLoad(f)) {
      net_.Record(std::string(AdFormatKey(f)) + " failed to load: " + err->message);
      cb(nullptr, &*err);
      return;
    }
    net_.Record(std::string(AdFormatKey(f)) + " loaded");
    cb(std::make_shared<LocalFullScreenAd>(net_, f), nullptr);
  });
}

void LocalSecondNetworkSdk::LoadNativeAd(const std::string& unit,
                                         std::function<void(std::shared_ptr<NativeAd>)> onLoaded,
                                         std::function<void(const AdError&)> onFailed) {
  std::weak_ptr<bool> alive = alive_;
  // Like the network's own loader, a request made during start-up waits for it.
  if (!initialized_) {
    // Without a call to Initialize neither callback runs. The latency starts when the queue is
    // run, not at the first request.
    pending_.push_back([this, alive, unit, onLoaded, onFailed] {
      if (!alive.expired()) LoadNativeAd(unit, onLoaded, onFailed);
    });
    return;
  }
  net_.After(net_.Config().Of(AdFormat::Native).latency, [this, alive, onLoaded, onFailed] {
    if (alive.expired()) return;
    auto err = initialized_ ? net_.RollLoad(AdFormat::Native) : std::optional<AdError>(NotInitialised());
    if (err) {
      net_.Record("native failed to load: " + err->message);
      if (onFailed) onFailed(*err);
      return;
    }
    net_.Record("native loaded");
    if (onLoaded) onLoaded(std::make_shared<LocalNativeAd>(net_));
  });
}

}  // namespace engine::ads
