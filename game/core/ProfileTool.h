#pragma once

#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/core/UserData.h"

// `profile dump FILE`: prints the profile as JSON (members in file order).
// `profile write JSON FILE`: writes a profile from a JSON object. Members left out keep their
// initial values; an unknown member or a value of the wrong type is an error.
// Returns 0 on success, 2 for bad usage or bad input (nothing is written), 1 when the file
// could not be written (the old file stays as it was).
int RunProfileTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

nlohmann::ordered_json UserDataToJson(const UserData& data);
// Throws std::invalid_argument naming the member on an unknown member or a wrong type.
UserData UserDataFromJson(const nlohmann::json& j);
