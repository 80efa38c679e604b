#pragma once
#include <string>

// The studio server's request record.
struct BasePost {
  std::string package_name;
  std::string platform_name;
  std::string ToJson() const;
};
