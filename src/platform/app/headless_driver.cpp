/*
 * Runs the game without a window, either straight through for a set time or by commands read line
 * by line from a stream. Both ways advance a FrameLoop by whole steps, with no real clock
 * involved, and can end with a report. RunControl feeds pointer commands through an EventFeeder
 * and answers each line with one JSON object, so a caller can keep in step.
 */
#include "platform/app/headless_driver.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "platform/app/control_answers.h"
#include "platform/app/event_feeder.h"
#include "platform/app/game_host.h"
#include "platform/services/file_probe.h"
#include "platform/services/json_out.h"
#include "platform/services/log.h"

namespace prank {

namespace {

constexpr double kDefaultSeconds = 30.0;

}  // namespace

bool WriteReport(GameHost& host, const GameHooks& hooks, const std::string& path) {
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
  // The length is turned into a step count, so it does not depend on the machine's speed.
  loop.RunTo(FramesFor(options.seconds.value_or(kDefaultSeconds), options.dt));
  if (!options.reportFile.empty() && !WriteReport(host, hooks, options.reportFile)) return 1;
  return player.RecordingWhole() ? 0 : 1;
}

int RunControl(GameHost& host, const Options& options, const GameHooks& hooks, std::istream& in,
               std::ostream& out) {
  EventFeeder feeder(host, hooks);
  FrameLoop loop(host, options.dt);
  std::string error;
  if (!options.recordFile.empty() && !feeder.Record(options.recordFile, error)) {
    out << DumpJson(nlohmann::json{{"ok", false}, {"error", error}}) << std::endl;
    return 2;
  }
  std::string line;
  // std::endl flushes each answer; a caller waiting on a pipe would otherwise hang.
  auto answer = [&out](const nlohmann::json& j) { out << DumpJson(j) << std::endl; };
  auto fail = [&answer](const std::string& why) { answer({{"ok", false}, {"error", why}}); };
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string command;
    if (!(words >> command) || command[0] == '#') {
      answer(
          {{"ok", true}});  // a blank line or a comment: nothing to do, but an answer all the same
      continue;
    }
    if (command == "quit" || command == "exit") {
      answer({{"ok", true}});
      break;
    }
    if (command == "state") {
      answer(
          {{"ok", true}, {"state", hooks.report ? hooks.report(host) : nlohmann::json::object()}});
      continue;
    }
    if (command == "step") {
      std::string s;
      double seconds = 0;
      std::string rest;
      // The second read must fail, so "step 1 2" is refused rather than played as 1.
      const bool good = static_cast<bool>(words >> s) && !(words >> rest) &&
                        ParseNumber(s, seconds) && seconds >= 0 && seconds <= 3600;
      const long frames = good ? FramesFor(seconds, options.dt) : -1;
      if (frames < 0) {
        fail("step needs a number of seconds from 0 to 3600, at most " +
             std::to_string(kMaxFrames) + " frames");
        continue;
      }
      // RunTo wants a total: after 120 steps, 60 more means running to 180.
      loop.RunTo(loop.Steps() + frames);
      answer({{"ok", true}, {"frames", frames}, {"time", host.Director().GameTime()}});
      continue;
    }
    if (command == "locate") {
      std::string path;
      // Takes the rest of the line, so a path may contain spaces.
      std::getline(words >> std::ws, path);
      Scene* scene = host.Director().Current();
      SceneObject* o = nullptr;
      // A name known to the hook wins; the scene's own path search is the fallback. An object
      // found implies a scene, so *scene below is valid.
      if (scene && !path.empty()) o = hooks.findWidget ? hooks.findWidget(*scene, path) : nullptr;
      if (scene && !path.empty() && !o) o = scene->Find(path);
      if (!o) {
        fail("no object at path \"" + path + "\"");
        continue;
      }
      nlohmann::json j = LocateAnswer(*scene, *o, host.Input().screenSize);
      j["ok"] = true;
      answer(j);
      continue;
    }
    if (command == "list") {
      answer({{"ok", true},
              {"objects", hooks.notables ? hooks.notables(host) : nlohmann::json::object()}});
      continue;
    }
    ScriptEvent event;
    // Any other word is read as a script event. A bad one is answered and the session goes on.
    if (!ParseScriptEvent(line, false, event, error)) {
      fail("bad command \"" + line + "\": " + error);
      continue;
    }
    if (!feeder.Feed(event, host.Director().GameTime(), error)) {
      fail(error);
      continue;
    }
    // Means the event was queued; the game acts on it at a later step command.
    answer({{"ok", true}});
  }
  if (!options.reportFile.empty() && !WriteReport(host, hooks, options.reportFile)) return 1;
  // Failed commands do not affect the exit code, only the report and the recording do.
  return RecordingWhole(feeder.RecordProblem()) ? 0 : 1;
}

}  // namespace prank
