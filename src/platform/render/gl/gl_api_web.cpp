#include "platform/render/gl/gl_api.h"

#include <string_view>

namespace prank::gl {

namespace {

constexpr std::string_view kDesktopVersion = "#version 330 core\n";
constexpr std::string_view kEsHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision mediump sampler2D;\n";

}  // namespace

ContextVersion WantedContext() {
  return {3, 0, true};
}

std::string ShaderForThisGl(const char* source) {
  const std::string_view text(source);
  if (!text.starts_with(kDesktopVersion)) return std::string(text);
  std::string out(kEsHeader);
  out.append(text.substr(kDesktopVersion.size()));
  return out;
}

bool HasTextureStorage() {
  return true;  // part of ES 3.0
}

bool WindowMayKeepFrames() {
  return false;
}

GLenum SmoothingColourFormat() {
  // The canvas has no alpha channel of its own (the page asks for an opaque one).
  return GL_RGB8;
}

}  // namespace prank::gl
