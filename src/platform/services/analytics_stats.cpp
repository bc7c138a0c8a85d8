/*
 * Adds up analytics logs into totals per level and prints them as a table or as JSON. RunStats
 * reads one log from each folder and feeds it to AddToStats, which updates a shared PlayStats; the
 * output is written only after every folder has been read. Each log is treated as one player,
 * which is what the mean number of tries rests on.
 */
#include "platform/services/analytics_stats.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>

namespace prank {

namespace {

bool Numeric(const std::string& s) {
  // At most eight digits are accepted, so the largest value is 99999999 and std::stoi in
  // LevelOrder cannot overflow an int.
  return !s.empty() && s.size() < 9 &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "2" before "10"; numbered levels before other labels.
bool LevelOrder(const LevelStats& a, const LevelStats& b) {
  if (Numeric(a.level) != Numeric(b.level)) return Numeric(a.level);
  if (Numeric(a.level)) return std::stoi(a.level) < std::stoi(b.level);
  return a.level < b.level;
}

// Finds the row of a level or appends an empty one. The reference points into the vector, so a
// later call that appends a row can invalidate it.
LevelStats& Row(PlayStats& stats, const std::string& level) {
  for (LevelStats& row : stats.levels) {
    if (row.level == level) return row;
  }
  stats.levels.push_back({});
  stats.levels.back().level = level;
  return stats.levels.back();
}

}  // namespace

void AddToStats(const AnalyticsLog& log, PlayStats& stats) {
  ++stats.logs;
  stats.brokenLines += log.brokenLines;
  struct Progress {
    int tries = 0;
    bool completed = false;
  };
  // Progress starts afresh with each call, so one player's log has to arrive whole and in the
  // order played; split over two calls it would count as two players.
  std::map<std::string, Progress> progress;
  for (const AnalyticsRecord& e : log.events) {
    LevelStats& row = Row(stats, e.label);
    Progress& p = progress[e.label];
    switch (e.status) {
      case ProgressionStatus::Start:
        ++row.starts;
        // Starts after the first completion still count in the row, but are replays and no longer
        // tries.
        if (!p.completed) ++p.tries;
        break;
      case ProgressionStatus::Fail:
        ++row.fails;
        break;
      case ProgressionStatus::Complete:
        ++row.completes;
        // Later completions by the same player raise completes only, leaving players and the mean
        // alone.
        if (!p.completed) {
          p.completed = true;
          // The running mean over the players who have completed the level.
          const double tries = std::max(1, p.tries);
          // The old sum is recovered as mean times players, so it must be computed before players
          // goes up. With a mean of 2 over 1 player and a new player needing 4 tries, the sum is 2
          // * 1 + 4 = 6 and the new mean 6 / 2 = 3. A completion with no start before it counts as
          // one try.
          const double sum = row.meanTriesToFirstComplete.value_or(0.0) * row.players + tries;
          ++row.players;
          row.meanTriesToFirstComplete = sum / row.players;
        }
        break;
    }
  }
  std::sort(stats.levels.begin(), stats.levels.end(), LevelOrder);
}

void WriteStatsTable(const PlayStats& stats, std::ostream& out) {
  char line[160];
  std::snprintf(line, sizeof line, "%-8s %7s %7s %10s %24s\n", "level", "starts", "fails",
                "completes", "tries to first complete");
  out << line;
  for (const LevelStats& r : stats.levels) {
    // The dash stays for a level that nobody has completed.
    char tries[32] = "-";
    if (r.meanTriesToFirstComplete)
      std::snprintf(tries, sizeof tries, "%.2f", *r.meanTriesToFirstComplete);
    std::snprintf(line, sizeof line, "%-8s %7d %7d %10d %24s\n", r.level.c_str(), r.starts, r.fails,
                  r.completes, tries);
    out << line;
  }
  out << stats.logs << " log" << (stats.logs == 1 ? "" : "s") << " read";
  if (stats.brokenLines > 0)
    out << ", " << stats.brokenLines << " broken line" << (stats.brokenLines == 1 ? "" : "s")
        << " skipped";
  out << "\n";
}

nlohmann::json StatsJson(const PlayStats& stats) {
  nlohmann::json levels = nlohmann::json::array();
  for (const LevelStats& r : stats.levels) {
    // The key for the mean is present in every row, with null where there is no completion.
    levels.push_back({{"level", r.level},
                      {"starts", r.starts},
                      {"fails", r.fails},
                      {"completes", r.completes},
                      {"players", r.players},
                      {"meanTriesToFirstComplete", r.meanTriesToFirstComplete
                                                       ? nlohmann::json(*r.meanTriesToFirstComplete)
                                                       : nlohmann::json(nullptr)}});
  }
  return {{"levels", levels}, {"logs", stats.logs}, {"brokenLines", stats.brokenLines}};
}

int RunStats(const std::vector<std::filesystem::path>& folders, bool json, std::ostream& out,
             std::ostream& err) {
  PlayStats stats;
  for (const std::filesystem::path& folder : folders) {
    const std::filesystem::path file = folder / "analytics.jsonl";
    std::error_code ec;
    // With the error_code overload a path that cannot be examined does not throw and is reported
    // as a missing log.
    if (!std::filesystem::exists(file, ec)) {
      err << "prankster: " << file.generic_string() << ": no analytics log here\n";
      return 1;
    }
    const AnalyticsLog log = ReadAnalyticsLog(file);
    if (!log.error.empty()) {
      err << "prankster: " << log.error << "\n";
      return 1;
    }
    AddToStats(log, stats);
  }
  if (json) {
    out << StatsJson(stats).dump(2) << "\n";
  } else {
    WriteStatsTable(stats, out);
  }
  return 0;
}

}  // namespace prank
