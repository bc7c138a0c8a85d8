// The command line: every option read as written, and every wrong value a clear error.
#include "platform/app/cli/command_line.h"

#include <gtest/gtest.h>

namespace prank {
namespace {

// The level count the game passes in: its table's eleven levels.
constexpr int kLevels = 11;

// The options have to be legal together, not just one by one: --input, --record and --report name
// three different files, --screenshot comes with its --at, and 12.5 s at a step of 0.02 s is 625
// frames, far below the limit of 10000000. An option added here must pass the same cross-checks.
TEST(CommandLine, ReadsEveryOption) {
  const ParseResult r = ParseCommandLine(
      {"--headless", "--level",    "3",       "--seconds",    "12.5",     "--dt",    "0.02",
       "--screen",   "540x960",    "--input", "in.txt",       "--record", "out.txt", "--report",
       "r.json",     "--data-dir", "/tmp/d",  "--screenshot", "s.png",    "--at",    "2"},
      kLevels);
  // Stops the test on an error, because the fields below mean nothing after a refused parse and
  // two of them, seconds and screenshotAt, are dereferenced without a check.
  ASSERT_EQ(r.error, "") << "a sound command line";
  const Options& o = r.options;
  EXPECT_TRUE(o.headless) << "--headless";
  EXPECT_EQ(o.level, 3) << "--level";
  EXPECT_DOUBLE_EQ(*o.seconds, 12.5) << "--seconds";
  EXPECT_FLOAT_EQ(o.dt, 0.02f) << "--dt";
  EXPECT_EQ(o.screenWidth, 540) << "--screen width";
  EXPECT_EQ(o.screenHeight, 960) << "--screen height";
  EXPECT_EQ(o.inputFile, "in.txt") << "--input";
  EXPECT_EQ(o.recordFile, "out.txt") << "--record";
  EXPECT_EQ(o.reportFile, "r.json") << "--report";
  EXPECT_EQ(o.dataDir, "/tmp/d") << "--data-dir";
  EXPECT_EQ(o.screenshotFile, "s.png") << "--screenshot";
  EXPECT_DOUBLE_EQ(*o.screenshotAt, 2.0) << "--at";
}

// The first argument picks the command and the rest are read by that command's rules. The options
// are taken without looking at the error, so a command line refused by mistake shows up here as a
// wrong field.
TEST(CommandLine, DefaultsAndModes) {
  const Options o = ParseCommandLine({}, kLevels).options;
  EXPECT_FALSE(o.headless) << "the window by default";
  // 0 lies outside the valid range 1 to 11, so it can mean that no level was given.
  EXPECT_EQ(o.level, 0) << "the stored level by default";
  EXPECT_FLOAT_EQ(o.dt, 1.0f / 60.0f) << "1/60 s by default";
  EXPECT_EQ(o.screenWidth, 1080) << "1080 wide by default";
  EXPECT_TRUE(ParseCommandLine({"--control"}, kLevels).options.headless)
      << "--control runs headless";
  const Options check = ParseCommandLine({"check", "some/dir"}, kLevels).options;
  EXPECT_TRUE(check.check) << "the check command";
  EXPECT_EQ(check.checkDir, "some/dir") << "its folder";
  // The flag stands between two paths on purpose: it must be taken out of the list without ending
  // it, which leaves a.json and dir in formatPaths.
  const Options fmt = ParseCommandLine({"fmt", "a.json", "--check", "dir"}, kLevels).options;
  EXPECT_TRUE(fmt.format && fmt.formatCheck) << "fmt with --check anywhere after it";
  EXPECT_EQ(fmt.formatPaths, (std::vector<std::string>{"a.json", "dir"})) << "every path, in order";
  EXPECT_FALSE(ParseCommandLine({"fmt", "a.json"}, kLevels).options.formatCheck)
      << "rewrites by default";
  const Options fields = ParseCommandLine({"fields", "--check", "doc.md"}, kLevels).options;
  EXPECT_TRUE(fields.fields && fields.fieldsCheck) << "fields with --check";
  EXPECT_EQ(fields.fieldsFile, "doc.md") << "the file it writes";
  EXPECT_FALSE(ParseCommandLine({"fields", "doc.md"}, kLevels).options.fieldsCheck)
      << "writes by default";
  // Only sheet takes a list for --at. Beside --screenshot the same option is one time, and "1,2"
  // is refused there, as the last of the bad cases below shows.
  const Options sheet = ParseCommandLine({"sheet", "--level", "2", "--at", "0.4,2,6,12", "-o",
                                          "s.png", "--columns", "2", "--cell", "100"},
                                         kLevels)
                            .options;
  EXPECT_TRUE(sheet.sheet && sheet.headless) << "the contact sheet runs headless";
  EXPECT_EQ(sheet.sheetTimes, (std::vector<double>{0.4, 2, 6, 12})) << "every time, in order";
  EXPECT_EQ(sheet.sheetFile, "s.png") << "-o";
  EXPECT_EQ(sheet.sheetColumns, 2) << "--columns";
  EXPECT_EQ(sheet.sheetCellWidth, 100) << "--cell";
  EXPECT_EQ(sheet.level, 2) << "the usual options beside it";
  // --level is required here and --tries belongs to this command alone; both rules are checked
  // from the failing side in the bad cases below.
  const Options playtest =
      ParseCommandLine({"playtest", "--level", "7", "--tries", "3"}, 11).options;
  EXPECT_TRUE(playtest.playtest && playtest.headless) << "the play-test runs headless";
  EXPECT_EQ(playtest.level, 7) << "--level";
  EXPECT_EQ(playtest.playtestTries, 3) << "--tries";
  EXPECT_EQ(ParseCommandLine({"playtest", "--level", "1"}, 11).options.playtestTries, 5)
      << "five attempts unless told";
}

struct BadCase {
  std::vector<std::string> args;
  const char* mentions;  // a word the error must contain
};

// A parse that succeeds leaves the error empty, and no word can be found in an empty string, so a
// wrong value that is accepted fails the test just as a badly worded error does.
TEST(CommandLine, WrongValuesAreClearErrors) {
  // The frame cases follow from seconds divided by step: 1000.01 / 0.0001 is 10000100 frames, just
  // over the limit of 10000000, and 2000 / 0.0001 is 20000000. The file cases compare places, not
  // spelling: x/../in.txt and ./run.txt are the same files as in.txt and run.txt.
  const BadCase cases[] = {
      {{"--level"}, "--level"},
      {{"--level", "0"}, "1 to 11"},
      {{"--level", "12"}, "1 to 11"},
      {{"--level", "two"}, "\"two\""},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--dt", "0"}, "--dt"},
      {{"--dt", "1"}, "--dt"},
      {{"--dt", "1e-9"}, "from 0.0001"},
      {{"--dt", "1e-300"}, "from 0.0001"},
      {{"--seconds", "1e19"}, "more than 10000000 frames"},
      {{"--dt", "0.0001", "--seconds", "1000.01"}, "more than 10000000 frames"},
      {{"--screenshot", "s.png", "--at", "1e12"}, "--at: 1e+12 s"},
      {{"sheet", "--at", "1,2000", "-o", "s.png", "--dt", "0.0001"},
       "sheet --at: 2000 s at a step of 0.0001 s is more than 10000000 frames"},
      {{"--screen", "1080"}, "WIDTHxHEIGHT"},
      {{"--screen", "10x10"}, "WIDTHxHEIGHT"},
      {{"--screen", "axb"}, "WIDTHxHEIGHT"},
      {{"--input"}, "--input"},
      {{"--screenshot", "s.png"}, "--at"},
      {{"--control", "--input", "x"}, "--control"},
      {{"--fly"}, "unknown option \"--fly\""},
      {{"--level", "3", "--level", "9"}, "--level is given twice"},
      {{"--headless", "--headless"}, "--headless is given twice"},
      {{"sheet", "--at", "1", "-o", "a.png", "--output", "b.png"}, "--output is given twice"},
      {{"--input", "run.txt", "--report", "run.txt"},
       "--report \"run.txt\" is the --input file; it would be written over"},
      {{"--input", "run.txt", "--record", "./run.txt"}, "--record \"./run.txt\" is the --input"},
      {{"--report", "r.json", "--record", "r.json"}, "--report \"r.json\" is the --record"},
      {{"sheet", "--at", "1", "-o", "x/../in.txt", "--input", "in.txt"}, "is the --input file"},
      {{"fmt"}, "at least one scene file or folder"},
      {{"fmt", "--check"}, "at least one scene file or folder"},
      {{"fmt", "--write", "a.json"}, "fmt: unknown option \"--write\""},
      {{"--headless", "fmt", "a.json"}, "unknown option \"fmt\""},
      {{"fields"}, "fields needs the file to write"},
      {{"fields", "a.md", "b.md"}, "fields takes one file"},
      {{"fields", "--write", "a.md"}, "fields: unknown option \"--write\""},
      {{"sheet", "-o", "s.png"}, "sheet needs --at"},
      {{"sheet", "--at", "1,2"}, "-o FILE"},
      {{"sheet", "--at", "1,,2", "-o", "s.png"}, "\"\" is not a game time"},
      {{"sheet", "--at", "3,2", "-o", "s.png"}, "in order"},
      {{"sheet", "--at", "1", "-o", "s.png", "--cell", "0"}, "--cell"},
      {{"playtest"}, "playtest needs --level N"},
      {{"playtest", "--level", "2", "--tries", "0"}, "not a number of attempts from 1 to 100"},
      {{"--tries", "3"}, "unknown option \"--tries\""},
      {{"--at", "1,2", "--screenshot", "s.png"}, "--at: \"1,2\""},
  };
  // EXPECT lets the loop go on after a failure, so one run names every case that went wrong, with
  // its arguments.
  for (const BadCase& c : cases) {
    const ParseResult r = ParseCommandLine(c.args, kLevels);
    EXPECT_NE(r.error.find(c.mentions), std::string::npos)
        << "args " << ::testing::PrintToString(c.args) << " gave \"" << r.error << "\"";
  }
}

// The count is a parameter of both the parser and the help, so neither may hold a fixed 11. A
// count of 1 is the edge where the lowest and the highest level are the same.
TEST(CommandLine, TheLevelNumbersAndTheirHelpFollowTheLevelCountGiven) {
  for (const int count : {11, 4, 1}) {
    const std::string range = "from 1 to " + std::to_string(count);
    struct Case {
      std::string value;
      int level;  // 0: refused
    };
    // For a count of 4 this gives "0" refused, "1" and "4" taken, and "5" refused as the first
    // number past the end. An empty string counts as a wrong value, not as a missing one.
    const Case cases[] = {
        {"0", 0}, {"1", 1}, {std::to_string(count), count}, {std::to_string(count + 1), 0},
        {"x", 0}, {"", 0},
    };
    for (const Case& c : cases) {
      const ParseResult r = ParseCommandLine({"--level", c.value}, count);
      if (c.level) {
        EXPECT_EQ(r.error, "") << "levels 1 to " << count << ": --level \"" << c.value
                               << "\" is taken";
        EXPECT_EQ(r.options.level, c.level)
            << "levels 1 to " << count << ": --level \"" << c.value << "\"";
      } else {
        // The whole message is compared here, not a part of it, so any change of its wording must
        // be made in this test too.
        EXPECT_EQ(r.error, "--level: \"" + c.value + "\" is not a level number " + range)
            << "levels 1 to " << count << ": --level \"" << c.value
            << "\" is refused, naming the range";
      }
    }
    const std::string line =
        "  --level N          store N as the current level and open its "
        "scene (1 to " +
        std::to_string(count) + ")\n";
    EXPECT_NE(UsageText(count).find(line), std::string::npos)
        << "levels 1 to " << count << ": the help names the range:\n"
        << UsageText(count);
  }
}

TEST(CommandLine, FrameCountsStopAtTheLimit) {
  // 0.0001f is slightly less than 0.0001, so the quotient is about 10000000.25. It has to be
  // rounded before it is compared with the limit, or the longest allowed run would be refused.
  EXPECT_EQ(FramesFor(1000.0, 0.0001f), 10'000'000) << "exactly the limit is allowed";
  // 1e19 s at 60 frames a second is 6e20 frames, more than a 64-bit integer holds, so the limit
  // must be checked before the conversion to a whole number. -1 is the answer for too many.
  EXPECT_EQ(FramesFor(1e19, 1.0f / 60.0f), -1) << "beyond the limit";
  // 1.0f / 60.0f is slightly more than 1/60, so the quotient falls just short of 30 and cutting it
  // off would give 29.
  EXPECT_EQ(FramesFor(0.5, 1.0f / 60.0f), 30) << "rounded to whole frames";
  EXPECT_TRUE(ParseCommandLine({"--dt", "0.0001", "--seconds", "1000"}, kLevels).error.empty())
      << "the longest run is accepted";
}

}  // namespace
}  // namespace prank
