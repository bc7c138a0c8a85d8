// A mesh as the GPU holds it (vertex array, buffers, bounds, contents number), what the mesh
// program takes per instance, and the vertex layouts of meshes, quads, glyphs and gradients.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/frame/primitive_meshes.h"
#include "platform/render/gl/gl_objects.h"

namespace prank {

// What the mesh program takes per instance (attributes kInstanceFirstAttribute on).
struct MeshInstance {
  float model[16];
  float normal[9];
  float color[4];  // straight alpha
  float lit;       // 1 lit, 0 flat colour
  float rim;       // how far faces turned from the eye are lightened (models), else 0
};
constexpr GLuint kInstanceFirstAttribute = 3;
constexpr GLuint kInstanceEndAttribute = 13;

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

// Vertex layouts: MeshVertex for meshes (with the instance attributes).
void SetUpMeshLayout(GpuMesh& mesh);
// Sets the mesh up and fills it, indexed, with flat-shaded triangles (three vertices each).
void UploadStaticMesh(GpuMesh& mesh, const std::vector<MeshVertex>& triangles);
// Points mesh's instance attributes at buffer's MeshInstance number first.
void PointInstances(const GpuMesh& mesh, GLuint buffer, std::size_t first);
// (x, y) and a second attribute of that many floats: (u, v) for quads and glyphs, (r, g, b, a)
// for gradients. Their buffers grow as a frame's vertices need (see UploadRecorded).
void SetUpFlatLayout(GpuMesh& mesh, GLint secondComponents);

}  // namespace prank
