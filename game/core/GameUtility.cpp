#include "game/core/GameUtility.h"

#include "engine/core/Compat.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/core/Time.h"
#include "game/core/LogUtils.h"
#include "game/core/PreferenceConfig.h"
#include "game/core/ProfileStore.h"
#include "game/core/ProfileWriter.h"
#include "game/core/UserDataCodec.h"

namespace {

std::string& DataPath() {
  static std::string path;
  return path;
}

// The record as it was last written to the current path, so unchanged saves cost nothing.
std::optional<UserData>& LastSaved() {
  static std::optional<UserData> last;
  return last;
}

FileSystem*& Files() {
  static FileSystem* fs = &FileSystem::Posix();
  return fs;
}

bool& Background() {
  static bool on = false;
  return on;
}

// The store of the current path and, for background saves, its writer (declared after the store, so it
// finishes its writes before the store goes).
struct Saves {
  std::optional<ProfileStore> store;
  std::unique_ptr<ProfileWriter> writer;
};

Saves& AllSaves() {
  static Saves saves;
  return saves;
}

std::optional<ProfileStore>& Store() {
  Saves& s = AllSaves();
  const std::string path = DataPath() + std::string(PreferenceConfig::PLAYER_DATA);
  if (!s.store || s.store->Path() != path) {
    s.writer.reset();  // finishes the old path's writes
    s.store.emplace(path, *Files());
    LastSaved().reset();
  }
  return s.store;
}

// Saves held back while a level is set up: only the newest is written, once the set-up is done.
struct HeldSaves {
  bool on = false;
  const engine::Time* clock = nullptr;  // the holding world's; none: the hold has no expiry
  int64_t since = 0;
  std::optional<UserData> newest;
};

HeldSaves& Held() {
  static HeldSaves held;
  return held;
}

ProfileWriter& Writer() {
  std::optional<ProfileStore>& store = Store();
  Saves& s = AllSaves();
  if (!s.writer) s.writer = std::make_unique<ProfileWriter>(*store);
  return *s.writer;
}

}  // namespace

void GameUtility::SetPersistentDataPath(std::string path) { DataPath() = std::move(path); }

const std::string& GameUtility::PersistentDataPath() { return DataPath(); }

bool GameUtility::SavePlayerData(const UserData& data) {
  if (DataPath().empty()) {
    LogUtils::LogError("Cannot save the profile: the persistent data path is not set");
    return false;
  }
  std::optional<ProfileStore>& store = Store();
  HeldSaves& held = Held();
  // A hold nobody released (its scene went) ends after a few frames.
  if (held.on && held.clock && held.clock->FrameCount() > held.since + kMaxHeldFrames) ReleaseSaves();
  if (held.on) {
    held.newest = data;
    return AllSaves().writer ? AllSaves().writer->LastSucceeded() : true;
  }
  if (Background()) {
    // The frame only encodes; the writer makes it durable. A failure shows at the next save.
    ProfileWriter& writer = Writer();
    const bool lastOk = writer.LastSucceeded();
    if (!lastOk) LastSaved().reset();
    std::error_code ec;
    if (LastSaved() && *LastSaved() == data && std::filesystem::exists(store->Path(), ec)) return true;
    writer.Submit(EncodeUserData(data));
    LastSaved() = data;
    return lastOk;
  }
  // Level set-up saves the same layout many times in a row; a write that would change nothing is skipped.
  std::error_code ec;
  if (LastSaved() && *LastSaved() == data && std::filesystem::exists(store->Path(), ec)) return true;
  if (!store->Save(data)) {
    LastSaved().reset();
    return false;
  }
  LastSaved() = data;
  return true;
}

UserData GameUtility::LoadPlayerData() {
  if (DataPath().empty()) {
    LogUtils::LogError("Cannot load the profile: the persistent data path is not set; using a new profile");
    return UserData{};
  }
  WaitForSaves();
  UserData data = Store()->Load().data;
  const std::vector<std::string> reset = data.ResetOutOfRange();
  if (!reset.empty()) {
    std::string names;
    for (const std::string& n : reset) names += (names.empty() ? "" : ", ") + n;
    LogUtils::LogWarning("The profile " + Store()->Path() + " held values out of range (" + names +
                         "); they start as in a new profile");
  }
  return data;
}

std::string GameUtility::LastSaveError() {
  if (DataPath().empty()) return "no data folder";
  if (Background() && AllSaves().writer) return AllSaves().writer->LastError();
  return Store()->LastError();
}

void GameUtility::SetBackgroundSaves(bool on) {
  if (!on) WaitForSaves();
  Background() = on;
}

void GameUtility::WaitForSaves() {
  ReleaseSaves();
  if (AllSaves().writer) AllSaves().writer->Wait();
}

bool GameUtility::SavesPending() {
  return Held().newest || (AllSaves().writer && AllSaves().writer->Busy());
}

void GameUtility::EndFrame() {
  if (AllSaves().writer) AllSaves().writer->Pump();
}

void GameUtility::HoldSaves(const engine::Time* clock) {
  if (!Background()) return;
  Held().on = true;
  Held().clock = clock;
  Held().since = clock ? clock->FrameCount() : 0;
}

void GameUtility::ReleaseSaves() {
  HeldSaves& held = Held();
  if (!held.on) return;
  held.on = false;
  held.clock = nullptr;
  if (std::optional<UserData> newest = std::move(held.newest)) {
    held.newest.reset();
    SavePlayerData(*newest);
  }
}

void GameUtility::SetFileSystem(FileSystem& fs) {
  AllSaves().writer.reset();
  AllSaves().store.reset();
  Files() = &fs;
}

std::string GameUtility::NumberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string sci(buf, res.ptr);
  // sci is "[-]d[.ddd]e[+-]xx" with the shortest digits.
  bool negative = sci[0] == '-';
  size_t start = negative ? 1 : 0;
  size_t e = sci.find('e');
  std::string digits;
  for (size_t i = start; i < e; ++i) {
    if (sci[i] != '.') digits += sci[i];
  }
  int exp = std::atoi(sci.c_str() + e + 1);
  std::string out = negative ? "-" : "";
  if (exp >= 15 || exp < -4) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exp < 0 ? "E-" : "E+";
    std::string ex = std::to_string(std::abs(exp));
    if (ex.size() < 2) ex = "0" + ex;
    return out + ex;
  }
  if (exp < 0) return out + "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
  size_t intLen = static_cast<size_t>(exp) + 1;
  if (digits.size() <= intLen) return out + digits + std::string(intLen - digits.size(), '0');
  return out + digits.substr(0, intLen) + "." + digits.substr(intLen);
}

std::string GameUtility::SimpleMoneyText(double _money) {
  const float m = static_cast<float>(_money);
  static constexpr float kScales[] = {1e18f, 1e15f, 1e12f, 1e9f, 1e6f, 1e3f};
  static constexpr const char* kSuffixes[] = {"P", "Q", "T", "B", "M", "K"};
  for (int i = 0; i < 6; ++i) {
    const float q = m / kScales[i];
    if (q >= 1) {
      // Rounding to one decimal as the runtime does: scale in double, round half to even.
      double r = std::nearbyint(static_cast<double>(q) * 10.0) / 10.0;
      return NumberText(r) + kSuffixes[i];
    }
  }
  double r = std::nearbyint(static_cast<double>(m));
  return NumberText(r == 0 ? 0.0 : r);
}

std::string GameUtility::SecondToTime(int second) {
  auto two = [](long long v) {
    std::string s = std::to_string(v < 0 ? -v : v);
    if (s.size() < 2) s = "0" + s;
    return v < 0 ? "-" + s : s;
  };
  long long s = second;
  return two(s / 3600) + ":" + two(s % 3600 / 60) + ":" + two(s % 60);
}

engine::WaitAwaiter GameUtility::GetWait(float time) {
  static std::map<float, engine::WaitAwaiter> cache;
  auto it = cache.find(time);
  if (it == cache.end()) it = cache.emplace(time, engine::Wait::Seconds(time)).first;
  return it->second;
}
