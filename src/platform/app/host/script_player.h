// ScriptPlayer: feeds an input script (--input) into a run step by step, each event to the first
// simulation step that starts at its time or later, and records (--record) what it fed.
#pragma once

#include <string>

#include "platform/app/cli/command_line.h"
#include "platform/app/host/event_feeder.h"
#include "platform/app/host/game_hooks.h"
#include "platform/app/input/input_script.h"

namespace prank {

class GameHost;

class ScriptPlayer {
 public:
  ScriptPlayer(GameHost& host, const GameHooks& hooks);
  // Loads options.inputFile and opens options.recordFile, each if given.
  bool Open(const Options& options, std::string& error);
  // Feeds every event due by the step that starts `elapsed` seconds into the run: an event
  // stamped t goes to the first step starting at t or later, as a live event (or one recorded
  // in the window) goes to the step after it arrived.
  void FeedDue(double elapsed);
  // True unless the recording (--record) could not be written fully, which is then reported.
  bool RecordingWhole() const;

 private:
  GameHost& host_;
  EventFeeder feeder_;
  InputScript script_;
  std::string file_;
  std::size_t next_ = 0;
};

// True when a recording's problem (ScriptRecorder::Problem) is empty; else reports it on the log
// and on standard error and gives false: a run whose recording is not whole exits with 1.
bool RecordingWhole(const std::string& problem);

}  // namespace prank
