// The headless driver: the real game without a window at a fixed time step, fed by an input
// script (--input) or live commands on standard input (--control).
#pragma once

#include <iosfwd>

#include "platform/app/command_line.h"
#include "platform/app/event_feeder.h"
#include "platform/app/game_hooks.h"
#include "platform/app/input_script.h"

namespace prank {

class GameHost;

// Plays an input script (--input) into a run frame by frame and records (--record) what it fed.
class ScriptPlayer {
 public:
  ScriptPlayer(GameHost& host, const GameHooks& hooks);
  // Loads options.inputFile and opens options.recordFile, each if given.
  bool Open(const Options& options, std::string& error);
  // Feeds every event due by the frame that starts `elapsed` seconds into the run: an event
  // stamped t goes to the first frame starting at t or later, as a live event (or one recorded
  // in the window) goes to the frame after it arrived.
  void FeedDue(double elapsed);
  // Runs the host on to frame `frame` of the run at the fixed step dt, feeding each frame's due
  // events first (nothing when it is there already).
  void RunTo(long frame, float dt);
  long Frames() const { return frames_; }
  // True unless the recording (--record) could not be written fully, which is then reported.
  bool RecordingWhole() const;

 private:
  GameHost& host_;
  EventFeeder feeder_;
  InputScript script_;
  std::string file_;
  std::size_t next_ = 0;
  long frames_ = 0;
};

// Runs options.seconds of game time (default 30) and writes the report. Returns the exit code.
int RunHeadless(GameHost& host, const Options& options, const GameHooks& hooks);

// Reads one command per line ("down X Y", "move X Y", "up X Y", "tap NAME", "walk DX DY",
// "confirm", "back", "step S", "state", "locate PATH", "list", "quit") and answers every line,
// a blank one too, with one JSON line (docs/control.md). Returns the exit code.
int RunControl(GameHost& host, const Options& options, const GameHooks& hooks, std::istream& in,
               std::ostream& out);

// Writes the report object as JSON; false (with a line on the log and on standard error) when
// the file cannot be written fully.
bool WriteReport(GameHost& host, const GameHooks& hooks, const std::string& path);

// True when a recording's problem (ScriptRecorder::Problem) is empty; else reports it the same
// way and gives false: a run whose recording is not whole exits with 1.
bool RecordingWhole(const std::string& problem);

}  // namespace prank
