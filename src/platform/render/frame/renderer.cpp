#include "platform/render/frame/renderer.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "platform/render/frame/renderer_impl.h"
#include "platform/scene/scene.h"
#include "platform/services/log.h"

namespace prank {

namespace {

// The mesh program, compiled once per MeshKind with TWO_SIDED and RIM defined as 0 or 1, so a
// pixel of a solid runs neither the choice of side nor the rim's code.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aRim;
// Per instance (MeshInstance): the object's matrices, straight-alpha colour and lighting.
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMat;
layout(location = 10) in vec4 iColor;
layout(location = 11) in float iLit;
uniform mat4 uViewProj;
uniform vec3 uLift;
uniform vec3 uLightDir;
// Every triangle is flat: the light is worked out at its corners (for either side of a
// two-sided mesh) and handed on unblended, so the GL takes it from the triangle's last corner,
// which carries the face's normal (ShareFlatCorners); the other corners may be shared with
// neighbouring faces.
flat out vec3 vFront;
#if TWO_SIDED
flat out vec3 vBack;
#endif
flat out float vAlpha;
#if RIM
out float vRim;
#endif
vec3 Lit(vec3 n) {
  vec3 c = iColor.rgb;
  if (iLit > 0.5) {
    float sky = 0.5 + 0.5 * n.y;
    c *= mix(0.42, 0.58, sky) + 0.45 * max(dot(n, uLightDir), 0.0);
  }
  return c;
}
void main() {
  vec4 world = iModel * vec4(aPos, 1.0);
  world.xyz += uLift;
  vec3 n = normalize(iNormalMat * aNormal);
  vFront = Lit(n);
#if TWO_SIDED
  vBack = Lit(-n);
#endif
  vAlpha = iColor.a;
#if RIM
  vRim = aRim;
#endif
  gl_Position = uViewProj * world;
}
)";

const char* const kMeshFragment = R"(
flat in vec3 vFront;
#if TWO_SIDED
flat in vec3 vBack;
#endif
flat in float vAlpha;
#if RIM
in float vRim;
#endif
out vec4 fragColor;
void main() {
#if TWO_SIDED
  vec3 c = gl_FrontFacing ? vFront : vBack;
#else
  vec3 c = vFront;
#endif
  float a = vAlpha;
#if RIM
  float edge = smoothstep(0.90, 0.97, vRim);
  c = mix(c, min(c * 1.25 + vec3(0.18), vec3(1.0)), edge);
  a = mix(a, min(1.0, a + 0.35), edge);
#endif
  fragColor = vec4(c * a, a);
}
)";

const char* const kQuadVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
uniform mat4 uMvp;
uniform vec4 uUv;
out vec2 vUv;
out vec2 vCorner;
void main() {
  vCorner = aUv;
  vUv = mix(uUv.xy, uUv.zw, aUv);
  gl_Position = uMvp * vec4(aPos, 0.0, 1.0);
}
)";

// Compiled once per draw mode, with QUAD_MODE defined as the mode's number.
// Quads never write depth, so where the GL can, the depth test runs before the shader and
// hidden pixels (the background behind solids) are not shaded at all.
const char* const kQuadFragment = R"(
#ifdef GL_ARB_shader_image_load_store
#extension GL_ARB_shader_image_load_store : enable
layout(early_fragment_tests) in;
#endif
in vec2 vUv;
in vec2 vCorner;
uniform sampler2D uTex;
uniform vec4 uColor;  // premultiplied
uniform vec2 uSize;
uniform float uRadius;
uniform float uFill;
out vec4 fragColor;
void main() {
#if QUAD_MODE == 4
  fragColor = texture(uTex, vUv) * uColor;
#else
  if (vCorner.x > uFill) discard;
  vec4 c;
#if QUAD_MODE == 0
  c = texture(uTex, vUv) * uColor;
#elif QUAD_MODE == 1
  c = uColor * texture(uTex, vUv).r;
#elif QUAD_MODE == 2
  vec2 p = (vCorner - 0.5) * uSize;
  vec2 q = abs(p) - (uSize * 0.5 - vec2(uRadius));
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
  c = uColor * clamp(0.5 - d, 0.0, 1.0);
#else
  float r = length(vCorner * 2.0 - 1.0);
  c = uColor * (1.0 - smoothstep(0.2, 1.0, r));
#endif
  if (c.a <= 0.002) discard;
  fragColor = c;
#endif
}
)";

const char* const kGradientVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uMvp;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uMvp * vec4(aPos, 0.0, 1.0);
}
)";

const char* const kGradientFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

}  // namespace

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
  for (GLuint a = kInstanceFirstAttribute; a < kInstanceEndAttribute; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
}

void PointInstances(const GpuMesh& m, GLuint buffer, std::size_t first) {
  glBindVertexArray(m.vao.Id());
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  const std::size_t base = first * sizeof(MeshInstance);
  auto at = [&](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
  for (GLuint c = 0; c < 4; ++c) {
    glVertexAttribPointer(kInstanceFirstAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, model) + c * 4 * sizeof(float)));
  }
  for (GLuint c = 0; c < 3; ++c) {
    glVertexAttribPointer(kInstanceFirstAttribute + 4 + c, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, normal) + c * 3 * sizeof(float)));
  }
  glVertexAttribPointer(kInstanceFirstAttribute + 7, 4, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(MeshInstance, color)));
  glVertexAttribPointer(kInstanceFirstAttribute + 8, 1, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(MeshInstance, lit)));
}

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

ScreenRect UiLook::Apply(const ScreenRect& r) const {
  return {r.x * scale + offset.x, r.y * scale + offset.y, r.w * scale, r.h * scale};
}

void UiLook::ShrinkAbout(Vec2 point, float factor) {
  scale *= factor;
  offset = {offset.x * factor + point.x * (1.0f - factor),
            offset.y * factor + point.y * (1.0f - factor)};
}

Rgba UiLook::Apply(Rgba c) const {
  auto ch = [&](float v) { return (v * shade) * (1.0f - greyMix) + 0.55f * greyMix; };
  return {ch(c.r), ch(c.g), ch(c.b), c.a * alpha};
}

const Renderer::Impl::MeshProgram& Renderer::Impl::Mesh(MeshKind kind) {
  MeshProgram& m = meshPrograms[kind];
  if (m.built) return m;
  m.built = true;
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
  }
  return m;
}

const Renderer::Impl::QuadProgram& Renderer::Impl::Quad(int mode) {
  QuadProgram& q = quadPrograms[static_cast<std::size_t>(mode)];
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

Renderer::Impl::Impl(AtlasImages atlases) {
  gradientProgram = gl::BuildProgram("gradient", kGradientVertex, kGradientFragment);
  if (gradientProgram) gradientMvp = glGetUniformLocation(gradientProgram.Id(), "uMvp");
  SetUpFlatLayout(gradientStrip, 4);

  for (std::size_t i = 1; i < primitives.size(); ++i) {
    UploadStaticMesh(primitives[i], BuildPrimitive(static_cast<Primitive>(i)));
  }

  instanceBuffer = gl::MakeBuffer();

  SetUpFlatLayout(unitQuad, 2);
  const float corners[] = {0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 1, 1, 1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, unitQuad.vbo.Id());
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  unitQuad.count = unitQuad.capacity = 4;
  SetUpFlatLayout(textBatch, 2);

  for (const std::string& note : atlases.notes) Log::Write(note);
  emojis = std::move(atlases.emojis);
  emojiTexture = gl::MakeTexture();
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
  glyphs.ReleasePixels();
  glBindBuffer(GL_ARRAY_BUFFER, 0);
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
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo.Id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  m.count = static_cast<GLsizei>(indices.size());
  m.capacity = static_cast<GLsizei>(corners.size());
}

void Renderer::Impl::EvictUnused() {
  // Textures and meshes that nothing showed for a while (their scene is gone) are freed.
  constexpr std::uint64_t kKeepFrames = 120;
  auto stale = [&](std::uint64_t last) { return frame > last + kKeepFrames; };
  textures.erase(std::remove_if(textures.begin(), textures.end(),
                                [&](const TextureEntry& e) { return stale(e.lastFrame); }),
                 textures.end());
  dynamics.erase(std::remove_if(dynamics.begin(), dynamics.end(),
                                [&](const std::unique_ptr<DynamicEntry>& e) {
                                  return e->source.expired() || stale(e->lastFrame);
                                }),
                 dynamics.end());
  for (auto it = modelMeshes.begin(); it != modelMeshes.end();) {
    if (it->second->source.expired() || stale(it->second->lastFrame)) {
      it = modelMeshes.erase(it);
    } else {
      ++it;
    }
  }
}

Renderer::Renderer(const AtlasSources& sources) : Renderer(PrepareAtlases(sources)) {}

Renderer::Renderer(AtlasImages atlases) : impl_(std::make_unique<Impl>(std::move(atlases))) {}

Renderer::~Renderer() = default;

bool Renderer::Ready() const {
  bool ready = static_cast<bool>(impl_->gradientProgram);
  for (std::size_t kind = 0; kind < kMeshKinds; ++kind) {
    ready = impl_->Mesh(static_cast<MeshKind>(kind)).program && ready;
  }
  for (std::size_t mode = 0; mode < impl_->quadPrograms.size(); ++mode) {
    ready = impl_->Quad(static_cast<int>(mode)).program && ready;
  }
  return ready;
}
const EmojiAtlas& Renderer::Emojis() const {
  return impl_->emojis;
}
const GlyphAtlas& Renderer::Glyphs() const {
  return impl_->glyphs;
}

}  // namespace prank
