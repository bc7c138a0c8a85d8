// Small checks on text for tests: the log lines that carry one tag, and whether a text holds
// a given piece.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/log.h"

namespace prank::test {

// The captured lines that start with tag ("PREFS:"), in order.
inline std::vector<std::string> TaggedLines(const LogCapture& log, std::string_view tag) {
  std::vector<std::string> lines;
  for (const auto& line : log.Lines()) {
    if (line.rfind(tag, 0) == 0) lines.push_back(line);
  }
  return lines;
}

inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace prank::test
