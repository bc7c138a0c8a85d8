// The GLSL sources of the renderer's programs: meshes (per MeshKind), quads (per QuadMode) and
// the flat colours of gradients. Programs (programs.h) compiles them with their defines.
#pragma once

namespace prank {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kGradientVertex;
extern const char* const kGradientFragment;

}  // namespace prank
