// A long run's report stays small: after a thousand level loads, with the report asked for after
// each as `state` does, it holds the latest log lines and analytics events and counts the rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_report.h"
#include "game/start_level.h"
#include "platform/services/log.h"
#include "support/shipped_level.h"

namespace prank {
namespace {

TEST(ReportSoak, AThousandLevelLoadsKeepTheReportFlat) {
  constexpr int kLoads = 1000;
  LogCapture capture(kReportLines);  // as a run of the game holds it
  const GameHooks hooks = ShippedGameHooks(capture);
  test::ShippedLevel level;
  ASSERT_TRUE(level.Create()) << "the host starts";
  std::vector<std::size_t> sizes;  // the report's size after each load
  for (int load = 0; load < kLoads; ++load) {
    const int n = load % 11 + 1;
    ASSERT_TRUE(OpenStartLevel(level.Host(), n)) << "load " << load << ": level " << n;
    sizes.push_back(hooks.report(level.Host()).dump().size());
  }
  const nlohmann::json last = hooks.report(level.Host());
  EXPECT_EQ(last["log"].size(), kReportLines) << "the latest log lines";
  EXPECT_EQ(last["analytics"].size(), kReportLines) << "the latest analytics events";
  EXPECT_EQ(last["analytics"].back()["label"], std::to_string((kLoads - 1) % 11 + 1))
      << "up to the last load's start";
  EXPECT_EQ(last["earlierAnalytics"], kLoads - kReportLines) << "the earlier ones counted";
  EXPECT_GT(last["earlierLog"].get<std::size_t>(), 0u) << "the earlier lines counted";
  EXPECT_LE(capture.Lines().size(), 2 * kReportLines) << "and not held";
  // The same level's report late in the run is no bigger than early on, once the latest lines
  // fill the report (three hundred loads in, one start event each).
  const std::size_t early = sizes[(kLoads - 1) % 11 + 11 * 30], late = sizes[kLoads - 1];
  EXPECT_LT(late, early + early / 20) << "the report grew from " << early << " to " << late
                                      << " bytes (first load: " << sizes[0] << ")";
}

}  // namespace
}  // namespace prank
