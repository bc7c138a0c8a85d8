// Play statistics (`prankster stats`): per level, how often it was started, failed and
// completed, and how many tries a player took to complete it the first time, from analytics logs.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/jsonl_analytics.h"

namespace prank {

struct LevelStats {
  std::string level;  // the events' label
  int starts = 0;
  int fails = 0;
  int completes = 0;
  int players = 0;  // logs in which the level was completed
  // Over those logs: the starts up to and including the first complete, averaged.
  std::optional<double> meanTriesToFirstComplete;
};

struct PlayStats {
  std::vector<LevelStats> levels;  // numbered levels in order, other labels after them
  int logs = 0;
  int brokenLines = 0;  // skipped, as the log's reader does (a torn last line)
};

// Adds one player's log (one data folder's analytics.jsonl) to stats.
void AddToStats(const AnalyticsLog& log, PlayStats& stats);

// The table a person reads: one row per level.
void WriteStatsTable(const PlayStats& stats, std::ostream& out);
nlohmann::json StatsJson(const PlayStats& stats);

// Reads analytics.jsonl of each folder and prints the table (or the JSON). Returns 0, or 1
// (naming the file) when a log cannot be read.
int RunStats(const std::vector<std::filesystem::path>& folders, bool json, std::ostream& out,
             std::ostream& err);

}  // namespace prank
