#include <gtest/gtest.h>

#include <cstring>

#include "tests/game/battle/BattleScene.h"

namespace {

using battletest::BattleScene;
using battletest::Placed;

const std::vector<Placed> kHeroes = {{"Hero_M_Lv3", 1, 2}, {"Hero_M_Lv2", 3, 2}, {"Hero_R_Lv3", 0, 0},
                                     {"Hero_R_Lv5", 2, 0}, {"Hero_R_Lv9", 4, 0}, {"Hero_R_Lv1", 2, 1}};
const std::vector<Placed> kMonsters = {{"Monster_M_Lv2", 1, 4}, {"Monster_M_Lv3", 3, 4}, {"Monster_R_Lv1", 0, 6},
                                       {"Monster_R_Lv2", 2, 6}, {"Monster_R_Lv3", 4, 6}, {"Monster_R_Lv6", 2, 5}};

// Positions and health of every unit, frame by frame, until the end of the battle.
std::vector<uint64_t> Record() {
  BattleScene s;
  s.Open(kHeroes, kMonsters, 3);
  s.Fight();
  std::vector<uint64_t> frames;
  for (int f = 0; f < 60 * 60 && !s.g.gm->matchEnd; ++f) {
    s.g.Step();
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* p, size_t n) {
      for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const uint8_t*>(p)[i]) * 1099511628211ull;
    };
    for (auto* list : {&s.mm->herosInMatch, &s.mm->monstersInMatch})
      for (CharacterStats* u : *list) {
        const engine::Vec3 p = u->transform().Position();
        mix(&p, sizeof p);
        mix(&u->health, sizeof u->health);
      }
    frames.push_back(h);
  }
  EXPECT_TRUE(s.g.gm->matchEnd) << "the battle should end within a minute";
  return frames;
}

TEST(Determinism, TheSameSeedAndBoardGiveTheSameBattleFrameForFrame) {
  const auto a = Record();
  const auto b = Record();
  ASSERT_EQ(a.size(), b.size());
  EXPECT_GT(a.size(), 120u) << "a battle of a few seconds at least";
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "frames differ from frame " << i;
}

}  // namespace
