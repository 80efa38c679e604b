#pragma once
// Whether the device has a network to reach the internet through, like the phone's reachability flag:
// it looks at the network interfaces and sends nothing. Offline can be simulated (the no-network
// screen) by a setting or by the environment variable MR_OFFLINE=1.
#include <functional>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Reachability {
 public:
  static NetworkReachability InternetReachability();
  static bool IsReachable() { return InternetReachability() != NetworkReachability::NotReachable; }

  static void SetSimulatedOffline(bool offline) { simulatedOffline_ = offline; }
  // The setting, or MR_OFFLINE=1 in the environment.
  static bool SimulatedOffline();

  // Replaces the interface check (tests); null restores it.
  static void SetProbe(std::function<NetworkReachability()> probe);

 private:
  static inline bool simulatedOffline_ = false;
};

}  // namespace engine
