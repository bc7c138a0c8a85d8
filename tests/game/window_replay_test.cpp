// The game binary in a real window replays a recorded script to the same result as the headless
// run, and its command line refuses wrong values with exit code 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

namespace prank {
namespace {

namespace fs = std::filesystem;

// The windowed run loads the display's GL driver, whose own allocations LeakSanitizer reports
// from an unloaded module it cannot name; leaks of the game's code are covered by the headless
// suites, so leak checking is off for that one run.
int RunGame(const std::string& args, bool window = false) {
  const std::string cmd = std::string(window ? "ASAN_OPTIONS=detect_leaks=0 " : "") +
                          "PRANK_ASSET_DIR=" + PRANK_SOURCE_DIR + "/assets " + PRANK_BINARY + " " +
                          args + " > /dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

nlohmann::json Read(const fs::path& p) {
  return nlohmann::json::parse(test::ReadText(p));
}

TEST(GameBinary, WrongOptionValuesExitWithTwo) {
  for (const char* args :
       {"--level 0", "--dt -1", "--screen 5x5", "--bogus", "--headless --seconds x"}) {
    EXPECT_EQ(RunGame(args), 2) << "prankster " << args;
  }
  EXPECT_EQ(RunGame("--help"), 0) << "--help";
  EXPECT_EQ(RunGame("--version"), 0) << "--version";
  EXPECT_EQ(RunGame(std::string("check ") + PRANK_SOURCE_DIR + "/assets/scenes"), 0)
      << "the shipped scenes pass";
}

TEST(GameBinary, WindowReplaysARecordedScriptLikeTheHeadlessRun) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (./test runs the suites under Xvfb)";
  const test::TempDir dir;
  // The per-user folders point into the test's own folder, so that a write of the game's outside
  // its data folder would show (the sound library keeps its own files under HOME).
  ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
  ::setenv("HOME", (dir / "home").c_str(), 1);
  const std::string script = std::string(PRANK_SOURCE_DIR) + "/tests/game/level1/lose.txt";
  const std::string common = "--level 1 --input " + script + " --seconds 11 ";
  ASSERT_EQ(RunGame("--headless " + common + "--report " + (dir / "h.json").string() +
                    " --data-dir " + (dir / "h").string()),
            0)
      << "the headless run";
  ASSERT_EQ(RunGame(common + "--report " + (dir / "w.json").string() + " --data-dir " +
                        (dir / "w").string(),
                    true),
            0)
      << "the windowed run";
  EXPECT_TRUE(fs::exists(dir / "w" / "window.json")) << "the window is kept in the data folder";
  EXPECT_FALSE(fs::exists(dir / "xdg" / "prankster")) << "nothing lands in the per-user folder";
  EXPECT_FALSE(fs::exists(dir / "home" / ".local" / "share" / "prankster"))
      << "nor in the home folder's";
  const nlohmann::json h = Read(dir / "h.json");
  const nlohmann::json w = Read(dir / "w.json");
  EXPECT_EQ(w["scene"], h["scene"]) << "same scene";
  EXPECT_EQ(w["screens"], h["screens"]) << "same screens shown";
  EXPECT_TRUE(w["screens"]["gameOver"]) << "the replay was seen in the window too";
  EXPECT_EQ(w["analytics"], h["analytics"]) << "same analytics events";
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(w["prankster"][i].get<double>(), h["prankster"][i].get<double>(), 0.05)
        << "prankster axis " << i;
    EXPECT_NEAR(w["victim"][i].get<double>(), h["victim"][i].get<double>(), 0.05)
        << "victim axis " << i;
  }
}

}  // namespace
}  // namespace prank
