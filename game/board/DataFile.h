#pragma once
// Reading authored data files. Every error names the file, the entry and the field:
//   units.json: entry 3 "Hero_M_Lv2": field "health": must be a whole number from 1 to 2147483647
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "game/board/EnumText.h"

class DataFile {
 public:
  // Reads and parses `path`; on failure fills `error` (naming the file) and returns nothing.
  static std::optional<nlohmann::json> Read(const std::string& path, std::string& error);
  // "#RGB", "#RRGGBB" or "#RRGGBBAA".
  static std::optional<engine::Color> ParseHtmlColor(std::string_view text);
  static std::string FileName(const std::string& path);

  // One entry of a file; the first failed read sets `error` and makes later reads fail too.
  class Entry {
   public:
    Entry(std::string file, std::string label, const nlohmann::json& j, std::string& error)
        : file_(std::move(file)), label_(std::move(label)), j_(j), error_(error) {}

    bool Fail(std::string_view field, std::string_view problem);
    bool Ok() const { return error_.empty(); }
    const nlohmann::json* Field(std::string_view field, bool required = true);

    bool Int(std::string_view field, int& out, long long min, long long max);
    bool Float(std::string_view field, float& out, float min, float max);
    bool String(std::string_view field, std::string& out, bool allowEmpty = false);
    bool Color(std::string_view field, engine::Color& out);
    // A point whose coordinates lie within kMaxCoordinate of the origin.
    bool Vec3(std::string_view field, engine::Vec3& out);
    static bool ParsePoint(const nlohmann::json& v, engine::Vec3& out);
    static constexpr double kMaxCoordinate = 100000;
    template <class E>
    bool Enum(std::string_view field, std::span<const std::string_view> names, E& out) {
      std::string s;
      if (!String(field, s)) return false;
      if (auto e = EnumText::Parse<E>(names, s)) {
        out = *e;
        return true;
      }
      std::string allowed;
      for (auto n : names) allowed += (allowed.empty() ? "" : ", ") + std::string(n);
      return Fail(field, "\"" + s + "\" is not one of " + allowed);
    }

   private:
    std::string file_, label_;
    const nlohmann::json& j_;
    std::string& error_;
  };
};
