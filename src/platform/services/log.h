// The game's text log: single lines to every attached sink (the console, a test's capture). Lines
// carry a tag ("SCENE:", "EMOJI:"); the game's quoted lines (e.g. "Spotted!") stand as written.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace prank {

class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  // Writes one line; line breaks inside it are kept as written. Any thread may write: each line
  // reaches every sink whole, and sinks are called one line at a time.
  static void Write(std::string_view line);

  // Sinks are called in the order they were attached. Returns an id for Detach.
  static int Attach(Sink sink);
  static void Detach(int id);
};

// Collects every line written while it lives; for tests and for the run report.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view line) const;
  int Count(std::string_view line) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  int id_ = 0;
};

}  // namespace prank
