// Inside the renderer: the GPU objects it keeps between frames (meshes, textures, programs) and
// the lists it reuses every frame, shared by its scene pass and its interface pass.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "core/math.h"
#include "platform/render/frame/frame_damage.h"
#include "platform/render/frame/primitive_meshes.h"
#include "platform/render/frame/renderer.h"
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

// What the mesh program takes per instance (attributes kInstanceFirstAttribute on).
struct MeshInstance {
  float model[16];
  float normal[9];
  float color[4];  // straight alpha
  float lit;       // 1 lit, 0 flat colour
};
constexpr GLuint kInstanceFirstAttribute = 3;
constexpr GLuint kInstanceEndAttribute = 12;

struct GpuMesh {
  gl::VertexArray vao;
  gl::Buffer vbo;
  gl::Buffer ibo;        // indices into vbo for an indexed mesh, else empty
  GLsizei count = 0;     // vertices (or indices, when indexed) to draw
  GLsizei capacity = 0;  // vertices the buffer holds
  // Local bounds of what it holds, and a number that changes with every upload of new contents
  // (unique over the renderer's life, so a mesh made anew where an old one was is not taken
  // for it).
  glm::vec3 boundsMin{-0.5f};
  glm::vec3 boundsMax{0.5f};
  std::uint64_t contents = 0;
};

// How a recorded draw sets the GL up.
struct DrawState {
  bool blend = true;       // premultiplied colour over what is there
  bool depthTest = false;  // against depth: strictly nearer (lessDepth) or not farther
  bool lessDepth = false;
  bool depthWrite = false;
  bool farDepth = false;     // at the far plane whatever its position (background canvases)
  bool cull = false;         // back faces left out
  bool floorOffset = false;  // kFloorOffsetFactor/Units
  bool operator==(const DrawState&) const = default;
};

// One draw of a frame after the solids, kept as data: the frame is recorded first, compared
// with the one before it, and then drawn where it changed.
struct DrawCommand {
  enum class Kind : std::uint8_t { Mesh, Quad, Gradient, Text };
  Kind kind = Kind::Quad;
  DrawState state;
  PixelBox box;                   // every pixel it can touch
  const GpuMesh* mesh = nullptr;  // Mesh: what is drawn
  std::uint64_t contents = 0;     // Mesh: the mesh's contents; Quad: the texture's
  std::size_t instance = 0;       // Mesh: its MeshInstance
  bool twoSided = false;          // Mesh: lifted a hair, both faces, with the offset
  bool fan = false;               // Mesh: the bright rim of a fan
  int mode = 0;                   // Quad: QuadMode
  glm::mat4 mvp{1.0f};            // Quad, Gradient, Text
  Rgba color;                     // Quad, Text: premultiplied
  GLuint texture = 0;             // Quad
  UvRect uv;                      // Quad
  Vec2 size;                      // Quad
  float radius = 0.0f;            // Quad
  float fill = 1.0f;              // Quad
  GLsizei first = 0;              // Gradient, Text: first vertex in the frame's vertex data
  GLsizei count = 0;              // Gradient, Text: vertices
};

// A solid as the damage of a frame sees it: drawn alike when its mesh, contents, flags and
// MeshInstance are.
struct SolidRecord {
  const void* key = nullptr;  // the MeshView
  const GpuMesh* mesh = nullptr;
  std::uint64_t contents = 0;
  std::size_t instance = 0;
  bool twoSided = false;
  bool fan = false;
  PixelBox box;
};

// How a button changes what is drawn below it: pressed (smaller, darker) or not interactable
// (dimmed). Positions map as p' = p * scale + offset.
struct UiLook {
  float scale = 1.0f;
  Vec2 offset{};
  float shade = 1.0f;    // multiplies the colour channels
  float greyMix = 0.0f;  // mixes the colour toward grey
  float alpha = 1.0f;    // multiplies alpha
  ScreenRect Apply(const ScreenRect& r) const;
  // Shrinks what follows by factor about a point of the already mapped screen.
  void ShrinkAbout(Vec2 point, float factor);
  Rgba Apply(Rgba c) const;
};

// The variants of the mesh program: faces of one side (the solids and see-through primitives,
// drawn with their back faces left out), meshes filled at run time seen from either side, and
// those with the bright rim of a fan.
enum MeshKind : std::size_t { kMeshOneSided, kMeshTwoSided, kMeshRim, kMeshKinds };

struct Renderer::Impl {
  explicit Impl(AtlasImages atlases);

  // Programs and their uniform locations. The mesh and quad programs are each built the first
  // time a frame draws with one (Mesh, Quad): a software GL takes about a millisecond a program,
  // and a level's first frame uses only some of them. One that does not build is a "RENDER:"
  // line, and the draws that need it are left out.
  struct MeshProgram {
    gl::Program program;
    bool built = false;
    GLint viewProj = -1, lift = -1, lightDir = -1;
  };
  std::array<MeshProgram, kMeshKinds> meshPrograms;  // by MeshKind
  const MeshProgram& Mesh(MeshKind kind);
  // One quad program per draw mode, so a pixel runs only its own mode's code.
  struct QuadProgram {
    gl::Program program;
    bool built = false;
    GLint mvp = -1, uv = -1, color = -1, size = -1, radius = -1, fill = -1, tex = -1;
  };
  std::array<QuadProgram, 5> quadPrograms;  // by QuadMode
  const QuadProgram& Quad(int mode);
  // Colours given per corner and blended across: an opaque one-column texture drawn as bands.
  gl::Program gradientProgram;
  GLint gradientMvp = -1;

  std::array<GpuMesh, 7> primitives;  // by Primitive value
  GpuMesh unitQuad;                   // corners (0,0)..(1,1) as a strip
  GpuMesh textBatch;                  // glyph quads of the frame's labels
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
  std::uint64_t nextContents = 1;        // see GpuMesh::contents

  struct DynamicEntry {
    std::weak_ptr<DynamicMesh> source;
    std::uint32_t version = 0;
    bool fan = false;
    std::uint64_t lastFrame = 0;
    GpuMesh mesh;
  };
  std::vector<std::unique_ptr<DynamicEntry>> dynamics;  // stable while a frame holds pointers
  // Each model mesh is uploaded once, the first time it is shown, and kept while it is shown.
  struct ModelEntry {
    std::weak_ptr<const ModelMesh> source;
    std::uint64_t lastFrame = 0;
    GpuMesh mesh;
  };
  std::unordered_map<const ModelMesh*, std::unique_ptr<ModelEntry>> modelMeshes;
  std::vector<MeshVertex> scratch;

  struct TextureEntry {
    const PixelTexture* key = nullptr;
    std::uint32_t version = 0;
    std::vector<Rgba> pixels;  // as uploaded: a texture rebuilt at the same address is noticed
    std::uint64_t lastFrame = 0;
    std::uint64_t contents = 0;  // see GpuMesh::contents
    bool opaque = false;         // every texel at full alpha
    // One column of a few texels, filtered and clamped: between the texel centres the GPU
    // blends linearly, so corner colours on bands at those centres give the same pixels.
    bool column = false;
    gl::Texture texture;
  };
  std::vector<TextureEntry> textures;
  std::vector<std::uint8_t> uploadBytes;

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

  // The frame as recorded (this frame's, and the one before it for comparison): the solids,
  // and everything drawn after them in order, with the vertices of its gradients and text.
  struct Recording {
    std::vector<SolidRecord> solids;
    std::vector<MeshInstance> instances;
    std::vector<DrawCommand> commands;
    std::vector<float> gradientVertices;  // (x, y, r, g, b, a)
    std::vector<float> textVertices;      // (x, y, u, v)
    Viewport viewport;
    glm::mat4 viewProj{1.0f};
    bool scene = false;  // drawn through a camera
  };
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
  const MeshProgram& UseMeshProgram(MeshKind kind);
  // The solids' draws that touch clip (the scissor is set to it).
  void DrawSolids(const PixelBox& clip);
  const GpuMesh* DynamicGpuMesh(const std::shared_ptr<DynamicMesh>& mesh, bool& fan);
  const GpuMesh* ModelGpuMesh(const std::shared_ptr<const ModelMesh>& mesh);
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
  const TextureEntry& PixelTextureEntry(const PixelTexture& texture);
  // An opaque column texture (see TextureEntry::column) over rect, tinted by a premultiplied
  // colour: a strip with a band edge at each texel centre, so no pixel samples a texture.
  void DrawColumnGradient(const glm::mat4& ortho, const ScreenRect& rect,
                          const TextureEntry& texture, Rgba color);
  void DrawLabel(const TextLabel& label, const ScreenRect& rect, float linePx, Rgba color,
                 const glm::mat4& ortho);
  void DrawText(std::string_view text, TextAlign alignment, const ScreenRect& rect, float linePx,
                Rgba color, const glm::mat4& ortho);

  // Overlay pass (renderer_overlay.cpp): each line a thin quad and each label a backed text on
  // top of the frame. Lines and labels behind the camera are left out. It is recorded apart
  // and drawn at once; the frame under it then no longer matches its recording.
  void DrawOverlay(const Scene& scene, Viewport vp, const DebugOverlay& overlay);
  void DrawScreenLine(Vec2 a, Vec2 b, float width, Rgba color, const glm::mat4& ortho);

  void EvictUnused();
};

// Vertex layouts: MeshVertex for meshes (with the instance attributes).
void SetUpMeshLayout(GpuMesh& mesh);
// Sets the mesh up and fills it, indexed, with flat-shaded triangles (three vertices each).
void UploadStaticMesh(GpuMesh& mesh, const std::vector<MeshVertex>& triangles);
// Points mesh's instance attributes at buffer's MeshInstance number first.
void PointInstances(const GpuMesh& mesh, GLuint buffer, std::size_t first);
// (x, y) and a second attribute of that many floats: (u, v) for quads and glyphs, (r, g, b, a)
// for gradients. Their buffers grow as a frame's vertices need (see UploadRecorded).
void SetUpFlatLayout(GpuMesh& mesh, GLint secondComponents);

// Texels of a column texture that DrawColumnGradient draws as bands; taller ones are sampled.
constexpr int kMaxGradientTexels = 16;

// The polygon offset of what lies flat on the floor (blob shadows, meshes filled at run time
// such as the view cone), which the interface is drawn with too: a software GL compiles code
// for each offset it meets, so one offset serves them all.
constexpr float kFloorOffsetFactor = -1.0f;
constexpr float kFloorOffsetUnits = -1.0f;

// Premultiplied copy of a straight-alpha colour.
inline Rgba Premultiplied(Rgba c) {
  return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

// Draw modes of the quad program.
// kQuadOpaquePicture is a picture that covers its whole rectangle at full alpha: drawn without
// blending and without the shader's discards, so the GL can test depth before shading it.
enum QuadMode : int {
  kQuadPicture = 0,
  kQuadCoverage = 1,
  kQuadRoundRect = 2,
  kQuadBlob = 3,
  kQuadOpaquePicture = 4
};

}  // namespace prank
