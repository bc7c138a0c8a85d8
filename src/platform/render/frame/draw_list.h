// A frame kept as data: its solids, every later draw as a command with its full GL state and
// the box of pixels it can touch, and the vertices of its gradients and text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "core/math.h"
#include "platform/render/frame/frame_damage.h"
#include "platform/render/frame/gpu_mesh.h"
#include "platform/render/text/emoji_atlas.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"

namespace prank {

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
  glm::vec3 eye{0.0f};  // the camera's position, for the models' rim
  bool scene = false;   // drawn through a camera
};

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

}  // namespace prank
