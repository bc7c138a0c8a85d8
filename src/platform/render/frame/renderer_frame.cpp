// A whole frame: recorded first, compared with the frame before it when the framebuffer still
// holds that one, then drawn inside the rectangles that changed (or everywhere).
#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/frame/renderer_impl.h"
#include "platform/scene/scene.h"

namespace prank {

namespace {

bool SameInstance(const MeshInstance& a, const MeshInstance& b) {
  return std::memcmp(&a, &b, sizeof(MeshInstance)) == 0;
}

bool SameVertices(const std::vector<float>& a, const std::vector<float>& b, GLsizei firstA,
                  GLsizei firstB, GLsizei count, std::size_t stride) {
  const auto fa = static_cast<std::size_t>(firstA) * stride;
  const auto fb = static_cast<std::size_t>(firstB) * stride;
  const auto n = static_cast<std::size_t>(count) * stride;
  return std::equal(a.begin() + static_cast<std::ptrdiff_t>(fa),
                    a.begin() + static_cast<std::ptrdiff_t>(fa + n),
                    b.begin() + static_cast<std::ptrdiff_t>(fb));
}

bool SameUv(const UvRect& a, const UvRect& b) {
  return a.u0 == b.u0 && a.v0 == b.v0 && a.u1 == b.u1 && a.v1 == b.v1;
}

bool SameColour(const Rgba& a, const Rgba& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

void Apply(const DrawState& s, DrawState& applied, bool known) {
  auto toggle = [](GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); };
  if (!known || s.blend != applied.blend) toggle(GL_BLEND, s.blend);
  if (!known || s.depthTest != applied.depthTest) toggle(GL_DEPTH_TEST, s.depthTest);
  if (!known || s.lessDepth != applied.lessDepth) glDepthFunc(s.lessDepth ? GL_LESS : GL_LEQUAL);
  if (!known || s.depthWrite != applied.depthWrite) glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
  if (!known || s.farDepth != applied.farDepth) {
    s.farDepth ? glDepthRange(1.0, 1.0) : glDepthRange(0.0, 1.0);
  }
  if (!known || s.cull != applied.cull) toggle(GL_CULL_FACE, s.cull);
  if (!known || s.floorOffset != applied.floorOffset) toggle(GL_POLYGON_OFFSET_FILL, s.floorOffset);
  applied = s;
}

// Grows buffer (bound to GL_ARRAY_BUFFER) to hold bytes and fills it with data.
void Upload(GpuMesh& mesh, const std::vector<float>& data, std::size_t floatsPerVertex) {
  if (data.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo.Id());
  const auto vertices = static_cast<GLsizei>(data.size() / floatsPerVertex);
  const auto vertexBytes = static_cast<GLsizeiptr>(floatsPerVertex * sizeof(float));
  if (vertices > mesh.capacity) {
    mesh.capacity = std::max<GLsizei>(2 * vertices, 6 * 256);
    glBufferData(GL_ARRAY_BUFFER, mesh.capacity * vertexBytes, nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                  data.data());
}

}  // namespace

PixelBox Renderer::Impl::PixelsOf(const glm::vec4& ndc) const {
  const auto px = [&](float v, int origin, int size) {
    return static_cast<double>(origin) + (static_cast<double>(v) + 1.0) * 0.5 * size;
  };
  const PixelBox whole{viewport.x, viewport.y, viewport.x + viewport.w, viewport.y + viewport.h};
  // A pixel of margin beyond the rounding: the rasteriser's own rounding stays inside.
  const double x0 = std::floor(px(ndc.x, viewport.x, viewport.w)) - 1.0;
  const double y0 = std::floor(px(ndc.y, viewport.y, viewport.h)) - 1.0;
  const double x1 = std::ceil(px(ndc.z, viewport.x, viewport.w)) + 1.0;
  const double y1 = std::ceil(px(ndc.w, viewport.y, viewport.h)) + 1.0;
  if (!(x0 < x1 && y0 < y1)) return {};  // NaN, or nothing
  auto clamp = [](double v, int lo, int hi) {
    return static_cast<int>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
  };
  return Intersection({clamp(x0, whole.x0, whole.x1), clamp(y0, whole.y0, whole.y1),
                       clamp(x1, whole.x0, whole.x1), clamp(y1, whole.y0, whole.y1)},
                      whole);
}

PixelBox Renderer::Impl::QuadPixels(const glm::mat4& mvp, glm::vec2 lo, glm::vec2 hi) const {
  glm::vec2 a(1e30f), b(-1e30f);
  for (int c = 0; c < 4; ++c) {
    const glm::vec4 clip = mvp * glm::vec4((c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, 0, 1);
    // Reaching behind the eye: anywhere on the screen.
    if (!(clip.w > 1e-5f)) return PixelsOf({-2.0f, -2.0f, 2.0f, 2.0f});
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    a = glm::min(a, ndc);
    b = glm::max(b, ndc);
  }
  return PixelsOf({a.x, a.y, b.x, b.y});
}

void Renderer::Impl::Record(const Scene& scene, Viewport vp) {
  now.solids.clear();
  now.instances.clear();
  now.commands.clear();
  now.gradientVertices.clear();
  now.textVertices.clear();
  now.viewport = vp;
  now.viewProj = glm::mat4(1.0f);
  batches.clear();
  recording = &now;
  CollectCanvases(scene);
  // The scene records the background canvases itself, after its solids (see RecordScene).
  now.scene = RecordScene(scene, vp);
  if (!now.scene) RecordCanvases(true, vp);
  RecordCanvases(false, vp);
}

void Renderer::Impl::CompareWithBefore() {
  // Solids by their object, in the scene's order: one shown, hidden or moved in the list
  // changes its own pixels only (see MatchInOrder).
  MatchInOrder(
      before.solids.size(), now.solids.size(),
      [&](std::size_t i, std::size_t j) { return before.solids[i].key == now.solids[j].key; },
      [&](std::size_t i, std::size_t j) {
        const SolidRecord& a = before.solids[i];
        const SolidRecord& b = now.solids[j];
        return a.mesh == b.mesh && a.contents == b.contents && a.twoSided == b.twoSided &&
               a.fan == b.fan && a.box == b.box &&
               SameInstance(before.instances[a.instance], now.instances[b.instance]);
      },
      [&](std::size_t i, std::size_t j) {
        if (i != kNoEntry) damage.Add(before.solids[i].box);
        if (j != kNoEntry) damage.Add(now.solids[j].box);
      });
  // What is drawn over the solids, in its order (blended: the order of the draws that reach a
  // pixel decides it).
  auto same = [&](const DrawCommand& a, const DrawCommand& b) {
    if (a.kind != b.kind || !(a.state == b.state) || !(a.box == b.box)) return false;
    switch (a.kind) {
      case DrawCommand::Kind::Mesh:
        return a.mesh == b.mesh && a.contents == b.contents && a.twoSided == b.twoSided &&
               a.fan == b.fan &&
               SameInstance(before.instances[a.instance], now.instances[b.instance]);
      case DrawCommand::Kind::Quad:
        return a.mode == b.mode && a.mvp == b.mvp && SameColour(a.color, b.color) &&
               a.texture == b.texture && a.contents == b.contents && SameUv(a.uv, b.uv) &&
               a.size.x == b.size.x && a.size.y == b.size.y && a.radius == b.radius &&
               a.fill == b.fill;
      case DrawCommand::Kind::Gradient:
        return a.mvp == b.mvp && a.count == b.count &&
               SameVertices(before.gradientVertices, now.gradientVertices, a.first, b.first,
                            a.count, 6);
      case DrawCommand::Kind::Text:
        return a.mvp == b.mvp && SameColour(a.color, b.color) && a.texture == b.texture &&
               a.count == b.count &&
               SameVertices(before.textVertices, now.textVertices, a.first, b.first, a.count, 4);
    }
    return false;
  };
  // Paired in order like the solids, a command alike in both frames being its own key: one
  // shown or gone (a blinking label, a bubble's picture) changes its own pixels, not those of
  // every draw after it (the finish screen's veil over the whole frame).
  MatchInOrder(
      before.commands.size(), now.commands.size(),
      [&](std::size_t i, std::size_t j) { return same(before.commands[i], now.commands[j]); },
      [](std::size_t, std::size_t) { return true; },
      [&](std::size_t i, std::size_t j) {
        if (i != kNoEntry) damage.Add(before.commands[i].box);
        if (j != kNoEntry) damage.Add(now.commands[j].box);
      });
}

void Renderer::Impl::DrawCommandItem(const DrawCommand& c, DrawState& applied, GLuint& program) {
  Apply(c.state, applied, true);
  if (c.kind == DrawCommand::Kind::Mesh) {
    DrawMeshItem(*c.mesh, c.instance, c.twoSided, c.fan);  // binds its own program
    program = 0;
    return;
  }
  if (c.kind == DrawCommand::Kind::Gradient) {
    if (program != programs.Gradient().program.Id()) {
      program = programs.Gradient().program.Id();
      glUseProgram(program);
    }
    glUniformMatrix4fv(programs.Gradient().mvp, 1, GL_FALSE, glm::value_ptr(c.mvp));
    glBindVertexArray(gradientStrip.vao.Id());
    glDrawArrays(GL_TRIANGLE_STRIP, c.first, c.count);
    return;
  }
  const bool text = c.kind == DrawCommand::Kind::Text;
  const Programs::QuadProgram& q = programs.Quad(text ? kQuadCoverage : c.mode);
  if (!q.program) return;
  if (program != q.program.Id()) {
    program = q.program.Id();
    glUseProgram(program);
  }
  glUniformMatrix4fv(q.mvp, 1, GL_FALSE, glm::value_ptr(c.mvp));
  if (text) {
    glUniform4f(q.uv, 0.0f, 0.0f, 1.0f, 1.0f);
  } else {
    glUniform4f(q.uv, c.uv.u0, c.uv.v0, c.uv.u1, c.uv.v1);
    glUniform2f(q.size, c.size.x, c.size.y);
    glUniform1f(q.radius, c.radius);
  }
  glUniform4f(q.color, c.color.r, c.color.g, c.color.b, c.color.a);
  glUniform1f(q.fill, text ? 1.0f : c.fill);
  glUniform1i(q.tex, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, c.texture);
  if (text) {
    glBindVertexArray(textBatch.vao.Id());
    glDrawArrays(GL_TRIANGLES, c.first, c.count);
  } else {
    glBindVertexArray(store.UnitQuad().vao.Id());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }
}

void Renderer::Impl::UploadRecorded() {
  Upload(gradientStrip, recording->gradientVertices, 6);
  Upload(textBatch, recording->textVertices, 4);
}

void Renderer::Impl::DrawRecorded(const std::vector<PixelBox>& rects) {
  UploadRecorded();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    DrawRecorded(rects[i], true);
    // Each rectangle is handed on once it is issued, so a software GL rasterises it while the
    // next one is issued (the last goes with the frame).
    if (i + 1 < rects.size()) glFlush();
  }
}

void Renderer::Impl::DrawRecorded(const PixelBox& rect, bool frame) {
  glFrontFace(GL_CW);
  glProvokingVertex(GL_LAST_VERTEX_CONVENTION);  // a face's light is its last corner's
  glCullFace(GL_BACK);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glPolygonOffset(kFloorOffsetFactor, kFloorOffsetUnits);
  glEnable(GL_SCISSOR_TEST);
  glScissor(rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0);
  if (frame) {
    // Without a background canvas the game stands on a soft sky colour.
    glDepthMask(GL_TRUE);
    glClearColor(0.62f, 0.80f, 0.93f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (recording->scene) DrawSolids(rect);
  }
  DrawState applied;
  Apply(applied, applied, false);
  GLuint program = 0;
  glUseProgram(0);
  for (const DrawCommand& c : recording->commands) {
    if (c.box.Overlaps(rect)) DrawCommandItem(c, applied, program);
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDepthRange(0.0, 1.0);
  glBindVertexArray(0);
  glUseProgram(0);
}

void Renderer::Render(const Scene& scene, Viewport viewport, LastFrame last) {
  Impl& r = *impl_;
  ++r.frame;
  const bool kept = last == LastFrame::Kept && r.beforeShown && r.before.viewport.x == viewport.x &&
                    r.before.viewport.y == viewport.y && r.before.viewport.w == viewport.w &&
                    r.before.viewport.h == viewport.h;
  r.beforeShown = false;
  if (viewport.w <= 0 || viewport.h <= 0 || !r.programs.Gradient().program) {
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  r.viewport = viewport;
  r.Record(scene, viewport);

  const PixelBox whole{viewport.x, viewport.y, viewport.x + viewport.w, viewport.y + viewport.h};
  r.damage.Begin(whole);
  if (kept && r.before.scene == r.now.scene && r.before.viewProj == r.now.viewProj) {
    r.CompareWithBefore();
  } else {
    // Drawn whole: the letterbox bars black, the game inside the viewport.
    glViewport(viewport.x, viewport.y, viewport.w, viewport.h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    r.damage.AddAll();
  }
  const std::vector<PixelBox>& rects = r.damage.Rects();

  glViewport(viewport.x, viewport.y, viewport.w, viewport.h);
  if (!rects.empty()) r.DrawRecorded(rects);
  std::swap(r.now, r.before);
  r.beforeShown = true;
  r.store.EvictUnused(r.frame);
}

}  // namespace prank
