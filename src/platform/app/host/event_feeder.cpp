/*
 * Carries script events to the host's pointer queue. Feed maps the position to this run's screen,
 * pushes the matching pointer event or, for a tap, finds a point on its widget, and last writes
 * the event to an open recording. The scale and the held press live on between calls, so events
 * must come in script order.
 */
#include "platform/app/host/event_feeder.h"

#include "platform/app/host/game_host.h"
#include "platform/ui/pointer_router.h"

namespace prank {

namespace {

struct KindPair {
  ScriptEvent::Kind script;
  PointerEvent::Kind pointer;
};
// Read in both directions. A tap has no row, which is what sends it down the widget branch of
// Feed.
constexpr KindPair kKinds[] = {
    {ScriptEvent::Kind::Down, PointerEvent::Kind::Down},
    {ScriptEvent::Kind::Move, PointerEvent::Kind::Move},
    {ScriptEvent::Kind::Up, PointerEvent::Kind::Up},
    {ScriptEvent::Kind::Walk, PointerEvent::Kind::Walk},
    {ScriptEvent::Kind::Confirm, PointerEvent::Kind::Confirm},
    {ScriptEvent::Kind::Back, PointerEvent::Kind::Back},
};

}  // namespace

std::optional<PointerEvent> PointerEventOf(const ScriptEvent& event) {
  for (const KindPair& k : kKinds) {
    if (k.script == event.kind) return PointerEvent{k.pointer, event.position};
  }
  return std::nullopt;
}

ScriptEvent ScriptEventOf(const PointerEvent& event, double time) {
  ScriptEvent s;
  s.time = time;
  s.position = event.position;
  for (const KindPair& k : kKinds) {
    if (k.pointer == event.kind) s.kind = k.script;
  }
  return s;
}

bool EventFeeder::Record(const std::string& path, std::string& error) {
  return record_.Open(path,
                      "recorded events: seconds, event, pixels (y up), walk direction or widget",
                      host_.Input().screenSize, error);
}

// A side of zero or less leaves its axis unscaled. From 1080x1920 to 540x1200 the scale is 0.5 by
// 0.625, and drags use 0.5 on both axes.
void EventFeeder::ScaleFrom(Vec2 from) {
  const Vec2 to = host_.Input().screenSize;
  scale_ = {from.x > 0 ? to.x / from.x : 1.0f, from.y > 0 ? to.y / from.y : 1.0f};
  dragScale_ = scale_.x;
}

// With that scale a press at (200, 400) lands at (100, 250). A move to (300, 600) is a drag of
// (100, 200), halved and added to the press: (150, 350), where scaling apart would give (150,
// 375). Each call updates the press, so call it once per event.
Vec2 EventFeeder::Scaled(const ScriptEvent& event) {
  const Vec2 p = event.position;
  const Vec2 apart{p.x * scale_.x, p.y * scale_.y};
  switch (event.kind) {
    case ScriptEvent::Kind::Down:
      held_ = true;
      pressFrom_ = p;
      pressTo_ = apart;
      return apart;
    case ScriptEvent::Kind::Move:
    case ScriptEvent::Kind::Up: {
      if (!held_) return apart;  // a pointer moving with nothing pressed
      held_ = event.kind != ScriptEvent::Kind::Up;
      const Vec2 drag = p - pressFrom_;
      return pressTo_ + Vec2{drag.x * dragScale_, drag.y * dragScale_};
    }
    // A walk's position is a direction, not pixels, so it stays unscaled.
    default:
      return p;
  }
}

bool EventFeeder::Feed(const ScriptEvent& event, double gameTime, std::string& error) {
  PointerQueue& queue = host_.Pointers();
  // The event is read where it stands (a copy would copy a tap's widget name too).
  const Vec2 position = Scaled(event);
  if (const std::optional<PointerEvent> pointer = PointerEventOf(event)) {
    queue.Push({pointer->kind, position});
  } else {
    Scene* scene = host_.Director().Current();
    SceneObject* widget =
        scene && hooks_.findWidget ? hooks_.findWidget(*scene, event.target) : nullptr;
    if (!widget) {
      error = "no widget named \"" + event.target + "\"";
      return false;
    }
    const std::optional<Vec2> point = FindTapPoint(*scene, *widget, host_.Input().screenSize);
    if (!point) {
      error = "widget \"" + event.target + "\" is not shown where a tap can reach it";
      return false;
    }
    queue.PushTap(*point);
  }
  // Failed taps have returned by now and are not recorded. The copy holds the scaled position, and
  // the game time in place of the script's own.
  if (record_.IsOpen()) {
    ScriptEvent stamped = event;
    stamped.time = gameTime;
    stamped.position = position;
    record_.Write(stamped);
  }
  return true;
}

}  // namespace prank
