/*
 * Drives a client that appends one JSON object per progression event to analytics.jsonl in a given
 * folder, and the reader that turns such a file back into events. Each test works in its own
 * temporary folder and looks either at the raw text or at what ReadAnalyticsLog makes of it, so
 * writer and reader are held to one format. The file outlives the client: a later client on the
 * same folder appends to what an earlier one left, even after a torn line. Trouble with the file
 * shows up as a count, an error text or a log line, not as an exception.
 */
#include "platform/services/jsonl_analytics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/log.h"
#include "support/temp_dir.h"
#include "support/text_checks.h"

namespace prank {
namespace {

using test::ReadText;
using test::TempDir;
using test::WriteText;

// std::getline drops the line break and yields no extra entry after a final one: "a\nb\n" and
// "a\nb" both give two lines. A test that cares about the closing break has to look at the text
// itself.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(JsonlAnalyticsTest, EachEventIsOneJsonLineOnDiskAtOnce) {
  TempDir dir;
  JsonlAnalytics analytics(dir.Path());
  analytics.Initialize();
  analytics.ProgressionEvent(ProgressionStatus::Start, "1");
  analytics.ProgressionEvent(ProgressionStatus::Complete, "1");
  analytics.ProgressionEvent(ProgressionStatus::Fail, "11");

  // Read while the client is still open: nothing may wait in a buffer.
  const std::string text = ReadText(dir / "analytics.jsonl");
  ASSERT_FALSE(text.empty()) << "events should be in the file before the client closes";
  EXPECT_EQ(text.back(), '\n') << "every event line ends with a line break";
  const auto lines = SplitLines(text);
  ASSERT_EQ(lines.size(), 3u) << "one line per event:\n" << text;

  // A shape: '9' stands for a decimal digit, 'f' for a lower-case hex digit, others for themselves.
  auto fits = [](const std::string& text, std::string_view shape) {
    // The length check comes first because the loop indexes text by positions of the shape.
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
      const char c = text[i];
      const bool digit = c >= '0' && c <= '9';
      if (shape[i] == '9'   ? !digit
          : shape[i] == 'f' ? !(digit || (c >= 'a' && c <= 'f'))
                            : c != shape[i])
        return false;
    }
    return true;
  };
  const std::string_view iso = "9999-99-99T99:99:99.999Z";
  const std::string_view hex = "ffffffffffffffff";
  const char* statuses[] = {"start", "complete", "fail"};
  const char* labels[] = {"1", "1", "11"};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // With exceptions turned off, a bad line parses to a discarded value, which is not an object,
    // so the assertion below can print the line instead of the test ending in a throw.
    const auto event = nlohmann::json::parse(lines[i], nullptr, false);
    ASSERT_TRUE(event.is_object()) << "not a JSON object: " << lines[i];
    EXPECT_EQ(event.size(), 4u) << "exactly time, run, status and label: " << lines[i];
    // An absent key gives the empty default, which has the wrong length for the shape and so fails
    // too.
    EXPECT_TRUE(fits(event.value("time", ""), iso)) << "time should be ISO-8601 UTC: " << lines[i];
    EXPECT_TRUE(fits(event.value("run", ""), hex)) << "run id: " << lines[i];
    EXPECT_EQ(event.value("run", ""), AnalyticsRunId()) << "all events carry this run's id";
    EXPECT_EQ(event.value("status", ""), statuses[i]) << lines[i];
    EXPECT_EQ(event.value("label", ""), labels[i]) << lines[i];
    // ordered_json keeps the keys as the line has them and dump() writes no spaces, so a space
    // after a colon or a different escape makes the two texts differ. The check below pins "time"
    // as the first key.
    EXPECT_EQ(lines[i], nlohmann::ordered_json::parse(lines[i]).dump())
        << "the keys in the order time, run, status, label, as the JSON library writes them";
    EXPECT_EQ(lines[i].rfind("{\"time\":", 0), 0u) << lines[i];
  }
}

TEST(JsonlAnalyticsTest, EventsBeforeInitializeAreStillRecorded) {
  TempDir dir;
  JsonlAnalytics analytics(dir.Path());
  // Logged before Initialize on purpose: the event has to reach the same file as those that
  // follow.
  analytics.ProgressionEvent(ProgressionStatus::Start, "4");
  analytics.Initialize();
  analytics.Initialize();  // every level start initialises again
  analytics.ProgressionEvent(ProgressionStatus::Fail, "4");
  const AnalyticsLog log = ReadAnalyticsLog(dir / "analytics.jsonl");
  ASSERT_EQ(log.events.size(), 2u) << "the early event must not be dropped";
  EXPECT_EQ(log.events[0].status, ProgressionStatus::Start) << "order of events kept";
  EXPECT_EQ(log.events[1].status, ProgressionStatus::Fail) << "order of events kept";
  // A repeated header or a fragment from the second Initialize would be counted here; a blank line
  // would not.
  EXPECT_EQ(log.brokenLines, 0) << "initialising twice must not write anything";
}

TEST(JsonlAnalyticsTest, ANewRunAppendsAndEndsATornLastLineFirst) {
  TempDir dir;
  {
    // The inner scope destroys the first client before the file is changed by hand, as the end of
    // a run would.
    JsonlAnalytics first(dir.Path());
    first.ProgressionEvent(ProgressionStatus::Start, "2");
  }
  // The previous run died in the middle of writing its next event.
  const std::string earlier = ReadText(dir / "analytics.jsonl");
  // The fragment has no line break after it, so whatever is appended next would continue the same
  // line.
  WriteText(dir / "analytics.jsonl", earlier + R"({"time": "2024-05-01T1)");

  JsonlAnalytics second(dir.Path());
  second.Initialize();
  second.ProgressionEvent(ProgressionStatus::Complete, "2");
  const AnalyticsLog log = ReadAnalyticsLog(dir / "analytics.jsonl");
  ASSERT_TRUE(log.error.empty()) << log.error;
  // The file now holds a whole line, the torn one and a whole line: two events and one broken
  // line. Had the new event been joined to the fragment, only one event would read back.
  ASSERT_EQ(log.events.size(), 2u) << "the earlier event and the new one must both read back";
  EXPECT_EQ(log.events[0].status, ProgressionStatus::Start) << "earlier line kept";
  EXPECT_EQ(log.events[1].status, ProgressionStatus::Complete)
      << "the new event must not be glued to the torn line";
  EXPECT_EQ(log.brokenLines, 1) << "the torn line is skipped and counted";
}

TEST(JsonlAnalyticsTest, LabelsAreEscapedSoAnEventStaysOnOneLine) {
  TempDir dir;
  JsonlAnalytics analytics(dir.Path());
  // The label holds a real line break, which must be stored as the two characters \n; written raw,
  // it would split the event over two lines.
  const std::string label = "quote \" backslash \\ line\nbreak";
  analytics.ProgressionEvent(ProgressionStatus::Start, label);
  // The byte 0xff cannot occur in UTF-8, and the JSON library's dump() throws on such text by
  // default, so the client has to handle it in another way.
  EXPECT_NO_THROW(analytics.ProgressionEvent(ProgressionStatus::Fail, "bad \xff utf-8"))
      << "a label that is not UTF-8 must not throw";
  EXPECT_EQ(SplitLines(ReadText(dir / "analytics.jsonl")).size(), 2u) << "one line per event";
  const AnalyticsLog log = ReadAnalyticsLog(dir / "analytics.jsonl");
  ASSERT_EQ(log.events.size(), 2u) << "both events should read back";
  EXPECT_EQ(log.events[0].label, label) << "the label must survive the round trip exactly";
}

TEST(JsonlAnalyticsTest, ReaderSkipsAndCountsLinesThatAreNotWholeEvents) {
  TempDir dir;
  const std::string good =
      R"({"time": "2024-05-01T10:00:00.000Z", "run": "ab", "status": "fail", "label": "3"})";
  // Between two good lines stand five broken ones: no JSON at all, an unknown status, no label, a
  // label that is a number, and an array in place of an object. The blank line before the last
  // good one adds to neither count.
  WriteText(dir / "analytics.jsonl",
            good + "\n" + "not json\n" +
                R"({"time": "t", "run": "r", "status": "won", "label": "3"})" + "\n" +
                R"({"time": "t", "run": "r", "status": "start"})" + "\n" +
                R"({"time": "t", "run": "r", "status": "start", "label": 3})" + "\n" +
                R"(["time", "run", "status", "label"])" + "\n" + "\n" + good + "\n");
  const AnalyticsLog log = ReadAnalyticsLog(dir / "analytics.jsonl");
  ASSERT_TRUE(log.error.empty()) << log.error;
  ASSERT_EQ(log.events.size(), 2u) << "only the two sound lines are events";
  // events[1] comes from the last line, so these checks also show that reading goes on past the
  // broken lines.
  EXPECT_EQ(log.events[1].label, "3") << "fields are read back";
  EXPECT_EQ(log.events[1].run, "ab") << "fields are read back";
  EXPECT_EQ(log.events[1].status, ProgressionStatus::Fail) << "fields are read back";
  EXPECT_EQ(log.brokenLines, 5) << "each broken line counts once; a blank line is not broken";

  EXPECT_FALSE(ReadAnalyticsLog(dir / "missing.jsonl").error.empty())
      << "a file that cannot be read is an error, not an empty log";
}

TEST(JsonlAnalyticsTest, UnwritableFolderIsReportedOnceAndNothingThrows) {
  TempDir dir;
  // A plain file stands where a parent folder is needed, so the data folder cannot be created
  // whatever the user's rights.
  WriteText(dir / "plain", "x");
  // Attached before the client is built, so that a line written by its constructor would be
  // counted as well.
  LogCapture log;
  JsonlAnalytics analytics(dir / "plain" / "data");
  EXPECT_NO_THROW({
    analytics.Initialize();
    analytics.ProgressionEvent(ProgressionStatus::Start, "1");
    analytics.ProgressionEvent(ProgressionStatus::Fail, "1");
    analytics.Initialize();
  }) << "a log that cannot be opened must not throw";
  EXPECT_EQ(test::TaggedLines(log, "ANALYTICS:").size(), 1u)
      << "the failure is reported once, not per event";
}

}  // namespace
}  // namespace prank
