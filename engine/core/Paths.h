#pragma once
#include <cstdint>
#include <string>

namespace engine {

class Paths {
 public:
  // The persistent data folder, without a trailing separator. The app sets it from --data-dir or SDL's pref path.
  static const std::string& PersistentDataPath() { return persistent_; }
  static void SetPersistentDataPath(std::string p);
  // Where the authored data (data/*.json, fonts) lives.
  static const std::string& DataPath() { return data_; }
  static void SetDataPath(std::string p) { data_ = std::move(p); }
  // Counts the files made durable in the data folder (the browser build copies them to its storage).
  static void NoteDurableWrite() { ++durableWrites_; }
  static uint64_t DurableWrites() { return durableWrites_; }

 private:
  static inline std::string persistent_ = ".";
  static inline std::string data_ = "data";
  static inline uint64_t durableWrites_ = 0;
};

// Writes a whole file so that a crash leaves either the old or the new content: temp file, fsync, rename, fsync dir.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error = nullptr);

}  // namespace engine
