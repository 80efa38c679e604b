#include "game/core/GameUtility.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "game/core/LogUtils.h"
#include "game/core/PreferenceConfig.h"
#include "game/core/ProfileStore.h"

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

FileSystem*& StoreFiles() {
  static FileSystem* files = &FileSystem::Posix();
  return files;
}

std::optional<ProfileStore>& Store() {
  static std::optional<ProfileStore> store;
  const std::string path = DataPath() + std::string(PreferenceConfig::PLAYER_DATA);
  if (!store || store->Path() != path) {
    store.emplace(path, *StoreFiles());
    LastSaved().reset();
  }
  return store;
}

}  // namespace

void GameUtility::SetPersistentDataPath(std::string path) { DataPath() = std::move(path); }

const std::string& GameUtility::PersistentDataPath() { return DataPath(); }

void GameUtility::SetProfileFileSystem(FileSystem* files) {
  StoreFiles() = files ? files : &FileSystem::Posix();
  Store().reset();
}

bool GameUtility::SavePlayerData(const UserData& data) {
  if (DataPath().empty()) {
    LogUtils::LogError("Cannot save the profile: the persistent data path is not set");
    return false;
  }
  std::optional<ProfileStore>& store = Store();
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
  return Store()->Load().data;
}

std::string GameUtility::LastSaveError() {
  if (DataPath().empty()) return "no data folder";
  return Store()->LastError();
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
