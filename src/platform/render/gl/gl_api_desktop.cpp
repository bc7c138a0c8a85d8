/*
 * Supplies the desktop answers to the questions gl_api.h asks of each platform; shader text and
 * back-buffer behaviour need no adjustment here.
 */
#include "platform/render/gl/gl_api.h"

namespace prank::gl {

ContextVersion WantedContext() {
  return {3, 3, false};
}

std::string ShaderForThisGl(const char* source) {
  return source;
}

bool HasTextureStorage() {
  return epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
}

bool WindowMayKeepFrames() {
  return true;
}

GLenum SmoothingColourFormat() {
  return GL_RGBA8;
}

}  // namespace prank::gl
