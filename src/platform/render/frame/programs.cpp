/*
 * Builds shader programs and remembers them with their uniform locations. The gradient program is
 * built on construction, while Mesh and Quad build a variant on first request by putting #define
 * lines ahead of shared source, then return the stored entry.
 */
#include "platform/render/frame/programs.h"

#include <string>

#include "platform/render/frame/shaders.h"

namespace prank {

Programs::Programs() {
  gradient_.program = gl::BuildProgram("gradient", kGradientVertex, kGradientFragment);
  if (gradient_.program) gradient_.mvp = glGetUniformLocation(gradient_.program.Id(), "uMvp");
}

const Programs::MeshProgram& Programs::Mesh(MeshKind kind) {
  MeshProgram& m = mesh_[kind];
  if (m.built) return m;
  // Set before the build, so a variant that fails is not tried again at every draw; its locations
  // stay -1.
  m.built = true;
  // The #version line has to come first in a shader, so it is joined with the defines here.
  // kMeshRim gives TWO_SIDED 1 and RIM 1.
  const std::string defines = std::string("#version 330 core\n#define TWO_SIDED ") +
                              (kind == kMeshOneSided ? "0" : "1") + "\n#define RIM " +
                              (kind == kMeshRim ? "1" : "0") + "\n";
  m.program =
      gl::BuildProgram("mesh", (defines + kMeshVertex).c_str(), (defines + kMeshFragment).c_str());
  if (m.program) {
    const GLuint p = m.program.Id();
    m.viewProj = glGetUniformLocation(p, "uViewProj");
    m.lift = glGetUniformLocation(p, "uLift");
    m.lightDir = glGetUniformLocation(p, "uLightDir");
    m.eye = glGetUniformLocation(p, "uEye");
  }
  return m;
}

const Programs::QuadProgram& Programs::Quad(int mode) {
  // mode is not range-checked and must be 0 to 4.
  QuadProgram& q = quad_[static_cast<std::size_t>(mode)];
  if (q.built) return q;
  q.built = true;
  const std::string fragment =
      "#version 330 core\n#define QUAD_MODE " + std::to_string(mode) + kQuadFragment;
  q.program = gl::BuildProgram("quad", kQuadVertex, fragment.c_str());
  if (q.program) {
    const GLuint p = q.program.Id();
    q.mvp = glGetUniformLocation(p, "uMvp");
    q.uv = glGetUniformLocation(p, "uUv");
    q.color = glGetUniformLocation(p, "uColor");
    q.size = glGetUniformLocation(p, "uSize");
    q.radius = glGetUniformLocation(p, "uRadius");
    q.fill = glGetUniformLocation(p, "uFill");
    q.tex = glGetUniformLocation(p, "uTex");
  }
  return q;
}

bool Programs::BuildAll() {
  bool ready = static_cast<bool>(gradient_.program);
  for (std::size_t kind = 0; kind < kMeshKinds; ++kind) {
    // The call stands left of &&, so the remaining programs are still built after one has failed.
    ready = Mesh(static_cast<MeshKind>(kind)).program && ready;
  }
  for (std::size_t mode = 0; mode < quad_.size(); ++mode) {
    ready = Quad(static_cast<int>(mode)).program && ready;
  }
  return ready;
}

}  // namespace prank
