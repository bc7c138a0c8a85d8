/*
 * Runs the game without a window in two ways: RunHeadless plays a script through a FrameLoop for a
 * set number of frames, while RunControl answers lines from a stream until the session ends or the
 * input runs out. Both write the report last, if a path was given. Exit code 2 means the run could
 * not begin, 1 that the report or the recording failed.
 */
#include "platform/app/drivers/headless_driver.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "platform/app/host/control_session.h"
#include "platform/app/host/event_feeder.h"
#include "platform/app/host/game_host.h"
#include "platform/services/file_probe.h"
#include "platform/services/json_out.h"
#include "platform/services/log.h"

namespace prank {

namespace {

constexpr double kDefaultSeconds = 30.0;

}  // namespace

bool WriteReport(GameHost& host, const GameHooks& hooks, const std::string& path) {
  // Without a report hook the file is still written, holding an empty object.
  const std::string text =
      DumpJson(hooks.report ? hooks.report(host) : nlohmann::json::object(), 2) + "\n";
  std::string reason;
  if (WriteWholeFile(path, text, reason)) return true;
  const std::string problem = "the report cannot be written to " + path + ": " + reason;
  Log::Write("APP: " + problem);
  std::fprintf(stderr, "prankster: %s\n", problem.c_str());
  return false;
}

int RunHeadless(GameHost& host, const Options& options, const GameHooks& hooks) {
  ScriptPlayer player(host, hooks);
  std::string error;
  if (!player.Open(options, error)) {
    std::fprintf(stderr, "prankster: %s\n", error.c_str());
    return 2;
  }
  FrameLoop loop(host, options.dt, &player);
  // With the defaults, 30 s at 1/60 s comes to 1800 frames.
  loop.RunTo(FramesFor(options.seconds.value_or(kDefaultSeconds), options.dt));
  if (!options.reportFile.empty() && !WriteReport(host, hooks, options.reportFile)) return 1;
  return player.RecordingWhole() ? 0 : 1;
}

int RunControl(GameHost& host, const Options& options, const GameHooks& hooks, std::istream& in,
               std::ostream& out) {
  ControlSession session(host, options, hooks);
  std::string error;
  if (!options.recordFile.empty() && !session.Record(options.recordFile, error)) {
    out << DumpJson(nlohmann::json{{"ok", false}, {"error", error}}) << std::endl;
    return 2;
  }
  std::string line;
  // Ended is tested first, so no line is read after the session is over. std::endl flushes each
  // answer; a program that waits for it before sending its next command would otherwise hang.
  while (!session.Ended() && std::getline(in, line))
    out << DumpJson(session.Answer(line)) << std::endl;
  if (!options.reportFile.empty() && !WriteReport(host, hooks, options.reportFile)) return 1;
  return RecordingWhole(session.RecordProblem()) ? 0 : 1;
}

}  // namespace prank
