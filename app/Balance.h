#pragma once
// merge-rescue balance: K seeds of N levels played by the bot in headless worker processes, gathered into
// DIR/balance.json (one row per level played and seed) and DIR/balance.html (charts as inline SVG).
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// `args` start after the word "balance"; `self` is this executable.
int RunBalance(const std::vector<std::string>& args, const std::string& self, std::ostream& out, std::ostream& err);

// The page for the rows of balance.json: self-contained, the data embedded as JSON.
std::string BalancePage(const nlohmann::json& report);

}  // namespace app
