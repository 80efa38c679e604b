/*
 * Picks a probe address by language, falls back to the studio server, and reports through the
 * callback whether one request got an answer. With no network or no address the callback runs at
 * once, inside the call; otherwise it runs when the HTTP service delivers the response.
 */
#include "game/services/ConnectionHandler.h"

#include <cstdlib>

#include "engine/core/Object.h"
#include "engine/platform/Reachability.h"
#include "game/services/PhoneServices.h"

std::string ConnectionHandler::UiLanguage() {
  // The first variable that is set and not empty wins: an empty LC_ALL with LANG=fa_IR gives
  // "fa_IR".
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return v;
  return "en";
}

std::string ConnectionHandler::ProbeAddress(const PhoneServices& services, const std::string& language) {
  const StudioSettings& s = services.Settings();
  // Only the first two letters count, so "zh-CN" and "zh_TW" both take probeZh.
  std::string chosen = language.rfind("fa", 0) == 0   ? s.probeFa
                       : language.rfind("zh", 0) == 0 ? s.probeZh
                                                      : s.probeDefault;
  return chosen.empty() ? services.BaseUrl() + "/generate_204" : chosen;
}

void ConnectionHandler::CheckForInternetConnection(PhoneServices& services, int timeoutMs,
                                                   std::function<void(bool)> action) {
  if (!engine::Reachability::IsReachable()) {
    if (action) action(false);
    return;
  }
  engine::services::HttpRequest req;
  req.url = ProbeAddress(services, UiLanguage());
  if (req.url == "/generate_204") {  // neither a probe address nor a studio server is configured
    if (action) action(false);
    return;
  }
  (void)timeoutMs;  // the client's own bound (10 s in all) is the same
  services.Http().Send(std::move(req), [action = std::move(action)](const engine::services::HttpResponse& r) {
    // The status code is not looked at; an empty error text alone means online.
    if (action) action(r.error.empty());
  });
}
