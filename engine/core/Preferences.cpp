/*
 * Keeps typed values in a map and mirrors them to a JSON file. Setters and deletions end in
 * Changed, which writes the whole store unless auto-save is off. Save and Load share one format,
 * an object per key whose single member names the type, so an int and a float stay distinct after
 * a reload. Load also sets fileRefused_, which decides whether later saves may write.
 */
#include "engine/core/Preferences.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"

namespace engine {

Preferences& Preferences::Of(World& world) {
  if (Preferences* p = world.Find<Preferences>()) return *p;
  return world.Emplace<Preferences>();
}
Preferences& Preferences::Of(const Component& component) { return Of(component.world()); }

std::string Preferences::FilePath() { return Paths::PersistentDataPath() + "/prefs.json"; }

// A value stored under another type counts as missing: after SetFloat on a key, GetInt returns def
// and converts nothing. The other getters work the same way.
int Preferences::GetInt(const std::string& key, int def) const {
  auto it = store_.find(key);
  if (it == store_.end()) return def;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return def;
}

float Preferences::GetFloat(const std::string& key, float def) const {
  auto it = store_.find(key);
  if (it == store_.end()) return def;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return def;
}

std::string Preferences::GetString(const std::string& key, const std::string& def) const {
  auto it = store_.find(key);
  if (it == store_.end()) return def;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return def;
}

void Preferences::SetInt(const std::string& key, int v) { store_[key] = v; Changed(); }
void Preferences::SetFloat(const std::string& key, float v) { store_[key] = v; Changed(); }
void Preferences::SetString(const std::string& key, const std::string& v) { store_[key] = v; Changed(); }
bool Preferences::HasKey(const std::string& key) const { return store_.count(key) != 0; }
// Deleting a key that is not there causes no write.
void Preferences::DeleteKey(const std::string& key) { if (store_.erase(key)) Changed(); }
void Preferences::DeleteAll() { store_.clear(); Changed(); }

void Preferences::Changed() {
  if (autoSave_) Save();
}

bool Preferences::Save() {
  // Without this check, the rename in WriteFileAtomically would replace a FIFO that Load had
  // decided to leave alone.
  if (fileRefused_) return false;
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : store_) {
    // A float 0.5 under "volume" is written as {"volume": {"float": 0.5}}.
    if (auto* i = std::get_if<int>(&v)) j[k] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&v)) j[k] = {{"float", *f}};
    else j[k] = {{"string", std::get<std::string>(v)}};
  }
  std::string err;
  if (!WriteFileAtomically(FilePath(), j.dump(1), &err)) {
    Log::Error("Preferences not saved: " + err);
    return false;
  }
  return true;
}

void Preferences::Load() {
  store_.clear();
  // Left by a save that was interrupted; prefs.json holds the last complete one.
  std::error_code ec;
  std::filesystem::remove(FilePath() + ".tmp", ec);
  std::string text;
  const int rc = ReadRegularFile(FilePath(), text, 16 << 20);
  // A folder or a FIFO in the file's place is left alone: the preferences then last this run.
  fileRefused_ = rc == kNotRegularFile;
  if (fileRefused_) Log::Warning(FilePath() + ": " + DescribeFileError(rc) + "; going on without it");
  // Every read failure, a missing file or one over 16 MiB included, leaves the store empty.
  if (rc) return;
  // With exceptions turned off, bad text yields a discarded value, which is not an object and so
  // ends in the warning below.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    Log::Warning("Preferences file " + FilePath() + " is unreadable; starting with defaults");
    return;
  }
  for (auto& [k, v] : j.items()) {
    // Entries in another shape are skipped one at a time, so the rest of the file still loads.
    if (!v.is_object() || v.size() != 1) continue;
    if (v.contains("int") && v["int"].is_number_integer()) store_[k] = v["int"].get<int>();
    else if (v.contains("float") && v["float"].is_number()) store_[k] = v["float"].get<float>();
    else if (v.contains("string") && v["string"].is_string()) store_[k] = v["string"].get<std::string>();
  }
}

}  // namespace engine
