/*
 * Owns the GL objects of an offscreen image and carries its pixels on to the window or the CPU.
 * Drawing goes to the multisampled framebuffer when there is one, else straight to the plain one.
 * Both the window copy and the pixel read call Resolve first and then take the plain one as their
 * source. Create has to succeed before drawing, and it leaves the target bound. The object ids
 * belong to one context generation, recorded at creation and compared before deletion.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Gl.h"
#include "engine/render/RenderSystem.h"

namespace engine {

using namespace gl;

// The flag acts as an extra argument to Create, which copies it on entry; clearing it afterwards
// keeps it out of later Create calls.
bool RenderTarget::CreateDrawOnly(int w, int h, int samples, std::string* error) {
  drawOnly_ = true;
  const bool ok = Create(w, h, samples, error);
  drawOnly_ = false;
  return ok;
}

bool RenderTarget::Create(int w, int h, int samples, std::string* error) {
  const bool drawOnly = drawOnly_;
  Destroy();
  if (!gl::Loaded()) {
    if (error) *error = "GL functions are not loaded";
    return false;
  }
  width_ = std::max(1, w);
  height_ = std::max(1, h);
  requestedSamples_ = samples;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A request of 8 with a driver limit of 4 gives 4. A request of 0 or 1, or a limit below 2,
  // gives 0, and then no multisampled buffers are made.
  samples_ = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
  if (samples_ < 2) samples_ = 0;
  context_ = RenderSystem::ContextGeneration();

  glGenFramebuffers(1, &resolveFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  glGenRenderbuffers(1, &resolveColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
  // A draw-only multisampled target keeps a token resolve buffer: Valid() and Bind() stay as they are.
  const int rw = drawOnly && samples_ > 0 ? 1 : width_, rh = drawOnly && samples_ > 0 ? 1 : height_;
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, rw, rh);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
  glGenRenderbuffers(1, &resolveDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, resolveDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, rw, rh);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, resolveDepth_);
  GLenum st = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (st != GL_FRAMEBUFFER_COMPLETE) {
    if (error) *error = "resolve framebuffer incomplete: " + std::to_string(st);
    Destroy();
    return false;
  }
  if (samples_ > 0) {
    glGenFramebuffers(1, &msFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    glGenRenderbuffers(1, &msColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    glGenRenderbuffers(1, &msDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // No multisampling then; the plain target still works.
      glDeleteRenderbuffers(1, &msColor_);
      glDeleteRenderbuffers(1, &msDepth_);
      glDeleteFramebuffers(1, &msFbo_);
      // With zero ids DrawFramebuffer() falls back to the plain framebuffer and Resolve() does
      // nothing.
      msFbo_ = msColor_ = msDepth_ = 0;
      samples_ = 0;
    }
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  Bind();
  return true;
}

bool RenderTarget::Resize(int w, int h) {
  if (w == width_ && h == height_ && Valid()) return true;
  // Passes the sample count first asked for, not the clamped one, so a lowered or dropped count is
  // tried afresh.
  return Create(w, h, requestedSamples_);
}

void RenderTarget::Destroy() {
  // Ids from an earlier context are only forgotten: the current context may have given the same
  // numbers to other objects, which would be deleted instead. Testing resolveFbo_ is enough
  // because Create makes it before the others.
  if (resolveFbo_ && context_ == RenderSystem::ContextGeneration() && gl::Loaded()) {
    if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
    if (msColor_) glDeleteRenderbuffers(1, &msColor_);
    if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
    glDeleteFramebuffers(1, &resolveFbo_);
    glDeleteRenderbuffers(1, &resolveColor_);
    glDeleteRenderbuffers(1, &resolveDepth_);
  }
  msFbo_ = msColor_ = msDepth_ = resolveFbo_ = resolveColor_ = resolveDepth_ = 0;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, DrawFramebuffer());
  glViewport(0, 0, width_, height_);
}

void RenderTarget::Resolve() {
  if (!msFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  // Only colour is resolved. The two rectangles are equal because GL allows no scaling from a
  // multisampled source.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void RenderTarget::PresentToWindow(int ww, int wh) {
  Resolve();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, ww, wh);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Keep the aspect: letterbox if the window is not the target's shape.
  float s = std::min(static_cast<float>(ww) / width_, static_cast<float>(wh) / height_);
  // The smaller ratio fits the whole image: 400x300 in a 1000x600 window gives s = min(2.5, 2) =
  // 2, so 800x600 at x = 100, y = 0, with black bars left and right.
  int dw = static_cast<int>(width_ * s), dh = static_cast<int>(height_ * s);
  int x = (ww - dw) / 2, y = (wh - dh) / 2;
  glBlitFramebuffer(0, 0, width_, height_, x, y, x + dw, y + dh, GL_COLOR_BUFFER_BIT,
                    (dw == width_ && dh == height_) ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool RenderTarget::ReadPixels(std::vector<uint8_t>& rgba) {
  if (!Valid()) return false;
  Resolve();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<uint8_t> up(static_cast<size_t>(width_) * height_ * 4);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, up.data());
  rgba.resize(up.size());
  size_t row = static_cast<size_t>(width_) * 4;
  // GL returns the bottom row first, so the rows are flipped: with a height of 3, output row 0
  // comes from row 2.
  for (int y = 0; y < height_; ++y)
    std::memcpy(&rgba[static_cast<size_t>(y) * row], &up[static_cast<size_t>(height_ - 1 - y) * row], row);
  glBindFramebuffer(GL_FRAMEBUFFER, DrawFramebuffer());
  return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
