/*
 * Exercises the path of a log line from Log::Write or Log::WriteParts to the attached sinks and to
 * LogCapture, which records what is written while it exists. The sink list is shared by all
 * threads, and a sink may itself write or attach during delivery, so the tests cover both threads
 * and re-entry. A sink is known by the id that Attach returns, and has to be detached before
 * anything it refers to goes out of scope.
 */
#include "platform/services/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace prank {
namespace {

// A level may load on one thread while the renderer is built on another, both writing lines.
TEST(LogTest, LinesFromSeveralThreadsArriveWholeAndNoneIsLost) {
  constexpr int kThreads = 4;
  constexpr int kLines = 2000;
  // Built before the threads start, so that no early line is missed.
  LogCapture capture;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([t] {
      // A thread repeats one text, so a line mixed with another thread's would lower that text's
      // count below 2000 even if the total were still 8000.
      for (int i = 0; i < kLines; ++i) Log::Write("TEST: thread " + std::to_string(t) + " line");
    });
  }
  // Joining first means that the capture is read only after the last write.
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
    // Without this test the sink would react to its own line and call itself without end.
    if (line != "TEST: first") return;
    Log::Write("TEST: from the sink");
    // Attaches while the list of sinks is in use for delivery, and keeps the id so that the new
    // sink can be removed below.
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

// A bounded capture holds the last `keep` lines at least, at most twice that many, oldest
// first, and counts the rest; its texts are reused, long lines (beyond a text's first room)
// included, so that what it keeps is what was written.
TEST(LogTest, ABoundedCaptureKeepsTheLatestLinesWholeAndCountsTheRest) {
  constexpr std::size_t kKeep = 5;
  LogCapture bounded(kKeep);
  LogCapture all;
  const std::string longTail(400, 'x');
  // The unbounded capture serves as the reference for what the bounded one should hold after every
  // line.
  for (int i = 0; i < 37; ++i) {
    // Every third line is long, so a reused text takes a short line after a long one, and any
    // leftover characters would show in the comparison.
    Log::Write("TEST: line " + std::to_string(i) + (i % 3 == 0 ? longTail : std::string()));
    // The minimum covers the start: after three lines only three can be held, not five.
    ASSERT_GE(bounded.Lines().size(), std::min<std::size_t>(kKeep, all.Lines().size()))
        << "after line " << i << ": at least the last " << kKeep << " are held";
    ASSERT_LT(bounded.Lines().size(), 2 * kKeep) << "after line " << i << ": at most twice that";
    const std::vector<std::string> tail(all.Lines().end() - bounded.Lines().size(),
                                        all.Lines().end());
    ASSERT_EQ(bounded.Lines(), tail) << "after line " << i << ": the latest lines, in order";
    ASSERT_EQ(bounded.Recent().size(), std::min<std::size_t>(kKeep, all.Lines().size()))
        << "after line " << i;
    EXPECT_EQ(bounded.Recent().back(), all.Lines().back()) << "after line " << i;
    // After the last line, 37 were written: Recent gives 5, so Earlier must be 32. Lines() may
    // hold more than Recent() at that moment.
    EXPECT_EQ(bounded.Earlier() + bounded.Recent().size(), all.Lines().size())
        << "after line " << i << ": the earlier lines are counted";
  }
  bounded.Clear();
  EXPECT_TRUE(bounded.Lines().empty()) << "cleared";
  EXPECT_EQ(bounded.Earlier(), 0u) << "and its count too";
  Log::Write("TEST: after the clear");
  EXPECT_EQ(bounded.Lines(), std::vector<std::string>{"TEST: after the clear"})
      << "a cleared capture takes lines again";
}

TEST(LogTest, PartsAreWrittenAsOneLineEvenFromASinkThatWritesPartsItself) {
  LogCapture capture;
  // The sink compares the whole joined text, so it fires only if the parts arrive as one line, and
  // then joins parts of its own while the outer line is still being delivered.
  const int id = Log::Attach([](std::string_view line) {
    if (line == "TEST: a = 1, b = two") Log::WriteParts({"TEST: ", "from ", "the sink"});
  });
  const std::string two = "two";
  Log::WriteParts({"TEST: a = ", "1", ", b = ", two});
  Log::WriteParts({});
  Log::Detach(id);
  EXPECT_EQ(capture.Lines(),
            (std::vector<std::string>{"TEST: a = 1, b = two", "TEST: from the sink", ""}))
      << "the parts are joined, the sink's own parts line follows whole, and no parts is an "
         "empty line";
}

}  // namespace
}  // namespace prank
