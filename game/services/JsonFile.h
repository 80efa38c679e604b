#pragma once
// A settings file of the game's services: one JSON object, read without blocking.
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"

// False with `error` naming the path when it cannot be read or is not one JSON object.
inline bool ReadJsonObjectFile(const std::string& path, size_t maxBytes, nlohmann::json& out, std::string& error) {
  std::string content;
  if (const int rc = engine::ReadRegularFile(path, content, maxBytes)) {
    error = path + ": cannot be read: " + engine::DescribeFileError(rc);
    return false;
  }
  out = nlohmann::json::parse(content, nullptr, false);
  if (out.is_discarded() || !out.is_object()) {
    error = path + ": not a JSON object";
    return false;
  }
  return true;
}
