/*
 * Checks how log lines reach their sinks: whole and complete from several threads at once, and
 * without blocking when a sink itself writes or attaches during delivery.
 */
#include "platform/services/log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace prank {
namespace {

// A level may load on one thread while the renderer is built on another, both writing lines.
TEST(LogTest, LinesFromSeveralThreadsArriveWholeAndNoneIsLost) {
  constexpr int kThreads = 4;
  constexpr int kLines = 2000;
  LogCapture capture;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) Log::Write("TEST: thread " + std::to_string(t) + " line");
    });
  }
  // All writers must finish before the count, which expects 4 * 2000 = 8000 lines.
  for (std::thread& w : writers) w.join();
  ASSERT_EQ(capture.Lines().size(), static_cast<std::size_t>(kThreads * kLines))
      << "every line reaches the capture";
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(capture.Count("TEST: thread " + std::to_string(t) + " line"), kLines)
        << "thread " << t << "'s lines arrive whole";
  }
}

TEST(LogTest, ASinkMayWriteAndAttachWhileALineIsDelivered) {
  LogCapture capture;
  int later = 0;
  const int id = Log::Attach([&later](std::string_view line) {
    // Lets only the first line trigger the work below. Without it the sink's own line could set it
    // off again without end, and later would keep just the last id, leaving other sinks attached.
    if (line != "TEST: first") return;
    Log::Write("TEST: from the sink");
    later = Log::Attach([](std::string_view) {});
  });
  Log::Write("TEST: first");
  Log::Write("TEST: second");
  Log::Detach(id);
  Log::Detach(later);
  EXPECT_EQ(capture.Lines(),
            (std::vector<std::string>{"TEST: first", "TEST: from the sink", "TEST: second"}))
      << "the sink's own line comes between the two, and nothing waits for ever";
}

}  // namespace
}  // namespace prank
