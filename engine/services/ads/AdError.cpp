/*
 * Turns ad error codes into text; a value outside the enum is named "Unspecified".
 */
#include "engine/services/ads/AdError.h"

namespace engine::ads {

std::string AdError::CodeName() const {
  switch (code) {
    case AdErrorCode::None: return "None";
    case AdErrorCode::NoFill: return "NoFill";
    case AdErrorCode::NoNetwork: return "NoNetwork";
    case AdErrorCode::DisplayFailed: return "DisplayFailed";
    case AdErrorCode::NotReady: return "NotReady";
  }
  return "Unspecified";
}

// Prints the numeric code, not its name: "Code: 204, Message: No Fill".
std::string AdError::ToString() const {
  return "Code: " + std::to_string(int(code)) + ", Message: " + message;
}

}  // namespace engine::ads
