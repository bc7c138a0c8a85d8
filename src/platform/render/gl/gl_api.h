// The OpenGL the game draws with: 3.3 core through libepoxy on the desktop, ES 3.0 (WebGL2) in the
// browser. Everything the two differ in is here and in gl_api_desktop.cpp / gl_api_web.cpp.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
// The few desktop calls the renderer makes, in their ES form. ES draws flat values from a
// triangle's last corner always, as the renderer asks the desktop GL to.
#define GL_LAST_VERTEX_CONVENTION 0x8E4E
inline void glProvokingVertex(GLenum) {}
inline void glDepthRange(double nearZ, double farZ) {
  glDepthRangef(static_cast<float>(nearZ), static_cast<float>(farZ));
}
inline void glClearDepth(double depth) {
  glClearDepthf(static_cast<float>(depth));
}
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace prank::gl {

// The context the window asks for: major and minor version, and whether it is OpenGL ES.
struct ContextVersion {
  int major = 3;
  int minor = 3;
  bool es = false;
};
ContextVersion WantedContext();

// The game's shaders are written in GLSL 3.30 ("#version 330 core" on their first line); this
// gives the source this GL compiles, with that line replaced by its own version and precision
// lines where they differ. Any other source is given back unchanged.
std::string ShaderForThisGl(const char* source);

// Whether glTexStorage2D can be used (every level allocated at once).
bool HasTextureStorage();

// Whether a window's back buffer can hold its last frame once shown (worth the mark WindowFrame
// leaves and reads back): not a WebGL canvas, which is cleared after each frame it shows.
bool WindowMayKeepFrames();

// The colour format of the multisampled smoothing buffer: it must match the format of the frame
// it is resolved into (WebGL refuses a blit between different formats).
GLenum SmoothingColourFormat();

}  // namespace prank::gl
