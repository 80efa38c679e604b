#pragma once
#include <string>

#include "game/services/BaseResponse.h"
#include "game/services/GameAdData.h"

struct GameAdResponse : BaseResponse {
  GameAdData data;
  // False with a reason when the body is not this record (garbage, wrong types, missing fields).
  static bool Parse(const std::string& body, GameAdResponse& out, std::string& why);
};
