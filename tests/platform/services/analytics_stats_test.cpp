// Play statistics from analytics logs: counts per level, the tries to the first complete averaged
// over the players who completed it, numbered levels in order, and a torn last line skipped.
#include "platform/services/analytics_stats.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/temp_dir.h"

namespace prank {
namespace {

// One player's log from "S1 F1 C1 S2" style words: status letter and level label.
AnalyticsLog Log(std::initializer_list<const char*> words) {
  AnalyticsLog log;
  for (const char* w : words) {
    AnalyticsRecord e;
    e.status = w[0] == 'S'   ? ProgressionStatus::Start
               : w[0] == 'F' ? ProgressionStatus::Fail
                             : ProgressionStatus::Complete;
    e.label = w + 1;
    log.events.push_back(e);
  }
  return log;
}

TEST(PlayStats, CountsPerLevelAndAveragesTheTriesToTheFirstComplete) {
  PlayStats stats;
  // Player one: level 1 on the third try, then once more; level 10 never completed.
  AddToStats(Log({"S1", "F1", "S1", "F1", "S1", "C1", "S1", "C1", "S10", "F10"}), stats);
  // Player two: level 1 at the first try; level 2 on the second.
  AddToStats(Log({"S1", "C1", "S2", "F2", "S2", "C2"}), stats);
  ASSERT_EQ(stats.levels.size(), 3u) << "three levels appear";
  EXPECT_EQ(stats.logs, 2) << "two logs";
  const LevelStats& one = stats.levels[0];
  EXPECT_EQ(one.level, "1") << "level 1 first";
  EXPECT_EQ(stats.levels[1].level, "2") << "then 2";
  EXPECT_EQ(stats.levels[2].level, "10") << "10 after 2, in number order";
  EXPECT_EQ(one.starts, 5) << "every start counts";
  EXPECT_EQ(one.fails, 2) << "every fail";
  EXPECT_EQ(one.completes, 3) << "every complete";
  EXPECT_EQ(one.players, 2) << "both players completed it";
  ASSERT_TRUE(one.meanTriesToFirstComplete) << "a mean where someone completed it";
  EXPECT_DOUBLE_EQ(*one.meanTriesToFirstComplete, 2.0)
      << "(3 + 1) / 2: replays after it don't count";
  EXPECT_DOUBLE_EQ(*stats.levels[1].meanTriesToFirstComplete, 2.0) << "level 2: second try";
  EXPECT_FALSE(stats.levels[2].meanTriesToFirstComplete) << "level 10 was never completed";
}

TEST(PlayStats, RunStatsReadsEachFolderSkipsATornLastLineAndPrintsTableOrJson) {
  const test::TempDir a, b;
  test::WriteText(a / "analytics.jsonl",
                  "{\"time\":\"t\",\"run\":\"r\",\"status\":\"start\",\"label\":\"1\"}\n"
                  "{\"time\":\"t\",\"run\":\"r\",\"status\":\"complete\",\"label\":\"1\"}\n"
                  "{\"time\":\"t\",\"run\":\"r\",\"status\":\"sta");
  test::WriteText(b / "analytics.jsonl",
                  "{\"time\":\"t\",\"run\":\"q\",\"status\":\"start\",\"label\":\"1\"}\n"
                  "{\"time\":\"t\",\"run\":\"q\",\"status\":\"fail\",\"label\":\"1\"}\n");
  std::ostringstream table, json, err;
  ASSERT_EQ(RunStats({a.Path(), b.Path()}, false, table, err), 0) << err.str();
  EXPECT_NE(table.str().find("tries to first complete"), std::string::npos) << table.str();
  EXPECT_NE(table.str().find("1              2       1          1                     1.00"),
            std::string::npos)
      << "level 1: two starts, a fail, a complete, one try:\n"
      << table.str();
  EXPECT_NE(table.str().find("1 broken line skipped"), std::string::npos) << table.str();
  ASSERT_EQ(RunStats({a.Path()}, true, json, err), 0) << err.str();
  const nlohmann::json j = nlohmann::json::parse(json.str());
  EXPECT_EQ(j["levels"][0]["starts"], 1) << j.dump();
  EXPECT_EQ(j["brokenLines"], 1) << "the torn line is skipped and counted";

  const test::TempDir empty;
  std::ostringstream none;
  EXPECT_EQ(RunStats({empty.Path()}, false, none, err), 1) << "a folder without a log";
  EXPECT_NE(err.str().find("no analytics log"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace prank
