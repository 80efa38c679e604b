/*
 * Checks that a battle plays out identically whenever it starts from the same board: twice in one
 * process, with extra random draws for looks, and in separate processes. One recorder plays the
 * battle and reduces each frame to a hash; the tests compare these lists, or a single number
 * folded from them. The process test runs this same program again with a filter that picks a
 * disabled test, which prints that number.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "tests/game/battle/BattleScene.h"

namespace {

using battletest::BattleScene;
using battletest::Placed;

const std::vector<Placed> kHeroes = {{"Hero_M_Lv3", 1, 2}, {"Hero_M_Lv2", 3, 2}, {"Hero_R_Lv3", 0, 0},
                                     {"Hero_R_Lv5", 2, 0}, {"Hero_R_Lv9", 4, 0}, {"Hero_R_Lv1", 2, 1}};
const std::vector<Placed> kMonsters = {{"Monster_M_Lv2", 1, 4}, {"Monster_M_Lv3", 3, 4}, {"Monster_R_Lv1", 0, 6},
                                       {"Monster_R_Lv2", 2, 6}, {"Monster_R_Lv3", 4, 6}, {"Monster_R_Lv6", 2, 5}};

// Positions and health of every unit, frame by frame, until the end of the battle. `stirLooks` draws from
// the looks stream every frame, as extra sounds or effects would.
std::vector<uint64_t> Record(bool stirLooks = false) {
  BattleScene s;
  s.Open(kHeroes, kMonsters, 3);
  s.Fight();
  std::vector<uint64_t> frames;
  // Stops after 3600 frames, so a battle that never ends fails the check below and does not hang.
  for (int f = 0; f < 60 * 60 && !s.g.gm->matchEnd; ++f) {
    s.g.Step();
    if (stirLooks)
      for (int i = 0; i < 1 + f % 7; ++i) engine::Random::Of(*s.g.world).Looks().NextU32();
    uint64_t h = 1469598103934665603ull;
    // Works on raw bytes, so the smallest difference in a float changes the hash, and the order of
    // the units counts too.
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
  // Must stop the test on a mismatch, since the loop indexes both lists by the length of the
  // first.
  ASSERT_EQ(a.size(), b.size());
  EXPECT_GT(a.size(), 120u) << "a battle of a few seconds at least";
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "frames differ from frame " << i;
}

TEST(Determinism, SoundAndEffectDrawsNeverChangeABattle) {
  const auto quiet = Record();
  const auto busy = Record(true);
  EXPECT_EQ(quiet, busy);
}

uint64_t Fingerprint(const std::vector<uint64_t>& frames) {
  // Starting from the frame count makes the length of the battle part of the result.
  uint64_t h = frames.size();
  for (uint64_t f : frames) h = (h ^ f) * 1099511628211ull;
  return h;
}

// Run by the test below in fresh processes of this program.
TEST(Determinism, DISABLED_PrintFingerprint) { std::printf("fingerprint %llu\n", (unsigned long long)Fingerprint(Record())); }

TEST(Determinism, TwoProcessesGiveTheSameFingerprint) {
  // The process id is written out because /proc/self would mean the shell that popen starts.
  const std::string command =
      "/proc/" + std::to_string(::getpid()) +
      "/exe --gtest_also_run_disabled_tests --gtest_filter=Determinism.DISABLED_PrintFingerprint 2>/dev/null";
  auto run = [&] {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p))
      if (std::strncmp(buf, "fingerprint ", 12) == 0) out = buf + 12;
    ::pclose(p);
    return out;
  };
  const std::string a = run(), b = run();
  ASSERT_FALSE(a.empty()) << "the child printed no fingerprint";
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, std::to_string(Fingerprint(Record())) + "\n") << "and this process agrees";
}

}  // namespace
