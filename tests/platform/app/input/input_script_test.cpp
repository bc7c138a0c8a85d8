// Input scripts: what a line means, what a broken line says, and that recording writes what
// reading reads.
#include "platform/app/input/input_script.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/temp_dir.h"

namespace prank {
namespace {

// A script file in dir, each under a name of its own.
std::string WriteScript(const test::TempDir& dir, const std::string& text) {
  // Static, so the number goes on rising across calls and tests, and a loop can write many scripts
  // into one directory without overwriting an earlier one.
  static int count = 0;
  const std::string path = (dir / ("script-" + std::to_string(++count) + ".txt")).string();
  test::WriteText(path, text);
  return path;
}

// Comment lines, the blank line and the comment after the first event yield no events, so the
// eight events keep their order and index 3 is the tap.
TEST(InputScript, ReadsEventsCommentsAndTheScreen) {
  const test::TempDir dir;
  const std::string path = WriteScript(dir,
                                       "# a comment\n"
                                       "# screen 540x960\n"
                                       "0.50 down 540 1500      # pointer down\n"
                                       "\n"
                                       "0.60 move 600 1400\n"
                                       "2.00 up 600 1400\n"
                                       "6.00 tap startPrankButton\n"
                                       "7.00 walk -1 0\n"
                                       "7.50 walk 0 0\n"
                                       "8.00 confirm\n"
                                       "9.00 back\n");
  InputScript s;
  std::string error;
  ASSERT_TRUE(LoadInputScript(path, s, error)) << error;
  // Fatal on a mismatch, because the lines below index up to events[7].
  ASSERT_EQ(s.events.size(), 8u) << "eight events";
  EXPECT_EQ(s.events[0].kind, ScriptEvent::Kind::Down) << "down";
  EXPECT_DOUBLE_EQ(s.events[0].time, 0.5) << "its time";
  EXPECT_EQ(s.events[0].position, (Vec2{540, 1500})) << "its pixels";
  EXPECT_EQ(s.events[3].kind, ScriptEvent::Kind::Tap) << "tap";
  EXPECT_EQ(s.events[3].target, "startPrankButton") << "the widget name";
  EXPECT_EQ(s.events[4].kind, ScriptEvent::Kind::Walk) << "walk";
  EXPECT_EQ(s.events[4].position, (Vec2{-1, 0})) << "its direction";
  EXPECT_EQ(s.events[6].kind, ScriptEvent::Kind::Confirm) << "confirm";
  EXPECT_EQ(s.events[7].kind, ScriptEvent::Kind::Back) << "back";
  // The screen is optional in a script, so it is checked before it is dereferenced.
  ASSERT_TRUE(s.screen) << "the screen comment is read";
  EXPECT_EQ(*s.screen, (Vec2{540, 960})) << "its size";
}

TEST(InputScript, BrokenLinesNameTheFileLineAndReason) {
  // The inf and nan cases matter because common number parsers accept both words, so a walk has to
  // be checked for finite values as well.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"0.5 down 1\n", ":1: down needs two pixel coordinates X Y"},
      {"x down 1 2\n", ":1: \"x\" is not a time in seconds"},
      {"0.1 jump 1 2\n", ":1: unknown event \"jump\""},
      {"0.1 tap\n", ":1: tap needs exactly one widget name"},
      {"1.0 down 1 2\n0.5 up 1 2\n", ":2: time"},
      {"-1 down 1 2\n", ":1: \"-1\" is not a time in seconds"},
      {"0.1 walk 1\n", ":1: walk needs a direction DX DY"},
      {"0.1 walk inf 0\n", ":1: walk needs a direction DX DY"},
      {"0.1 walk 0 nan\n", ":1: walk needs a direction DX DY"},
      {"0.1 confirm now\n", ":1: confirm takes nothing after it"},
  };
  const test::TempDir dir;
  for (const auto& c : cases) {
    const std::string path = WriteScript(dir, c.text);
    InputScript s;
    std::string error;
    EXPECT_FALSE(LoadInputScript(path, s, error)) << "refused: " << c.text;
    // Looks for the path joined to the expected text, so file and line must stand together; the
    // message may go on after it.
    EXPECT_NE(error.find(path + c.expected), std::string::npos)
        << "got \"" << error << "\" for " << c.text;
  }
  InputScript s;
  std::string error;
  EXPECT_FALSE(LoadInputScript("/no/such/file", s, error)) << "a missing file";
  EXPECT_NE(error.find("/no/such/file"), std::string::npos) << "names the file";
}

// A direction longer than 1 is divided by its length: 3 4 has length 5 and becomes 0.6 0.8. One of
// length 0.5 stays as it is, so a gentle walk is not sped up.
TEST(InputScript, AWalkPastTheRimGoesFullLengthInItsDirection) {
  const struct {
    const char* line;
    Vec2 expected;
  } cases[] = {
      {"walk 0.924 -0.384", {0.924f / 1.0006f, -0.384f / 1.0006f}},  // a hair past the rim
      {"walk 3 4", {0.6f, 0.8f}},
      {"walk 0.3 0.4", {0.3f, 0.4f}},  // inside the rim: as given
  };
  for (const auto& c : cases) {
    ScriptEvent e;
    std::string error;
    // These lines carry no time, and the false goes with that; the round trip below passes true
    // for lines that start with one.
    ASSERT_TRUE(ParseScriptEvent(c.line, false, e, error)) << c.line << ": " << error;
    // The tolerance is needed because 1.0006 in the table is itself a rounded length; the exact
    // one is nearer 1.00062.
    EXPECT_NEAR(e.position.x, c.expected.x, 1e-4f) << c.line;
    EXPECT_NEAR(e.position.y, c.expected.y, 1e-4f) << c.line;
  }
}

TEST(InputScript, FormattedEventsReadBackTheSame) {
  // Every walk here lies within the rim: 0.7071 on both axes has a length just under 1. A longer
  // one would be shortened on reading and not come back equal.
  const ScriptEvent events[] = {
      {1.25, ScriptEvent::Kind::Down, {540.5f, 12.0f}, ""},
      {2.5, ScriptEvent::Kind::Move, {1.0f, 2.0f}, ""},
      {3.0, ScriptEvent::Kind::Up, {3.0f, 4.0f}, ""},
      {4.0, ScriptEvent::Kind::Tap, {}, "finishButton"},
      {4.5, ScriptEvent::Kind::Walk, {0.7071f, -0.7071f}, ""},
      {5.0, ScriptEvent::Kind::Walk, {0.0f, 0.0f}, ""},
      {5.5, ScriptEvent::Kind::Confirm, {}, ""},
      {6.0, ScriptEvent::Kind::Back, {}, ""},
  };
  for (const ScriptEvent& e : events) {
    ScriptEvent back;
    std::string error;
    ASSERT_TRUE(ParseScriptEvent(FormatScriptEvent(e), true, back, error)) << error;
    EXPECT_EQ(back.kind, e.kind) << FormatScriptEvent(e);
    EXPECT_DOUBLE_EQ(back.time, e.time) << FormatScriptEvent(e);
    // Compared exactly, so the formatter must write enough digits for fractions such as 540.5 and
    // 0.7071.
    EXPECT_EQ(back.position, e.position) << FormatScriptEvent(e);
    EXPECT_EQ(back.target, e.target) << FormatScriptEvent(e);
  }
}

}  // namespace
}  // namespace prank
