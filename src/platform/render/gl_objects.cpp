/*
 * Makes and deletes OpenGL objects, builds shader programs and uploads textures, averaging the
 * mipmap levels itself. A program is compiled stage by stage, linked, and handed back in an owning
 * wrapper, or empty after a logged failure. For a texture, AxisTaps works out which texels each
 * smaller texel covers, HalveLevel applies those shares along both axes, and UploadTexture repeats
 * this level by level, sending each to GL as it is made. The calls need a current GL context.
 */
#include "platform/render/gl_objects.h"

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
  // GL_INFO_LOG_LENGTH includes the closing zero and may be 0 when there is no message; the
  // one-byte minimum keeps text.data() a valid empty string.
  std::vector<char> text(static_cast<std::size_t>(len > 1 ? len : 1), '\0');
  getLog(id, len, nullptr, text.data());
  return text.data();
}

// Returns 0 on failure, after logging and deleting the shader; otherwise the caller owns the
// shader and must delete it.
GLuint Compile(const char* name, GLenum stage, const char* source) {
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
  // Either stage may have failed alone, so the surviving shader is deleted before giving up.
  // Checking after both compiles lets each report its own errors.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return Program();
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // The shaders stay attached, so GL puts off freeing them until the program itself goes.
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

namespace {

// The source texels under one texel of a level half as large along one axis, with the share
// of it each covers (an odd size spreads each smaller texel over a little more than two).
struct Tap {
  int index;
  float weight;
};
// Going from 5 texels to 2, the ratio is 2.5: the first result covers texels 0, 1 and 2 with
// weights 0.4, 0.4 and 0.2, the second covers 2, 3 and 4 with 0.2, 0.4 and 0.4. The weights of one
// result add up to 1, apart from float rounding, so brightness is kept.
std::vector<std::vector<Tap>> AxisTaps(int from, int to) {
  std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(to));
  const float ratio = static_cast<float>(from) / static_cast<float>(to);
  for (int i = 0; i < to; ++i) {
    const float a = static_cast<float>(i) * ratio;
    const float b = a + ratio;
    // The test against from keeps the index inside the source even if rounding puts b slightly
    // past the end.
    for (int s = static_cast<int>(a); s < from && static_cast<float>(s) < b; ++s) {
      const float cover =
          std::min(b, static_cast<float>(s + 1)) - std::max(a, static_cast<float>(s));
      if (cover > 0.0f) taps[static_cast<std::size_t>(i)].push_back({s, cover / ratio});
    }
  }
  return taps;
}

// Box-filters a w x h level of the given channels into nw x nh.
void HalveLevel(const std::vector<std::uint8_t>& src, int w, int h, int nw, int nh, int channels,
                std::vector<std::uint8_t>& dst) {
  const auto tx = AxisTaps(w, nw);
  const auto ty = AxisTaps(h, nh);
  // This wipes dst before src is read, so the two must be different vectors.
  dst.assign(static_cast<std::size_t>(nw) * nh * static_cast<std::size_t>(channels), 0);
  for (int y = 0; y < nh; ++y) {
    for (int x = 0; x < nw; ++x) {
      for (int c = 0; c < channels; ++c) {
        float acc = 0.0f;
        for (const Tap& v : ty[static_cast<std::size_t>(y)]) {
          for (const Tap& u : tx[static_cast<std::size_t>(x)]) {
            acc += u.weight * v.weight *
                   src[(static_cast<std::size_t>(v.index) * w + u.index) * channels + c];
          }
        }
        // Adding 0.5 before the cast rounds to the nearest value: four texels of 10, 11, 11 and 11
        // average 10.75 and give 11. The clamp brings a full 255, now 255.5, back into range.
        dst[(static_cast<std::size_t>(y) * nw + x) * channels + c] =
            static_cast<std::uint8_t>(std::clamp(acc + 0.5f, 0.0f, 255.0f));
      }
    }
  }
}

}  // namespace

void UploadTexture(const Texture& texture, int width, int height, int channels,
                   const std::uint8_t* pixels, bool mipmaps) {
  glBindTexture(GL_TEXTURE_2D, texture.Id());
  // The rows carry no padding, while GL by default expects each to start on a multiple of 4 bytes;
  // one-channel images of other widths would be misread. The default is put back at the end.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLenum format = channels == 1 ? GL_RED : GL_RGBA;
  glTexImage2D(GL_TEXTURE_2D, 0, channels == 1 ? GL_R8 : GL_RGBA8, width, height, 0, format,
               GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  if (mipmaps) {
    // Smaller levels are averaged here rather than by glGenerateMipmap: a software GL builds
    // them with a blit whose shaders take longer to compile than the levels take to average.
    std::vector<std::uint8_t> level(pixels, pixels + static_cast<std::size_t>(width) * height *
                                                         static_cast<std::size_t>(channels));
    std::vector<std::uint8_t> next;
    int w = width;
    int h = height;
    // The chain must reach 1 x 1 with each side halved and rounded down, or GL treats the texture
    // as incomplete. A 5 x 3 image gives 2 x 1, then 1 x 1; the minimum of 1 keeps a side that is
    // used up from becoming 0.
    for (GLint index = 1; w > 1 || h > 1; ++index) {
      const int nw = std::max(1, w / 2);
      const int nh = std::max(1, h / 2);
      HalveLevel(level, w, h, nw, nh, channels, next);
      // The new level becomes the source of the next one, and the old source's memory is reused
      // for its result.
      level.swap(next);
      w = nw;
      h = nh;
      glTexImage2D(GL_TEXTURE_2D, index, channels == 1 ? GL_R8 : GL_RGBA8, w, h, 0, format,
                   GL_UNSIGNED_BYTE, level.data());
    }
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

}  // namespace prank::gl
