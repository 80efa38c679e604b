#pragma once
// One card of the daily reward panel. Each kind says what it gives in its own subclass.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
class Toggle;
}  // namespace engine::ui

enum class RewardType { Coin = 0, Character = 1, MeteoriteSkill = 2, ElectricBallSkill = 3 };

class RewardDaily : public engine::Component {
 public:
  engine::ui::Text* amountTxt = nullptr;
  engine::GameObject* focus = nullptr;
  engine::ui::Text* descriptionTxt = nullptr;
  engine::ui::Toggle* toggle = nullptr;
  double amount = 0;
  RewardType rewardType = RewardType::Coin;
  std::string description;

  // Fills the description and the amount label.
  virtual void Initial() = 0;
  virtual void GetReward() = 0;
  // True when giving this card needs an empty hero cell.
  virtual bool NeedsCell() const { return false; }

  void OnToggleValueChange();
  void SetAmount(double value);
  bool IsChoose() const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void Fill(const std::string& what);

 private:
  engine::Subscription toggled_;
};
