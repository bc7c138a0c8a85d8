// The overlay pass: the level designer's lines and labels projected by the main camera and drawn
// over the finished frame, lines as thin quads, labels as small text on a dark backing.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/frame/renderer_impl.h"
#include "platform/render/view/camera.h"
#include "platform/render/view/debug_overlay.h"
#include "platform/scene/scene.h"

namespace prank {

namespace {

// The point on the screen (pixels of the viewport, y up), or false behind the camera.
bool Project(const glm::mat4& viewProj, Vec3 p, Vec2 screen, Vec2& out) {
  const glm::vec4 clip = viewProj * glm::vec4(p.x, p.y, p.z, 1.0f);
  if (clip.w <= 1e-4f) return false;
  out = {(clip.x / clip.w * 0.5f + 0.5f) * screen.x, (clip.y / clip.w * 0.5f + 0.5f) * screen.y};
  return true;
}

}  // namespace

void Renderer::RenderOverlay(const Scene& scene, Viewport viewport, const DebugOverlay& overlay) {
  if (!overlay.enabled || viewport.w <= 0 || viewport.h <= 0 || !Ready()) return;
  Impl& r = *impl_;
  // The framebuffer no longer holds the frame as recorded.
  r.beforeShown = false;
  r.viewport = viewport;
  Recording& o = r.overlay;
  o.commands.clear();
  o.gradientVertices.clear();
  o.textVertices.clear();
  o.scene = false;
  r.recording = &o;
  r.recordState = DrawState{};
  r.DrawOverlay(scene, viewport, overlay);
  glViewport(viewport.x, viewport.y, viewport.w, viewport.h);
  r.UploadRecorded();
  r.DrawRecorded({viewport.x, viewport.y, viewport.x + viewport.w, viewport.y + viewport.h}, false);
  r.recording = &r.now;
}

void Renderer::Impl::DrawScreenLine(Vec2 a, Vec2 b, float width, Rgba color,
                                    const glm::mat4& ortho) {
  const Vec2 d{b.x - a.x, b.y - a.y};
  const float length = Length(d);
  if (length < 0.5f) return;
  const glm::mat4 mvp =
      ortho * glm::translate(glm::mat4(1.0f), glm::vec3(a.x, a.y, 0.0f)) *
      glm::rotate(glm::mat4(1.0f), std::atan2(d.y, d.x), glm::vec3(0.0f, 0.0f, 1.0f)) *
      glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -width * 0.5f, 0.0f)) *
      glm::scale(glm::mat4(1.0f), glm::vec3(length, width, 1.0f));
  DrawQuad(mvp, kQuadRoundRect, Premultiplied(color), 0, UvRect{}, {length, width}, 0.0f);
}

void Renderer::Impl::DrawOverlay(const Scene& scene, Viewport vp, const DebugOverlay& overlay) {
  const SceneObject* cam = scene.MainCamera();
  if (!cam) return;
  const Vec2 screen{static_cast<float>(vp.w), static_cast<float>(vp.h)};
  const Camera* lens = cam->GetComponent<Camera>();
  const Camera fallback;
  const glm::mat4 viewProj =
      ProjectionMatrix(lens ? *lens : fallback, screen.x / screen.y) * ViewMatrix(*cam);
  const glm::mat4 ortho = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f);
  // Thin and small on any screen: two pixels and 24-pixel text on a 1080 x 1920 one.
  const float lineWidth = std::max(1.5f, screen.x / 540.0f);
  const float textPx = std::max(13.0f, screen.y / 80.0f);
  for (const DebugOverlay::Line& line : overlay.Lines()) {
    Vec2 a, b;
    if (Project(viewProj, line.a, screen, a) && Project(viewProj, line.b, screen, b))
      DrawScreenLine(a, b, lineWidth, line.color, ortho);
  }
  for (const DebugOverlay::Label& label : overlay.Labels()) {
    Vec2 at{label.at.x, label.at.y};
    if (!label.onScreen && !Project(viewProj, label.at, screen, at)) continue;
    const float w = glyphs.Ready() ? glyphs.LineWidth(label.Text(), textPx) : 0.0f;
    // World labels are centred on their point; screen notices start at theirs.
    const float left = label.onScreen ? at.x : at.x - w * 0.5f - textPx * 0.25f;
    const ScreenRect back{left, at.y - textPx * 0.55f, w + textPx * 0.5f, textPx * 1.1f};
    DrawQuad(ortho * glm::translate(glm::mat4(1.0f), glm::vec3(back.x, back.y, 0.0f)) *
                 glm::scale(glm::mat4(1.0f), glm::vec3(back.w, back.h, 1.0f)),
             kQuadRoundRect, Premultiplied({0.0f, 0.0f, 0.0f, 0.6f}), 0, UvRect{}, {back.w, back.h},
             textPx * 0.2f);
    DrawText(label.Text(), TextAlign::MiddleCenter, back, textPx, label.color, ortho);
  }
}

}  // namespace prank
