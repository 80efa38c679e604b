#pragma once
// OpenGL 3.3 core entry points, loaded at run time from the current context.
// Only .cpp files that issue GL calls include this; keep it out of public headers.
// Use:  #include "engine/render/Gl.h"   then   using namespace engine::gl;   glClear(...)
// Do not also include <GL/gl.h> or SDL_opengl.h in the same file.
#include <GL/glcorearb.h>

#include <string>

namespace engine::gl {

#define GLFN(type, name) extern type name;
#include "engine/render/GlFunctions.inl"
#undef GLFN

// Loads every entry point through SDL_GL_GetProcAddress; needs a current GL context.
// Returns false (and names the first missing function in `error`) if one is absent.
bool LoadFunctions(std::string* error = nullptr);
bool Loaded();

// Compiles and links a program from GLSL 330 core sources; returns 0 and logs on failure.
GLuint BuildProgram(const char* vertexSrc, const char* fragmentSrc, const char* debugName);

// Logs pending GL errors with a label; returns true if there were any.
bool CheckErrors(const char* where);

}  // namespace engine::gl
