#pragma once
#include <string>

// The app configuration the studio server answers with.
struct GameAdData {
  int version_code = 0;
  std::string current_date;
  std::string ad_type;
};
