/*
 * Makes and deletes OpenGL objects, builds shader programs and fills textures. The Make functions
 * hand a fresh name to an owning wrapper, which calls the matching Delete function when it is
 * reset or destroyed, so a GL context must be current at both ends. BuildProgram passes each
 * source through ShaderForThisGl before compiling it, and a failure ends as a log line and an
 * empty Program. Textures get their smaller levels from the CPU and go up in one pass.
 */
#include "platform/render/gl/gl_objects.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/services/log.h"

namespace prank::gl {

void DeleteBuffer(GLuint id) {
  glDeleteBuffers(1, &id);
}
void DeleteVertexArray(GLuint id) {
  glDeleteVertexArrays(1, &id);
}
void DeleteTexture(GLuint id) {
  glDeleteTextures(1, &id);
}
void DeleteProgram(GLuint id) {
  glDeleteProgram(id);
}
void DeleteFramebuffer(GLuint id) {
  glDeleteFramebuffers(1, &id);
}
void DeleteRenderbuffer(GLuint id) {
  glDeleteRenderbuffers(1, &id);
}

Buffer MakeBuffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return Buffer(id);
}
VertexArray MakeVertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return VertexArray(id);
}
Texture MakeTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return Texture(id);
}

namespace {

// The driver's message about a shader or program that failed.
std::string InfoLog(GLuint id, void (*getIv)(GLuint, GLenum, GLint*),
                    void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*)) {
  GLint len = 0;
  getIv(id, GL_INFO_LOG_LENGTH, &len);
  // The reported length counts the closing zero. At least one zeroed byte is kept, so a driver
  // with no message yields an empty string.
  std::vector<char> text(static_cast<std::size_t>(len > 1 ? len : 1), '\0');
  getLog(id, len, nullptr, text.data());
  return text.data();
}

GLuint Compile(const char* name, GLenum stage, const char* glsl330) {
  // The text must stay alive until glShaderSource has copied it, since source points into it.
  const std::string text = ShaderForThisGl(glsl330);
  const char* source = text.c_str();
  const GLuint s = glCreateShader(stage);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    Log::Write(std::string("RENDER: shader ") + name +
               (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + InfoLog(s, glGetShaderiv, glGetShaderInfoLog));
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

Program BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Both stages are compiled before either is looked at, so a broken vertex shader does not hide
  // the fragment shader's message. The one that did compile is freed here.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return Program();
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Deleting an attached shader only marks it: GL frees it together with the program, so nothing
  // else has to keep vs and fs.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::Write(std::string("RENDER: shader ") + name +
               " does not link: " + InfoLog(p, glGetProgramiv, glGetProgramInfoLog));
    glDeleteProgram(p);
    return Program();
  }
  return Program(p);
}

void UploadTexture(const Texture& texture, int width, int height, int channels,
                   const std::uint8_t* pixels, const std::vector<TextureLevel>& smaller) {
  glBindTexture(GL_TEXTURE_2D, texture.Id());
  // Rows are packed without padding. At GL's default alignment of 4, a one-channel row 5 texels
  // wide would be read as 8 bytes and the picture would slant.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLenum format = channels == 1 ? GL_RED : GL_RGBA;
  const GLint internal = channels == 1 ? GL_R8 : GL_RGBA8;
  // Storage for every level at once where the GL offers it: a software GL otherwise keeps each
  // level apart and copies them all into one texture when it is first drawn with.
  const bool storage = HasTextureStorage();
  if (storage) {
    // The level count includes the full-size one: an 8 x 4 image has smaller levels 4 x 2, 2 x 1
    // and 1 x 1, so 4 are allocated. The sizes are fixed from here on, and later uploads may only
    // fill them.
    glTexStorage2D(GL_TEXTURE_2D, static_cast<GLsizei>(smaller.size() + 1), internal, width,
                   height);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, pixels);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // A mipmap filter on a texture without its smaller levels would leave it incomplete, and it
  // would not sample properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  smaller.empty() ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
  for (std::size_t i = 0; i < smaller.size(); ++i) {
    const TextureLevel& level = smaller[i];
    if (storage) {
      glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), 0, 0, level.width, level.height,
                      format, GL_UNSIGNED_BYTE, level.pixels.data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), internal, level.width, level.height, 0,
                   format, GL_UNSIGNED_BYTE, level.pixels.data());
    }
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// A 1 x 1 image has no smaller levels even when mipmaps are asked for, and so gets the plain
// linear filter.
void UploadTexture(const Texture& texture, int width, int height, int channels,
                   const std::uint8_t* pixels, bool mipmaps) {
  // Smaller levels are averaged here rather than by glGenerateMipmap: a software GL builds them
  // with a blit whose shaders take longer to compile than the levels take to average.
  UploadTexture(
      texture, width, height, channels, pixels,
      mipmaps ? SmallerLevels(pixels, width, height, channels) : std::vector<TextureLevel>{});
}

}  // namespace prank::gl
