// EventFeeder: turns script events into pointer events for the interface (a tap is a press and a
// release at the centre of the named widget as shown now) and records what it fed, for --record.
#pragma once

#include <string>

#include "platform/app/host/game_hooks.h"
#include "platform/app/input/input_script.h"
#include "platform/ui/pointer_router.h"

namespace prank {

// The pointer event a script event stands for; a tap has none (it needs its widget's place).
std::optional<PointerEvent> PointerEventOf(const ScriptEvent& event);
// The script event that records a pointer, key or pad event handled at game time `time`.
ScriptEvent ScriptEventOf(const PointerEvent& event, double time);

class GameHost;

class EventFeeder {
 public:
  EventFeeder(GameHost& host, const GameHooks& hooks) : host_(host), hooks_(hooks) {}

  // Starts writing every fed event to path; false (with error) when the file cannot be written.
  bool Record(const std::string& path, std::string& error);

  // Pixels of later events are scaled from a script made for `from` to the screen of this run.
  // A press lands on the same part of the screen (x and y scaled apart); a drag from it moves the
  // same share of the stick's reach, which follows the screen's width, so a recorded drag walks
  // the prankster the same path on any screen shape.
  void ScaleFrom(Vec2 from);

  // Empty while the recording (if any) is whole, else what went wrong.
  std::string RecordProblem() const { return record_.Problem(); }

  // Queues the event for the next frame. A tap on an unknown or hidden widget fails with error.
  bool Feed(const ScriptEvent& event, double gameTime, std::string& error);

 private:
  GameHost& host_;
  const GameHooks& hooks_;
  // Where a script event's pointer lands on this run's screen.
  Vec2 Scaled(const ScriptEvent& event);

  ScriptRecorder record_;
  Vec2 scale_{1.0f, 1.0f};
  float dragScale_ = 1.0f;  // of the stick's reach, the width's ratio
  bool held_ = false;       // a scripted press is down
  Vec2 pressFrom_{};        // its point as the script has it
  Vec2 pressTo_{};          // and on this screen
};

}  // namespace prank
