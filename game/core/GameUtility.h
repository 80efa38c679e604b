#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/core/UserData.h"

namespace engine {
class Material;
}

class FileSystem;

class GameUtility {
 public:
  // The application's persistent data folder; the engine sets it at start-up.
  static void SetPersistentDataPath(std::string path);
  static const std::string& PersistentDataPath();
  // The file system the profile is saved through (null: the real one); the next save or load uses it.
  static void SetProfileFileSystem(FileSystem* files);

  // Writes the whole record durably; false (and a logged error) when it did not reach the disk.
  static bool SavePlayerData(const UserData& data);
  // Never null: an unreadable profile is kept aside and the backup or a new profile is used.
  static UserData LoadPlayerData();
  // Why the last save failed, short enough to show the player.
  static std::string LastSaveError();

  // 1500 -> "1.5K", 2000000 -> "2M", 999 -> "999"; single-precision quotients, halves to even.
  static std::string SimpleMoneyText(double _money);
  // "hh:mm:ss", each part at least two digits.
  static std::string SecondToTime(int second);

  // The number text of the .NET runtime: shortest round trip, exponent from 1E+15 up.
  static std::string NumberText(double value);

  // A wait of `time` seconds, kept per duration so frequent waits reuse one.
  static engine::WaitAwaiter GetWait(float time);
  // Flashes the material to targetColor x blinkIntensity, then fades back to oldColor
  // (in GameUtilityEffects.cpp, library game_core_fx).
  static void BlinkByTween(engine::Material* targetMaterial, engine::Color oldColor, engine::Color targetColor,
                           float blinkIntensity, float blinkDuration);
};
