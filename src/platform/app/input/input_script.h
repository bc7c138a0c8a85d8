// Input scripts: timed pointer, key and pad events ("0.50 down 540 1500", "2.00 walk 0 1",
// "6.00 tap startPrankButton"), read for replays and written by --record. Errors name the file,
// the line and the reason.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/math.h"
#include "platform/services/file_probe.h"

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

// The largest input script that is read at all.
inline constexpr std::size_t kMaxInputScriptBytes = 16u << 20;

// Reads a script from its text; errors are "LABEL:LINE: reason".
bool ParseInputScript(std::string_view text, const std::string& label, InputScript& out,
                      std::string& error);

// Reads a whole script from a regular file of at most kMaxInputScriptBytes; errors are
// "FILE: cannot be read: reason" or "FILE:LINE: reason".
bool LoadInputScript(const std::string& path, InputScript& out, std::string& error);

// One line in the script format, without a trailing newline.
std::string FormatScriptEvent(const ScriptEvent& e);

// Writes a script as its events happen (--record), each line handed to the system at once.
class ScriptRecorder {
 public:
  // Starts the file with the heading comment and the screen the pixels are for; false (with
  // error) when the file cannot be written.
  bool Open(const std::string& path, std::string_view heading, Vec2 screen, std::string& error);
  bool IsOpen() const { return file_.IsOpen(); }
  void Write(const ScriptEvent& e);
  // Empty while every line reached the file, else "FILE: cannot be written fully: reason".
  std::string Problem() const;

 private:
  std::string path_;
  LineWriter file_;
};

}  // namespace prank
