#include "engine/platform/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {
std::function<NetworkReachability()>& Probe() {
  static std::function<NetworkReachability()> p;
  return p;
}

#ifdef __EMSCRIPTEN__
// The browser's own flag; outside a browser (node) the host's network counts as there.
NetworkReachability CheckInterfaces() {
  const int online = EM_ASM_INT({ return (typeof navigator === 'undefined' || navigator.onLine !== false) ? 1 : 0; });
  return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}
#else
// An interface that is up, running, not loopback and has an address.
NetworkReachability CheckInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  NetworkReachability r = NetworkReachability::NotReachable;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING))
      continue;
    int fam = a->ifa_addr->sa_family;
    if (fam == AF_INET || fam == AF_INET6) {
      r = NetworkReachability::ReachableViaLocalAreaNetwork;
      break;
    }
  }
  freeifaddrs(list);
  return r;
}
#endif
}  // namespace

bool Reachability::SimulatedOffline() {
  if (simulatedOffline_) return true;
  const char* e = std::getenv("MR_OFFLINE");
  // Read again on each call. Only exactly "1" or "true" counts; "TRUE" does not.
  return e && (std::strcmp(e, "1") == 0 || std::strcmp(e, "true") == 0);
}

void Reachability::SetProbe(std::function<NetworkReachability()> probe) { Probe() = std::move(probe); }

NetworkReachability Reachability::InternetReachability() {
  if (SimulatedOffline()) return NetworkReachability::NotReachable;
  // A probe's answer is not cached, so a change in it shows at once.
  if (Probe()) return Probe()();
  // Screens may ask every frame; the interfaces rarely change, so look at most once a second.
  using Clock = std::chrono::steady_clock;
  static Clock::time_point last{};
  static NetworkReachability cached = NetworkReachability::NotReachable;
  static bool have = false;
  auto now = Clock::now();
  // have forces the first look. After a look at 0 s, a call at 0.5 s gets the cached answer and
  // one at 1.2 s looks again.
  if (!have || now - last > std::chrono::seconds(1)) {
    cached = CheckInterfaces();
    last = now;
    have = true;
  }
  return cached;
}

}  // namespace engine
