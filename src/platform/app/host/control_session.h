// ControlSession: the --control protocol, one command line in and one JSON answer out; the
// headless driver reads the lines from standard input, a bot in the same process calls it directly.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/app/cli/command_line.h"
#include "platform/app/host/event_feeder.h"
#include "platform/app/host/frame_loop.h"
#include "platform/app/host/game_hooks.h"

namespace prank {

class GameHost;

class ControlSession {
 public:
  ControlSession(GameHost& host, const Options& options, const GameHooks& hooks);

  // Starts writing every event that the session feeds to path (--record).
  bool Record(const std::string& path, std::string& error);

  // The answer to one line (docs/control.md): {"ok": true, ...} or {"ok": false, "error": why}.
  // An event that nothing would take now (a confirm with no button to press, a walk while the
  // stick is off) is not queued and answers false, saying why.
  nlohmann::json Answer(std::string_view line);

  // True once "quit" has been answered.
  bool Ended() const { return ended_; }
  std::string RecordProblem() const { return feeder_.RecordProblem(); }

 private:
  nlohmann::json Step(std::istream& words);
  nlohmann::json Locate(const std::string& path);
  // Why nothing would take the event if it were fed now; empty when something would.
  std::string Refusal(const ScriptEvent& event) const;

  GameHost& host_;
  const Options& options_;
  const GameHooks& hooks_;
  EventFeeder feeder_;
  FrameLoop loop_;
  bool ended_ = false;
};

}  // namespace prank
