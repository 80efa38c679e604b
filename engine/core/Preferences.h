#pragma once
// Key-value preferences kept in the data folder ("prefs.json"), rewritten atomically on every change.
// One store per running game, a service of its world: Preferences::Of(world), loaded by whoever sets the
// game up once the folder is known.
#include <map>
#include <string>
#include <variant>

namespace engine {

class World;
class Component;

class Preferences {
 public:
  // The world's store, made empty on first use.
  static Preferences& Of(World& world);
  static Preferences& Of(const Component& component);

  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetInt(const std::string& key, int v);
  void SetFloat(const std::string& key, float v);
  void SetString(const std::string& key, const std::string& v);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  bool Save();
  // Loads from the persistent data folder, in place of what the store held.
  void Load();
  // Batch many changes into one write (tests, start-up).
  void SetAutoSave(bool on) { autoSave_ = on; }
  static std::string FilePath();

 private:
  using Value = std::variant<int, float, std::string>;
  void Changed();
  std::map<std::string, Value> store_;
  bool autoSave_ = true;
  bool fileRefused_ = false;
};

}  // namespace engine
