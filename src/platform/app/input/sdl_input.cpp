/*
 * Makes one pointer out of mouse and touch. Translate lets a press through only while nothing is
 * held, and source_ then decides whose moves and release count until Release or Cancel frees it.
 * Every point passes through WindowToGame with the stored geometry, so SetGeometry has to be
 * called before the first event and again whenever the window's size changes.
 */
#include "platform/app/input/sdl_input.h"

#include <SDL.h>

namespace prank {

PointerGeometry MakePointerGeometry(int windowW, int windowH, int drawableW, int drawableH) {
  PointerGeometry g;
  g.windowW = windowW;
  g.windowH = windowH;
  g.drawableW = drawableW;
  g.drawableH = drawableH;
  g.viewport = FramedViewport(drawableW, drawableH);
  return g;
}

PointerGeometry PointerGeometryOf(SDL_Window* window) {
  int w = 0;
  int h = 0;
  int dw = 0;
  int dh = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  // Without a usable drawable size, window units are taken as pixels, one to one.
  if (dw <= 0 || dh <= 0) {
    dw = w;
    dh = h;
  }
  return MakePointerGeometry(w, h, dw, dh);
}

Vec2 WindowToGame(Vec2 windowPoint, const PointerGeometry& g) {
  // With a 540x960 window, a 1080x1920 drawable and the viewport at 0,0, the point (270, 240)
  // scales to (540, 480) and flips to (540, 1440). A window size of 0 uses scale 1 instead of
  // dividing by zero.
  const float sx = g.windowW > 0 ? static_cast<float>(g.drawableW) / g.windowW : 1.0f;
  const float sy = g.windowH > 0 ? static_cast<float>(g.drawableH) / g.windowH : 1.0f;
  const float x = windowPoint.x * sx;
  const float yUp = static_cast<float>(g.drawableH) - windowPoint.y * sy;
  return {x - static_cast<float>(g.viewport.x), yUp - static_cast<float>(g.viewport.y)};
}

void KeepTouchAndMouseApart() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

std::optional<PointerEvent> SdlPointerInput::Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Mouse events that SDL made from a touch are dropped here even if the hints of
      // KeepTouchAndMouseApart were not set; otherwise one finger could press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (source_ != Source::None) break;
      return Press(Source::Mouse, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || source_ != Source::Mouse) break;
      return Drag({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (source_ != Source::Mouse) break;
      return Release({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
    case SDL_FINGERDOWN:
      if (source_ != Source::None) break;  // the first finger keeps the pointer
      // A finger is known by its device and finger id together, and both are kept to match its
      // later motion and lift.
      touch_ = e.tfinger.touchId;
      finger_ = e.tfinger.fingerId;
      return Press(Source::Finger, FingerPoint(e.tfinger.x, e.tfinger.y));
    case SDL_FINGERMOTION:
      if (!IsHeldFinger(e.tfinger.touchId, e.tfinger.fingerId)) break;
      return Drag(FingerPoint(e.tfinger.x, e.tfinger.y));
    case SDL_FINGERUP:
      if (!IsHeldFinger(e.tfinger.touchId, e.tfinger.fingerId)) break;
      return Release(FingerPoint(e.tfinger.x, e.tfinger.y));
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return Cancel();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      return Cancel();
    default:
      break;
  }
  return std::nullopt;
}

bool SdlPointerInput::Feed(const SDL_Event& event, PointerQueue& queue) {
  const std::optional<PointerEvent> e = Translate(event);
  if (e) queue.Push(*e);
  return e.has_value();
}

std::optional<PointerEvent> SdlPointerInput::Press(Source source, Vec2 windowPoint) {
  source_ = source;
  // Kept in game pixels, so that Cancel can end the press at this point without a new position
  // from SDL.
  last_ = WindowToGame(windowPoint, geometry_);
  return PointerEvent{PointerEvent::Kind::Down, last_};
}

std::optional<PointerEvent> SdlPointerInput::Drag(Vec2 windowPoint) {
  last_ = WindowToGame(windowPoint, geometry_);
  return PointerEvent{PointerEvent::Kind::Move, last_};
}

std::optional<PointerEvent> SdlPointerInput::Release(Vec2 windowPoint) {
  // Frees the pointer for either source. A finger that was already down beside this one does not
  // take over, since only a new press can.
  source_ = Source::None;
  last_ = WindowToGame(windowPoint, geometry_);
  return PointerEvent{PointerEvent::Kind::Up, last_};
}

std::optional<PointerEvent> SdlPointerInput::Cancel() {
  // Losing focus and going to the background may both arrive for one press; the second finds
  // nothing held and sends no second Up. A real release that comes later is ignored in the same
  // way.
  if (source_ == Source::None) return std::nullopt;
  source_ = Source::None;
  return PointerEvent{PointerEvent::Kind::Up, last_};
}

bool SdlPointerInput::IsHeldFinger(std::int64_t touch, std::int64_t finger) const {
  // The ids stay behind after a release, so they mean something only while source_ is Finger.
  return source_ == Source::Finger && touch == touch_ && finger == finger_;
}

Vec2 SdlPointerInput::FingerPoint(float x, float y) const {
  // Touch positions are fractions of the window.
  return {x * static_cast<float>(geometry_.windowW), y * static_cast<float>(geometry_.windowH)};
}

}  // namespace prank
