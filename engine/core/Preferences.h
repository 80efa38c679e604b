#pragma once
// Key-value preferences kept in the data folder ("prefs.json"), rewritten atomically on every change.
#include <map>
#include <string>
#include <variant>

namespace engine {

class Preferences {
 public:
  static int GetInt(const std::string& key, int def = 0);
  static float GetFloat(const std::string& key, float def = 0);
  static std::string GetString(const std::string& key, const std::string& def = "");
  static void SetInt(const std::string& key, int v);
  static void SetFloat(const std::string& key, float v);
  static void SetString(const std::string& key, const std::string& v);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static bool Save();
  // Loads from the persistent data folder; called by the app after the folder is known.
  static void Load();
  // Batch many changes into one write (tests, start-up).
  static void SetAutoSave(bool on) { autoSave_ = on; }
  static std::string FilePath();

 private:
  using Value = std::variant<int, float, std::string>;
  static std::map<std::string, Value>& Store();
  static void Changed();
  static inline bool autoSave_ = true;
  static inline bool fileRefused_ = false;
};

}  // namespace engine
