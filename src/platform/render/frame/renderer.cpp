/*
 * Sets up and owns the renderer's state behind impl_. Both public constructors end in Impl's,
 * which takes over the prepared atlases and copies their pixels to textures.
 */
#include "platform/render/frame/renderer.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "platform/render/frame/renderer_impl.h"
#include "platform/scene/scene.h"
#include "platform/services/log.h"

namespace prank {

Renderer::Impl::Impl(AtlasImages atlases) {
  SetUpFlatLayout(gradientStrip, 4);
  instanceBuffer = gl::MakeBuffer();
  SetUpFlatLayout(textBatch, 2);

  for (const std::string& note : atlases.notes) Log::Write(note);
  emojis = std::move(atlases.emojis);
  emojiTexture = gl::MakeTexture();
  // Reads from the member, because the atlas has just been moved out of atlases; the smaller
  // levels are still there.
  gl::UploadTexture(emojiTexture, emojis.Width(), emojis.Height(), 4, emojis.Pixels().data(),
                    atlases.emojiLevels);
  glyphs = std::move(atlases.glyphs);
  if (glyphs.Ready()) {
    glyphTexture = gl::MakeTexture();
    gl::UploadTexture(glyphTexture, glyphs.Width(), glyphs.Height(), 1, glyphs.Pixels().data(),
                      atlases.glyphLevels);
  }
  // Megabytes that the textures already hold.
  emojis.ReleasePixels();
  // Must follow both uploads, which read these pixels.
  glyphs.ReleasePixels();
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

Renderer::Renderer(const AtlasSources& sources) : Renderer(PrepareAtlases(sources)) {}

Renderer::Renderer(AtlasImages atlases) : impl_(std::make_unique<Impl>(std::move(atlases))) {}

// Defined here, where Impl is complete, as unique_ptr needs that to delete it.
Renderer::~Renderer() = default;

// Though const, this may compile shaders, so it needs the GL context current.
bool Renderer::Ready() const {
  return impl_->programs.BuildAll();
}

const EmojiAtlas& Renderer::Emojis() const {
  return impl_->emojis;
}
const GlyphAtlas& Renderer::Glyphs() const {
  return impl_->glyphs;
}

}  // namespace prank
