/*
 * Turns the roads file into a map of layouts by road name, and tells for one item which sideways
 * stretch it sweeps and whether it is deadly. Shared gathers the board's unit names and hands them
 * to LoadFile, which checks road by road and item by item. Loading is all or nothing: the first
 * bad field fills the error and drops the roads already read.
 */
#include "game/run/RoadLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Paths.h"
#include "game/board/BoardData.h"
#include "game/board/DataFile.h"
#include "game/core/LogUtils.h"

namespace {
// The order must match RoadItemKind, because LoadFile casts a name's index straight to the enum:
// "gate" is index 3, which is RoadItemKind::Gate. A new kind needs the same place in both lists.
const std::vector<std::string> kKinds = {"ball",   "coin",     "key",    "gate", "axe",     "hammer",
                                         "rail",   "rotator",  "column", "saw",  "spinner", "wave"};
}

// Most kinds give a stretch relative to the item's own x. An axe at x = 2 has a = -6.9 and b =
// 0.9, so it covers -4.9 to 2.9.
void RoadItem::Span(float& lo, float& hi) const {
  float a = -0.6f, b = 0.6f;
  switch (kind) {
    case RoadItemKind::Axe:
    case RoadItemKind::Hammer: a = -kArm - 0.9f; b = 0.9f; break;  // swings toward the left
    case RoadItemKind::RailColumn:  // slides between x and -x across the centre line
      // Returns early because this stretch lies round the centre line and not round x: both x = 3
      // and x = -3 give -4 to 4.
      lo = -std::abs(x) - 1.0f;
      hi = std::abs(x) + 1.0f;
      return;
    case RoadItemKind::Rotator: a = -3.3f; b = 3.3f; break;
    case RoadItemKind::Column: a = -1.3f; b = 1.3f; break;
    case RoadItemKind::Saw: a = -1.6f; b = 1.6f; break;
    default: break;
  }
  lo = x + a;
  hi = x + b;
}

bool RoadItem::Deadly() const {
  switch (kind) {
    case RoadItemKind::Axe: case RoadItemKind::Hammer: case RoadItemKind::RailColumn:
    case RoadItemKind::Rotator: case RoadItemKind::Column: case RoadItemKind::Saw: return true;
    default: return false;
  }
}

const std::vector<std::string>& RoadLayout::KindNames() { return kKinds; }

std::optional<std::map<std::string, RoadLayout>> RoadLayout::LoadFile(const std::string& path,
                                                                      const std::vector<std::string>& unitNames,
                                                                      std::string& error) {
  error.clear();
  auto j = DataFile::Read(path, error);
  if (!j) return std::nullopt;
  const std::string file = DataFile::FileName(path);
  auto roads = j->find("roads");
  if (roads == j->end() || !roads->is_array() || roads->empty()) {
    error = file + ": field \"roads\": must be a non-empty list";
    return std::nullopt;
  }
  std::map<std::string, RoadLayout> out;
  for (size_t r = 0; r < roads->size(); ++r) {
    const auto& rj = (*roads)[r];
    std::string label = "road " + std::to_string(r);
    if (rj.is_object() && rj.contains("name") && rj["name"].is_string()) label += " \"" + rj["name"].get<std::string>() + "\"";
    DataFile::Entry e(file, label, rj, error);
    RoadLayout road;
    if (!e.String("name", road.name)) return std::nullopt;
    // Without this check a second road of the same name would silently replace the first one in
    // the map.
    if (out.count(road.name)) {
      e.Fail("name", "is used by an earlier road");
      return std::nullopt;
    }
    const auto* cps = e.Field("checkpoints");
    if (!cps) return std::nullopt;
    if (!cps->is_array()) {
      e.Fail("checkpoints", "must be a list of fractions from 0 to 1");
      return std::nullopt;
    }
    for (const auto& c : *cps) {
      if (!c.is_number() || c.get<double>() <= 0 || c.get<double>() >= 1) {
        e.Fail("checkpoints", "must be a list of fractions from 0 to 1");
        return std::nullopt;
      }
      road.checkpoints.push_back(c.get<double>());
    }
    const auto* items = e.Field("items");
    if (!items) return std::nullopt;
    if (!items->is_array()) {
      e.Fail("items", "must be a list");
      return std::nullopt;
    }
    for (size_t i = 0; i < items->size(); ++i) {
      DataFile::Entry ie(file, label + ", item " + std::to_string(i), (*items)[i], error);
      RoadItem it;
      std::string kind;
      if (!ie.String("kind", kind)) return std::nullopt;
      auto k = std::find(kKinds.begin(), kKinds.end(), kind);
      if (k == kKinds.end()) {
        std::string allowed;
        for (const auto& n : kKinds) allowed += (allowed.empty() ? "" : ", ") + n;
        ie.Fail("kind", "\"" + kind + "\" is not one of " + allowed);
        return std::nullopt;
      }
      it.kind = static_cast<RoadItemKind>(k - kKinds.begin());
      // Read through a float because the reader fills floats, while the item keeps its fraction as
      // a double.
      float at = 0;
      if (!ie.Float("at", at, 0.0f, 1.0f) || !ie.Float("x", it.x, -16.0f, 16.0f)) return std::nullopt;
      it.at = at;
      // The saw's own default goes in before the optional field is read, so an authored time still
      // wins; other kinds keep 1.
      if (it.kind == RoadItemKind::Saw) it.time = 3;
      if (ie.Field("time", false) && !ie.Float("time", it.time, 0.2f, 10.0f)) return std::nullopt;
      if (it.kind == RoadItemKind::Gate) {
        if (!ie.Int("amount", it.amount, 0, 50)) return std::nullopt;
        const auto* units = ie.Field("units");
        if (!units) return std::nullopt;
        if (!units->is_array() || units->empty()) {
          ie.Fail("units", "must be a non-empty list of unit names");
          return std::nullopt;
        }
        for (const auto& u : *units) {
          if (!u.is_string()) {
            ie.Fail("units", "must be a non-empty list of unit names");
            return std::nullopt;
          }
          const std::string n = u.get<std::string>();
          // An empty name list switches this check off, so the roads can still load when Shared
          // finds no board data.
          if (!unitNames.empty() && std::find(unitNames.begin(), unitNames.end(), n) == unitNames.end()) {
            ie.Fail("units", "\"" + n + "\" is not a unit of the catalogue");
            return std::nullopt;
          }
          it.units.push_back(n);
        }
      }
      if (it.kind == RoadItemKind::Wave && ie.Field("waveLayer", false) && !ie.Int("waveLayer", it.waveLayer, 0, 4))
        return std::nullopt;
      road.items.push_back(std::move(it));
    }
    // The move is only a cast until the assignment runs, so road.name is still whole when it picks
    // the slot.
    out[road.name] = std::move(road);
  }
  return out;
}

const std::map<std::string, RoadLayout>* RoadLayout::Shared() {
  static std::optional<std::map<std::string, RoadLayout>> roads;
  static std::string loadedFrom;
  const std::string path = engine::Paths::DataPath() + "/roads.json";
  // The path is remembered before the load, so a bad file is logged once and later calls return
  // null without reading it again. A changed data path does load anew, and that replaces the map:
  // pointers into the old layouts must not be used after it.
  if (loadedFrom != path) {
    loadedFrom = path;
    std::vector<std::string> names;
    if (const BoardData* data = BoardData::Shared())
      for (const auto& u : data->units) names.push_back(u.nameChar);
    std::string error;
    roads = LoadFile(path, names, error);
    if (!roads) LogUtils::LogError(error);
  }
  return roads ? &*roads : nullptr;
}
