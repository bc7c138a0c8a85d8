// Input scripts: timed pointer, key and pad events ("0.50 down 540 1500", "2.00 walk 0 1",
// "6.00 tap startPrankButton"), read for replays and written by --record. Errors name the file,
// the line and the reason.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/math.h"

namespace prank {

struct ScriptEvent {
  // Walk, Confirm and Back come from keys or a pad: the stick's direction (walk 0 0 lets go),
  // and the presses of the shown button with that shortcut.
  enum class Kind { Down, Move, Up, Tap, Walk, Confirm, Back };
  double time = 0.0;  // game seconds (0 in live commands)
  Kind kind = Kind::Down;
  Vec2 position{};     // pixels, y up (Down, Move, Up); the direction, length up to 1 (Walk)
  std::string target;  // Tap: an object path or a GameUIScript widget field name
};

// A finite decimal number that is the whole of text ("0.5", "-3", "1e2"); false for anything else.
bool ParseNumber(const std::string& text, double& out);

// Parses one event; withTime is false for live commands ("down 540 1500"). On failure returns
// false and sets error to the reason.
bool ParseScriptEvent(std::string_view line, bool withTime, ScriptEvent& out, std::string& error);

struct InputScript {
  std::vector<ScriptEvent> events;  // in time order
  // The screen the pixels were given for ("# screen 1080x1920" in the file), if it says.
  std::optional<Vec2> screen;
};

// "# screen WxH" as the recorders write it on top of a script.
std::string ScreenComment(Vec2 screen);

// Reads a whole script; errors are "FILE:LINE: reason".
bool LoadInputScript(const std::string& path, InputScript& out, std::string& error);

// One line in the script format, without a trailing newline.
std::string FormatScriptEvent(const ScriptEvent& e);

}  // namespace prank
