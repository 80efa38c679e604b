/*
 * Picks a probe address by UI language, sends one request to it and reports through a callback
 * whether an answer came. The addresses can be replaced from a JSON file.
 */
#include "game/services/ConnectionHandler.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "game/services/JsonFile.h"

#include "engine/platform/Reachability.h"
#include "engine/services/http/HttpClient.h"
#include "game/services/PhoneServices.h"

// Fills a local copy and assigns it to out only after all three addresses have parsed, so a bad
// file never leaves a mix of old and new.
bool ConnectionProbes::Load(const std::string& folder, ConnectionProbes& out, std::string& error) {
  std::string path = folder + FILE;
  nlohmann::json j;
  if (!ReadJsonObjectFile(path, 1 << 16, j, error)) return false;
  ConnectionProbes p;
  for (auto [key, dst] : {std::pair{"fa", &p.fa}, std::pair{"zh", &p.zh}, std::pair{"default", &p.fallback}}) {
    engine::services::ParsedUrl u;
    std::string why;
    if (!j.contains(key) || !j[key].is_string() || !engine::services::HttpClient::ParseUrl(j[key].get<std::string>(), u, &why)) {
      error = path + ": " + key + " must be an address the game can ask" + (why.empty() ? "" : " (" + why + ")");
      return false;
    }
    *dst = j[key].get<std::string>();
  }
  out = p;
  return true;
}

// Compares only the start of the text: "zh-CN" gives zh, "en_US.UTF-8" the fallback.
const std::string& ConnectionProbes::For(const std::string& language) const {
  return language.rfind("fa", 0) == 0 ? fa : language.rfind("zh", 0) == 0 ? zh : fallback;
}

// The first variable that is set and not empty wins; with none, the language is "en".
std::string ConnectionHandler::UiLanguage() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return v;
  return "en";
}

void ConnectionHandler::CheckForInternetConnection(PhoneServices& services, int timeoutMs,
                                                   std::function<void(bool)> action) {
  // Without a studio server the game asks nobody at all, the probe included.
  if (!engine::Reachability::IsReachable() || services.BaseUrl().empty()) {
    if (action) action(false);
    return;
  }
  engine::services::HttpRequest req;
  req.url = services.Probes().For(UiLanguage());
  (void)timeoutMs;  // the client's own bound (10 s in all) is the same
  services.Http().Send(std::move(req), [action = std::move(action)](const engine::services::HttpResponse& r) {
    // Any response without a transport error counts as connected; the HTTP status isn't examined.
    if (action) action(r.error.empty());
  });
}
