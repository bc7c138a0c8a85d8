/*
 * Replays a loaded script into the running host and passes on the recorder's state. Open must
 * succeed before the run starts; FeedDue then walks one cursor forward through the time-ordered
 * events, so the caller gives it growing elapsed times.
 */
#include "platform/app/host/script_player.h"

#include <cstdio>

#include "platform/app/host/game_host.h"
#include "platform/services/log.h"

namespace prank {

bool RecordingWhole(const std::string& problem) {
  if (problem.empty()) return true;
  Log::Write("APP: " + problem);
  std::fprintf(stderr, "prankster: %s\n", problem.c_str());
  return false;
}

ScriptPlayer::ScriptPlayer(GameHost& host, const GameHooks& hooks)
    : host_(host), feeder_(host, hooks) {}

bool ScriptPlayer::Open(const Options& options, std::string& error) {
  file_ = options.inputFile;
  if (!file_.empty()) {
    if (!LoadInputScript(file_, script_, error)) return false;
    if (script_.screen) feeder_.ScaleFrom(*script_.screen);
  }
  return options.recordFile.empty() || feeder_.Record(options.recordFile, error);
}

bool ScriptPlayer::RecordingWhole() const {
  // The prank:: is needed: the plain name would find this member, which takes no argument.
  return prank::RecordingWhole(feeder_.RecordProblem());
}

void ScriptPlayer::FeedDue(double elapsed) {
  std::string error;
  // The 1e-6 s absorbs rounding in summed steps: an event at 0.5 still goes to a step whose
  // elapsed came out as 0.4999999.
  while (next_ < script_.events.size() && script_.events[next_].time <= elapsed + 1e-6) {
    const ScriptEvent& e = script_.events[next_];
    if (!feeder_.Feed(e, host_.Director().GameTime(), error)) {
      Log::Write("INPUT: " + file_ + ": event at " + std::to_string(e.time) + " s: " + error);
    }
    // Moves on after a refused event too, so it is logged once and does not hold back the later
    // ones.
    ++next_;
  }
}

}  // namespace prank
