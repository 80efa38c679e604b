#pragma once
// The painted sprite atlas kept on disk between runs, under a key made from the painting code, so a changed
// sprite is painted again. A missing, damaged or stale file is only a miss; a folder that cannot be written
// to only means painting again next time.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::ui {

class SpriteAtlasCache {
 public:
  // An empty folder keeps nothing. The key names what was painted (tests give their own).
  explicit SpriteAtlasCache(std::string folder, std::string key = BuiltKey());

  bool Load(int width, int height, std::vector<uint8_t>& rgba, std::vector<std::vector<uint8_t>>& mips) const;
  bool Save(int width, int height, const std::vector<uint8_t>& rgba,
            const std::vector<std::vector<uint8_t>>& mips) const;

  std::string Path() const;
  // Why the last load or save failed, when it was more than a missing file (logs nothing: it may run on
  // a worker thread).
  const std::string& Problem() const { return problem_; }
  // The key of the painting code this program was built from.
  static std::string BuiltKey();

 private:
  std::string folder_, key_;
  mutable std::string problem_;
};

}  // namespace engine::ui
