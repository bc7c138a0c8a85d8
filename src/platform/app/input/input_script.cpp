/*
 * Turns script text into events and events back into text, so that a recorded run can be replayed.
 * LoadInputScript reads the file and ParseInputScript goes through it line by line, taking a
 * screen comment first, then handing what stands before any # to ParseScriptEvent and checking the
 * order of times. In the other direction ScriptRecorder writes a heading, the screen comment and
 * one FormatScriptEvent line per event. Both directions share one format, so a change to the
 * writer needs the same change in the parser.
 */
#include "platform/app/input/input_script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/number_text.h"
#include "platform/services/file_probe.h"

namespace prank {

namespace {

// Splits on any run of white space, so tabs, doubled spaces and the carriage return of a Windows
// line end never become part of a word.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// "# screen WxH" with whole, positive numbers of pixels; nothing for any other line.
std::optional<Vec2> ParseScreenComment(std::string_view line) {
  const std::size_t hash = line.find_first_not_of(" \t");
  if (hash == std::string_view::npos || line[hash] != '#') return std::nullopt;
  // The words are taken after the #, so "#screen 1080x1920" without the space counts as well.
  std::vector<std::string> w = Words(line.substr(hash + 1));
  if (w.size() != 2 || w[0] != "screen") return std::nullopt;
  const std::size_t x = w[1].find('x');
  if (x == std::string::npos) return std::nullopt;
  int size[2] = {0, 0};
  const std::string parts[2] = {w[1].substr(0, x), w[1].substr(x + 1)};
  for (int i = 0; i < 2; ++i) {
    const char* end = parts[i].data() + parts[i].size();
    const auto [p, ec] = std::from_chars(parts[i].data(), end, size[i]);
    // The number must fill its whole part: "1080x" leaves an empty second part and "1080x1920x2"
    // leaves "1920x2", and both are refused, as is a number too large for int. The line then
    // passes as an ordinary comment, without an error.
    if (ec != std::errc() || p != end || size[i] <= 0) return std::nullopt;
  }
  return Vec2{static_cast<float>(size[0]), static_cast<float>(size[1])};
}

// A pixel coordinate read straight into a float, so that the shortest text of a float (as the
// recorders write it) gives back that very float.
bool ParsePixel(const std::string& text, float& out) {
  return ParseFloat(text, out);
}

}  // namespace

bool ParseNumber(const std::string& text, double& out) {
  std::size_t used = 0;
  try {
    out = std::stod(text, &used);
  } catch (...) {
    // std::stod throws both for text with no number at its start and for one out of double's
    // range.
    return false;
  }
  // std::stod stops at the first character it cannot use: "0.5s" gives 0.5 with 3 of 4 characters
  // used, so it is refused here. It also accepts "inf" and "nan", which isfinite turns away. out
  // may have been changed even when the result is false.
  return used == text.size() && std::isfinite(out);
}

bool ParseScriptEvent(std::string_view line, bool withTime, ScriptEvent& out, std::string& error) {
  const std::size_t hash = line.find('#');
  // Cuts at the first # even inside a word: "1 tap a#b" taps a.
  if (hash != std::string_view::npos) line = line.substr(0, hash);
  std::vector<std::string> w = Words(line);
  std::size_t i = 0;
  // Clears what a reused event held, so a confirm carries no old target or position. A live
  // command keeps time 0 from here.
  out = ScriptEvent{};
  if (withTime) {
    if (w.empty()) {
      error = "empty event";
      return false;
    }
    if (!ParseNumber(w[0], out.time) || out.time < 0) {
      error = "\"" + w[0] + "\" is not a time in seconds";
      return false;
    }
    i = 1;
  }
  // Reached by an empty live command and by a script line that holds a time alone, such as "0.50".
  if (i >= w.size()) {
    error = "missing event (down, move, up, tap, walk, confirm or back)";
    return false;
  }
  const std::string& kind = w[i];
  if (kind == "confirm" || kind == "back") {
    if (w.size() != i + 1) {
      error = kind + " takes nothing after it";
      return false;
    }
    out.kind = kind == "confirm" ? ScriptEvent::Kind::Confirm : ScriptEvent::Kind::Back;
    return true;
  }
  if (kind == "tap") {
    if (w.size() != i + 2) {
      error = "tap needs exactly one widget name";
      return false;
    }
    out.kind = ScriptEvent::Kind::Tap;
    out.target = w[i + 1];
    return true;
  }
  if (kind == "down") {
    out.kind = ScriptEvent::Kind::Down;
  } else if (kind == "move") {
    out.kind = ScriptEvent::Kind::Move;
  } else if (kind == "up") {
    out.kind = ScriptEvent::Kind::Up;
  } else if (kind == "walk") {
    out.kind = ScriptEvent::Kind::Walk;
  } else {
    error = "unknown event \"" + kind + "\" (down, move, up, tap, walk, confirm or back)";
    return false;
  }
  // The count is tested first, since w[i + 1] and w[i + 2] exist only when exactly two words
  // follow the kind.
  if (w.size() != i + 3 || !ParsePixel(w[i + 1], out.position.x) ||
      !ParsePixel(w[i + 2], out.position.y)) {
    error = out.kind == ScriptEvent::Kind::Walk ? "walk needs a direction DX DY"
                                                : kind + " needs two pixel coordinates X Y";
    return false;
  }
  // A stick pushed past its rim goes full length: a walk longer than 1 is cut to length 1.
  const double x = out.position.x, y = out.position.y;
  // "walk 3 4" has length 5 and becomes 0.6 0.8, while "walk 0.3 0.4" stays as it is. The squares
  // are taken in double, where even the largest float does not overflow.
  if (const double length = std::sqrt(x * x + y * y);
      out.kind == ScriptEvent::Kind::Walk && length > 1.0) {
    out.position = {static_cast<float>(x / length), static_cast<float>(y / length)};
  }
  return true;
}

bool ParseInputScript(std::string_view text, const std::string& label, InputScript& out,
                      std::string& error) {
  // Starts from an empty script. After a failure out still holds the events above the bad line, so
  // it is to be used only when the result is true.
  out = InputScript{};
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Tried before the # is cut off, which would lose it. When a script has several screen
    // comments the last one holds for the whole script, wherever it stands.
    if (std::optional<Vec2> screen = ParseScreenComment(line)) {
      out.screen = screen;
      continue;
    }
    std::string_view body = line;
    if (const std::size_t hash = body.find('#'); hash != std::string_view::npos)
      body = body.substr(0, hash);
    if (Words(body).empty()) continue;
    ScriptEvent e;
    std::string reason;
    if (!ParseScriptEvent(body, true, e, reason)) {
      error = label + ":" + std::to_string(number) + ": " + reason;
      return false;
    }
    // Equal times are allowed and keep the order of their lines. ScriptPlayer::FeedDue stops at
    // the first event not yet due, so an earlier time further down would be fed late.
    if (!out.events.empty() && e.time < out.events.back().time) {
      error = label + ":" + std::to_string(number) + ": time " + std::to_string(e.time) +
              " goes back before the line above";
      return false;
    }
    out.events.push_back(std::move(e));
  }
  return true;
}

bool LoadInputScript(const std::string& path, InputScript& out, std::string& error) {
  std::string text;
  std::string reason;
  if (!ReadWholeFile(path, kMaxInputScriptBytes, text, reason)) {
    error = path + ": cannot be read: " + reason;
    return false;
  }
  return ParseInputScript(text, path, out, error);
}

std::string ScreenComment(Vec2 screen) {
  // The casts drop the fraction and give "1080", not the "1080.000000" std::to_string makes of a
  // float, which ParseScreenComment would refuse.
  return "# screen " + std::to_string(static_cast<int>(screen.x)) + "x" +
         std::to_string(static_cast<int>(screen.y));
}

namespace {

// The shortest decimal text that reads back as exactly the same number.
template <class Number>
void AppendExact(std::string& out, Number value) {
  out += ShortestText(value);
}

}  // namespace

std::string FormatScriptEvent(const ScriptEvent& e) {
  // Times and pixels are written exactly, so that a recording replays its own run frame by frame
  // and recording the replay again gives the same file.
  std::string line;
  AppendExact(line, e.time);
  switch (e.kind) {
    case ScriptEvent::Kind::Tap:
      // Tap, confirm and back return at once because they have no position; the other kinds go on
      // to the two coordinates.
      return line + " tap " + e.target;
    case ScriptEvent::Kind::Confirm:
      return line + " confirm";
    case ScriptEvent::Kind::Back:
      return line + " back";
    case ScriptEvent::Kind::Walk:
      line += " walk ";
      break;
    case ScriptEvent::Kind::Down:
      line += " down ";
      break;
    case ScriptEvent::Kind::Move:
      line += " move ";
      break;
    case ScriptEvent::Kind::Up:
      line += " up ";
      break;
  }
  AppendExact(line, e.position.x);
  line += ' ';
  AppendExact(line, e.position.y);
  return line;
}

bool ScriptRecorder::Open(const std::string& path, std::string_view heading, Vec2 screen,
                          std::string& error) {
  path_ = path;
  std::string reason;
  if (!file_.Open(path, reason)) {
    error = path + ": cannot be written: " + reason;
    return false;
  }
  file_.WriteLine("# " + std::string(heading));
  file_.WriteLine(ScreenComment(screen));
  // One look after both lines is enough to report a failed write of either, before the run begins.
  if (!file_.Failure().empty()) {
    error = path + ": cannot be written: " + file_.Failure();
    return false;
  }
  return true;
}

void ScriptRecorder::Write(const ScriptEvent& e) {
  file_.WriteLine(FormatScriptEvent(e));
}

std::string ScriptRecorder::Problem() const {
  // Write returns nothing, so a line lost in the middle of a run shows up only here.
  return file_.Failure().empty() ? std::string()
                                 : path_ + ": cannot be written fully: " + file_.Failure();
}

}  // namespace prank
