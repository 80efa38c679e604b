/*
 * Makes flat board meshes whose vertex alpha gives soft shading, and sets up the child objects
 * that show merge targets. Both meshes start from the same rounded outline and pass through one
 * cache keyed by their dimensions, so equal sizes share a mesh. The builders create a child under
 * the given parent and leave its parts to CellHighlight or DropMarker; the zone light also gets
 * sparkles.
 */
#include "game/art/BoardArt.h"

#include <cmath>
#include <map>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/ArtMaterials.h"
#include "game/art/CellHighlight.h"
#include "game/art/DropMarker.h"
#include "game/art/MeshBuilder.h"
#include "game/art/Palette.h"

using engine::Color;
using engine::Mesh;
using engine::Vec3;

namespace {
// Outline of a rounded square, counter-clockwise seen from above.
std::vector<Vec3> Outline(float size, float radius, int perCorner) {
  std::vector<Vec3> pts;
  // Arc centres sit `radius` in from the sides, so radius must not exceed half the size. For 3.7
  // and 0.6, h is 1.25 and the first arc runs from (1.85, 1.25) to (1.25, 1.85) in XZ.
  float h = size / 2 - radius;
  const Vec3 corners[4] = {{h, 0, h}, {-h, 0, h}, {-h, 0, -h}, {h, 0, -h}};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= perCorner; ++i) {
      float a = (c * 90.0f + 90.0f * i / perCorner) * engine::kDeg2Rad;
      pts.push_back(corners[c] + Vec3{std::cos(a), 0, std::sin(a)} * radius);
    }
  return pts;
}

// The key must hold each parameter the mesh depends on, since a hit returns the stored mesh
// without calling `make`. Editing a returned mesh changes it for all its users.
std::shared_ptr<Mesh> Cached(const std::string& key, const std::function<std::shared_ptr<Mesh>()>& make) {
  static std::map<std::string, std::shared_ptr<Mesh>> cache;
  auto& m = cache[key];
  if (!m) m = make();
  return m;
}
}  // namespace

std::shared_ptr<Mesh> BoardArt::RoundedSquare(float size, float radius) {
  return Cached("sq" + std::to_string(size) + "_" + std::to_string(radius), [=] {
    auto m = std::make_shared<Mesh>();
    auto pts = Outline(size, radius, 6);
    m->vertices.push_back({});
    m->colors.push_back(Color{1, 1, 1, 0.55f});
    for (Vec3 p : pts) {
      m->vertices.push_back(p);
      m->colors.push_back(Color::White());
    }
    uint32_t n = static_cast<uint32_t>(pts.size());
    // A fan round vertex 0. With 28 outline points, i = 27 gives {0, 1, 28}, which closes the last
    // gap.
    for (uint32_t i = 0; i < n; ++i) m->triangles.insert(m->triangles.end(), {0, 1 + (i + 1) % n, 1 + i});
    m->normals.assign(m->vertices.size(), Vec3::Up());
    m->MarkChanged();
    return m;
  });
}

std::shared_ptr<Mesh> BoardArt::RoundedFrame(float size, float radius, float width) {
  return Cached("fr" + std::to_string(size) + "_" + std::to_string(radius) + "_" + std::to_string(width), [=] {
    auto m = std::make_shared<Mesh>();
    auto outer = Outline(size, radius, 6);
    // Cutting size and radius by the same width keeps the arc centres: 3.9, 0.7 and 0.34 give h =
    // 1.25 for both outlines. The clamp keeps the inner radius positive when the frame is wider
    // than the corner.
    auto inner = Outline(size - 2 * width, std::max(0.01f, radius - width), 6);
    uint32_t n = static_cast<uint32_t>(outer.size());
    for (uint32_t i = 0; i < n; ++i) {
      m->vertices.push_back(outer[i]);
      m->colors.push_back(Color{1, 1, 1, 0.0f});
      m->vertices.push_back(Vec3::Lerp(outer[i], inner[i], 0.5f));
      m->colors.push_back(Color::White());
      m->vertices.push_back(inner[i]);
      m->colors.push_back(Color{1, 1, 1, 0.2f});
    }
    for (uint32_t i = 0; i < n; ++i) {
      // Each outline point owns three vertices, so a and b start neighbouring triples and k picks
      // the outer or inner band.
      uint32_t a = i * 3, b = ((i + 1) % n) * 3;
      for (uint32_t k = 0; k < 2; ++k)
        m->triangles.insert(m->triangles.end(), {a + k, b + k, b + k + 1, a + k, b + k + 1, a + k + 1});
    }
    m->normals.assign(m->vertices.size(), Vec3::Up());
    m->MarkChanged();
    return m;
  });
}


CellHighlight* BoardArt::BuildCellHighlight(engine::GameObject& parent) {
  engine::GameObject* go = parent.world().CreateObject("CellHighlight", &parent.transform());
  return CellHighlight::Build(*go);
}

DropMarker* BoardArt::BuildDropMarker(engine::GameObject& parent) {
  engine::GameObject* go = parent.world().CreateObject("DropMarker", &parent.transform());
  return DropMarker::Build(*go, Palette::CellFree, true);
}

DropMarker* BoardArt::BuildZoneLight(engine::GameObject& parent) {
  engine::GameObject* go = parent.world().CreateObject("ZoneLight", &parent.transform());
  DropMarker* d = DropMarker::Build(*go, Palette::CellMerge, false);
  d->bounce = false;
  // Gentle sparkles rising from the ring.
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->main.startLifetime = {0.7f, 1.1f};
  ps->main.startSpeed = {0.6f, 1.2f};
  ps->main.startSize = {0.15f, 0.3f};
  ps->main.startColor = Palette::CellMerge;
  ps->main.maxParticles = 30;
  // At 14 a second and at most 1.1 s of life, about 15 are alive, below the cap of 30.
  ps->emission.rateOverTime = 14;
  ps->shape.shape = engine::ParticleShape::Circle;
  ps->shape.radius = 1.2f;
  ps->shape.rotation = {};
  ps->main.gravityModifier = -0.12f;
  ps->overLifetime.enabled = true;
  ps->overLifetime.color = engine::Gradient::Fade(Palette::CellMerge);
  ps->render.additive = true;
  return d;
}
