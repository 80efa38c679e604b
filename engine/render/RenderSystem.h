#pragma once
// The forward renderer. Attach it to a world (with a current GL 3.3 context) and it draws every
// camera in the world's Render phase at order 0, into the frame target. The interface draws at
// order 100 into the same framebuffer.
//
// GL state left for later Render systems: the frame target bound with a full viewport, blending on
// (straight alpha), depth test and writes off, face culling off, no program or vertex array bound.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class World;
class Camera;
class RenderTarget;

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int meshRenderers = 0;  // drawn this frame, after culling
  int triangles = 0;
  int particles = 0;
  int sceneryRedraws = 0;  // times the cached still scenery was drawn again
  int64_t meshGpuBytes = 0, textureGpuBytes = 0;  // held by the GPU copies of meshes and 3D textures
};

class RenderSystem {
 public:
  // Compiles the shaders and hooks the Render phase. Loads the GL entry points if needed.
  static bool Attach(World& world, std::string* error = nullptr);
  static void Detach();
  static bool Attached();

  // Where frames are drawn; null draws into whatever framebuffer is bound (the window's).
  static void SetFrameTarget(RenderTarget* target);
  static RenderTarget* FrameTarget();
  // Binds the frame target again (for Render systems that used their own framebuffers).
  static void BindFrameTarget();

  // Draws every enabled camera now (the Render system calls this).
  static void RenderFrame();
  // The next RenderFrame leaves the frame target as the last frame drew it (for a Render system that
  // knows this frame would draw the same picture, and draws nothing over it either).
  static void KeepLastFrame();
  // Draws one camera into `target` now over a transparent clear (its targetSize set to the target's
  // size; render to texture), reads the image back into `rgba` (RGBA8, rows from the top) when given,
  // and binds the frame target again. False when no renderer is attached.
  static bool RenderInto(Camera& camera, RenderTarget& target, std::vector<uint8_t>* rgba = nullptr);
  static const RenderStats& LastStats();
  // Draws without the frame's shortcuts (the cached still scenery), for checking that they change no
  // pixel.
  static void SetPlainPath(bool plain);
  static bool PlainPath();

  // Changes whenever a GL context is made or lost, so GPU copies from an old context are remade.
  static uint64_t ContextGeneration();
  static void ContextCreated();
  static void ContextLost();
};

}  // namespace engine
