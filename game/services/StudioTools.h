#pragma once
// The command-line tools over the phone services' files:
//   merge-rescue analytics summary FILE...   counts per event and the funnel of levels reached
//   merge-rescue notifications [--data-dir D] what is scheduled
#include <ostream>
#include <string>
#include <vector>

int RunAnalyticsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int ListNotifications(const std::string& dataDir, std::ostream& out, std::ostream& err);
