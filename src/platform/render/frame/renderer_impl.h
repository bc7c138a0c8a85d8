// Inside the renderer: its parts (programs, the GPU store, the atlases' textures), the frame's
// recordings and the lists it reuses every frame, for its scene, interface and overlay passes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "core/math.h"
#include "platform/render/frame/draw_list.h"
#include "platform/render/frame/frame_damage.h"
#include "platform/render/frame/gpu_mesh.h"
#include "platform/render/frame/gpu_store.h"
#include "platform/render/frame/programs.h"
#include "platform/render/frame/renderer.h"
#include "platform/render/frame/ui_look.h"
#include "platform/render/gl/gl_objects.h"
#include "platform/render/text/emoji_atlas.h"
#include "platform/render/text/glyph_atlas.h"
#include "platform/ui/widgets.h"

namespace prank {

class DebugOverlay;
class DynamicMesh;
class MeshView;
class PixelTexture;
class SceneObject;
class SceneSprite;
class TextLabel;
class UiCanvas;

struct Renderer::Impl {
  explicit Impl(AtlasImages atlases);

  Programs programs;
  GpuStore store;
  GpuMesh textBatch;  // glyph quads of the frame's labels
  // Every mesh drawn in a frame has its MeshInstance here; the solid primitives are drawn as
  // one instanced draw per shape.
  gl::Buffer instanceBuffer;
  GLsizeiptr instanceCapacity = 0;  // bytes
  // Solids from the last in the scene to the first, gathered into instanced draws where that
  // order cannot show: an object joins an earlier draw of its shape only when nothing drawn
  // between covers any of the same pixels (screen boxes). A two-sided mesh is a draw of its own.
  struct Batch {
    static constexpr std::size_t kShared = static_cast<std::size_t>(-1);
    const GpuMesh* mesh = nullptr;
    std::size_t single = kShared;  // a two-sided mesh drawn on its own: its place in solids
    std::size_t first = 0;
    GLsizei count = 0;
    glm::vec4 box{};  // normalised device (min x, min y, max x, max y) of what it covers
    PixelBox pixels;  // the framebuffer pixels its objects can touch
  };
  std::vector<Batch> batches;
  std::vector<PixelBox> instancePixels;  // by MeshInstance: what a solid can touch
  GpuMesh gradientStrip;                 // the frame's column gradients: (x, y, r, g, b, a) corners

  EmojiAtlas emojis;
  GlyphAtlas glyphs;
  gl::Texture emojiTexture;
  gl::Texture glyphTexture;

  // Per-frame lists, kept to reuse their storage.
  struct DrawItem {
    const MeshView* view = nullptr;
    const SceneSprite* sprite = nullptr;
    const GpuMesh* mesh = nullptr;
    glm::mat4 world{1.0f};
    Rgba color;
    float depth = 0.0f;        // distance along the view axis, for back-to-front order
    std::size_t instance = 0;  // its MeshInstance this frame
    std::size_t batch = 0;     // a solid's draw this frame
    glm::vec4 box{};           // a solid's screen box (see Batch::box)
    PixelBox pixels;           // the same in framebuffer pixels
    bool lit = true;
    float rim = 0.0f;  // see MeshInstance::rim
    bool fan = false;
    bool twoSided = false;
  };
  std::vector<DrawItem> solids;
  std::vector<DrawItem> translucents;
  struct Floor {
    glm::mat4 world;
    glm::mat4 inverse;
    float top;  // local y of the surface things stand on
  };
  std::vector<Floor> floors;
  struct Caster {
    glm::mat4 world;
    float halfHeight;  // local, from the centre down to the bottom
  };
  std::vector<Caster> casters;
  struct CanvasItem {
    const UiCanvas* canvas;
    std::size_t order;
  };
  std::vector<CanvasItem> canvases;
  std::vector<GlyphQuad> glyphQuads;

  Recording now;
  Recording before;
  Recording overlay;         // the designer's overlay, drawn over a frame
  bool beforeShown = false;  // before is what the framebuffer holds, if it was kept
  FrameDamage damage;
  Viewport viewport;            // of the frame being drawn
  DrawState recordState;        // given to the draws being recorded
  Recording* recording = &now;  // where draws are recorded
  std::vector<std::string> reportedPictures;
  std::uint64_t frame = 0;

  // Scene pass (renderer_scene.cpp).
  // False (and nothing recorded) without an active main camera; otherwise the background
  // canvases are recorded too, between the solids and the see-through things.
  bool RecordScene(const Scene& scene, Viewport vp);
  // Binds the mesh program of that kind with the frame's light and camera.
  const Programs::MeshProgram& UseMeshProgram(MeshKind kind);
  // The solids' draws that touch clip (the scissor is set to it).
  void DrawSolids(const PixelBox& clip);
  // Fills instances and batches from solids and translucents, and uploads them.
  void UploadInstances(const glm::mat4& viewProj, Viewport vp);
  // Solids into batches (see Batch), keeping the scene's order wherever it can show.
  void GatherBatches(const glm::mat4& viewProj, Viewport vp);
  void DrawMeshItem(const GpuMesh& mesh, std::size_t instance, bool twoSided, bool fan);
  void RecordSprite(const DrawItem& item, const glm::mat4& viewProj);
  void RecordShadows(const glm::mat4& viewProj);
  PixelBox PixelsOf(const glm::vec4& ndcBox) const;
  // The pixels of the unit square (0,0)..(1,1) of the plane z = 0 carried by mvp.
  PixelBox QuadPixels(const glm::mat4& mvp, glm::vec2 lo = {0, 0}, glm::vec2 hi = {1, 1}) const;

  // Frames (renderer_frame.cpp).
  // Records the whole frame into now.
  void Record(const Scene& scene, Viewport vp);
  // Marks in damage what differs between before and now.
  void CompareWithBefore();
  // Draws what was recorded inside each of rects (the whole viewport for a full frame): each
  // cleared first and its solids drawn, for a frame; over what is there, for an overlay.
  void DrawRecorded(const std::vector<PixelBox>& rects);
  void DrawRecorded(const PixelBox& rect, bool frame);
  // The recording's gradient and text vertices into their buffers.
  void UploadRecorded();
  void DrawCommandItem(const DrawCommand& c, DrawState& applied, GLuint& program);
  void CollectSceneItems(const Scene& scene, const glm::mat4& view);
  const UvRect* Picture(std::string_view name);

  // Interface pass (renderer_ui.cpp).
  void CollectCanvases(const Scene& scene);
  void RecordCanvases(bool behindScene, Viewport vp);
  // Background canvases at the far plane, after the solids: only the pixels that no solid
  // covers are shaded, and they end up as if the background had been drawn first.
  void RecordBackgroundBehindSolids(Viewport vp);
  void DrawWidgetTree(const SceneObject& object, const UiCanvas& canvas, UiLook look, Vec2 screen,
                      const glm::mat4& ortho);
  // Records a quad of the quad program; texture's contents number tells a changed texture.
  void DrawQuad(const glm::mat4& mvp, int mode, Rgba color, GLuint texture, const UvRect& uv,
                Vec2 size = {}, float radius = 0.0f, float fill = 1.0f, std::uint64_t contents = 0);
  // An opaque column texture (see TextureEntry::column) over rect, tinted by a premultiplied
  // colour: a strip with a band edge at each texel centre, so no pixel samples a texture.
  void DrawColumnGradient(const glm::mat4& ortho, const ScreenRect& rect,
                          const GpuStore::TextureEntry& texture, Rgba color);
  void DrawLabel(const TextLabel& label, const ScreenRect& rect, float linePx, Rgba color,
                 const glm::mat4& ortho);
  void DrawText(std::string_view text, TextAlign alignment, const ScreenRect& rect, float linePx,
                Rgba color, const glm::mat4& ortho);

  // Overlay pass (renderer_overlay.cpp): each line a thin quad and each label a backed text on
  // top of the frame. Lines and labels behind the camera are left out. It is recorded apart
  // and drawn at once; the frame under it then no longer matches its recording.
  void DrawOverlay(const Scene& scene, Viewport vp, const DebugOverlay& overlay);
  void DrawScreenLine(Vec2 a, Vec2 b, float width, Rgba color, const glm::mat4& ortho);
};

}  // namespace prank
