// Renderer: draws one frame of a scene with OpenGL 3.3: the background canvases, the lit 3D
// scene from the main camera (meshes, view cone, blob shadows, sprites) and the interface on top.
#pragma once

#include <memory>
#include <string>

#include "platform/render/text/emoji_atlas.h"
#include "platform/render/text/glyph_atlas.h"
#include "platform/render/text/render_atlases.h"
#include "platform/ui/canvas.h"

namespace prank {

class DebugOverlay;
class Scene;

// What the framebuffer a frame is drawn into holds: the frame this renderer drew into it last
// (kept from one frame to the next, as a buffer of the game's own does) or anything else.
enum class LastFrame { Gone, Kept };

class Renderer {
 public:
  // Needs a current OpenGL 3.3 core context; builds shaders, primitive meshes, the glyph and
  // emoji atlases. Problems are "RENDER:" log lines; the renderer then draws what it can.
  explicit Renderer(const AtlasSources& sources = {});
  // The same with atlases prepared beforehand (AtlasWorker); their notes are written here.
  explicit Renderer(AtlasImages atlases);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws into the bound framebuffer: clears all of it (the letterbox bars), then draws the
  // game inside viewport (framebuffer pixels, origin lower-left). Where it holds the last frame
  // (Kept, with the same viewport) only what changed since is drawn again, for the same pixels.
  void Render(const Scene& scene, Viewport viewport, LastFrame last = LastFrame::Gone);
  // The level designer's overlay over the frame Render drew, in its own pass: every line and
  // label of overlay as seen by the scene's main camera. Draws nothing while it is not enabled.
  // The next Render then draws its frame whole.
  void RenderOverlay(const Scene& scene, Viewport viewport, const DebugOverlay& overlay);

  // Every shader compiled and linked (those that no frame has drawn with yet are built now).
  bool Ready() const;
  const EmojiAtlas& Emojis() const;
  const GlyphAtlas& Glyphs() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace prank
