// Owning wrappers of OpenGL objects (buffers, vertex arrays, textures, programs) for the
// renderer, and the shader compiler that names the failing stage in its log line.
#pragma once

#include "platform/render/gl/gl_api.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/gl/mip_chain.h"

namespace prank::gl {

// One GL name with its delete function; moves, never copies.
template <void (*Delete)(GLuint)>
class Name {
 public:
  Name() = default;
  explicit Name(GLuint id) : id_(id) {}
  ~Name() { Reset(); }
  Name(Name&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
  Name& operator=(Name&& o) noexcept {
    if (this != &o) {
      Reset();
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  Name(const Name&) = delete;
  Name& operator=(const Name&) = delete;
  GLuint Id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void Reset() {
    if (id_) Delete(id_);
    id_ = 0;
  }

 private:
  GLuint id_ = 0;
};

void DeleteBuffer(GLuint id);
void DeleteVertexArray(GLuint id);
void DeleteTexture(GLuint id);
void DeleteProgram(GLuint id);
void DeleteFramebuffer(GLuint id);
void DeleteRenderbuffer(GLuint id);

using Buffer = Name<DeleteBuffer>;
using VertexArray = Name<DeleteVertexArray>;
using Texture = Name<DeleteTexture>;
using Program = Name<DeleteProgram>;
using Framebuffer = Name<DeleteFramebuffer>;
using Renderbuffer = Name<DeleteRenderbuffer>;

Buffer MakeBuffer();
VertexArray MakeVertexArray();
Texture MakeTexture();

// Compiles and links; on failure writes one "RENDER:" line naming the program and stage, and
// returns an empty program.
Program BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource);

// Uploads an 8-bit texture (1 or 4 channels, rows as given) with mipmaps, linear filtering and
// clamped edges.
void UploadTexture(const Texture& texture, int width, int height, int channels,
                   const std::uint8_t* pixels, bool mipmaps);
// The same with its smaller levels made beforehand (SmallerLevels); none: no mipmaps. The texture
// cannot be given other sizes afterwards (its storage may be fixed).
void UploadTexture(const Texture& texture, int width, int height, int channels,
                   const std::uint8_t* pixels, const std::vector<TextureLevel>& smaller);

}  // namespace prank::gl
