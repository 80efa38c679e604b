#pragma once
// Which map, road and monsters a level gets. Maps serve `changeAfter` levels each, then cycle; roads play
// once in order, then cycle from the third. Levels without authored data get generated monsters: every
// tenth a boss at 1.3 x the heroes' health and damage, every fifth 1.5 x the heroes' power, the others 1.3 x.
class LevelPlan {
 public:
  enum class Monsters { Authored, Generated, Boss };

  static int MapIndex(int levelIndex, int mapCount, int changeAfter);
  static int RoadIndex(int levelIndex, int roadCount);
  static bool IsBossLevel(int levelIndex) { return levelIndex % 10 == 0; }
  static Monsters MonstersOf(int levelIndex, int authoredLevels) {
    if (authoredLevels >= levelIndex) return Monsters::Authored;
    return IsBossLevel(levelIndex) ? Monsters::Boss : Monsters::Generated;
  }
  static float PowerFactor(int levelIndex) { return levelIndex % 5 != 0 ? 1.3f : 1.5f; }
  static int MonsterPower(int levelIndex, int heroPower) {
    return static_cast<int>(static_cast<float>(heroPower) * PowerFactor(levelIndex));
  }
  static int BossStat(int heroTotal) { return static_cast<int>(static_cast<float>(heroTotal) * 1.3f); }
};
