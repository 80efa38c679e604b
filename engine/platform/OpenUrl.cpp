/*
 * Checks an address and hands it to the system's opener. Open passes it through IsAllowed, then
 * gives an argument list to the launcher set by SetLauncher or, without one, to SpawnDetached.
 * That function has two forms: a browser call under Emscripten and a child process elsewhere.
 */
#include "engine/platform/OpenUrl.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace engine {

namespace {

// A function static is built at first use, so a launcher can be set even during static
// initialisation.
OpenUrl::Launcher& Hook() {
  static OpenUrl::Launcher l;
  return l;
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  size_t n = std::char_traits<char>::length(prefix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

#ifdef __EMSCRIPTEN__
// In a page the browser opens the address, in a new tab.
bool SpawnDetached(const std::vector<std::string>& args) {
  // Takes the address from the last argument, so Open must keep it there.
  const int opened = EM_ASM_INT({
    if (typeof window === 'undefined') return 0;
    window.open(UTF8ToString($0), '_blank', 'noopener');
    return 1;
  }, args.back().c_str());
  if (!opened) Log::Error("OpenUrl: no browser window to open " + args.back() + " in");
  return opened != 0;
}
#else
bool SpawnDetached(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // These pointers borrow from args, which must stay unchanged until the spawn returns. The list
  // has to end with a null.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // posix_spawnp returns the error number itself. Success means the child was started, not that a
  // page opened.
  if (rc != 0) {
    Log::Error(std::string("OpenUrl: cannot start ") + argv[0]);
    return false;
  }
  // Reap it in the background so it leaves no zombie; the game does not wait for the browser.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}
#endif

}  // namespace

bool OpenUrl::IsAllowed(const std::string& url) {
  // No spaces or control characters: a real address has them percent-encoded.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  if (StartsWithNoCase(url, "https://")) return url.size() > 8 && url[8] != '/';
  if (StartsWithNoCase(url, "http://")) return url.size() > 7 && url[7] != '/';
  if (StartsWithNoCase(url, "mailto:")) return url.size() > 7;
  return false;
}

bool OpenUrl::Open(const std::string& url) {
  if (!IsAllowed(url)) {
    Log::Warning("OpenUrl: refused an address that is not http, https or mailto (" + std::to_string(url.size()) +
                 " characters)");
    return false;
  }
  std::vector<std::string> argv = {"xdg-open", url};
  if (Hook()) return Hook()(argv);
  return SpawnDetached(argv);
}

void OpenUrl::SetLauncher(Launcher l) { Hook() = std::move(l); }

}  // namespace engine
