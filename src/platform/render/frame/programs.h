// The renderer's programs, each doing one kind of pixel: the mesh program per MeshKind, the quad
// program per QuadMode (both built at first use) and the gradient program for flat colours.
#pragma once

#include <array>
#include <cstddef>

#include "platform/render/gl/gl_objects.h"

namespace prank {

// The variants of the mesh program: faces of one side (the solids and see-through primitives,
// drawn with their back faces left out), meshes filled at run time seen from either side, and
// those with the bright rim of a fan.
enum MeshKind : std::size_t { kMeshOneSided, kMeshTwoSided, kMeshRim, kMeshKinds };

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

// The programs and their uniform locations. The mesh and quad programs are each built the first
// time a frame draws with one (Mesh, Quad): a software GL takes about a millisecond a program,
// and a level's first frame uses only some of them. One that does not build is a "RENDER:" line,
// and the draws that need it are left out.
class Programs {
 public:
  struct MeshProgram {
    gl::Program program;
    bool built = false;
    GLint viewProj = -1, lift = -1, lightDir = -1, eye = -1;
  };
  // One quad program per draw mode, so a pixel runs only its own mode's code.
  struct QuadProgram {
    gl::Program program;
    bool built = false;
    GLint mvp = -1, uv = -1, color = -1, size = -1, radius = -1, fill = -1, tex = -1;
  };
  // Colours given per corner and blended across: an opaque one-column texture drawn as bands.
  struct GradientProgram {
    gl::Program program;
    GLint mvp = -1;
  };

  // Builds the gradient program; the others wait for their first use.
  Programs();

  const MeshProgram& Mesh(MeshKind kind);
  const QuadProgram& Quad(int mode);
  const GradientProgram& Gradient() const { return gradient_; }
  // Every program built now (those no frame has drawn with yet too); false when one does not.
  bool BuildAll();

 private:
  std::array<MeshProgram, kMeshKinds> mesh_;  // by MeshKind
  std::array<QuadProgram, 5> quad_;           // by QuadMode
  GradientProgram gradient_;
};

}  // namespace prank
