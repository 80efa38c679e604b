/*
 * Checks the mapping between world points and the board's 5 by 7 cells, then the grid of units
 * that the match manager keeps on top of it. The mapping tests call static functions and need no
 * scene. The fixture tests open a level with an empty hero layout, place units through CreateChar
 * and read them back from the grid, from the unit's own cell and from the saved user data.
 */
#include <gtest/gtest.h>

#include "tests/game/board/BoardScene.h"

namespace {

struct CellCase {
  engine::Vec3 pos;
  BoardCell cell;
};

class PositionInCellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(PositionInCellTest, WorldPointToCell) {
  EXPECT_EQ(MatchManager::PositionInCell(GetParam().pos), GetParam().cell);
}

// Cells are 4 units wide, from -10 on x and -14 on z: the origin gives 10/4 and 14/4, cut down to
// (2, 3). The far edge x = 10 already counts as column 5, so results are not clamped to the board.
// At -10.1 the quotient is -0.025, which must round down to -1 rather than towards 0.
INSTANTIATE_TEST_SUITE_P(Points, PositionInCellTest,
                         ::testing::Values(CellCase{{-10, 3, -14}, {0, 0}}, CellCase{{9.9f, 0, 13.9f}, {4, 6}},
                                           CellCase{{10, 0, 0}, {5, 3}}, CellCase{{0, 0, 0}, {2, 3}},
                                           CellCase{{-8, 1.5f, -12}, {0, 0}}, CellCase{{-10.1f, 0, -14.1f}, {-1, -1}},
                                           CellCase{{8, 0, 12}, {4, 6}}));

TEST(BoardCells, CellCentresAreFourApart) {
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 7; ++y) {
      engine::Vec3 c = CharacterStats::CellPosition(x, y);
      // Cell (4, 6) has its centre at x = 16 - 8 = 8 and z = 24 - 12 = 12.
      EXPECT_EQ(c, (engine::Vec3{4.0f * x - 8, 1.5f, 4.0f * y - 12}));
      EXPECT_EQ(MatchManager::PositionInCell(c), (BoardCell{x, y}));
    }
  EXPECT_TRUE(MatchManager::IsInGird(4, 6));
  EXPECT_FALSE(MatchManager::IsInGird(5, 0));
  EXPECT_FALSE(MatchManager::IsInGird(0, -1));
  // Heroes own rows 0 to 2; row 3 is the first one beyond their side.
  EXPECT_TRUE(MatchManager::IsHeroCell(0, 2));
  EXPECT_FALSE(MatchManager::IsHeroCell(0, 3));
}

class BoardGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    s.g.gm->GetUserData().gameIndex = 3;  // an authored level, no reset
    // The layout must be set before Open, which builds the level from the profile as it stands.
    s.SetHeroes({});
    s.Open();
  }
  boardtest::BoardScene s;
};

TEST_F(BoardGrid, EmptyAndFullHeroSide) {
  EXPECT_TRUE(s.mm->CheckHaveCellEmpty());
  EXPECT_TRUE(s.mm->CheckCellEmpty(15));
  EXPECT_EQ(s.mm->GetEmptyCell(), (BoardCell{4, 0}));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      // Fourteen of the fifteen hero cells get a unit, leaving (0, 2) as the single free one.
      if (x == 0 && y == 2) continue;
      ASSERT_NE(s.mm->CreateChar("Hero_M_Lv1", x, y, 8), nullptr);
    }
  EXPECT_EQ(s.mm->GetEmptyCell(), (BoardCell{0, 2}));
  // The argument is the number of free cells wanted: with one left, 1 passes and 2 fails. On a
  // full side 0 still passes, and GetEmptyCell answers (-1, -1).
  EXPECT_TRUE(s.mm->CheckCellEmpty(1));
  EXPECT_FALSE(s.mm->CheckCellEmpty(2));
  s.mm->CreateChar("Hero_R_Lv1", 0, 2, 8);
  EXPECT_FALSE(s.mm->CheckHaveCellEmpty());
  EXPECT_FALSE(s.mm->CheckCellEmpty(1));
  EXPECT_TRUE(s.mm->CheckCellEmpty(0));
  EXPECT_EQ(s.mm->GetEmptyCell(), (BoardCell{-1, -1}));
}

TEST_F(BoardGrid, CreateMoveAndEmptyKeepTheGridAndTheUnitsCellEqual) {
  engine::GameObject* u = s.mm->CreateChar("Hero_R_Lv2", 1, 0, 8);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(s.mm->GetChess(1, 0), u);
  EXPECT_EQ(u->Layer(), 8);
  EXPECT_EQ(u->transform().Parent(), &s.mm->transform());
  auto* stats = u->GetComponent<CharacterStats>();
  EXPECT_EQ(stats->xBoard, 1);
  EXPECT_EQ(stats->yBoard, 0);

  // The old cell is cleared first, while its coordinates are still known. SetObjToBoard receives
  // just the unit and takes the target from the unit's own cell, so SetBoardPos has to come before
  // it.
  s.mm->SetPosEmty(1, 0);
  stats->SetBoardPos(3, 2);
  s.mm->SetObjToBoard(u);
  EXPECT_EQ(s.mm->GetChess(1, 0), nullptr);
  EXPECT_EQ(s.mm->GetChess(3, 2), u);
  EXPECT_EQ(u->transform().Position(), (engine::Vec3{4, 1.5f, -4}));

  engine::GameObject* over = s.mm->CreateChar("Hero_M_Lv1", 3, 2, 8);
  EXPECT_EQ(s.mm->GetChess(3, 2), over) << "an occupant is overwritten";
  EXPECT_EQ(s.mm->CreateChar("Hero_M_Lv1", 5, 0, 8), nullptr) << "off the board";
  EXPECT_EQ(s.mm->CreateChar("Ghost", 0, 0, 8), nullptr);
  EXPECT_EQ(s.mm->GetChess(0, 0), nullptr);
}

TEST_F(BoardGrid, RemovingAHeroSavesTheLayoutWithoutIt) {
  engine::GameObject* a = s.mm->CreateChar("Hero_M_Lv1", 0, 0, 8);
  s.mm->CreateChar("Hero_R_Lv1", 4, 1, 8);
  s.g.Step(2);
  ASSERT_EQ(s.g.gm->GetUserData().chessNames->size(), 2u);
  a->GetComponent<CharacterStats>()->DestroyMe();
  s.g.Step();
  EXPECT_EQ(s.mm->herosInMatch.size(), 1u);
  const UserData& d = s.g.gm->GetUserData();
  // The three lists run in parallel: index 0 of each describes the remaining hero at (4, 1).
  EXPECT_EQ(*d.chessNames, std::vector<NullableString>{"Hero_R_Lv1"});
  EXPECT_EQ(*d.chess_XBoard, std::vector<int32_t>{4});
  EXPECT_EQ(*d.chess_YBoard, std::vector<int32_t>{1});
}

}  // namespace
