#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/core/UserData.h"

namespace engine {
class Material;
class Time;
class World;
}
class FileSystem;

class GameUtility {
 public:
  // The application's persistent data folder; the engine sets it at start-up.
  static void SetPersistentDataPath(std::string path);
  static const std::string& PersistentDataPath();

  // Writes the whole record durably; false (and a logged error) when it did not reach the disk. With
  // background saves the frame only hands the encoded record to a writer thread (the newest waiting one
  // wins) and false means the previous write failed.
  static bool SavePlayerData(const UserData& data);
  static void SetBackgroundSaves(bool on);
  // Returns once every handed-over record is on disk; loads, scene reloads and quitting wait so, at
  // the frame's end.
  static void WaitForSaves();
  // A handed-over record is not on disk yet.
  static bool SavesPending();
  // The frame's end: in a build without threads the frame's newest record is written here.
  static void EndFrame();
  // Level set-up: with background saves, the saves until ReleaseSaves become one (the newest record);
  // a hold not released within kMaxHeldFrames frames ends at the next save.
  static void HoldSaves(const engine::Time* clock = nullptr);
  static void ReleaseSaves();
  static constexpr int kMaxHeldFrames = 5;
  // The file operations saves and loads use (tests and benchmarks slow or fail them).
  static void SetFileSystem(FileSystem& fs);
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
  // Flashes the material to targetColor x blinkIntensity, then fades back to oldColor in the world's
  // tweens (in GameUtilityEffects.cpp).
  static void BlinkByTween(engine::World& world, engine::Material* targetMaterial, engine::Color oldColor, engine::Color targetColor,
                           float blinkIntensity, float blinkDuration);
};
