/*
 * Turns a JSON file of maps and roads into two parallel forms: plain records, and templates that
 * build the matching scene objects when instantiated. LoadFile walks the maps first and the roads
 * second, and stops at the first bad entry with nothing returned, so a caller gets a complete
 * holder or none. Each template keeps its own copy of its record and leaves the visible part to
 * the looks service found through the world it is built in.
 */
#include "game/board/MapHolder.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "game/board/DataFile.h"
#include "game/board/MapInformation.h"
#include "game/core/GameServices.h"

namespace {

// Shortest distance allowed between neighbouring control points; the error text in LoadFile spells
// out the same 1, so change both together.
constexpr float kMinPointSpacing = 1.0f;

// The lambda captures the record by value because the template outlives the loop variable it is
// made from.
engine::Template MapTemplate(const ArenaMapData& map) {
  return engine::Template(map.name, [map](engine::GameObject& root) {
    engine::World& world = root.world();
    auto* info = root.AddComponent<MapInformation>();
    info->gidPanel = world.CreateObject("GridPlan", &root.transform());
    info->enemyMaster = world.CreateObject("EnemyMaster", &root.transform());
    // Places the opposing master behind the monsters, whose last row is centred at z = 4 * 6 - 12
    // = 12.
    info->enemyMaster->transform().SetLocalPosition({0, 0, 20});
    info->mapIcon = map.icon;
    info->masterPosition = map.masterPosition;
    info->runMaterial = map.runMaterial;
    GameServices::Of(world).looks().DecorateMap(root, map);
  });
}

// Needs at least one control point, since front() on an empty list is undefined; LoadFile lets no
// road through with fewer than two.
engine::Template RoadTemplateOf(const RoadTemplate& road) {
  return engine::Template(road.name, [road](engine::GameObject& root) {
    engine::World& world = root.world();
    world.CreateObject("camLook", &root.transform())->transform().SetLocalPosition(road.points.front());
    world.CreateObject("Goal", &root.transform())->transform().SetLocalPosition(road.goal);
    GameServices::Of(world).looks().BuildRoad(root, road);
  });
}

}  // namespace

std::optional<MapHolder> MapHolder::Load(const std::string& name, std::string& error) {
  if (name != "Map_Holder") {
    error = "no resource named \"" + name + "\"";
    return std::nullopt;
  }
  return LoadFile(engine::Paths::DataPath() + "/maps.json", error);
}

std::optional<MapHolder> MapHolder::LoadFile(const std::string& path, std::string& error) {
  error.clear();
  auto j = DataFile::Read(path, error);
  if (!j) return std::nullopt;
  const std::string file = DataFile::FileName(path);
  MapHolder holder;
  auto maps = j->find("maps");
  // An empty list is refused too, so the number of maps used to pick one by level is above zero.
  if (maps == j->end() || !maps->is_array() || maps->empty()) {
    error = file + ": field \"maps\": must be a non-empty list";
    return std::nullopt;
  }
  for (size_t i = 0; i < maps->size(); ++i) {
    const auto& m = (*maps)[i];
    std::string label = "map " + std::to_string(i);
    // The name joins the label only when it is a string, so a broken entry can still be reported
    // by its index.
    if (m.is_object() && m.contains("name") && m["name"].is_string()) label += " \"" + m["name"].get<std::string>() + "\"";
    DataFile::Entry e(file, label, m, error);
    ArenaMapData d;
    engine::Color sky;
    e.String("name", d.name);
    // Parsing into sky only checks the colour; the record keeps the original text, which
    // MatchManager parses again when it sets the camera background.
    if (e.Color("color", sky)) d.color = m["color"].get<std::string>();
    e.String("icon", d.icon);
    e.Color("ground", d.ground);
    e.Color("accent", d.accent);
    e.Vec3("masterPosition", d.masterPosition);
    e.String("runMaterial", d.runMaterial, true);
    if (!e.Ok()) return std::nullopt;
    // The three lists grow together so that one index fits them all. The move of d comes last,
    // because the two lines before it still read the record.
    holder.colorStrings.push_back(d.color);
    holder.mapFres.push_back(MapTemplate(d));
    holder.maps.push_back(std::move(d));
  }
  auto roads = j->find("roads");
  if (roads == j->end() || !roads->is_array() || roads->empty()) {
    error = file + ": field \"roads\": must be a non-empty list";
    return std::nullopt;
  }
  for (size_t i = 0; i < roads->size(); ++i) {
    const auto& r = (*roads)[i];
    std::string label = "road " + std::to_string(i);
    if (r.is_object() && r.contains("name") && r["name"].is_string()) label += " \"" + r["name"].get<std::string>() + "\"";
    DataFile::Entry e(file, label, r, error);
    RoadTemplate road;
    e.String("name", road.name);
    e.Float("width", road.width, 2.0f, 60.0f);
    e.Vec3("goal", road.goal);
    const nlohmann::json* pts = e.Field("points");
    // Checked before pts is used, as the list can be relied on only when reading the fields
    // succeeded.
    if (!e.Ok()) return std::nullopt;
    if (!pts->is_array() || pts->size() < 2) {
      e.Fail("points", "must list at least two control points [x, y, z]");
      return std::nullopt;
    }
    for (size_t p = 0; p < pts->size(); ++p) {
      engine::Vec3 v;
      if (!DataFile::Entry::ParsePoint((*pts)[p], v)) {
        e.Fail("points", "point " + std::to_string(p) + " must be [x, y, z] within 100000 of the origin");
        return std::nullopt;
      }
      // A point on (or next to) the one before makes a bend the road cannot be followed through.
      if (p > 0 && engine::Vec3::Distance(v, road.points.back()) < kMinPointSpacing) {
        e.Fail("points", "point " + std::to_string(p) + " must lie at least 1 from the point before");
        return std::nullopt;
      }
      road.points.push_back(v);
    }
    // The template copies the road before the next line moves it away, and both lists keep the
    // same index.
    holder.runRoadPrefs.push_back(RoadTemplateOf(road));
    holder.roads.push_back(std::move(road));
  }
  return holder;
}
