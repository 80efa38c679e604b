#pragma once
// Opens an address with the desktop's handler (xdg-open), passing it as one argument with no shell.
// Only http://, https:// and mailto: addresses are allowed; anything else is refused and logged.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class OpenUrl {
 public:
  // True if the address was handed to the launcher.
  static bool Open(const std::string& url);
  static bool IsAllowed(const std::string& url);

  // Runs argv (argv[0] is the program); tests record the call instead. Null restores xdg-open.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
  static void SetLauncher(Launcher l);
};

}  // namespace engine
