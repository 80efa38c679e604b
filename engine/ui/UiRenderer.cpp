/*
 * Draws a world's interface with OpenGL as one list of textured triangles, and skips the work when
 * the picture would not change. Prepare builds and hashes the list when no camera draws the frame,
 * and may mark the frame as kept; Draw, later in the same phase, uses that list or builds its own,
 * uploads textures and issues the draw calls. FrameState carries the list and the last hash for
 * one world, while programs, buffers and the queue of dead textures are shared between worlds.
 * Shutdown releases the GL objects and raises the context count, so no earlier picture is taken as
 * current.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTraverse.h"

namespace engine::ui {

using namespace engine::gl;

namespace {

// Positions arrive in screen pixels with the origin at the bottom left: x = 960 on a 1920 wide
// screen maps to 0 in clip space. vPos passes the pixel position on for the mask test, and the
// flat outputs hand the mask over without interpolation.
const char* kVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
layout(location = 4) in vec4 aHole;
layout(location = 5) in vec2 aParams;
uniform vec2 uScreen;
out vec2 vPos;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vClip;
flat out vec4 vHole;
flat out vec2 vParams;
void main() {
  vPos = aPos; vUv = aUv; vColor = aColor; vClip = aClip; vHole = aHole; vParams = aParams;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A software rasteriser pays for the shape test and the texture read at every pixel, whatever a branch
// says: what no mask clips draws with a program that leaves the test out, and the plain colour of the
// atlas' white block (panels, dims) with one that reads no texture.
const char* kFs = R"(
in vec2 vPos;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vClip;
flat in vec4 vHole;
flat in vec2 vParams;
uniform sampler2D uTex;
out vec4 outColor;
// Distance to a rect, rounded (r > 0) or elliptic (r < 0); negative inside.
float shape(vec4 r, float radius, vec2 p) {
  vec2 c = (r.xy + r.zw) * 0.5, h = (r.zw - r.xy) * 0.5;
  vec2 q = p - c;
  if (radius < 0.0) {
    if (h.x <= 0.0 || h.y <= 0.0) return 1.0;
    return (length(q / h) - 1.0) * min(h.x, h.y);
  }
  float rr = min(radius, min(h.x, h.y));
  vec2 d = abs(q) - h + vec2(rr);
  return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0) - rr;
}
void main() {
#if SOLID
  vec4 c = vColor;
#else
  vec4 c = texture(uTex, vec2(vUv.x, 1.0 - vUv.y)) * vColor;
#endif
#if CLIPPED
  float cov = clamp(0.5 - shape(vClip, vParams.x, vPos), 0.0, 1.0);
  if (vHole.z > vHole.x) cov *= clamp(0.5 + shape(vHole, vParams.y, vPos), 0.0, 1.0);
  c.a *= cov;
#endif
  if (c.a <= 0.0) discard;
  outColor = c;
}
)";

struct Program {
  GLuint id = 0;
  GLint uScreen = -1, uTex = -1;
};

// One set for the process, since worlds draw through the same GL context.
struct Gpu {
  Program programs[2][2];  // [clipped][solid]
  GLuint vao = 0, vbo = 0;
  bool failed = false;
  int drawCalls = 0;
  uint64_t context = 1;  // counts the GL contexts that came and went: a picture of an old one is gone
};

Gpu& G() {
  static Gpu g;
  return g;
}

// GL names whose UiTexture is gone, waiting for Draw or Shutdown to delete them. The destructor
// only queues the name, so destroying a texture makes no GL call.
std::vector<unsigned>& DeadTextures() {
  static std::vector<unsigned> v;
  return v;
}

bool Init() {
  Gpu& g = G();
  if (g.programs[0][0].id) return true;
  if (g.failed) return false;
  for (int clipped = 0; clipped < 2; ++clipped)
    for (int solid = 0; solid < 2; ++solid) {
      Program& p = g.programs[clipped][solid];
      // GLSL wants #version ahead of everything else, so kFs has no such line and the header with
      // the two switches is put in front of it here.
      const std::string fs = std::string("#version 330 core\n#define CLIPPED ") + std::to_string(clipped) +
                             "\n#define SOLID " + std::to_string(solid) + kFs;
      p.id = BuildProgram(kVs, fs.c_str(), "ui");
      if (!p.id) {
        g.failed = true;
        return false;
      }
      p.uScreen = glGetUniformLocation(p.id, "uScreen");
      // The solid variant does not read the sampler, so its location can be -1; glUniform1i
      // ignores that value.
      p.uTex = glGetUniformLocation(p.id, "uTex");
    }
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  const GLsizei stride = sizeof(UiVertex);
  // The vertex array object remembers this layout, so Draw only binds it. The numbers and sizes
  // must agree with the locations in kVs and with the fields of UiVertex; change all three
  // together.
  auto attr = [&](GLuint i, int n, size_t off) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(off));
  };
  attr(0, 2, offsetof(UiVertex, pos));
  attr(1, 2, offsetof(UiVertex, uv));
  attr(2, 4, offsetof(UiVertex, color));
  attr(3, 4, offsetof(UiVertex, clipRect));
  attr(4, 4, offsetof(UiVertex, holeRect));
  attr(5, 2, offsetof(UiVertex, clipParams));
  glBindVertexArray(0);
  return true;
}

// Does nothing while the GL copy has the texture's current version. Otherwise it sends the whole
// image again, under the same GL name if there is one.
void Upload(UiTexture& t, bool mipmaps) {
  if (t.glId && t.glVersion == t.Version()) return;
  if (!t.glId) glGenTextures(1, &t.glId);
  glBindTexture(GL_TEXTURE_2D, t.glId);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.Pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) {
    // Levels made on the CPU spare the driver building (and compiling) its own.
    const auto& levels = t.MipLevels();
    // Level i + 1 halves the size each time and stops at 1: a 256x64 image gives 128x32, 64x16 and
    // so on. The sizes must match those MipLevels used, or the driver would read past or misplace
    // the data.
    for (size_t i = 0; i < levels.size(); ++i)
      glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, std::max(1, t.Width() >> (i + 1)),
                   std::max(1, t.Height() >> (i + 1)), 0, GL_RGBA, GL_UNSIGNED_BYTE, levels[i].data());
    if (levels.empty()) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    // GL's default minifying filter expects mipmaps; without this a texture with a single level
    // would count as incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  t.glVersion = t.Version();
  // The GL keeps its own copy; one that can be made again is not kept twice.
  t.ReleasePixels();
}

// A world's frame draw list. A frame of interface alone that would draw what the last one drew leaves the
// frame target as it is (a loading screen waiting at its ceiling costs nothing to show).
struct FrameState {
  UiDrawList list;
  // `built` tells Draw that Prepare has already filled `list` in this frame; `keep` tells it to
  // draw nothing.
  bool built = false, keep = false;
  bool lastUiOnly = false;
  uint64_t sig = 0, lastSig = 0;
  const void* lastTarget = nullptr;  // the picture kept is the one in this frame target
  uint64_t lastContext = 0;          // ... of this GL context
};

// Kept in the world, so each world has its own draw list, history and system handles.
struct UiDrawing {
  FrameState frame;
  SystemHandle prepare, system;
};

FrameState& F(World& world) {
  UiDrawing* d = world.Find<UiDrawing>();
  return (d ? *d : world.Emplace<UiDrawing>()).frame;
}

// Counts active cameras without a positive targetSize.x; one that has it does not stop the
// interface from being treated as the whole frame.
bool CamerasDrawTheFrame(const World& world) {
  for (const Camera* c : Camera::AllCameras(world))
    if (c->IsActiveAndEnabled() && c->targetSize.x <= 0) return true;
  return false;
}

// Folds one value into the hash. The running hash goes through the multiply each time, so the
// order of the values matters as well as the values.
uint64_t Mix(uint64_t h, uint64_t v) {
  h = (h ^ v) * 0xFF51AFD7ED558CCDull;
  return h ^ (h >> 29);
}

// Hash of what decides the picture: screen size, vertices, commands and the state of their
// textures. Equal hashes are taken as equal pictures.
uint64_t Signature(const UiDrawList& list, Vec2 screen) {
  uint64_t h = Mix(0x9E3779B97F4A7C15ull, list.verts.size());
  h = Mix(h, static_cast<uint64_t>(screen.x) << 32 | static_cast<uint64_t>(screen.y));
  const auto* p = reinterpret_cast<const uint8_t*>(list.verts.data());
  const size_t n = list.verts.size() * sizeof(UiVertex);
  // Reads whole 8-byte words; the 18 floats that Init lays out make nine per vertex. A shorter
  // tail would be left out of the hash, so keep the size of UiVertex a multiple of 8.
  for (size_t i = 0; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = Mix(h, w);
  }
  for (const UiDrawCmd& c : list.cmds) {
    h = Mix(h, reinterpret_cast<uintptr_t>(c.texture));
    h = Mix(h, static_cast<uint64_t>(c.first) << 32 | static_cast<uint32_t>(c.count));
    // The address alone would miss new pixels in the same texture. A texture first uploaded in
    // Draw still had glId 0 when hashed, so the next frame hashes differently and draws once more
    // before the picture can be kept.
    if (c.texture) h = Mix(Mix(h, c.texture->Version()), c.texture->glId);
  }
  return h;
}

// Triangles of one command that draw with the same program: under a mask or not, reading the texture or
// only the atlas' white block.
struct Run {
  int first = 0, count = 0;
  bool clipped = false, solid = false;
};

// Cuts a command into stretches without reordering triangles, as blending depends on their order.
// Two panel triangles followed by two of an icon give runs of 6 and 6 vertices. The result is a
// static vector that the next call clears, so use it up before calling again.
std::vector<Run>& Runs(const UiDrawList& list, const UiDrawCmd& c, bool atlas, const Rect& white) {
  static std::vector<Run> runs;
  runs.clear();
  auto inWhite = [&white](Vec2 uv) { return white.Contains(uv); };
  for (int i = c.first; i + 2 < c.first + c.count; i += 3) {
    const UiVertex& v = list.verts[static_cast<size_t>(i)];
    // Compares with 1e8 because an unset UiClip reaches to 1e9 either way. Only the first corner
    // is looked at, so the three corners of a triangle must carry the same clip.
    const bool clipped = v.holeRect.z > v.holeRect.x || v.clipParams.x != 0 || v.clipRect.x > -1e8f ||
                         v.clipRect.y > -1e8f || v.clipRect.z < 1e8f || v.clipRect.w < 1e8f;
    // All three corners must lie in the white block, and the texture must be the atlas, since the
    // same uv in another texture means other pixels.
    const bool solid = atlas && inWhite(v.uv) && inWhite(list.verts[static_cast<size_t>(i) + 1].uv) &&
                       inWhite(list.verts[static_cast<size_t>(i) + 2].uv);
    if (runs.empty() || runs.back().clipped != clipped || runs.back().solid != solid) runs.push_back({i, 0, clipped, solid});
    runs.back().count += 3;
  }
  return runs;
}

}  // namespace

UiTexture::~UiTexture() {
  if (glId) DeadTextures().push_back(glId);
}

// Refills `out` in the order ForEachGraphic visits. The graphic's alpha is multiplied by the
// visit's, and what comes out at 0.001 or less adds no triangles.
void UiRenderer::Build(World& world, UiDrawList& out) {
  out.Clear();
  ForEachGraphic(world, [&](const GraphicVisit& v) {
    float a = v.graphic->color.a * v.alpha;
    if (a <= 0.001f) return;
    Color tint = v.graphic->color;
    tint.a = a;
    // Has to come before Populate. UiDrawList::Clear leaves the clip alone, so without this a
    // graphic would inherit the previous one's mask.
    out.SetClip(v.clip);
    v.graphic->Populate(out, v.toScreen, v.local, tint);
  });
}

// Runs ahead of Draw and resets both flags first, so nothing carries over from a frame that Draw
// skipped. When a camera draws the frame it stops early, because the picture beneath the interface
// may change.
void UiRenderer::Prepare(World& world) {
  FrameState& f = F(world);
  f.built = f.keep = false;
  if (!gl::Loaded() || !Screen::Of(world).Drawn() || CamerasDrawTheFrame(world)) return;
  Build(world, f.list);
  f.built = true;
  f.sig = Signature(f.list, Canvas::ScreenSize(world));
  // The last drawn frame must have been interface alone, with the same hash, target and GL
  // context. Waiting dead textures also force a draw, since Draw returns before deleting them when
  // `keep` is set.
  if (f.lastUiOnly && f.sig == f.lastSig && f.lastTarget == RenderSystem::FrameTarget() &&
      f.lastContext == G().context && DeadTextures().empty()) {
    f.keep = true;
    RenderSystem::KeepLastFrame();
  }
}

// Returns true when the interface is on the screen as it should be, even if that took no drawing:
// a kept frame or an empty list.
bool UiRenderer::Draw(World& world) {
  if (!gl::Loaded() || !Screen::Of(world).Drawn() || !Init()) return false;
  Gpu& g = G();
  FrameState& f = F(world);
  if (f.keep) return true;
  if (!DeadTextures().empty()) {
    glDeleteTextures(static_cast<GLsizei>(DeadTextures().size()), DeadTextures().data());
    DeadTextures().clear();
  }
  UiDrawList& list = f.list;
  if (!f.built) Build(world, list);
  // f.sig is fresh only when Prepare built the list. Recording that here keeps an old hash, left
  // over from before a camera frame, from being matched later.
  f.lastUiOnly = f.built;
  f.lastSig = f.sig;
  f.lastTarget = RenderSystem::FrameTarget();
  f.lastContext = g.context;
  f.built = false;
  g.drawCalls = 0;
  if (list.verts.empty()) return true;
  UiTexture* atlas = SpriteAtlas::Texture().get();
  // Uploads before the loop so that changed pixels reach the GL as well as new textures; only the
  // atlas gets mipmaps.
  for (auto& c : list.cmds)
    if (c.texture) Upload(*c.texture, c.texture == atlas);

  Vec2 screen = Canvas::ScreenSize(world);
  // These four switches are put back at the end; the blend function and the viewport stay as set
  // below.
  GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE), blend = glIsEnabled(GL_BLEND),
            scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own factors so the target's alpha adds up as coverage: 0.5 over an opaque pixel
  // gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA for both would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
  // Uniforms belong to a program, so each of the four variants needs the screen size and texture
  // unit.
  for (auto& row : g.programs)
    for (const Program& p : row) {
      glUseProgram(p.id);
      glUniform2f(p.uScreen, screen.x, screen.y);
      glUniform1i(p.uTex, 0);
    }
  const Program* bound = nullptr;
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.verts.size() * sizeof(UiVertex)), list.verts.data(), GL_STREAM_DRAW);
  const Rect white = SpriteAtlas::White().uv;
  for (auto& c : list.cmds) {
    // A command without a texture draws from the atlas. The pass above skipped it, hence the check
    // for a missing GL name.
    UiTexture* t = c.texture ? c.texture : atlas;
    if (!t->glId) Upload(*t, t == atlas);
    glBindTexture(GL_TEXTURE_2D, t->glId);
    for (const Run& run : Runs(list, c, t == atlas, white)) {
      const Program& p = g.programs[run.clipped][run.solid];
      if (bound != &p) {
        bound = &p;
        glUseProgram(p.id);
      }
      glDrawArrays(GL_TRIANGLES, run.first, run.count);
      ++g.drawCalls;
    }
  }
  glBindVertexArray(0);
  glUseProgram(0);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (!blend) glDisable(GL_BLEND);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  return true;
}

// A kept frame returns before the counter is reset, so this is the count of the last frame really
// drawn, in whichever world that was.
int UiRenderer::LastDrawCalls() { return G().drawCalls; }

// Does nothing while the draw system is active, so repeated calls do not draw twice. The lambdas
// hold a bare pointer, so the systems must not run after the world is gone.
void UiRenderer::Attach(World& world) {
  auto* found = world.Find<UiDrawing>();
  if (found && found->system.Active()) return;
  auto& d = found ? *found : world.Emplace<UiDrawing>();
  // Before the 3D renderer, which keeps the last frame when told the interface alone would repeat it.
  World* w = &world;
  d.prepare = world.AddSystem(FramePhase::Render, [w] { Prepare(*w); }, -50);
  d.system = world.AddSystem(FramePhase::Render, [w] { Draw(*w); }, 100);
}

// Needs the GL context still current, as it deletes objects in it.
void UiRenderer::Shutdown() {
  Gpu& g = G();
  if (!gl::Loaded()) return;
  for (auto& row : g.programs)
    for (const Program& p : row)
      if (p.id) glDeleteProgram(p.id);
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  // Zeroing glId makes the next Upload create the atlas again, and keeps its destructor from
  // queueing a name that is already deleted.
  if (auto a = SpriteAtlas::Texture(); a && a->glId) { glDeleteTextures(1, &a->glId); a->glId = 0; a->glVersion = 0; }
  if (!DeadTextures().empty()) glDeleteTextures(static_cast<GLsizei>(DeadTextures().size()), DeadTextures().data());
  DeadTextures().clear();
  // Resets the program ids and the failed flag so Init can run again; the higher context number
  // stops Prepare from keeping a picture of the old context.
  g = Gpu{.context = g.context + 1};
}

}  // namespace engine::ui
