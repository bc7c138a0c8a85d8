// The interface part of a frame: canvases in sort order, each widget tree drawn parents first,
// with images (rounded, filled in part, or a picture), textures, labels and button looks.
#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/frame/renderer_impl.h"
#include "platform/render/view/pixel_texture.h"
#include "platform/scene/scene.h"
#include "platform/ui/widgets.h"

namespace prank {

namespace {

constexpr float kPressedScale = 0.94f;
constexpr float kPressedShade = 0.80f;
constexpr float kDisabledGrey = 0.45f;
constexpr float kDisabledAlpha = 0.55f;
// The quad shader discards pixels at or below this alpha (see kQuadFragment).
constexpr float kFaintestAlpha = 0.002f;

// True when the rectangle lo..hi of the plane z = 0, carried by mvp, lies wholly beyond one
// edge of the view: it covers no pixel, so drawing it can be left out (a panel slid off the
// screen, the lines of a label that runs past it).
bool OutsideView(const glm::mat4& mvp, glm::vec2 lo, glm::vec2 hi) {
  const glm::vec4 c[4] = {mvp * glm::vec4(lo.x, lo.y, 0, 1), mvp * glm::vec4(hi.x, lo.y, 0, 1),
                          mvp * glm::vec4(lo.x, hi.y, 0, 1), mvp * glm::vec4(hi.x, hi.y, 0, 1)};
  auto all = [&](auto beyond) {
    return beyond(c[0]) && beyond(c[1]) && beyond(c[2]) && beyond(c[3]);
  };
  return all([](const glm::vec4& v) { return v.x > v.w; }) ||
         all([](const glm::vec4& v) { return v.x < -v.w; }) ||
         all([](const glm::vec4& v) { return v.y > v.w; }) ||
         all([](const glm::vec4& v) { return v.y < -v.w; });
}

// True when mvp carries the unit square onto a rectangle, upright on the screen, that holds the
// whole view.
bool CoversView(const glm::mat4& mvp) {
  if (mvp[0][1] != 0.0f || mvp[1][0] != 0.0f || mvp[0][3] != 0.0f || mvp[1][3] != 0.0f ||
      mvp[3][3] != 1.0f)
    return false;
  const glm::vec4 a = mvp * glm::vec4(0, 0, 0, 1), b = mvp * glm::vec4(1, 1, 0, 1);
  return std::min(a.x, b.x) <= -1.0f && std::max(a.x, b.x) >= 1.0f && std::min(a.y, b.y) <= -1.0f &&
         std::max(a.y, b.y) >= 1.0f;
}

glm::mat4 RectMatrix(const glm::mat4& ortho, const ScreenRect& r) {
  return ortho * glm::translate(glm::mat4(1.0f), glm::vec3(r.x, r.y, 0.0f)) *
         glm::scale(glm::mat4(1.0f), glm::vec3(r.w, r.h, 1.0f));
}

// Pixels per local unit of a widget whose rectangle is rect: its UiRect size (100 x 100
// without one) maps onto rect.
Vec2 PixelsPerUnit(const SceneObject& obj, const ScreenRect& rect, Vec2 screen) {
  float w = 100.0f;
  float h = 100.0f;
  if (const auto* r = obj.GetComponent<UiRect>()) {
    w = r->width;
    h = r->height;
  }
  const float fallback = CanvasScale(screen);
  return {std::abs(w) > 1e-4f ? rect.w / w : fallback, std::abs(h) > 1e-4f ? rect.h / h : fallback};
}

}  // namespace

void Renderer::Impl::CollectCanvases(const Scene& scene) {
  canvases.clear();
  const auto& objects = scene.Objects();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const UiCanvas* c = objects[i]->GetComponent<UiCanvas>();
    if (c && objects[i]->ActiveInHierarchy()) canvases.push_back({c, i});
  }
  std::sort(canvases.begin(), canvases.end(), [](const CanvasItem& a, const CanvasItem& b) {
    if (a.canvas->sortOrder != b.canvas->sortOrder)
      return a.canvas->sortOrder < b.canvas->sortOrder;
    return a.order < b.order;
  });
}

void Renderer::Impl::RecordCanvases(bool behindScene, Viewport vp) {
  const Vec2 screen{static_cast<float>(vp.w), static_cast<float>(vp.h)};
  const glm::mat4 ortho = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f);
  // With the floor things' polygon offset, which changes no pixel here (depth is neither tested
  // nor written): a software GL compiles code for each offset it meets (by measurement, its
  // triangle set-up), so the interface shares theirs instead of costing a compile of its
  // own before the first frame.
  recordState = DrawState{};
  recordState.floorOffset = true;
  for (const CanvasItem& item : canvases) {
    if (item.canvas->behindScene != behindScene) continue;
    DrawWidgetTree(item.canvas->Object(), *item.canvas, UiLook{}, screen, ortho);
  }
}

void Renderer::Impl::RecordBackgroundBehindSolids(Viewport vp) {
  const Vec2 screen{static_cast<float>(vp.w), static_cast<float>(vp.h)};
  const glm::mat4 ortho = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f);
  // Depth was cleared to the far plane; every pixel a solid covers is nearer and keeps it.
  recordState = DrawState{};
  recordState.depthTest = true;
  recordState.farDepth = true;
  for (const CanvasItem& item : canvases) {
    if (item.canvas->behindScene) {
      DrawWidgetTree(item.canvas->Object(), *item.canvas, UiLook{}, screen, ortho);
    }
  }
}

void Renderer::Impl::DrawWidgetTree(const SceneObject& obj, const UiCanvas& canvas, UiLook look,
                                    Vec2 screen, const glm::mat4& ortho) {
  if (!obj.ActiveSelf()) return;
  // A canvas inside another one is drawn in its own turn.
  if (&obj != &canvas.Object() && obj.GetComponent<UiCanvas>()) return;
  ScreenRect rect;
  if (WidgetScreenRect(obj, screen, rect)) {
    if (const auto* button = obj.GetComponent<ButtonWidget>()) {
      if (!button->interactable) {
        look.greyMix = 1.0f - (1.0f - look.greyMix) * (1.0f - kDisabledGrey);
        look.alpha *= kDisabledAlpha;
      } else if (button->pressed) {
        look.ShrinkAbout(look.Apply(rect).Centre(), kPressedScale);
        look.shade *= kPressedShade;
      }
    }
    const ScreenRect shown = look.Apply(rect);
    if (const auto* tw = obj.GetComponent<TextureWidget>(); tw && tw->texture) {
      const GpuStore::TextureEntry& texture = store.Texture(*tw->texture, frame);
      const Rgba color = Premultiplied(look.Apply(tw->color));
      if (texture.column && texture.opaque && color.a >= 1.0f) {
        DrawColumnGradient(ortho, shown, texture, color);
      } else {
        DrawQuad(RectMatrix(ortho, shown),
                 texture.opaque && color.a >= 1.0f ? kQuadOpaquePicture : kQuadPicture, color,
                 texture.texture.Id(), UvRect{}, {}, 0.0f, 1.0f, texture.contents);
      }
    }
    if (const auto* iw = obj.GetComponent<ImageWidget>(); iw && iw->fillAmount > 0.0f) {
      const Rgba color = Premultiplied(look.Apply(iw->color));
      const float fill = std::min(iw->fillAmount, 1.0f);
      const UvRect* picture = iw->picture.Empty() ? nullptr : Picture(iw->picture.name);
      if (picture) {
        const float side = std::min(shown.w, shown.h);
        const ScreenRect square{shown.x + (shown.w - side) * 0.5f,
                                shown.y + (shown.h - side) * 0.5f, side, side};
        DrawQuad(RectMatrix(ortho, square), kQuadPicture, color, emojiTexture.Id(), *picture, {},
                 0.0f, fill);
      } else {
        const float radius =
            std::clamp(iw->cornerRadius * PixelsPerUnit(obj, rect, screen).x * look.scale, 0.0f,
                       std::min(shown.w, shown.h) * 0.5f);
        DrawQuad(RectMatrix(ortho, shown), kQuadRoundRect, color, 0, UvRect{}, {shown.w, shown.h},
                 radius, fill);
      }
    }
    if (const auto* label = obj.GetComponent<TextLabel>(); label && !label->text.empty()) {
      const float linePx = label->fontSize * PixelsPerUnit(obj, rect, screen).y * look.scale;
      DrawLabel(*label, shown, linePx, look.Apply(label->color), ortho);
    }
  }
  for (const SceneObject* child : obj.Children()) {
    DrawWidgetTree(*child, canvas, look, screen, ortho);
  }
}

void Renderer::Impl::DrawQuad(const glm::mat4& mvp, int mode, Rgba color, GLuint texture,
                              const UvRect& uv, Vec2 size, float radius, float fill,
                              std::uint64_t contents) {
  // No mode makes a pixel more opaque than the colour, and the shader drops pixels this faint.
  if (color.a <= kFaintestAlpha || OutsideView(mvp, {0, 0}, {1, 1})) return;
  if (mode == kQuadRoundRect && radius <= 0.0f && fill >= 1.0f && CoversView(mvp)) {
    // A square-cornered rectangle over the whole view (a veil) is one colour at every pixel:
    // drawn as corners of that colour, without working out each pixel's distance to its edge.
    std::vector<float>& out = recording->gradientVertices;
    const auto first = static_cast<GLsizei>(out.size() / 6);
    for (const glm::vec2 corner :
         {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
      const float v[6] = {corner.x, corner.y, color.r, color.g, color.b, color.a};
      out.insert(out.end(), v, v + 6);
    }
    DrawCommand& c = recording->commands.emplace_back();
    c.kind = DrawCommand::Kind::Gradient;
    c.state = recordState;
    c.box = QuadPixels(mvp);
    c.mvp = mvp;
    c.first = first;
    c.count = 4;
    return;
  }
  DrawCommand& c = recording->commands.emplace_back();
  c.kind = DrawCommand::Kind::Quad;
  c.state = recordState;
  // Full alpha over the whole quad: blending would give the same pixels.
  if (mode == kQuadOpaquePicture) c.state.blend = false;
  c.box = QuadPixels(mvp);
  c.mode = mode;
  c.mvp = mvp;
  c.color = color;
  c.texture = texture;
  c.contents = contents;
  c.uv = uv;
  c.size = size;
  c.radius = radius;
  c.fill = fill;
}

void Renderer::Impl::DrawColumnGradient(const glm::mat4& ortho, const ScreenRect& rect,
                                        const GpuStore::TextureEntry& texture, Rgba color) {
  const auto& texels = texture.pixels;
  const int n = static_cast<int>(texels.size());
  if (n == 0) return;
  // The colour of a texel as uploaded (premultiplied, 8 bits a channel), tinted.
  auto texel = [&](int row) {
    const Rgba c = Premultiplied(texels[static_cast<std::size_t>(std::clamp(row, 0, n - 1))]);
    auto q = [](float v) { return std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f; };
    return Rgba{q(c.r) * color.r, q(c.g) * color.g, q(c.b) * color.b, q(c.a) * color.a};
  };
  std::vector<float>& out = recording->gradientVertices;
  const auto first = static_cast<GLsizei>(out.size() / 6);
  auto edge = [&](float v, int row) {
    const Rgba c = texel(row);
    const float y = rect.y + rect.h * v;
    for (const float x : {rect.x, rect.x + rect.w}) {
      const float corner[6] = {x, y, c.r, c.g, c.b, c.a};
      out.insert(out.end(), corner, corner + 6);
    }
  };
  edge(0.0f, 0);
  for (int row = 0; row < n; ++row)
    edge((static_cast<float>(row) + 0.5f) / static_cast<float>(n), row);
  edge(1.0f, n - 1);
  DrawCommand& c = recording->commands.emplace_back();
  c.kind = DrawCommand::Kind::Gradient;
  c.state = recordState;
  c.state.blend = false;
  c.box = QuadPixels(ortho, {rect.x, rect.y}, {rect.x + rect.w, rect.y + rect.h});
  c.mvp = ortho;
  c.first = first;
  c.count = static_cast<GLsizei>(out.size() / 6) - first;
}

void Renderer::Impl::DrawLabel(const TextLabel& label, const ScreenRect& rect, float linePx,
                               Rgba color, const glm::mat4& ortho) {
  DrawText(label.text, label.alignment, rect, linePx, color, ortho);
}

void Renderer::Impl::DrawText(std::string_view text, TextAlign alignment, const ScreenRect& rect,
                              float linePx, Rgba color, const glm::mat4& ortho) {
  if (!glyphs.Ready() || color.a <= kFaintestAlpha) return;
  glyphs.Layout(text, rect, linePx, alignment, glyphQuads);
  if (glyphQuads.empty()) return;
  std::vector<float>& out = recording->textVertices;
  const auto first = static_cast<GLsizei>(out.size() / 4);
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const GlyphQuad& q : glyphQuads) {
    if (OutsideView(ortho, {q.x0, q.y0}, {q.x1, q.y1})) continue;
    const float v[6][4] = {{q.x0, q.y0, q.uv.u0, q.uv.v0}, {q.x1, q.y0, q.uv.u1, q.uv.v0},
                           {q.x1, q.y1, q.uv.u1, q.uv.v1}, {q.x0, q.y0, q.uv.u0, q.uv.v0},
                           {q.x1, q.y1, q.uv.u1, q.uv.v1}, {q.x0, q.y1, q.uv.u0, q.uv.v1}};
    for (const auto& vert : v) out.insert(out.end(), vert, vert + 4);
    lo = glm::min(lo, glm::vec2(std::min(q.x0, q.x1), std::min(q.y0, q.y1)));
    hi = glm::max(hi, glm::vec2(std::max(q.x0, q.x1), std::max(q.y0, q.y1)));
  }
  const auto count = static_cast<GLsizei>(out.size() / 4) - first;
  if (count == 0) return;
  DrawCommand& c = recording->commands.emplace_back();
  c.kind = DrawCommand::Kind::Text;
  c.state = recordState;
  c.box = QuadPixels(ortho, lo, hi);
  c.mvp = ortho;
  c.color = Premultiplied(color);
  c.texture = glyphTexture.Id();
  c.first = first;
  c.count = count;
}

}  // namespace prank
