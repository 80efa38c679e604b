/*
 * Drives the board and battle HUDs through one round by pressing their buttons: buy a warrior,
 * start the fight, then use the meteorite skill. Both HUDs are built on one canvas, and the fight
 * button swaps which of them is active. Steps between presses let the texts and the new unit catch
 * up.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/scenes/BoardHud.h"
#include "game/board/BuyWarriorBtn.h"
#include "game/board/FightButton.h"
#include "game/scenes/BattleHud.h"
#include "game/scenes/MeteoriteSkill.h"
#include "tests/game/battle/BattleScene.h"

namespace {

using battletest::BattleScene;

TEST(Hud, BuyThenFightFromTheButtonsAndTheSkillButtonsAppear) {
  BattleScene s;
  s.Open({{"Hero_M_Lv1", 2, 2}}, {{"Monster_M_Lv1", 2, 5}});
  s.g.gm->SetPlayerMoney(500);
  engine::GameObject* canvas = s.g.world->CreateObject("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  BoardHudParts board = BoardHud::Build(*canvas);
  BattleHudParts battle = BattleHud::Build(*canvas);
  s.g.Step();
  EXPECT_EQ(board.warrior->priceTxt->GetText(), "200");
  EXPECT_FALSE(battle.root->ActiveSelf());
  board.warrior->GetComponent<engine::ui::Button>()->Press();
  s.g.Step(2);
  EXPECT_EQ(s.mm->herosInMatch.size(), 2u);
  // The warrior cost the 200 shown on its button: 500 - 200 = 300.
  EXPECT_EQ(s.g.gm->PlayerMoney(), 300);
  board.fight->GetComponent<engine::ui::Button>()->Press();
  EXPECT_TRUE(FightButton::Started());
  EXPECT_FALSE(board.root->ActiveSelf());
  EXPECT_TRUE(battle.root->ActiveSelf());
  s.g.Step();
  EXPECT_EQ(battle.meteorite->amountTxt->GetText(), "10");
  battle.meteorite->GetComponent<engine::ui::Button>()->Press();
  // The charge is taken and the meteor made within the press, without a step between.
  EXPECT_EQ(s.g.gm->NumMeteoriteSkill(), 9);
  EXPECT_NE(s.g.world->Find("Meteor"), nullptr);
  EXPECT_TRUE(s.RunUntilEnd(30));
}

}  // namespace
