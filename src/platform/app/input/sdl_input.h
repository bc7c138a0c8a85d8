// SDL pointer input: mouse and touch events become the game's pointer events in game-viewport
// pixels (origin at the viewport's lower-left corner, y up), one pointer at a time.
#pragma once

#include <cstdint>
#include <optional>

#include "core/math.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_router.h"

struct SDL_Window;
union SDL_Event;

namespace prank {

// How the window's units, its drawable pixels and the game viewport relate.
struct PointerGeometry {
  int windowW = 0;  // window size in SDL's window units (what mouse events report)
  int windowH = 0;
  int drawableW = 0;  // drawable size in pixels (larger on high-DPI screens)
  int drawableH = 0;
  Viewport viewport;  // the framed game area in drawable pixels, origin lower-left
};

PointerGeometry MakePointerGeometry(int windowW, int windowH, int drawableW, int drawableH);
// The geometry of an OpenGL window as it is now.
PointerGeometry PointerGeometryOf(SDL_Window* window);

// A point in window units (origin top-left, y down) in game-viewport pixels (y up). Points in
// the bars beside a window wider than 3:4 or above a window taller than 9:16 fall outside
// 0..viewport size.
Vec2 WindowToGame(Vec2 windowPoint, const PointerGeometry& geometry);

// Keeps SDL from turning touches into mouse events and the mouse into touches, so one finger is
// one pointer. Call before SDL_Init.
void KeepTouchAndMouseApart();

class SdlPointerInput {
 public:
  void SetGeometry(const PointerGeometry& geometry) { geometry_ = geometry; }
  const PointerGeometry& Geometry() const { return geometry_; }

  // The pointer event an SDL event makes, if any: the left mouse button's down, drag and up;
  // the first finger's down, move and lift. Mouse events SDL made from touches, other buttons,
  // a second finger and a mouse while a finger is down (or the other way round) make none. A
  // window that loses focus mid-press ends the press where it last was.
  std::optional<PointerEvent> Translate(const SDL_Event& event);
  // Translate, queueing the result; true if an event was queued.
  bool Feed(const SDL_Event& event, PointerQueue& queue);

  bool Held() const { return source_ != Source::None; }

 private:
  enum class Source { None, Mouse, Finger };
  std::optional<PointerEvent> Press(Source source, Vec2 windowPoint);
  std::optional<PointerEvent> Drag(Vec2 windowPoint);
  std::optional<PointerEvent> Release(Vec2 windowPoint);
  std::optional<PointerEvent> Cancel();
  bool IsHeldFinger(std::int64_t touch, std::int64_t finger) const;
  Vec2 FingerPoint(float x, float y) const;

  PointerGeometry geometry_;
  Source source_ = Source::None;
  std::int64_t touch_ = 0;
  std::int64_t finger_ = 0;
  Vec2 last_{};  // game pixels of the press's latest point
};

}  // namespace prank
