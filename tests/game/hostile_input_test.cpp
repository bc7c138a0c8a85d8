// The game binary against input from outside: bytes that are not UTF-8, level numbers outside the
// level table, odd entries in the scene folder, broken stores. Each gets an answer or a clear line,
// never an abort.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/level_table.h"
#include "support/temp_dir.h"
#include "support/text_checks.h"

namespace prank {
namespace {

namespace fs = std::filesystem;

// A process that ends normally gives an exit code from 0 to 255, so -1 stands for a command that
// did not end that way and fails every exit code check here.
struct Outcome {
  int exitCode = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs the game with args, its standard input the given text, its output kept in dir.
Outcome RunGame(const test::TempDir& dir, const std::string& args,
                const std::string& stdinText = "",
                const std::string& assetDir = std::string(PRANK_SOURCE_DIR) + "/assets") {
  // Standard input is a file even when the text is empty, so a run that reads it meets end of file
  // instead of waiting on a terminal. The next run in the same dir overwrites all three files,
  // which is why their text is read back before returning.
  test::WriteText(dir / "stdin", stdinText);
  // The shell splits args into words, so one string can carry several options. The assignment in
  // front sets the asset folder for this one command and leaves the test's own environment alone.
  const std::string cmd = "PRANK_ASSET_DIR=" + assetDir + " " + PRANK_BINARY + " " + args + " < " +
                          (dir / "stdin").string() + " > " + (dir / "stdout").string() + " 2> " +
                          (dir / "stderr").string();
  const int status = std::system(cmd.c_str());
  Outcome o;
  // std::system returns a wait status, not the exit code itself, and WEXITSTATUS has a meaning
  // only once WIFEXITED holds.
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  o.out = test::ReadText(dir / "stdout");
  o.err = test::ReadText(dir / "stderr");
  return o;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops the newline and adds no empty entry after the last one: "a\nb\n" gives two
  // lines, so the size can be compared with the number of commands sent.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

nlohmann::json ParsedOrNull(const std::string& text) {
  // With exceptions turned off, malformed text gives a discarded value instead of a throw;
  // is_object() is false for it, so callers test that before they look up a key.
  return nlohmann::json::parse(text, nullptr, false);
}

std::string Data(const test::TempDir& dir) {
  // The leading space lets callers append this straight to their other options.
  return " --data-dir " + (dir / "data").string();
}

TEST(HostileInput, ControlLinesThatAreNotUtf8GetJsonAnswers) {
  const test::TempDir dir;
  // Six commands: four with a bad byte, then state and quit. The newline cuts short the two-byte
  // sequence that \xc3 begins, while \xfe and \xff occur nowhere in UTF-8.
  const Outcome o = RunGame(dir, "--control --level 1" + Data(dir),
                            "bad\xff\ntap \xc3\nlocate \xfe\n0 tap \xff\nstate\nquit\n");
  EXPECT_EQ(o.exitCode, 0) << o.err;
  const std::vector<std::string> answers = Lines(o.out);
  ASSERT_EQ(answers.size(), 6u) << "one answer per command:\n" << o.out;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const nlohmann::json j = ParsedOrNull(answers[i]);
    ASSERT_TRUE(j.is_object()) << "answer " << i << " is JSON: " << answers[i];
    // Answers 0 to 3 belong to the damaged commands and must say false; 4 is state and 5 is quit.
    EXPECT_EQ(j["ok"], i >= 4) << "only state and quit succeed: " << answers[i];
  }
  EXPECT_TRUE(test::Contains(answers[0], "bad\xef\xbf\xbd"))
      << "the bad byte is shown as U+FFFD: " << answers[0];
}

TEST(HostileInput, LevelNumbersOutsideTheLevelTableAreRefusedWithItsRange) {
  const test::TempDir dir;
  // The bounds come from the table, so the test follows when levels are added: with 11 levels it
  // tries 0 and 12, one step outside each end.
  const int last = NumberOfLevels();
  const std::string range = "from 1 to " + std::to_string(last);
  for (const int level : {0, last + 1}) {
    const Outcome o = RunGame(dir, "--headless --seconds 0.1 --level " + std::to_string(level));
    EXPECT_EQ(o.exitCode, 2) << "--level " << level << " is a usage error";
    // The whole of standard error is compared, so an extra line beside the refusal fails too.
    EXPECT_EQ(o.err, "prankster: --level: \"" + std::to_string(level) +
                         "\" is not a level number " + range + "\n")
        << "--level " << level << ": the table's range is named";
  }
  const Outcome lastLevel =
      RunGame(dir, "--headless --seconds 0.1 --level " + std::to_string(last) + Data(dir));
  EXPECT_EQ(lastLevel.exitCode, 0) << "the table's last level opens:\n" << lastLevel.err;
  const Outcome help = RunGame(dir, "--help");
  EXPECT_EQ(help.exitCode, 0) << "--help";
  EXPECT_TRUE(test::Contains(help.out, "open its scene (1 to " + std::to_string(last) + ")\n"))
      << "the help names the table's range:\n"
      << help.out;
}

TEST(HostileInput, ABrokenStoreWithABadByteRestoresTheBackupAndReports) {
  const test::TempDir dir;
  fs::create_directories(dir / "data");
  // JSON text must be UTF-8, so the \xff inside the key makes the whole store unreadable, though
  // its braces and quotes are in order.
  test::WriteText(dir / "data" / "prefs.json", "{\"Level\xff\": 1}");
  // Krug 2 and Music 0 differ from the first-run values of 0 and 1, so finding them in the report
  // shows that the backup was read and not replaced by defaults.
  test::WriteText(dir / "data" / "prefs.json.bak",
                  R"({"Krug": 2, "Level": 1, "LevelCount": 11, "Music": 0, "Vibrate": 1})");
  test::WriteText(dir / "in.txt", "0 tap \xff\n");
  const Outcome run =
      RunGame(dir, "--headless --seconds 0.5 --report " + (dir / "r.json").string() + " --input " +
                       (dir / "in.txt").string() + Data(dir));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json report = ParsedOrNull(test::ReadText(dir / "r.json"));
  ASSERT_TRUE(report.is_object()) << "the report is JSON:\n" << test::ReadText(dir / "r.json");
  EXPECT_EQ(report["prefs"]["Krug"], 2) << "the backup's progress";
  EXPECT_EQ(report["prefs"]["Music"], 0) << "the backup's settings";
  bool prefsLine = false;
  bool inputLine = false;
  for (const auto& line : report["log"]) {
    const std::string text = line.get<std::string>();
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // the prefix. The flags stay true once set, wherever in the log the line stands.
    prefsLine = prefsLine || text.rfind("PREFS:", 0) == 0;
    inputLine = inputLine || (text.rfind("INPUT:", 0) == 0 && test::Contains(text, "\xef\xbf\xbd"));
  }
  EXPECT_TRUE(prefsLine) << "the restore is reported:\n" << report["log"].dump(1);
  EXPECT_TRUE(inputLine) << "the bad tap is reported with U+FFFD:\n" << report["log"].dump(1);
}

TEST(HostileInput, LoopsAndFoldersInTheSceneFolderAreNamedNotFatal) {
  const test::TempDir dir;
  const fs::path assets = dir / "assets";
  fs::create_directories(assets / "scenes");
  // The odd entries go into a copy, so the source tree's own scenes stay as they are.
  fs::copy(std::string(PRANK_SOURCE_DIR) + "/assets", assets,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // A relative link is resolved from its own folder, so this one points at itself and opening it
  // fails with a loop error.
  fs::create_symlink("77.json", assets / "scenes" / "77.json");
  fs::create_directory(assets / "scenes" / "78.json");
  const Outcome game =
      RunGame(dir, "--headless --level 1 --seconds 0.1" + Data(dir), "", assets.string());
  EXPECT_EQ(game.exitCode, 0) << "level 1 still plays:\n" << game.out << game.err;
  EXPECT_TRUE(test::Contains(game.out, "77.json: cannot be read: a loop of symbolic links"))
      << game.out;
  // The same folder gives another exit code here: play goes on past odd entries with 0, while
  // check returns 1 for them.
  const Outcome check = RunGame(dir, "check " + (assets / "scenes").string(), "", assets.string());
  EXPECT_EQ(check.exitCode, 1) << check.out << check.err;
  EXPECT_TRUE(test::Contains(check.out, "78.json: cannot be read: a folder, not a file"))
      << check.out;
}

// Values the parser cannot judge alone: the files behind --input, --report and --record.
TEST(HostileInput, FilesThatCannotServeAreRefusedOrFailTheRun) {
  const test::TempDir dir;
  struct Case {
    std::string args;
    int exitCode;
    const char* says;
  };
  // /dev/zero never comes to an end and /dev/full refuses written data with "no space left". The
  // report case expects 1, a failed run, where the others expect 2, a refusal.
  const Case cases[] = {
      {"--input /dev/zero", 2, "/dev/zero: cannot be read: not a regular file"},
      {"--input " + dir.Path().string(), 2, "cannot be read: a folder, not a file"},
      {"--report /dev/full", 1, "the report cannot be written to /dev/full: No space left"},
      {"--record /dev/full", 2, "/dev/full: cannot be written: No space left"},
      {"--control --record /dev/full", 2, "/dev/full: cannot be written: No space left"},
  };
  for (const Case& c : cases) {
    // The quit line ends the --control case. The message may come on either stream, so both are
    // searched below.
    const Outcome o = RunGame(dir, "--headless --seconds 0.1 " + c.args + Data(dir), "quit\n");
    EXPECT_EQ(o.exitCode, c.exitCode) << c.args << "\n" << o.err;
    EXPECT_TRUE(test::Contains(o.err + o.out, c.says)) << c.args << "\n" << o.err << o.out;
  }
}

}  // namespace
}  // namespace prank
