#pragma once
// The authored level table.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WorldInstance.h"
#include "game/board/LevelData.h"

class ChessCreater;

class LevelManager : public engine::Component {
 public:
  static inline engine::WorldInstance<LevelManager> Instance;
  std::vector<LevelData> levelDatas;

  void Awake() override { Instance.Set(this); }
  void OnDestroy() override {
    Instance.Release(this);
  }

  // The first entry whose key is `levelIndex` in decimal; null (logged "Bug in GetLevelData") when none.
  const LevelData* GetLevelData(int levelIndex) const;

  // Keys must run "1", "2", … in order; monsters stand on monster cells (rows 3 to 6), one per cell.
  static std::optional<std::vector<LevelData>> LoadLevels(const std::string& path, std::string& error);
};
