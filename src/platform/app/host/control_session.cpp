/*
 * Turns one line of text into one JSON answer, acting on a running host in between. Answer looks
 * at the first word: a few commands are handled on the spot, and the rest are parsed as script
 * events, checked by Refusal and handed to the feeder, which queues them. Of the commands only
 * step runs frames, so a press needs a later step before the game reacts to it.
 */
#include "platform/app/host/control_session.h"

#include <sstream>

#include "platform/app/cli/control_answers.h"
#include "platform/app/host/game_host.h"

namespace prank {

namespace {

nlohmann::json Failure(const std::string& why) {
  return {{"ok", false}, {"error", why}};
}

}  // namespace

// The options and hooks are kept by reference, so both must outlive the session. The loop gets no
// script player, so its steps bring in no events beyond those Answer has queued.
ControlSession::ControlSession(GameHost& host, const Options& options, const GameHooks& hooks)
    : host_(host),
      options_(options),
      hooks_(hooks),
      feeder_(host, hooks),
      loop_(host, options.dt) {}

bool ControlSession::Record(const std::string& path, std::string& error) {
  return feeder_.Record(path, error);
}

nlohmann::json ControlSession::Answer(std::string_view line) {
  std::istringstream words{std::string(line)};
  std::string command;
  // A blank line or a comment: nothing to do, but an answer all the same.
  if (!(words >> command) || command[0] == '#') return {{"ok", true}};
  if (command == "quit" || command == "exit") {
    ended_ = true;
    return {{"ok", true}};
  }
  if (command == "state")
    return {{"ok", true},
            {"state", hooks_.report ? hooks_.report(host_) : nlohmann::json::object()}};
  if (command == "step") return Step(words);
  if (command == "locate") {
    std::string path;
    // Takes the rest of the line, so a path may contain spaces; trailing ones stay part of it.
    std::getline(words >> std::ws, path);
    return Locate(path);
  }
  if (command == "list")
    return {{"ok", true},
            {"objects", hooks_.notables ? hooks_.notables(host_) : nlohmann::json::object()}};
  ScriptEvent event;
  std::string error;
  if (!ParseScriptEvent(line, false, event, error))
    return Failure("bad command \"" + std::string(line) + "\": " + error);
  // Comes before Feed so that a refused event is neither queued nor recorded.
  if (const std::string why = Refusal(event); !why.empty()) return Failure(why);
  if (!feeder_.Feed(event, host_.Director().GameTime(), error)) return Failure(error);
  return {{"ok", true}};
}

nlohmann::json ControlSession::Step(std::istream& words) {
  std::string s;
  std::string rest;
  double seconds = 0;
  // A second word after the number fails, and so does NaN, since it passes neither comparison.
  const bool good = static_cast<bool>(words >> s) && !(words >> rest) && ParseNumber(s, seconds) &&
                    seconds >= 0 && seconds <= 3600;
  const long frames = good ? FramesFor(seconds, options_.dt) : -1;
  if (frames < 0) {
    return Failure("step needs a number of seconds from 0 to 3600, at most " +
                   std::to_string(kMaxFrames) + " frames");
  }
  // RunTo counts from the start of the session, so new frames go on top: 30 more after 120 steps
  // means running to 150.
  loop_.RunTo(loop_.Steps() + frames);
  return {{"ok", true}, {"frames", frames}, {"time", host_.Director().GameTime()}};
}

nlohmann::json ControlSession::Locate(const std::string& path) {
  Scene* scene = host_.Director().Current();
  SceneObject* o = nullptr;
  // The game's own names win; a missing hook or no match falls back to the scene's path lookup.
  if (scene && !path.empty()) o = hooks_.findWidget ? hooks_.findWidget(*scene, path) : nullptr;
  if (scene && !path.empty() && !o) o = scene->Find(path);
  if (!o) return Failure("no object at path \"" + path + "\"");
  nlohmann::json j = LocateAnswer(*scene, *o, host_.Input().screenSize);
  j["ok"] = true;
  return j;
}

std::string ControlSession::Refusal(const ScriptEvent& event) const {
  const Scene* scene = host_.Director().Current();
  const Vec2 screen = host_.Input().screenSize;
  switch (event.kind) {
    case ScriptEvent::Kind::Confirm:
    case ScriptEvent::Kind::Back: {
      const bool confirm = event.kind == ScriptEvent::Kind::Confirm;
      if (scene && FindShortcutButton(
                       *scene, confirm ? ButtonShortcut::Confirm : ButtonShortcut::Back, screen)) {
        return "";
      }
      return std::string(confirm ? "confirm" : "back") +
             ": no button with that shortcut is shown where a press reaches it now";
    }
    case ScriptEvent::Kind::Walk: {
      // Letting go is always taken: it ends a walk, or there was none to end.
      if (event.position.x == 0.0f && event.position.y == 0.0f) return "";
      std::string why = hooks_.stickRefusal ? hooks_.stickRefusal(host_) : std::string();
      if (why.empty() && !(scene && FindWalkPoint(*scene, screen)))
        why = "no stick panel takes a press now (another widget covers it, or there is none)";
      return why.empty() ? "" : "walk: " + why;
    }
    // Pointer events are not checked here, and Feed itself looks up the widget of a tap.
    default:
      return "";
  }
}

}  // namespace prank
