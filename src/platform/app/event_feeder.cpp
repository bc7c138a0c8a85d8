/*
 * Turns script events into pointer events on the host's queue, where the game's next steps find
 * them. Record and ScaleFrom are set up before Feed: the first opens a copy of the events, the
 * second fits positions from another screen size to this one. A tap names a widget and is resolved
 * when it is fed.
 */
#include "platform/app/event_feeder.h"

#include "platform/app/game_host.h"
#include "platform/ui/pointer_router.h"

namespace prank {

bool EventFeeder::Record(const std::string& path, std::string& error) {
  auto out = std::make_unique<std::ofstream>(path, std::ios::trunc);
  if (!*out) {
    error = path + ": cannot be written";
    return false;
  }
  *out << "# recorded pointer events: seconds, event, pixels (y up) or widget\n"
       << ScreenComment(host_.Input().screenSize) << "\n";
  // Kept only once the file is open, so a failure leaves any earlier recording in place.
  record_ = std::move(out);
  return true;
}

void EventFeeder::ScaleFrom(Vec2 from) {
  const Vec2 to = host_.Input().screenSize;
  // A script made 540 wide and played at 1080 doubles x. An unknown size (0) leaves that axis
  // unscaled.
  scale_ = {from.x > 0 ? to.x / from.x : 1.0f, from.y > 0 ? to.y / from.y : 1.0f};
}

bool EventFeeder::Feed(const ScriptEvent& original, double gameTime, std::string& error) {
  PointerQueue& queue = host_.Pointers();
  ScriptEvent event = original;
  event.position = {original.position.x * scale_.x, original.position.y * scale_.y};
  switch (event.kind) {
    case ScriptEvent::Kind::Down:
      queue.Push({PointerEvent::Kind::Down, event.position});
      break;
    case ScriptEvent::Kind::Move:
      queue.Push({PointerEvent::Kind::Move, event.position});
      break;
    case ScriptEvent::Kind::Up:
      queue.Push({PointerEvent::Kind::Up, event.position});
      break;
    case ScriptEvent::Kind::Tap: {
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
      queue.Push({PointerEvent::Kind::Down, *point});
      // Both halves are queued at once, at the same point.
      queue.Push({PointerEvent::Kind::Up, *point});
      break;
    }
  }
  // Reached only by accepted events. Positions are already scaled, matching the screen size in the
  // heading.
  if (record_) {
    ScriptEvent stamped = event;
    stamped.time = gameTime;
    *record_ << FormatScriptEvent(stamped) << '\n';
    record_->flush();
  }
  return true;
}

}  // namespace prank
