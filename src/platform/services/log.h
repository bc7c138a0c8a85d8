// The game's text log: single lines to every attached sink (the console, a test's capture). Lines
// carry a tag ("SCENE:", "EMOJI:"); the game's quoted lines (e.g. "Spotted!") stand as written.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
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
  // Writes the parts as one line, joined in a buffer kept for it, so that a line of usual length
  // built from names and numbers allocates nothing.
  static void WriteParts(std::initializer_list<std::string_view> parts);

  // Sinks are called in the order they were attached. Returns an id for Detach.
  static int Attach(Sink sink);
  static void Detach(int id);
};

// Collects the lines written while it lives; for tests and for the run report. With keep > 0 it
// holds at most twice that many, dropping the oldest, so that a long run's memory stays bounded;
// its texts are made up front and reused, so that a line of usual length allocates nothing.
class LogCapture {
 public:
  explicit LogCapture(std::size_t keep = 0);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The lines held (all of them without a bound).
  const std::vector<std::string>& Lines() const { return lines_; }
  // The last `keep` lines (all without a bound), and how many came before them.
  std::span<const std::string> Recent() const;
  std::size_t Earlier() const { return dropped_ + (lines_.size() - Recent().size()); }
  bool Contains(std::string_view line) const;
  int Count(std::string_view line) const;
  void Clear();

 private:
  // The room each text of a bounded capture starts with; a longer line grows its text once.
  static constexpr std::size_t kLineRoom = 160;

  void Add(std::string_view line);

  std::vector<std::string> lines_;
  std::vector<std::string> spare_;  // texts for the next lines (bounded capture)
  std::size_t keep_;
  std::size_t dropped_ = 0;
  int id_ = 0;
};

}  // namespace prank
