/*
 * Draws one attached world with OpenGL, once a frame in the Render phase or on request into a
 * separate target. Attach builds the shared state S, and RenderFrame then sorts the cameras and
 * runs RenderCamera for them. A camera pass collects visible renderers, writes the CPU-made
 * vertices into streams, uploads what changed, and then draws opaque meshes, blob shadows and the
 * sorted see-through items. Still scenery may be kept in a separate target and copied into the
 * frame. GL copies of meshes and textures carry a context number, so those from a lost context are
 * rebuilt when next used.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Billboard.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldText.h"

namespace engine {

using namespace gl;

struct Mesh::Gpu {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei count = 0;
  GLenum indexType = GL_UNSIGNED_INT;
  // The contextGeneration these names were made in. With another value the names mean nothing in
  // the present context, so they must be neither bound nor deleted there.
  uint64_t context = 0;
  size_t bytes = 0;
};

struct Texture::Gpu {
  GLuint tex = 0;
  uint64_t context = 0;
  size_t bytes = 0;
};

namespace {

// Raised when a context is created and again when it is lost, which makes the GL copies stamped
// with an older number stale without visiting them.
uint64_t contextGeneration = 1;
bool plainPath = false;
// What the GPU copies hold, for the memory figures.
int64_t meshGpuBytes = 0, textureGpuBytes = 0;
// Guards the delete and read-back calls: with no context, GL names are simply forgotten and just
// the CPU side is freed.
bool contextAlive = false;

// ---------------------------------------------------------------- shaders

// The lit program comes in variants (see LitVariant), chosen per material: the software rasteriser runs
// both sides of a branch on a uniform, so a texture fetch or a lighting path a material does not use
// would still cost every pixel.
const char* kLitVs = R"(
layout(location=0) in vec3 aPos;
layout(location=1) in vec3 aNormal;
layout(location=2) in vec4 aColor;
layout(location=3) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
#if GOURAUD
out vec4 vLit;
#if SPECULAR && !VERTEX_SPECULAR
out vec3 vNormal;
out vec4 vHalf;  // w: what fog leaves of the highlight
#endif
#else
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
#endif
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vec4 color = vec4(pow(max(aColor.rgb, vec3(0.0)), vec3(2.2)), aColor.a);  // linear, once per vertex
#if GOURAUD
  vec4 base = uColor * color;
  vec3 n = normalize(uNormalMat * aNormal);
  vec3 v = normalize(uCamPos - w.xyz);
  vec3 c;
  LIGHTING
  c += uEmission;
  float f = 0.0;
#if FOG
  f = FOG_AT(w.xyz);
  c = mix(c, uFogColor, f);
#endif
#if SPECULAR && !VERTEX_SPECULAR
  vNormal = n;
  vHalf = vec4(l + v, (1.0 - f) * uSmooth * 0.45);
#endif
#if FINAL_IN_VS
  // Nothing left for the pixel: finish the colour here.
  SHOULDER
  c = pow(c, vec3(1.0 / 2.2));
#endif
  vLit = vec4(c, base.a);
#else
  vWorld = w.xyz;
  vNormal = uNormalMat * aNormal;
  vColor = color;
#if TEX
  vUv = aUv;
#else
  vUv = vec2(0.0);
#endif
#endif
  gl_Position = uViewProj * w;
}
)";

// Colours arrive in sRGB and are lit in linear space; the shoulder keeps bright lit faces from clipping hard.
const char* kLitFs = R"(
out vec4 fragColor;
#if GOURAUD
in vec4 vLit;
#if SPECULAR && !VERTEX_SPECULAR
in vec3 vNormal;
in vec4 vHalf;
#endif
void main() {
#if FINAL_IN_VS
  fragColor = vLit;
#else
  vec3 c = vLit.rgb;
#if SPECULAR && !VERTEX_SPECULAR
  // The highlight is small beside a coarse unit's triangles: it stays per pixel.
  vec3 n = normalize(vNormal);
  c += pow(clamp(dot(n, normalize(vHalf.xyz)), 0.0, 1.0), mix(8.0, 96.0, uSmooth)) * vHalf.w *
       step(0.0, -dot(n, uLightDir)) * uLightColor;
#endif
  SHOULDER
  fragColor = vec4(pow(c, vec3(1.0 / 2.2)), vLit.a);
#endif
}
#else
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTex;
vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
void main() {
  vec4 base = uColor * vColor;
#if TEX
  vec4 t = texture(uTex, vUv);
  base *= vec4(toLinear(t.rgb), t.a);
#endif
  vec3 c;
#if UNLIT
  c = base.rgb;
#else
  vec3 n = normalize(vNormal);
#if TWO_SIDED
  if (!gl_FrontFacing) n = -n;
#endif
  vec3 v = normalize(uCamPos - vWorld);
  LIGHTING
#endif
  c += uEmission;
#if FOG
  float f = FOG_AT(vWorld);
  c = mix(c, uFogColor, f);
#endif
#if !UNLIT
  SHOULDER
#endif
  fragColor = vec4(pow(c, vec3(1.0 / 2.2)), base.a);
}
#endif
)";

// The light on a surface of normal n seen along v, into c, with what it reads; shared by both stages.
const char* kLighting = R"(
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uCamPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uEquator;
uniform vec3 uGround;
uniform float uRim;
uniform float uSmooth;
uniform vec3 uFog;
uniform vec3 uFogColor;
// How much fog covers a point, 0 to 1.
#define FOG_AT(p) clamp((length(uCamPos - (p)) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0)
// The shoulder that keeps bright lit faces from clipping hard.
#define SHOULDER \
  vec3 over = max(c - 0.8, 0.0); \
  c = min(c, vec3(0.8)) + 0.2 * (1.0 - exp(-over / 0.2));
#define LIGHTING \
  vec3 l = -uLightDir; \
  float ndl = dot(n, l); \
  float wrap = clamp(ndl * 0.5 + 0.5, 0.0, 1.0); \
  float diff = mix(wrap * wrap, smoothstep(0.0, 0.45, ndl), 0.5); \
  vec3 amb = n.y >= 0.0 ? mix(uEquator, uSky, n.y) : mix(uEquator, uGround, -n.y); \
  c = base.rgb * (amb + uLightColor * diff); \
  float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0) * uRim; \
  c += rim * (uSky * 0.6 + uLightColor * 0.4) * (0.3 + 0.7 * wrap) * max(base.rgb, vec3(0.3)); \
  SPECULAR_TERM
#if SPECULAR && (!GOURAUD || VERTEX_SPECULAR)
#define SPECULAR_TERM \
  vec3 h = normalize(l + v); \
  c += pow(clamp(dot(n, h), 0.0, 1.0), mix(8.0, 96.0, uSmooth)) * uSmooth * 0.45 * step(0.0, ndl) * uLightColor;
#else
#define SPECULAR_TERM
#endif
)";

const char* kImmVs = R"(#version 330 core
layout(location=0) in vec3 aPos;
layout(location=1) in vec4 aColor;
layout(location=2) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
void main() {
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kImmFs = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uTex;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

const char* kParticleVs = R"(#version 330 core
layout(location=0) in vec2 aCorner;
layout(location=1) in vec4 aCenterSize;
layout(location=2) in vec4 aColor;
layout(location=3) in float aRotation;
uniform mat4 uView;
uniform mat4 uProj;
out vec4 vColor;
out vec2 vUv;
void main() {
  vec4 c = uView * vec4(aCenterSize.xyz, 1.0);
  float s = sin(aRotation), k = cos(aRotation);
  c.xy += vec2(k * aCorner.x - s * aCorner.y, s * aCorner.x + k * aCorner.y) * aCenterSize.w;
  gl_Position = uProj * c;
  vUv = aCorner + 0.5;
  vColor = aColor;
}
)";

// Nine tightly packed floats: position at float 0, colour at 3, uv at 7. CreateResources and
// UploadStreams spell out these offsets by hand, so a change here must be made in both.
struct ImmVert {
  float x, y, z, r, g, b, a, u, v;
};

// One particle as the instance attributes read it: centre and size in the first four floats,
// colour from float 4, rotation in radians at float 8. CreateResources and DrawParticles repeat
// these offsets.
struct ParticleInstance {
  float x, y, z, size, r, g, b, a, rot;
};

enum class Blend { Alpha, Additive };

// LitProgramFor fills this by position, so the field order must match its list of uniform names. A
// uniform that a variant does not use gets location -1, which GL ignores on set.
struct LitUniforms {
  GLint model, normalMat, viewProj, color, emission, camPos, lightDir, lightColor, sky, equator, ground, rim, smooth,
      tex, fog, fogColor;
};

// What a lit variant leaves in; the unlit one ignores the lighting bits.
enum LitVariant : unsigned {
  kLitUnlit = 1,
  kLitTexture = 2,
  kLitFog = 4,
  kLitTwoSided = 8,
  kLitSpecular = 16,
  kLitVertexSpecular = 32,  // the highlight too per vertex: low quality, where the units' faces are a few pixels
  // The number of combinations of the six bits above and the size of State::lit. A further bit
  // takes the value 64 and doubles this.
  kLitVariants = 64,
};

struct LitProgram {
  GLuint program = 0;
  LitUniforms u{};
  uint64_t pass = 0;  // the camera pass whose uniforms it holds
};

// Passes that may be in flight before one waits for the GPU: the fifth camera pass reuses the
// buffers of the first.
constexpr int kRingSlots = 4;

struct StreamSlot {
  GLuint immVbo = 0, partVbo = 0;
  size_t immCapacity = 0, partCapacity = 0;
  // Fence set after the pass that last drew from these buffers; null once it has been waited for,
  // or when the slot has not been fenced.
  GLsync done = nullptr;
};

struct Transparent;
struct Opaque;
struct PartItem {
  float depth;
  size_t i;
};

struct State {
  // Null once the attached world is destroyed while the renderer stays set up; see
  // ~RenderAttachment.
  World* world = nullptr;
  SystemHandle system;
  RenderTarget* target = nullptr;
  GLuint imm = 0, particles = 0;
  LitProgram lit[kLitVariants];
  uint64_t pass = 0;
  // The lit variant now bound, or -1 when another program may be bound. Code that binds a
  // different program must be followed by UseLit before the next DrawMesh, or that draw would skip
  // its glUseProgram.
  int boundLit = -1;
  GLint immViewProj = -1, immTex = -1, partView = -1, partProj = -1, partTex = -1;
  GLuint immVao = 0;
  GLuint partVao = 0, partCornerVbo = 0;
  StreamSlot ring[kRingSlots];
  int ringNext = 0;
  // The slot this pass draws from. It is set by UploadStreams and cleared by FenceStreams, and
  // DrawParticles needs it in between.
  StreamSlot* current = nullptr;
  std::vector<ImmVert> immVerts;
  std::vector<ParticleInstance> partVerts;
  std::vector<Opaque> opaque, stillOpaque;
  std::vector<Transparent> transparent;
  std::vector<PartItem> partOrder;
  std::vector<Vec3> partWorld;
  RenderStats stats;
  bool keepFrame = false;
  // Per camera: the world it shows and that world's lighting
  const World* drawing = nullptr;
  const RenderSettings* settings = nullptr;
  Mat4 view, proj, viewProj;
  Vec3 camPos, camRight, camUp, camForward;
  // Frustum planes as a, b, c, d with the normal pointing inwards, so a point inside gives a value
  // of zero or more.
  float planes[6][4];
  // The still scenery's opaque surfaces over the camera's clear, and what they were drawn from.
  RenderTarget sceneryCache;
  uint64_t sceneryKey = 0;
  bool sceneryValid = false;
  // The key of the last frame's scenery and whether it had changed then: scenery that changes frame
  // after frame (a camera that follows a runner) is drawn straight into the frame, not cached each time.
  uint64_t lastSceneryKey = 0;
  bool sceneryChangedLast = false;
  bool firstCameraOfFrame = false;
  float pixelsPerUnitAtDepth1 = 0;  // screen pixels a world unit spans one unit in front of the camera
  bool orthographic = false;
  bool coarseMeshes = false;  // the drawn world's quality is low
};

// The one renderer state, null while detached. The helpers below use it unchecked, so they may run
// just between Attach and Detach.
State* S = nullptr;

// Marks the world the renderer draws; dropping it with the world takes the renderer off it.
struct RenderAttachment {
  RenderAttachment() = default;
  RenderAttachment(const RenderAttachment&) = delete;
  ~RenderAttachment();
};

// Uses the same 2.2 exponent as the lit shader's vertex colours, so material, light and vertex
// colours meet in one space. Alpha is not a colour and is passed on separately.
Vec3 ToLinear(Color c) { return {std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)}; }

// ---------------------------------------------------------------- GPU copies

// Meshes whose arrays live only in the GL, read back before their context goes.
std::unordered_set<Mesh*>& ReleasedMeshes() {
  // Never destroyed: meshes held by statics are destroyed at exit and leave this list as they go.
  static auto* meshes = new std::unordered_set<Mesh*>;
  return *meshes;
}

void ReleaseIfAsked(Mesh& m) {
#ifndef __EMSCRIPTEN__  // WebGL cannot read a buffer back: a page keeps its meshes' arrays
  // The arrays may go just when a copy from the present, living context can stand in for them;
  // ReadMeshBackFromGpu needs exactly that copy to bring them back.
  if (m.releaseAfterUpload && !m.Released() && m.gpu && m.gpu->context == contextGeneration && contextAlive) m.ReleaseArrays();
#endif
}

// Brings the mesh's GL copy up to its Version(), creating buffers on first use or after a context
// change. RenderCamera calls it before the draws, and DrawMesh calls it again, which costs little
// when the versions match.
void UploadMesh(Mesh& m) {
  // Tested before anything touches the arrays, which a released mesh no longer has. If its copy is
  // current there is nothing to upload and no need to bring them back.
  if (m.Released() && m.gpu && m.gpu->context == contextGeneration && m.gpuVersion == m.Version()) return;
  m.Cpu();
  // The loop below reads a normal for each vertex index, so the two arrays must have the same
  // length.
  if (m.normals.size() != m.vertices.size()) m.RecalculateNormals();
  if (m.gpu && m.gpu->context != contextGeneration) {
    meshGpuBytes -= static_cast<int64_t>(m.gpu->bytes);
    delete m.gpu;  // made in a context that is gone
    m.gpu = nullptr;
  }
  if (!m.gpu) {
    m.gpu = new Mesh::Gpu;
    m.gpu->context = contextGeneration;
    glGenVertexArrays(1, &m.gpu->vao);
    glGenBuffers(1, &m.gpu->vbo);
    glGenBuffers(1, &m.gpu->ebo);
    glBindVertexArray(m.gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.gpu->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.gpu->ebo);
    // Interleaved layout of 12 floats, 48 bytes: position at byte 0, normal at 12, colour at 24,
    // uv at 40. The locations match the lit vertex shader, and ReadMeshBackFromGpu unpacks the
    // same order.
    const GLsizei stride = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(10 * sizeof(float)));
    // Marks the new buffers as still empty, so the version test below leads on to the upload.
    m.gpuVersion = 0;
  }
  if (m.gpuVersion == m.Version()) {
    ReleaseIfAsked(m);
    return;
  }
  std::vector<float> data;
  data.reserve(m.vertices.size() * 12);
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    const Vec3& p = m.vertices[i];
    const Vec3& n = m.normals[i];
    // Colours and uvs may be shorter than the vertices: the missing ones become white and zero.
    Color c = i < m.colors.size() ? m.colors[i] : Color::White();
    Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2{};
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.x, uv.y});
  }
  // Drop indices that point past the vertices rather than read out of bounds.
  std::vector<uint32_t> idx;
  idx.reserve(m.triangles.size());
  // The bound i + 2 also leaves out an incomplete last triangle: of 7 indices, 6 are used. With 4
  // vertices, triangle (0, 1, 4) is dropped whole. The arrays read back later hold this filtered
  // list.
  for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
    uint32_t a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
    if (a < m.vertices.size() && b < m.vertices.size() && c < m.vertices.size()) idx.insert(idx.end(), {a, b, c});
  }
  glBindVertexArray(m.gpu->vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.gpu->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.gpu->ebo);
  // Half the index bytes wherever the vertices fit in 16 bits; the same triangles either way.
  size_t idxBytes = idx.size() * sizeof(uint32_t);
  // With 65535 vertices the highest index is 65534, which fits. It also keeps 65535 out of the
  // buffer, the value WebGL 2 takes as primitive restart.
  if (m.vertices.size() <= 0xFFFF) {
    std::vector<uint16_t> narrow(idx.begin(), idx.end());
    idxBytes = narrow.size() * sizeof(uint16_t);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idxBytes), narrow.data(), GL_STATIC_DRAW);
    m.gpu->indexType = GL_UNSIGNED_SHORT;
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idxBytes), idx.data(), GL_STATIC_DRAW);
    m.gpu->indexType = GL_UNSIGNED_INT;
  }
  m.gpu->count = static_cast<GLsizei>(idx.size());
  m.gpuVersion = m.Version();
  // The old size goes out of the total before the new one is added, so a repeated upload is not
  // counted twice. For fresh buffers the old size is 0.
  meshGpuBytes -= static_cast<int64_t>(m.gpu->bytes);
  m.gpu->bytes = data.size() * sizeof(float) + idxBytes;
  meshGpuBytes += static_cast<int64_t>(m.gpu->bytes);
  ReleaseIfAsked(m);
}

// Returns the GL name, creating or refreshing the texture when its version has moved on. Null
// stands for the white pixel, so an untextured quad shows its vertex colours unchanged. An upload
// leaves the texture bound on the active unit.
GLuint TextureId(Texture* t) {
  if (!t) t = Texture::WhitePixel().get();
  if (t->gpu && t->gpu->context != contextGeneration) {
    textureGpuBytes -= static_cast<int64_t>(t->gpu->bytes);
    delete t->gpu;
    t->gpu = nullptr;
  }
  if (!t->gpu) {
    t->gpu = new Texture::Gpu;
    t->gpu->context = contextGeneration;
    glGenTextures(1, &t->gpu->tex);
    t->gpuVersion = 0;
  }
  if (t->gpuVersion != t->Version()) {
    glBindTexture(GL_TEXTURE_2D, t->gpu->tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows arrive top first; v = 0 is the bottom, so flip while uploading.
    std::vector<uint8_t> flipped(t->Pixels().size());
    // Bytes in a row of four-byte pixels. An image 2 wide and 3 high has 8-byte rows, and
    // destination row 0 is copied from byte 16, the last source row.
    size_t row = static_cast<size_t>(t->Width()) * 4;
    for (int y = 0; y < t->Height(); ++y)
      std::copy_n(&t->Pixels()[static_cast<size_t>(t->Height() - 1 - y) * row], row, &flipped[static_cast<size_t>(y) * row]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->Width(), t->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t->linearFilter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t->linearFilter ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t->gpuVersion = t->Version();
    textureGpuBytes -= static_cast<int64_t>(t->gpu->bytes);
    // A full mip chain adds about a third: 256 by 256 pixels take 262144 bytes, counted as 349525.
    t->gpu->bytes = static_cast<size_t>(t->Width()) * t->Height() * 4 * 4 / 3;  // with its mip chain
    textureGpuBytes += static_cast<int64_t>(t->gpu->bytes);
  }
  return t->gpu->tex;
}

// ---------------------------------------------------------------- per camera

void SetupCamera(const Camera& cam) {
  // Makes the uniforms held by the lit programs out of date. The first pass is 1, so a freshly
  // built program, whose pass is 0, gets its camera and light uniforms before it draws.
  ++S->pass;
  S->drawing = &cam.gameObject().world();
  S->settings = &RenderSettings::Of(*S->drawing);
  S->coarseMeshes = QualitySettings::Of(*S->drawing).CoarseMeshes();
  S->view = cam.ViewMatrix();
  S->proj = cam.ProjectionMatrix();
  S->viewProj = S->proj * S->view;
  const Transform& t = cam.transform();
  S->camPos = t.Position();
  S->camRight = t.Right();
  S->camUp = t.Up();
  S->camForward = t.Forward();
  S->orthographic = cam.orthographic;
  // MeshAtSize divides this by the depth. At 1080 pixels high and a 90 degree field of view it is
  // 1080 / (2 * 1) = 540, so a unit 10 away spans 54 pixels. An orthographic size of 5 gives 108
  // at whatever depth.
  S->pixelsPerUnitAtDepth1 =
      cam.orthographic ? cam.PixelHeight() / (2 * cam.orthographicSize)
                       : cam.PixelHeight() / (2 * std::tan(cam.fieldOfView * kDeg2Rad * 0.5f));
  const Mat4& m = S->viewProj;
  // A point is inside when -w <= x, y, z <= w in clip space. Row 3 plus row i gives the lower
  // limit and row 3 minus row i the upper one, as planes in world space. Dividing by the normal's
  // length turns the plane value into a distance, which InFrustum compares with a radius.
  for (int i = 0; i < 3; ++i)
    for (int sgn = 0; sgn < 2; ++sgn) {
      float* p = S->planes[i * 2 + sgn];
      float s = sgn ? -1.0f : 1.0f;
      for (int c = 0; c < 4; ++c) p[c] = m(3, c) + s * m(i, c);
      float l = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      if (l > 0)
        for (int c = 0; c < 4; ++c) p[c] /= l;
    }
}

// Distance along the camera's forward axis, not to its position; negative behind the camera.
float ViewDepth(Vec3 w) { return Vec3::Dot(w - S->camPos, S->camForward); }

// The mesh a renderer draws at its size on screen and the quality.
Mesh* MeshAtSize(MeshRenderer& mr, const Bounds& b) {
  auto usable = [](const std::shared_ptr<Mesh>& m) { return m && m->VertexCount() > 0; };
  const bool hasLow = usable(mr.lowDetailMesh) && mr.lowDetailBelowPixels > 0;
  const bool low = S->coarseMeshes;
  const bool hasFar = low && usable(mr.farMesh) && mr.farBelowPixels > 0;
  const bool hasRough = low && usable(mr.lowQualityMesh);
  float pixels = 0;
  // The size is worked out when some threshold will be compared with it; otherwise it stays 0 and
  // is not read.
  if (hasFar || (hasLow && !low) || (hasRough && mr.lowQualityBelowPixels > 0)) {
    const float depth = S->orthographic ? 1.0f : ViewDepth(b.center);
    // The box's diagonal in pixels. Extents (1, 1, 1) at depth 20 with 540 pixels per unit give 2
    // * 1.73 * 540 / 20, about 94, so a limit of 100 picks the coarser mesh. A centre at or behind
    // the camera counts as huge, since part of the object may be close.
    pixels = depth > 0 ? 2 * b.extents.Length() * S->pixelsPerUnitAtDepth1 / depth : 1e9f;
  }
  if (hasFar && pixels < mr.farBelowPixels) return mr.farMesh.get();
  if (hasRough && (mr.lowQualityBelowPixels <= 0 || pixels < mr.lowQualityBelowPixels)) return mr.lowQualityMesh.get();
  if (hasLow && (low || pixels < mr.lowDetailBelowPixels)) return mr.lowDetailMesh.get();
  return mr.mesh.get();
}

// Tests a sphere around the box, with extents (3, 4, 0) giving radius 5. It rejects an object that
// lies wholly beyond one plane, so something just outside a corner of the view may still be drawn,
// but nothing visible is lost.
bool InFrustum(const Bounds& b) {
  float r = b.extents.Length();
  for (auto& p : S->planes)
    if (p[0] * b.center.x + p[1] * b.center.y + p[2] * b.center.z + p[3] < -r) return false;
  return true;
}


bool LayerVisible(const Camera& cam, const Component& c) {
  int layer = c.gameObject().Layer();
  // Masking with 31 keeps the shift within the 32-bit range: layer 33 tests bit 1.
  return (cam.cullingMask >> (layer & 31)) & 1u;
}

// ---------------------------------------------------------------- immediate batches

// Everything a camera pass draws from CPU-made vertices (the background, shadows, lines, bars, texts,
// particles) is written into one stream first and uploaded once, into a buffer of a ring that the GPU
// has finished with: rewriting a buffer a queued draw still reads makes the driver stop and drain.
struct ImmRange {
  GLint first = 0;
  GLsizei count = 0;
  Texture* tex = nullptr;
  Blend blend = Blend::Alpha;
};

struct PartRange {
  size_t first = 0;
  GLsizei count = 0;
  Texture* tex = nullptr;
  bool additive = false;
};

// A Prepare function takes this index, appends its quads and closes the range with ImmEnd. The
// range is kept as an index because the vector may move while it grows, and nothing else may
// append in between or it would fall into the range.
size_t ImmBegin() { return S->immVerts.size(); }

ImmRange ImmEnd(size_t first, Texture* tex, Blend blend) {
  return {static_cast<GLint>(first), static_cast<GLsizei>(S->immVerts.size() - first), tex, blend};
}

void ImmQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color ca, Color cb, Color cc, Color cd, Vec2 uv0 = {0, 0},
             Vec2 uv1 = {1, 1}) {
  // a bottom-left, b bottom-right, c top-right, d top-left
  ImmVert va{a.x, a.y, a.z, ca.r, ca.g, ca.b, ca.a, uv0.x, uv0.y};
  ImmVert vb{b.x, b.y, b.z, cb.r, cb.g, cb.b, cb.a, uv1.x, uv0.y};
  ImmVert vc{c.x, c.y, c.z, cc.r, cc.g, cc.b, cc.a, uv1.x, uv1.y};
  ImmVert vd{d.x, d.y, d.z, cd.r, cd.g, cd.b, cd.a, uv0.x, uv1.y};
  // Two triangles, a-b-c and a-c-d, so the stream can be drawn as plain GL_TRIANGLES and
  // neighbouring ranges can be joined into one call.
  S->immVerts.insert(S->immVerts.end(), {va, vb, vc, va, vc, vd});
}

// Here right and up reach from the centre to the edges, so callers pass half the width and half
// the height.
void ImmQuad(Vec3 center, Vec3 right, Vec3 up, Color col, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1}) {
  ImmQuad(center - right - up, center + right - up, center + right + up, center - right + up, col, col, col, col, uv0,
          uv1);
}

// Waits (rarely: the ring is deep) until the slot's last draws are done, then fills its buffer.
void UploadStream(StreamSlot& slot, GLuint vbo, size_t& capacity, const void* data, size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  if (bytes > capacity) {
    // Doubling keeps a slowly growing scene from reallocating each frame: 1200 bytes in a
    // 1000-byte buffer make it 2000, while 5000 bytes make it 5000.
    capacity = std::max(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
  (void)slot;
}

// Sends both streams of the pass to the next ring slot. It must run after the last Prepare call,
// whose vertices would otherwise be left out, and before the first draw, which reads the slot's
// buffers.
void UploadStreams() {
  StreamSlot& slot = S->ring[S->ringNext];
  S->ringNext = (S->ringNext + 1) % kRingSlots;
  if (slot.done) {
    // Waits five seconds at the longest. The flush bit makes sure the fence itself has been sent
    // to the GPU; without it the wait could be for a command still queued on this side.
    glClientWaitSync(slot.done, GL_SYNC_FLUSH_COMMANDS_BIT, 5'000'000'000ull);
    glDeleteSync(slot.done);
    slot.done = nullptr;
  }
  UploadStream(slot, slot.immVbo, slot.immCapacity, S->immVerts.data(), S->immVerts.size() * sizeof(ImmVert));
  UploadStream(slot, slot.partVbo, slot.partCapacity, S->partVerts.data(),
               S->partVerts.size() * sizeof(ParticleInstance));
  S->current = &slot;
  // The vertex arrays read from this slot's buffers.
  glBindVertexArray(S->immVao);
  // glVertexAttribPointer records the buffer bound at the time of the call, so the pointers are
  // set again for each slot. The enabled attributes stay in the vertex array from CreateResources.
  // The particle array is pointed at its buffer in DrawParticles.
  glBindBuffer(GL_ARRAY_BUFFER, slot.immVbo);
  const GLsizei st = sizeof(ImmVert);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(0));
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(3 * sizeof(float)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(7 * sizeof(float)));
}

// Marks the current slot busy until the GPU has run this pass's draws.
void FenceStreams() {
#ifndef __EMSCRIPTEN__  // WebGL orders buffer updates after earlier draws itself, and allows no waiting
  if (S->current && !S->current->done) S->current->done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
#endif
  // The pass is over: further draws need a new UploadStreams first.
  S->current = nullptr;
}

// Takes the matrix as an argument because the background gradient is given in clip coordinates
// while the other ranges are in world space.
void DrawImm(const ImmRange& r, const Mat4& viewProj) {
  if (r.count == 0) return;
  glUseProgram(S->imm);
  glUniformMatrix4fv(S->immViewProj, 1, GL_FALSE, viewProj.m);
  glUniform1i(S->immTex, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, TextureId(r.tex));
  // Alpha has its own factors so the target gathers coverage: alpha 0.5 drawn over 0 leaves 0.5,
  // where the colour factors would leave 0.25. That matters when the target is read back with its
  // alpha.
  if (r.blend == Blend::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(S->immVao);
  glDrawArrays(GL_TRIANGLES, r.first, r.count);
  S->stats.drawCalls++;
}

// See-through surfaces are still tested against depth but do not write it, so they cannot hide one
// another. The blend function is left to the draw calls, which choose between alpha and additive.
void SetBlendState(bool transparent) {
  if (transparent) {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
}


// ---------------------------------------------------------------- meshes

unsigned LitVariantOf(const Material& mat) {
  unsigned v = 0;
  if (mat.texture) v |= kLitTexture;
  // Fog with no distance between start and end is left out, and with it the fog code in the
  // shader.
  if (S->settings->fog && S->settings->fogEnd > S->settings->fogStart) v |= kLitFog;
  // Returning here keeps the lighting bits out of an unlit variant, so materials that differ just
  // in smoothness or sides share one program.
  if (mat.mode == ShadingMode::Unlit || mat.mode == ShadingMode::UnlitTransparent || mat.mode == ShadingMode::Additive)
    return v | kLitUnlit;
  if (mat.doubleSided) v |= kLitTwoSided;
  if (mat.smoothness != 0) v |= kLitSpecular | (S->coarseMeshes ? unsigned{kLitVertexSpecular} : 0u);
  return v;
}

// Returns the program for a variant, building it on first use. Both stages get the same head: the
// version line, the switches as 0 or 1, then the shared lighting code. The version line has to
// come first in GLSL. Null means the build failed, and DrawMesh then skips the mesh.
LitProgram* LitProgramFor(unsigned variant) {
  LitProgram& p = S->lit[variant];
  if (p.program) return &p;
  std::string head = "#version 330 core\n";
  auto def = [&](const char* name, unsigned bit) {
    head += std::string("#define ") + name + ((variant & bit) ? " 1\n" : " 0\n");
  };
  def("UNLIT", kLitUnlit);
  def("TEX", kLitTexture);
  def("FOG", kLitFog);
  def("TWO_SIDED", kLitTwoSided);
  def("SPECULAR", kLitSpecular);
  def("VERTEX_SPECULAR", kLitVertexSpecular);
  // Low-poly art is lit per vertex; only the small highlight needs the pixel. A texture or a face seen
  // from behind is known only at the pixel, so those keep the per-pixel light.
  const bool gouraud = !(variant & (kLitUnlit | kLitTexture | kLitTwoSided));
  head += std::string("#define GOURAUD ") + (gouraud ? "1\n" : "0\n");
  // The vertex stage can finish the colour when no highlight is left for the pixel. Variant 16,
  // specular alone, still needs the pixel stage; variant 48, with the vertex highlight, does not;
  // variant 2, textured, is lit wholly per pixel.
  const bool finalInVs = gouraud && (!(variant & kLitSpecular) || (variant & kLitVertexSpecular));
  head += std::string("#define FINAL_IN_VS ") + (finalInVs ? "1\n" : "0\n");
  head += kLighting;
  const std::string vs = head + kLitVs, fs = head + kLitFs;
  p.program = BuildProgram(vs.c_str(), fs.c_str(), "lit");
  if (!p.program) return nullptr;
  auto L = [&](const char* n) { return glGetUniformLocation(p.program, n); };
  p.u = {L("uModel"), L("uNormalMat"), L("uViewProj"), L("uColor"), L("uEmission"), L("uCamPos"), L("uLightDir"),
         L("uLightColor"), L("uSky"), L("uEquator"), L("uGround"), L("uRim"), L("uSmooth"), L("uTex"), L("uFog"),
         L("uFogColor")};
  p.pass = 0;
  return &p;
}

// Lit draws follow; the program is picked per material in DrawMesh.
void UseLit() { S->boundLit = -1; }

// The camera's and the light's uniforms, once per program and pass.
void SetPassUniforms(const LitUniforms& u) {
  glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, S->viewProj.m);
  glUniform3f(u.camPos, S->camPos.x, S->camPos.y, S->camPos.z);
  // With no sun, the settings' direction is used with a fixed, nearly white light that is already
  // linear. The direction is the way the light travels; the shader negates it to point at the
  // light.
  Light* sun = Light::Sun(*S->drawing);
  Vec3 dir = sun ? sun->transform().Forward() : S->settings->defaultLightDirection.Normalized();
  Vec3 lc = sun ? ToLinear(sun->color) * sun->intensity : Vec3{0.9f, 0.88f, 0.84f};
  glUniform3f(u.lightDir, dir.x, dir.y, dir.z);
  glUniform3f(u.lightColor, lc.x, lc.y, lc.z);
  float ai = S->settings->ambientIntensity;
  Vec3 sky = ToLinear(S->settings->ambientSky) * ai, eq = ToLinear(S->settings->ambientEquator) * ai,
       gr = ToLinear(S->settings->ambientGround) * ai;
  glUniform3f(u.sky, sky.x, sky.y, sky.z);
  glUniform3f(u.equator, eq.x, eq.y, eq.z);
  glUniform3f(u.ground, gr.x, gr.y, gr.z);
  glUniform3f(u.fog, S->settings->fogStart, S->settings->fogEnd, 1.0f);
  Vec3 fc = ToLinear(S->settings->fogColor);
  glUniform3f(u.fogColor, fc.x, fc.y, fc.z);
  glUniform1i(u.tex, 0);
}

// Draws one material slot of a renderer with the given mesh. The caller must have called UseLit
// since another kind of program was bound, and SetBlendState for the right pass. Programs and
// per-pass uniforms are set just when they differ from what is in place.
void DrawMesh(MeshRenderer& r, Mesh& mesh, const Material& mat) {
  UploadMesh(mesh);
  if (mesh.gpu->count == 0) return;
  const unsigned variant = LitVariantOf(mat);
  LitProgram* prog = LitProgramFor(variant);
  if (!prog) return;
  if (S->boundLit != static_cast<int>(variant)) {
    glUseProgram(prog->program);
    S->boundLit = static_cast<int>(variant);
  }
  const LitUniforms& u = prog->u;
  // Uniform values stay with their program, so the camera and light are sent the first time a
  // variant is used in a pass and hold for its later draws.
  if (prog->pass != S->pass) {
    SetPassUniforms(u);
    prog->pass = S->pass;
  }
  const Mat4& model = r.transform().LocalToWorldMatrix();
  Mat4 inv = model.Inverse();
  // The rows of the inverse are written as columns, which gives the inverse transpose. With a
  // scale of (2, 1, 1) a normal's x is halved, which keeps it perpendicular to the stretched
  // surface.
  float nm[9] = {inv(0, 0), inv(0, 1), inv(0, 2), inv(1, 0), inv(1, 1), inv(1, 2), inv(2, 0), inv(2, 1), inv(2, 2)};
  glUniformMatrix4fv(u.model, 1, GL_FALSE, model.m);
  glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, nm);
  Vec3 c = ToLinear(mat.color);
  glUniform4f(u.color, c.x, c.y, c.z, mat.color.a);
  Vec3 e = ToLinear(mat.emission);
  glUniform3f(u.emission, e.x, e.y, e.z);
  glUniform1f(u.rim, mat.rim);
  glUniform1f(u.smooth, mat.smoothness);
  if (mat.texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureId(mat.texture.get()));
  }
  if (mat.doubleSided) glDisable(GL_CULL_FACE);
  else glEnable(GL_CULL_FACE);
  // Opaque materials set no blend function, as SetBlendState has turned blending off for them.
  if (mat.mode == ShadingMode::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else if (mat.IsTransparent()) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(mesh.gpu->vao);
  glDrawElements(GL_TRIANGLES, mesh.gpu->count, mesh.gpu->indexType, nullptr);
  S->stats.drawCalls++;
  S->stats.triangles += mesh.gpu->count / 3;
}

const Material& DefaultMaterial() {
  // One lasting object, so its address, which goes into the scenery key, stays the same from frame
  // to frame.
  static Material m("Default", Color::Hex(0xDDDDDD));
  return m;
}

// ---------------------------------------------------------------- effects

PartRange PrepareParticles(ParticleSystem& ps) {
  PartRange out;
  const auto& parts = ps.Particles();
  if (parts.empty()) return out;
  // Back to front within the system, so soft alpha spots layer correctly.
  using Item = PartItem;
  // Scratch vectors kept in S so their memory is reused. An item's i indexes both the particles
  // and their world positions, which are not reordered by the sort.
  std::vector<Item>& order = S->partOrder;
  order.clear();
  std::vector<Vec3>& world = S->partWorld;
  world.resize(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) {
    world[i] = ps.WorldPosition(parts[i]);
    order.push_back({ViewDepth(world[i]), i});
  }
  bool additive = ps.render.additive || (ps.render.material && ps.render.material->mode == ShadingMode::Additive);
  // Adding light gives the same sum in whatever order, so additive systems skip the sort.
  if (!additive) std::sort(order.begin(), order.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  Color tint = ps.render.material ? ps.render.material->color : Color::White();
  out.first = S->partVerts.size();
  for (const Item& it : order) {
    const Particle& p = parts[it.i];
    // Particles behind the camera get no instance, so the count may be smaller than the system's
    // particle count, even zero.
    if (it.depth < 0) continue;
    Vec3 w = world[it.i];
    S->partVerts.push_back({w.x, w.y, w.z, p.size, p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b,
                            p.color.a * tint.a, p.rotation * kDeg2Rad});
  }
  out.count = static_cast<GLsizei>(S->partVerts.size() - out.first);
  out.tex = ps.render.material && ps.render.material->texture ? ps.render.material->texture.get()
                                                               : Texture::SoftCircle().get();
  out.additive = additive;
  return out;
}

void DrawParticles(const PartRange& r) {
  if (r.count == 0) return;
  glUseProgram(S->particles);
  glUniformMatrix4fv(S->partView, 1, GL_FALSE, S->view.m);
  glUniformMatrix4fv(S->partProj, 1, GL_FALSE, S->proj.m);
  glUniform1i(S->partTex, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, TextureId(r.tex));
  if (r.additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(S->partVao);
  // No base instance in GL 3.3: the instance attributes start at this system's first particle.
  glBindBuffer(GL_ARRAY_BUFFER, S->current->partVbo);
  const GLsizei ps = sizeof(ParticleInstance);
  // Byte offset of the range. An instance is 36 bytes, so a range starting at particle 100 reads
  // centres from byte 3600, colours from 3616 and rotations from 3632.
  const size_t base = r.first * sizeof(ParticleInstance);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(base));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(base + 4 * sizeof(float)));
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(base + 8 * sizeof(float)));
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, r.count);
  S->stats.drawCalls++;
  S->stats.particles += r.count;
}

// Builds a ribbon that faces the camera, one quad per segment, with width and colour blended by
// distance along the line. Fewer than two points give an empty range, which DrawImm ignores.
ImmRange PrepareLine(LineRenderer& lr) {
  int n = lr.positionCount();
  size_t first = ImmBegin();
  Texture* tex = lr.material && lr.material->texture ? lr.material->texture.get() : nullptr;
  Blend blend = lr.additive ? Blend::Additive : Blend::Alpha;
  if (n < 2) return ImmEnd(first, tex, blend);
  float total = 0;
  std::vector<Vec3> pts(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) pts[static_cast<size_t>(i)] = lr.WorldPoint(i);
  std::vector<float> along(static_cast<size_t>(n), 0);
  // Running length at each point. Points with gaps of 3 and 1 have lengths 0, 3 and 4, so t is 0,
  // 0.75 and 1; a width going from 1 to 0.5 is 0.625 at the middle point.
  for (int i = 1; i < n; ++i) along[static_cast<size_t>(i)] = total += Vec3::Distance(pts[static_cast<size_t>(i)], pts[static_cast<size_t>(i - 1)]);
  Color tint = lr.material ? lr.material->color : Color::White();
  // The sideways direction at a point, taken from its neighbours on both sides, so the two quads
  // that meet there share an edge and leave no gap. The cross product is zero when the line runs
  // at the camera or the points coincide, and the camera's up stands in.
  auto sideAt = [&](int i) {
    size_t a = static_cast<size_t>(std::max(0, i - 1)), b = static_cast<size_t>(std::min(n - 1, i + 1));
    Vec3 dir = pts[b] - pts[a];
    Vec3 toCam = S->camPos - pts[static_cast<size_t>(i)];
    Vec3 s = Vec3::Cross(dir, toCam).Normalized();
    return s.SqrLength() > 0 ? s : S->camUp;
  };
  for (int i = 0; i + 1 < n; ++i) {
    // A line of zero length has no distances to divide by, so its segments run from the start
    // values to the end values.
    float t0 = total > 0 ? along[static_cast<size_t>(i)] / total : 0, t1 = total > 0 ? along[static_cast<size_t>(i + 1)] / total : 1;
    float w0 = math::LerpUnclamped(lr.startWidth, lr.endWidth, t0) * 0.5f;
    float w1 = math::LerpUnclamped(lr.startWidth, lr.endWidth, t1) * 0.5f;
    Color c0 = Color::Lerp(lr.startColor, lr.endColor, t0), c1 = Color::Lerp(lr.startColor, lr.endColor, t1);
    c0 = {c0.r * tint.r, c0.g * tint.g, c0.b * tint.b, c0.a * tint.a};
    c1 = {c1.r * tint.r, c1.g * tint.g, c1.b * tint.b, c1.a * tint.a};
    Vec3 s0 = sideAt(i) * w0, s1 = sideAt(i + 1) * w1;
    Vec3 p0 = pts[static_cast<size_t>(i)], p1 = pts[static_cast<size_t>(i + 1)];
    ImmQuad(p0 - s0, p0 + s0, p1 + s1, p1 - s1, c0, c0, c1, c1, {0, t0}, {1, t1});
  }
  return ImmEnd(first, tex, blend);
}

ImmRange PrepareBillboard(Billboard& bb) {
  size_t first = ImmBegin();
  Vec3 c = bb.WorldCenter();
  Vec2 size = bb.size;
  if (bb.constantScreenSize) {
    // The size holds as given at depth 10 and grows with depth: at 20 it doubles, which cancels
    // the perspective shrinking. The lower limit keeps the size positive for a centre at or behind
    // the camera.
    float k = std::max(0.01f, ViewDepth(c)) / 10.0f;
    size = size * k;
  }
  Vec3 r = S->camRight * (size.x * 0.5f), u = S->camUp * (size.y * 0.5f);
  if (bb.kind == BillboardKind::Sprite) {
    ImmQuad(c, r, u, bb.color);
    return ImmEnd(first, bb.texture ? bb.texture.get() : Texture::SoftCircle().get(), Blend::Alpha);
  }
  ImmQuad(c, r, u, bb.backgroundColor);
  float fill = math::Clamp01(bb.fillAmount);
  if (fill > 0) {
    // Holding the border to 45% of the shorter side leaves room inside. A bar of 1 by 0.1 with a
    // border of 0.06 gets 0.045, and the inner area is 0.91 by 0.01.
    float bw = std::min(bb.border, std::min(size.x, size.y) * 0.45f);
    Vec3 rn = S->camRight, un = S->camUp;
    float innerW = size.x - 2 * bw, innerH = size.y - 2 * bw;
    // Nudged towards the camera so the fill never fights the background in depth.
    Vec3 left = c - rn * (innerW * 0.5f) - S->camForward * 0.01f;
    // The fill grows from the left edge. With an inner width of 2 and a fill of 0.25 it is 0.5
    // wide, and its centre lies 0.25 from that edge.
    Vec3 fc = left + rn * (innerW * fill * 0.5f);
    ImmQuad(fc, rn * (innerW * fill * 0.5f), un * (innerH * 0.5f), bb.color);
  }
  return ImmEnd(first, nullptr, Blend::Alpha);
}

ImmRange PrepareWorldText(WorldText& wt) {
  size_t first = ImmBegin();
  Texture* img = wt.Image();
  if (!img) return ImmEnd(first, nullptr, Blend::Alpha);
  Vec2 size = wt.WorldSize();
  Vec3 c = wt.WorldCenter();
  Vec3 right = wt.faceCamera ? S->camRight : wt.transform().Right();
  Vec3 up = wt.faceCamera ? S->camUp : wt.transform().Up();
  // A quad is built around its centre, so an anchor at the bottom moves it up by half the height
  // and one at the top moves it down.
  if (wt.anchor == TextAnchor3D::Bottom) c += up * (size.y * 0.5f);
  if (wt.anchor == TextAnchor3D::Top) c -= up * (size.y * 0.5f);
  ImmQuad(c, right * (size.x * 0.5f), up * (size.y * 0.5f), wt.color);
  return ImmEnd(first, img, Blend::Alpha);
}

// Puts the blob shadows of the drawn world into one range, so they cost a single draw call. They
// lie flat in the xz plane at the height each shadow gives for the ground.
ImmRange PrepareBlobShadows(const Camera& cam) {
  size_t first = ImmBegin();
  for (BlobShadow* bs : BlobShadow::All(*S->drawing)) {
    if (!bs->IsActiveAndEnabled() || !LayerVisible(cam, *bs)) continue;
    Vec3 p = bs->transform().Position();
    float h = p.y - bs->groundY;
    // An object more than half a unit below its ground height gets no shadow. Slightly below, the
    // fade is clamped to full strength.
    if (h < -0.5f) continue;
    float fade = bs->fadeHeight > 0 ? math::Clamp01(1.0f - h / bs->fadeHeight) : 1.0f;
    float r = bs->radius;
    if (bs->scaleWithObject) {
      Vec3 s = bs->transform().LossyScale();
      r *= std::max(std::fabs(s.x), std::fabs(s.z));
    }
    // With a fade height of 4 and the object 1 above the ground, fade is 0.75 and the radius grows
    // by 1.0625.
    r *= 1.0f + 0.25f * (1.0f - fade);  // spreads as it fades
    Vec3 c{p.x, bs->groundY + 0.02f, p.z};
    ImmQuad(c, Vec3{r, 0, 0}, Vec3{0, 0, r}, Color{0.05f, 0.05f, 0.12f, bs->opacity * fade});
  }
  return ImmEnd(first, Texture::SoftCircle().get(), Blend::Alpha);
}

// Culling is off so the flat quads show whichever way they wind. The negative polygon offset pulls
// them towards the viewer in depth, so they win over the ground they lie almost in.
void DrawBlobShadows(const ImmRange& r) {
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -1);
  DrawImm(r, S->viewProj);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

ImmRange PrepareGradient(const Camera& cam) {
  size_t first = ImmBegin();
  Color top = cam.backgroundColor, bottom = cam.backgroundBottom;
  top.a = bottom.a = 1;
  // The corners are clip coordinates and cover the whole viewport; DrawGradient therefore draws
  // them without the camera's matrix.
  ImmQuad({-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, bottom, bottom, top, top);
  return ImmEnd(first, nullptr, Blend::Alpha);
}

void DrawGradient(const ImmRange& r) {
  // With the depth test off GL writes no depth either, so the backdrop hides nothing drawn later.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  DrawImm(r, Mat4{});
  glEnable(GL_DEPTH_TEST);
}

// ---------------------------------------------------------------- one camera

struct Transparent {
  float depth;
  // sortingOrder times 1000, plus the material's render queue and the slot for meshes.
  int order;
  int kind;  // 0 mesh, 1 particles, 2 line, 3 billboard, 4 text
  Renderer* r;
  const Material* mat;
  Mesh* mesh;
  // Filled by the Prepare calls after sorting: imm for kinds 2 to 4, part for kind 1. Meshes use
  // neither and have r, mat and mesh instead.
  ImmRange imm;
  PartRange part;
};

struct Opaque {
  MeshRenderer* r;
  Mesh* mesh;
  const Material* mat;
};

// Everything that decides the cached scenery's pixels.
struct KeyHash {
  uint64_t h = 1469598103934665603ull;
  // Xors in a byte and then multiplies, the FNV-1a scheme, so the order of the values counts too.
  // Add feeds in an object's raw bytes: a type with padding could give equal values different
  // keys, and a pointer counts by address, not by what it points to.
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& v) { Bytes(&v, sizeof v); }
};

// Hashes the view, the light, the settings and the still surfaces into one number that
// RenderCamera compares between frames. A new setting or material field that alters how scenery
// looks has to be added here, or the cached picture would stay as it was.
uint64_t SceneryKey(const Camera& cam, int w, int h, const std::vector<Opaque>& still) {
  KeyHash k;
  k.Add(w);
  k.Add(h);
  k.Add(cam.clearFlags);
  k.Add(cam.backgroundColor);
  k.Add(cam.backgroundBottom);
  k.Bytes(S->viewProj.m, sizeof S->viewProj.m);
  k.Add(S->camPos);
  Light* sun = Light::Sun(*S->drawing);
  if (sun) {
    k.Add(sun->transform().Forward());
    k.Add(sun->color);
    k.Add(sun->intensity);
  }
  k.Add(S->settings->ambientSky);
  k.Add(S->settings->ambientEquator);
  k.Add(S->settings->ambientGround);
  k.Add(S->settings->ambientIntensity);
  k.Add(S->settings->fog);
  k.Add(S->settings->fogColor);
  k.Add(S->settings->fogStart);
  k.Add(S->settings->fogEnd);
  k.Add(S->settings->defaultLightDirection);
  for (const Opaque& o : still) {
    k.Add(o.r);
    k.Add(o.mesh);
    // Versions catch edits made in place, where the pointer stays the same.
    k.Add(o.mesh->Version());
    const Mat4& m = o.r->transform().LocalToWorldMatrix();
    k.Bytes(m.m, sizeof m.m);
    const Material& mat = *o.mat;
    k.Add(o.mat);
    k.Add(mat.color);
    k.Add(mat.emission);
    k.Add(mat.mode);
    k.Add(mat.rim);
    k.Add(mat.smoothness);
    k.Add(mat.doubleSided);
    k.Add(mat.texture.get());
    if (mat.texture) k.Add(mat.texture->Version());
  }
  return k.h;
}

void ClearCamera(const Camera& cam, const ImmRange& gradient) {
  // glClear obeys the depth mask and the scissor, and Leave2DState leaves the mask off. Without
  // this the depth of the last frame would stay.
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  switch (cam.clearFlags) {
    case CameraClearFlags::SolidColor:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      break;
    case CameraClearFlags::Gradient:
      glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      DrawGradient(gradient);
      break;
    // Keeps the colours already there, so a later camera draws over an earlier one without being
    // hidden by its depth.
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Clockwise triangles are the front ones. Both the culling and the shader's flipping of normals
  // on two-sided faces depend on this.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
}

// Draws what one camera sees into the target already bound by RenderFrame or RenderInto. The order
// is fixed: collect and sort, write the streams, upload, then draw. The flag says whether that
// target is the frame's, which the scenery cache needs.
void RenderCamera(const Camera& cam, bool intoFrameTarget) {
  SetupCamera(cam);
  int w = static_cast<int>(cam.PixelWidth()), h = static_cast<int>(cam.PixelHeight());
  S->immVerts.clear();
  S->partVerts.clear();

  std::vector<Opaque>& opaque = S->opaque;
  std::vector<Transparent>& transparent = S->transparent;
  opaque.clear();
  transparent.clear();
  for (Renderer* r : Renderer::All(*S->drawing)) {
    if (!r->IsActiveAndEnabled() || !LayerVisible(cam, *r)) continue;
    if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
      if (!mr->mesh || mr->mesh->VertexCount() == 0) continue;
      Bounds b = mr->WorldBounds();
      if (!InFrustum(b)) continue;
      S->stats.meshRenderers++;
      float depth = ViewDepth(b.center);
      Mesh* mesh = MeshAtSize(*mr, b);
      for (int slot = 0; slot < MeshRenderer::kSlots; ++slot) {
        const Material* m = mr->SharedMaterial(slot).get();
        // An empty first slot falls back to the default material so the mesh still shows; empty
        // later slots draw nothing.
        if (!m) {
          if (slot > 0) continue;
          m = &DefaultMaterial();
        }
        // Slots after the first join this list even when opaque, because they draw the same mesh
        // again and must come after slot 0.
        if (m->IsTransparent() || slot > 0) {
          transparent.push_back({depth, mr->sortingOrder * 1000 + m->renderQueue + slot, 0, mr, m, mesh, {}, {}});
        } else {
          opaque.push_back({mr, mesh, m});
        }
      }
      continue;
    }
    Bounds b = r->WorldBounds();
    if (!InFrustum(b)) continue;
    int kind = dynamic_cast<ParticleSystem*>(r) ? 1 : dynamic_cast<LineRenderer*>(r) ? 2
               : dynamic_cast<Billboard*>(r)    ? 3
               : dynamic_cast<WorldText*>(r)    ? 4
                                                : -1;
    // A renderer of another type has no drawing code here and is left out.
    if (kind < 0) continue;
    if (kind == 1 && static_cast<ParticleSystem*>(r)->particleCount() == 0) continue;
    transparent.push_back({ViewDepth(b.center), r->sortingOrder * 1000, kind, r, nullptr, nullptr, {}, {}});
  }
  std::stable_sort(transparent.begin(), transparent.end(), [](const Transparent& a, const Transparent& b) {
    if (a.order / 1000 != b.order / 1000) return a.order / 1000 < b.order / 1000;
    if (std::fabs(a.depth - b.depth) > 1e-4f) return a.depth > b.depth;
    return a.order < b.order;
  });

  // Every CPU-made vertex of the pass, then one upload, then the draws.
  ImmRange gradient, shadows;
  if (cam.clearFlags == CameraClearFlags::Gradient) gradient = PrepareGradient(cam);
  shadows = PrepareBlobShadows(cam);
  // Runs after the sort on purpose: the vertices enter the streams in drawing order, so items next
  // to each other in the list also lie next to each other in the buffer and can be joined below.
  for (Transparent& t : transparent) {
    switch (t.kind) {
      case 1: t.part = PrepareParticles(*static_cast<ParticleSystem*>(t.r)); break;
      case 2: t.imm = PrepareLine(*static_cast<LineRenderer*>(t.r)); break;
      case 3: t.imm = PrepareBillboard(*static_cast<Billboard*>(t.r)); break;
      case 4: t.imm = PrepareWorldText(*static_cast<WorldText*>(t.r)); break;
      default: break;
    }
  }
  // Textures and meshes change before any draw of the pass reads them.
  TextureId(nullptr);
  TextureId(Texture::SoftCircle().get());
  for (Transparent& t : transparent) {
    if (t.imm.count) TextureId(t.imm.tex);
    if (t.part.count) TextureId(t.part.tex);
    if (t.kind == 0) {
      UploadMesh(*t.mesh);
      if (t.mat->texture) TextureId(t.mat->texture.get());
    }
  }
  for (const Opaque& o : opaque) {
    UploadMesh(*o.mesh);
    if (o.mat->texture) TextureId(o.mat->texture.get());
  }
  UploadStreams();

  // The first camera of the frame, clearing the whole frame target, may start from the cached scenery.
  RenderTarget* frame = S->target;
  // The copy overwrites the whole target, so it suits just a camera that would clear colour and
  // depth anyway, fills the target and comes first. A second camera would wipe out the first one's
  // picture.
  const bool cache = !plainPath && intoFrameTarget && frame && S->firstCameraOfFrame && w == frame->Width() &&
                     h == frame->Height() &&
                     (cam.clearFlags == CameraClearFlags::SolidColor || cam.clearFlags == CameraClearFlags::Gradient);
  S->firstCameraOfFrame = false;
  glViewport(0, 0, w, h);
  if (cache) {
    std::vector<Opaque>& still = S->stillOpaque;
    still.clear();
    // Splits the list in one go: the predicate copies still surfaces to the other vector and has
    // them removed from this one.
    std::erase_if(opaque, [&](const Opaque& o) {
      if (!o.r->staticScenery) return false;
      still.push_back(o);
      return true;
    });
    const uint64_t key = SceneryKey(cam, w, h, still);
    const bool changed = key != S->lastSceneryKey;
    // Two changes in a row mean moving. For keys A, A, B, C, C the frames redraw the cache, reuse
    // it, redraw it for B, draw C straight into the frame, and then, as C holds, redraw the cache
    // for it.
    const bool moving = changed && S->sceneryChangedLast;
    S->lastSceneryKey = key;
    S->sceneryChangedLast = changed;
    if (moving) {
      frame->Bind();
      ClearCamera(cam, gradient);
      // While moving, the scenery rejoins the opaque list and is drawn with the rest; the cache
      // keeps its older key and picture.
      opaque.insert(opaque.begin(), still.begin(), still.end());
    } else if (!S->sceneryValid || key != S->sceneryKey || S->sceneryCache.Width() != w || S->sceneryCache.Height() != h ||
        S->sceneryCache.Samples() != frame->Samples()) {
      // New storage is made just for a changed size or sample count; a mere change of key redraws
      // into the existing one.
      if (S->sceneryCache.Width() != w || S->sceneryCache.Height() != h || !S->sceneryCache.Valid() ||
          S->sceneryCache.Samples() != frame->Samples())
        S->sceneryCache.CreateDrawOnly(w, h, frame->Samples());
      S->sceneryCache.Bind();
      ClearCamera(cam, gradient);
      SetBlendState(false);
      // Clearing to a gradient binds the immediate program, so the record of the bound lit program
      // has to be dropped first.
      UseLit();
      for (const Opaque& o : still) DrawMesh(*o.r, *o.mesh, *o.mat);
      S->sceneryKey = key;
      S->sceneryValid = true;
      S->stats.sceneryRedraws++;
    }
    if (!moving) {
      // Copies depth as well as colour, so moving objects are still hidden by the scenery. GL
      // copies between multisampled targets just when size and sample count agree, which is why
      // both were compared above.
      glBindFramebuffer(GL_READ_FRAMEBUFFER, S->sceneryCache.DrawFramebuffer());
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame->DrawFramebuffer());
      glDisable(GL_SCISSOR_TEST);
      glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT,
                        GL_NEAREST);
    }
    // The copy left different targets bound for reading and drawing. When the cache was reused
    // ClearCamera did not run, so its depth and culling state is set here as well.
    frame->Bind();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
  } else {
    ClearCamera(cam, gradient);
  }

  SetBlendState(false);
  UseLit();
  for (const Opaque& o : opaque) DrawMesh(*o.r, *o.mesh, *o.mat);

  // Blob shadows lie on the ground under everything see-through.
  SetBlendState(true);
  DrawBlobShadows(shadows);

  for (size_t i = 0; i < transparent.size(); ++i) {
    const Transparent& t = transparent[i];
    SetBlendState(true);
    switch (t.kind) {
      case 0:
        // Particles, lines or texts drawn in between bind other programs.
        UseLit();
        if (!t.mat->IsTransparent()) SetBlendState(false);  // an opaque second slot overdraws
        DrawMesh(*static_cast<MeshRenderer*>(t.r), *t.mesh, *t.mat);
        break;
      case 1: {
        // Neighbours in the order that lie side by side in the stream and draw alike go in one call.
        PartRange run = t.part;
        // The inner loop moves i on, so joined systems are not drawn again. Ranges of 50 particles
        // from 0 and 30 from 50 become one call for 80. A different texture or blend, or a gap in
        // the stream, ends the run.
        for (; i + 1 < transparent.size(); ++i) {
          const PartRange& next = transparent[i + 1].part;
          if (transparent[i + 1].kind != 1 || next.tex != run.tex || next.additive != run.additive ||
              next.first != run.first + static_cast<size_t>(run.count))
            break;
          run.count += next.count;
        }
        DrawParticles(run);
        break;
      }
      default: {
        ImmRange run = t.imm;
        // Billboards marked onTop are drawn without the depth test, so they cannot share a call
        // with items that need it.
        auto onTop = [](const Transparent& x) { return x.kind == 3 && static_cast<Billboard*>(x.r)->onTop; };
        const bool top = onTop(t);
        for (; i + 1 < transparent.size(); ++i) {
          const Transparent& n = transparent[i + 1];
          if (n.kind < 2 || n.imm.tex != run.tex || n.imm.blend != run.blend || n.imm.first != run.first + run.count ||
              onTop(n) != top)
            break;
          run.count += n.imm.count;
        }
        glDisable(GL_CULL_FACE);
        if (top) glDisable(GL_DEPTH_TEST);
        DrawImm(run, S->viewProj);
        if (top) glEnable(GL_DEPTH_TEST);
        break;
      }
    }
  }
  // Comes after the last draw of the pass, so the fence covers each use of the slot's buffers.
  FenceStreams();
}


// Sets the state for flat drawing over the finished picture: alpha blending on, no depth test, no
// culling, viewport of the screen's size. ClearCamera and SetBlendState undo it at the next pass.
void Leave2DState() {
  glBindVertexArray(0);
  glUseProgram(0);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  const Screen screen = S->world ? Screen::Of(*S->world) : Screen();
  glViewport(0, 0, screen.Width(), screen.Height());
}

bool CreateResources(std::string* error) {
  S->imm = BuildProgram(kImmVs, kImmFs, "immediate");
  S->particles = BuildProgram(kParticleVs, kImmFs, "particles");
  // The variant every plain lit surface uses is built now, so a broken shader fails set-up.
  if (!LitProgramFor(kLitSpecular) || !S->imm || !S->particles) {
    if (error) *error = "a renderer shader failed to build (see the log)";
    return false;
  }
  S->immViewProj = glGetUniformLocation(S->imm, "uViewProj");
  S->immTex = glGetUniformLocation(S->imm, "uTex");
  S->partView = glGetUniformLocation(S->particles, "uView");
  S->partProj = glGetUniformLocation(S->particles, "uProj");
  S->partTex = glGetUniformLocation(S->particles, "uTex");

  for (StreamSlot& slot : S->ring) {
    glGenBuffers(1, &slot.immVbo);
    glGenBuffers(1, &slot.partVbo);
  }
  glGenVertexArrays(1, &S->immVao);
  glBindVertexArray(S->immVao);
  // Starts on the first slot's buffer; UploadStreams moves the pointers to the slot in use.
  glBindBuffer(GL_ARRAY_BUFFER, S->ring[0].immVbo);
  const GLsizei st = sizeof(ImmVert);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(7 * sizeof(float)));

  glGenVertexArrays(1, &S->partVao);
  glGenBuffers(1, &S->partCornerVbo);
  glBindVertexArray(S->partVao);
  // A unit square around the origin as two triangles. The shader scales it by the particle's size,
  // and adding 0.5 to a corner gives its texture coordinate.
  const float corners[12] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glBindBuffer(GL_ARRAY_BUFFER, S->partCornerVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), reinterpret_cast<void*>(0));
  glBindBuffer(GL_ARRAY_BUFFER, S->ring[0].partVbo);
  const GLsizei ps = sizeof(ParticleInstance);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(0));
  // A divisor of 1 advances the attribute once per particle, while the corners, left at 0, advance
  // with each vertex.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(4 * sizeof(float)));
  glVertexAttribDivisor(2, 1);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(8 * sizeof(float)));
  glVertexAttribDivisor(3, 1);
  glBindVertexArray(0);
  return !CheckErrors("renderer set-up");
}

// Also works on a half-built state after a failed set-up, because GL ignores zero names in these
// delete calls. With no context the objects are already gone, and no GL call may be made.
void DestroyResources() {
  if (!contextAlive) return;
  S->sceneryCache.Destroy();
  for (LitProgram& p : S->lit)
    if (p.program) glDeleteProgram(p.program);
  glDeleteProgram(S->imm);
  glDeleteProgram(S->particles);
  glDeleteVertexArrays(1, &S->immVao);
  for (StreamSlot& slot : S->ring) {
    glDeleteBuffers(1, &slot.immVbo);
    glDeleteBuffers(1, &slot.partVbo);
    if (slot.done) glDeleteSync(slot.done);
  }
  glDeleteVertexArrays(1, &S->partVao);
  glDeleteBuffers(1, &S->partCornerVbo);
}

}  // namespace

// Keeps the list that ContextLost walks. It holds bare pointers, so a mesh must leave it before it
// is destroyed; ReleaseMeshGpu takes it out.
void NoteReleasedMesh(Mesh& m, bool released) {
  if (released) ReleasedMeshes().insert(&m);
  else ReleasedMeshes().erase(&m);
}

// Brings back the arrays of a released mesh from its buffers; a mesh that still has them succeeds
// at once. Colours and uvs come back at full length, with the defaults UploadMesh filled in.
bool ReadMeshBackFromGpu(Mesh& m) {
  if (!m.Released()) return true;
  if (!m.gpu || !contextAlive || m.gpu->context != contextGeneration || !gl::Loaded()) {
    Log::Error("A mesh's arrays were freed and its GL copy is gone");
    // With nothing left to read, the mesh is given empty arrays and the call reports failure.
    m.RestoreArrays({}, {}, {}, {}, {});
    return false;
  }
  const size_t nv = static_cast<size_t>(m.VertexCount());
  std::vector<float> data(nv * 12);
  // The index buffer binding belongs to the bound vertex array. Unbinding first keeps the binds
  // below from changing some mesh's vertex array.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, m.gpu->vbo);
  if (!data.empty()) glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data());
  const size_t ni = static_cast<size_t>(m.gpu->count);
  std::vector<uint32_t> tris(ni);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.gpu->ebo);
  if (ni && m.gpu->indexType == GL_UNSIGNED_SHORT) {
    // 16-bit indices are widened, since the mesh keeps 32-bit ones.
    std::vector<uint16_t> narrow(ni);
    glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ni * sizeof(uint16_t)), narrow.data());
    std::copy(narrow.begin(), narrow.end(), tris.begin());
  } else if (ni) {
    glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ni * sizeof(uint32_t)), tris.data());
  }
  std::vector<Vec3> v(nv), n(nv);
  std::vector<Color> c(nv);
  std::vector<Vec2> uv(nv);
  for (size_t i = 0; i < nv; ++i) {
    const float* d = &data[i * 12];
    v[i] = {d[0], d[1], d[2]};
    n[i] = {d[3], d[4], d[5]};
    c[i] = Color(d[6], d[7], d[8], d[9]);
    uv[i] = {d[10], d[11]};
  }
  m.RestoreArrays(std::move(v), std::move(n), std::move(c), std::move(uv), std::move(tris));
  return true;
}

void ReleaseMeshGpu(Mesh& m) {
  NoteReleasedMesh(m, false);
  if (!m.gpu) return;
  meshGpuBytes -= static_cast<int64_t>(m.gpu->bytes);
  // In a newer context the same number may name someone else's object, so names from an older one
  // are dropped without a GL call.
  if (contextAlive && m.gpu->context == contextGeneration) {
    glDeleteVertexArrays(1, &m.gpu->vao);
    glDeleteBuffers(1, &m.gpu->vbo);
    glDeleteBuffers(1, &m.gpu->ebo);
  }
  delete m.gpu;
  m.gpu = nullptr;
}

void ReleaseTextureGpu(Texture& t) {
  if (!t.gpu) return;
  textureGpuBytes -= static_cast<int64_t>(t.gpu->bytes);
  if (contextAlive && t.gpu->context == contextGeneration) glDeleteTextures(1, &t.gpu->tex);
  delete t.gpu;
  t.gpu = nullptr;
}

uint64_t RenderSystem::ContextGeneration() { return contextGeneration; }
void RenderSystem::ContextCreated() {
  ++contextGeneration;
  contextAlive = true;
}
void RenderSystem::ContextLost() {
  // Meshes kept only in the GL come back to the CPU while the context still holds them.
  if (contextAlive) {
    // A copy of the list, since restoring a mesh may take it out of the set through
    // NoteReleasedMesh during the walk.
    std::vector<Mesh*> released(ReleasedMeshes().begin(), ReleasedMeshes().end());
    for (Mesh* m : released) ReadMeshBackFromGpu(*m);
  }
  // Detach comes before contextAlive is cleared, so DestroyResources can still delete the GL
  // objects.
  if (S) Detach();
  contextAlive = false;
  ++contextGeneration;
}

bool RenderSystem::Attach(World& world, std::string* error) {
  // The earlier attachment goes before the entry points are fetched again, as its GL objects are
  // deleted through them.
  if (S) Detach();
  // Entry points belong to the GL library SDL loaded for this context: fetch them again each time.
  std::string why;
  if (!gl::LoadFunctions(&why)) {
    if (error) *error = why;
    return false;
  }
  if (!contextAlive) ContextCreated();
  // Set before CreateResources, which builds everything through S. On failure it is taken down
  // again, so Attached() reports false.
  S = new State;
  if (!CreateResources(error)) {
    DestroyResources();
    delete S;
    S = nullptr;
    return false;
  }
  S->world = &world;
  S->system = world.AddSystem(FramePhase::Render, [] { RenderFrame(); }, 0);
  // Ties the renderer to the world's lifetime: when the world drops this object, its destructor
  // clears S->world.
  world.Emplace<RenderAttachment>();
  return true;
}

RenderAttachment::~RenderAttachment() {
  // The world is going: its system goes with it, the GL resources with the context.
  if (S) S->system = SystemHandle();
  if (S) S->world = nullptr;
}

void RenderSystem::Detach() {
  if (!S) return;
  if (S->world) {
    S->system.Reset();
    // Removing the attachment runs its destructor, which writes to S, so S is deleted last.
    S->world->Remove<RenderAttachment>();
  }
  DestroyResources();
  delete S;
  S = nullptr;
}

bool RenderSystem::Attached() { return S != nullptr; }

void RenderSystem::SetFrameTarget(RenderTarget* t) {
  if (S) S->target = t;
}
RenderTarget* RenderSystem::FrameTarget() { return S ? S->target : nullptr; }

void RenderSystem::BindFrameTarget() {
  if (S && S->target) S->target->Bind();
}

void RenderSystem::SetPlainPath(bool plain) { plainPath = plain; }
bool RenderSystem::PlainPath() { return plainPath; }

const RenderStats& RenderSystem::LastStats() {
  // Gives a valid reference while detached. One taken while attached points into S and ends with
  // Detach.
  static RenderStats none;
  return S ? S->stats : none;
}

// Draws one camera into a target outside the frame loop and, if asked, reads the pixels back. It
// bypasses the scenery cache, then binds the frame target or the default framebuffer again.
// Returns false when detached or the target is not valid.
bool RenderSystem::RenderInto(Camera& camera, RenderTarget& target, std::vector<uint8_t>* rgba) {
  if (!S || !target.Valid()) return false;
  // The size stays on the camera, and RenderFrame leaves out cameras with a positive targetSize.x.
  camera.targetSize = {static_cast<float>(target.Width()), static_cast<float>(target.Height())};
  target.Bind();
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  // Starts from transparent black, so what nothing covers keeps alpha 0 when the camera clears no
  // colour itself.
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  RenderCamera(camera, false);
  if (rgba) target.ReadPixels(*rgba);
  if (S->target)
    S->target->Bind();
  else
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  Leave2DState();
  return true;
}

void RenderSystem::KeepLastFrame() {
  // Holds for one frame: RenderFrame clears the flag and leaves the target's picture as it is.
  if (S) S->keepFrame = true;
}

void RenderSystem::RenderFrame() {
  if (!S || (S->world && !Screen::Of(*S->world).Drawn())) return;
  S->stats = {};
  // Taken before drawing, so memory uploaded during this frame shows up in the next frame's
  // figures.
  S->stats.meshGpuBytes = meshGpuBytes;
  S->stats.textureGpuBytes = textureGpuBytes;
  BindFrameTarget();
  if (S->keepFrame) {
    S->keepFrame = false;
    Leave2DState();
    return;
  }
  std::vector<Camera*> cams;
  if (S->world)
    for (Camera* c : Camera::AllCameras(*S->world))
      if (c->IsActiveAndEnabled() && c->targetSize.x <= 0) cams.push_back(c);
  // Lower depth draws first. The stable sort keeps cameras of equal depth in the order the world
  // lists them.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // With no camera to clear the target, it is made black here rather than showing old contents.
  if (cams.empty()) {
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Lets just the first camera below use the scenery cache; RenderCamera clears the flag.
  S->firstCameraOfFrame = true;
  for (Camera* c : cams) {
    RenderCamera(*c, true);
    S->stats.cameras++;
  }
  Leave2DState();
  // Through a browser each glGetError waits for the GPU process to catch up with every call before it.
#ifdef __EMSCRIPTEN__
  constexpr int kErrorCheckEvery = 300;
#else
  constexpr int kErrorCheckEvery = 1;
#endif
  static bool reported = false;
  static int sinceCheck = 0;
  // Checking stops after the first frame with an error, so a lasting error is not reported again
  // each frame.
  if (!reported && ++sinceCheck >= kErrorCheckEvery) {
    sinceCheck = 0;
    if (CheckErrors("frame")) reported = true;
  }
}

}  // namespace engine
