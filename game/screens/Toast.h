#pragma once
// The toast line: a short message that rises and fades out; a new one replaces a running one.
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

class Toast : public engine::Component {
 public:
  // Set in the scene; the router carries these as its own fields.
  struct Parts {
    engine::ui::CanvasGroup* logCanvasGroup = nullptr;
    engine::ui::Text* logTxt = nullptr;
  };
  Parts* parts = nullptr;

  // Without a toast line the message goes to the log.
  void ShowLog(const std::string& log);
};
