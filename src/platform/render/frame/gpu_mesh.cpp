/*
 * Describes to GL how vertices and instances lie in memory, and uploads meshes that do not change.
 * Each mesh's vertex array remembers its vertex layout once; the instance attributes are only
 * switched on there, and PointInstances aims them at a place in an instance buffer before a draw.
 * UploadStaticMesh builds on SetUpMeshLayout and adds an index buffer.
 */
#include "platform/render/frame/gpu_mesh.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace prank {

void SetUpMeshLayout(GpuMesh& m) {
  m.vao = gl::MakeVertexArray();
  m.vbo = gl::MakeBuffer();
  glBindVertexArray(m.vao.Id());
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo.Id());
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, rim)));
  // A divisor of 1 moves these on once per instance instead of once per vertex. They have no
  // source yet, so PointInstances must run before the mesh is drawn.
  for (GLuint a = kInstanceFirstAttribute; a < kInstanceEndAttribute; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
}

// Makes instance number first of buffer the one a draw starts with. The offset goes into the
// pointers because OpenGL 3.3 draw calls take no base instance. The vertex array is left bound,
// ready for the draw.
void PointInstances(const GpuMesh& m, GLuint buffer, std::size_t first) {
  glBindVertexArray(m.vao.Id());
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  const std::size_t base = first * sizeof(MeshInstance);
  auto at = [&](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
  // An attribute holds at most four floats, so the matrix takes four attributes, one per column,
  // 16 bytes apart.
  for (GLuint c = 0; c < 4; ++c) {
    glVertexAttribPointer(kInstanceFirstAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, model) + c * 4 * sizeof(float)));
  }
  // These columns are three floats packed without padding: they start 0, 12 and 24 bytes into the
  // normal matrix.
  for (GLuint c = 0; c < 3; ++c) {
    glVertexAttribPointer(kInstanceFirstAttribute + 4 + c, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, normal) + c * 3 * sizeof(float)));
  }
  glVertexAttribPointer(kInstanceFirstAttribute + 7, 4, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(MeshInstance, color)));
  glVertexAttribPointer(kInstanceFirstAttribute + 8, 1, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(MeshInstance, lit)));
  glVertexAttribPointer(kInstanceFirstAttribute + 9, 1, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(MeshInstance, rim)));
}

// Two floats of position, then secondComponents more. With 4 the stride is 24 bytes, as for (x, y,
// r, g, b, a); with 2 it is 16, as for (x, y, u, v).
void SetUpFlatLayout(GpuMesh& m, GLint secondComponents) {
  m.vao = gl::MakeVertexArray();
  m.vbo = gl::MakeBuffer();
  glBindVertexArray(m.vao.Id());
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo.Id());
  const auto stride = static_cast<GLsizei>((2 + secondComponents) * sizeof(float));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, secondComponents, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(2 * sizeof(float)));
  glBindVertexArray(0);
}

void UploadStaticMesh(GpuMesh& m, const std::vector<MeshVertex>& triangles) {
  // Corners the triangles share are stored once and drawn by index, so the GL transforms each
  // of them once rather than once for every triangle around it; the light of a face comes from
  // its last corner (see the mesh program), so only that one needs its normal.
  std::vector<MeshVertex> corners;
  std::vector<std::uint32_t> indices;
  ShareFlatCorners(triangles, corners, indices);
  SetUpMeshLayout(m);
  glBindVertexArray(m.vao.Id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(MeshVertex)),
               corners.data(), GL_STATIC_DRAW);
  m.ibo = gl::MakeBuffer();
  // The index buffer binding belongs to the bound vertex array, so it must be made while m.vao is
  // bound and not undone before the array is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo.Id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  // count is the number of indices to draw, capacity the number of corners stored. Indices are 32
  // bits wide, so draws have to use GL_UNSIGNED_INT.
  m.count = static_cast<GLsizei>(indices.size());
  m.capacity = static_cast<GLsizei>(corners.size());
}

}  // namespace prank
