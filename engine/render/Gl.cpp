/*
 * Loads the GL entry points into global function pointers, then builds shader programs and reports
 * errors through them. GlFunctions.inl is expanded twice here under different GLFN macros, first
 * to define each pointer as null and then to load it, so one list serves both. LoadFunctions must
 * succeed before BuildProgram or CheckErrors is called, since both call through those pointers.
 */
#include "engine/render/Gl.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

#include "engine/core/Log.h"

namespace engine::gl {

#define GLFN(type, name) type name = nullptr;
#include "engine/render/GlFunctions.inl"
#undef GLFN

namespace {
bool loaded = false;
}

#ifdef __EMSCRIPTEN__
// Desktop-only entry points WebGL 2 lacks; the engine loads them but draws without them.
bool WebGlLacks(const std::string& name) {
  static const char* kLacking[] = {"glClearDepth", "glDrawBuffer", "glTexImage2DMultisample", "glBindFragDataLocation",
                                   "glMapBufferRange", "glUnmapBuffer", "glReadBuffer", "glGetBufferSubData"};
  for (const char* n : kLacking)
    if (name == n) return true;
  return false;
}
#endif

bool LoadFunctions(std::string* error) {
  bool ok = true;
  auto missing = [&](const char* name) {
#ifdef __EMSCRIPTEN__
    if (WebGlLacks(name)) return;
#endif
    // Only the first missing name is reported, but loading goes on through the rest of the list.
    if (!ok) return;
    ok = false;
    if (error) *error = std::string("missing GL entry point ") + name;
  };
// The function's name serves both as the pointer to fill and, as text, as the name to look up.
#define GLFN(type, name)                                       \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name)); \
  if (!name) missing(#name);
#include "engine/render/GlFunctions.inl"
#undef GLFN
  loaded = ok;
  return ok;
}

bool Loaded() { return loaded; }

namespace {
GLuint Compile(GLenum kind, const char* src, const char* name) {
  GLuint s = glCreateShader(kind);
#ifdef __EMSCRIPTEN__
  // WebGL 2 speaks GLSL ES 3.00: the same source under its version line, with the precision it wants.
  std::string es = src;
  const std::string desktop = "#version 330 core\n";
  // A version directive must come before other code, so the desktop line is replaced rather than
  // preceded. Source that starts differently passes unchanged.
  if (es.rfind(desktop, 0) == 0) es = "#version 300 es\nprecision highp float;\nprecision highp int;\n" + es.substr(desktop.size());
  // The string lives to the end of the function, so this pointer is still valid when
  // glShaderSource copies the text.
  src = es.c_str();
#endif
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte is kept, so an empty log still reads as a valid string.
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    Log::Error(std::string("shader ") + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               ": " + log.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GLuint BuildProgram(const char* vertexSrc, const char* fragmentSrc, const char* debugName) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSrc, debugName);
  // Both stages are compiled before either is checked, so one run logs the errors of both.
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSrc, debugName);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // GL keeps attached shaders until the program is deleted, so releasing them here leaves the
  // program owning them.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    glGetProgramInfoLog(p, len, nullptr, log.data());
    Log::Error(std::string("program ") + debugName + ": " + log.data());
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

bool CheckErrors(const char* where) {
  bool any = false;
  // Several error flags can be pending and each call returns one, so read until none is left.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", e);
    Log::Error(std::string("GL error ") + hex + " at " + where);
    any = true;
  }
  return any;
}

}  // namespace engine::gl
