/*
 * Checks a store of named 32-bit integers that lives in prefs.json, with the file before the last
 * change kept as prefs.json.bak. A change is written to prefs.json.tmp and renamed into place, so
 * an interrupted write leaves the stored file whole. On construction the store reads the main
 * file, falls back to the backup, renames a broken file to prefs.json.corrupt-N and reports it
 * with a "PREFS:" log line. Building a second store on the same folder stands for a restart,
 * ParsePrefsText reads the bytes without a store, and FaultyFiles replaces the file layer where a
 * failure has to happen on demand.
 */
#include "platform/store/file_prefs_store.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "platform/services/log.h"
#include "support/temp_dir.h"
#include "support/text_checks.h"

namespace prank {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::TempDir;
using test::WriteText;

using test::Contains;

// Keeps only the store's own lines, so the tests can demand exact counts whatever else is logged.
std::vector<std::string> PrefsLines(const LogCapture& log) {
  return test::TaggedLines(log, "PREFS:");
}

// Fails chosen operations the way a full disk, a read-only folder or a crash would.
class FaultyFiles : public PrefsFileSystem {
 public:
  std::string writeFailure;   // reason returned by every WriteSynced while set
  std::string renameFailure;  // reason returned by renames onto renameTarget while set
  // While this is empty, a set renameFailure refuses every rename, including the one that moves a
  // broken file aside.
  fs::path renameTarget;

  std::string WriteSynced(const fs::path& path, std::string_view bytes) override {
    if (!writeFailure.empty()) {
      // Leave a half-written temporary file behind, as an interrupted write would.
      PrefsFileSystem::WriteSynced(path, bytes.substr(0, bytes.size() / 2));
      // The result of the half write above is ignored: the caller is to see the chosen reason,
      // whatever the disk said.
      return writeFailure;
    }
    return PrefsFileSystem::WriteSynced(path, bytes);
  }
  std::string Rename(const fs::path& from, const fs::path& to) override {
    // The destination is compared, not the source. With prefs.json as the target, a rename onto
    // any other name still reaches the disk.
    if (!renameFailure.empty() && (renameTarget.empty() || to == renameTarget)) {
      return renameFailure;
    }
    return PrefsFileSystem::Rename(from, to);
  }
};

TEST(FilePrefsStoreTest, ValuesSurviveARestart) {
  TempDir dir;
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  {
    // The inner scope ends this store before the next one opens the same folder.
    FilePrefsStore store(dir.Path());
    EXPECT_FALSE(store.HasKey("LevelCount")) << "a missing file is a first run with no keys";
    store.SetInt("LevelCount", 11);
    store.SetInt("Level", 1);
    store.SetInt("Level", 7);
    store.SetInt("Low", kMin);
    store.SetInt("High", kMax);
    EXPECT_TRUE(store.Saved()) << "every write should have reached the disk";
  }
  // Attached only now, so the count at the end judges the reload alone and not the first run.
  LogCapture log;
  FilePrefsStore reopened(dir.Path());
  EXPECT_EQ(reopened.GetInt("Level"), 7) << "the last value written must be the one read back";
  EXPECT_EQ(reopened.GetInt("LevelCount"), 11) << "LevelCount lost across the restart";
  EXPECT_EQ(reopened.GetInt("Low"), kMin) << "the smallest 32-bit value must round-trip";
  EXPECT_EQ(reopened.GetInt("High"), kMax) << "the largest 32-bit value must round-trip";
  // Five writes were made but Level was set twice, which leaves LevelCount, Level, Low and High.
  EXPECT_EQ(reopened.All().size(), 4u) << "exactly the keys written should be stored";
  EXPECT_EQ(reopened.GetInt("Absent", -3), -3) << "an absent key gives the fallback";
  EXPECT_TRUE(PrefsLines(log).empty()) << "a sound file must load without complaint";
}

TEST(FilePrefsStoreTest, EachWriteIsOnDiskAtOnceAndKeepsTheOneBeforeAsBackup) {
  TempDir dir;
  FilePrefsStore store(dir.Path());
  store.SetInt("Level", 1);
  // The bytes are parsed while the store is still open, so a value held back until its destruction
  // would be found out here.
  EXPECT_EQ(ParsePrefsText(ReadText(store.FilePath())).values.at("Level"), 1)
      << "the first write should be on disk before SetInt returns";
  EXPECT_FALSE(fs::exists(store.BackupPath())) << "there is no earlier file to keep yet";
  store.SetInt("Level", 2);
  EXPECT_EQ(ParsePrefsText(ReadText(store.FilePath())).values.at("Level"), 2)
      << "the file should hold the newest value";
  // The second write turned the file with Level 1 into the backup, so main file and backup are
  // always one change apart here.
  EXPECT_EQ(ParsePrefsText(ReadText(store.BackupPath())).values.at("Level"), 1)
      << "the backup should hold the file as it was before the last write";
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp")) << "no temporary file may stay behind";
}

// The file is the JSON library's own layout whatever the keys: the game's keys are written
// directly, any other key through the library, and both read back the same.
TEST(FilePrefsStoreTest, TheFileIsTheJsonLibrarysLayoutForEveryKindOfKey) {
  struct Case {
    const char* what;
    std::vector<PrefsEntry> entries;
  };
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // The keys that need escaping matter most: written into the file unescaped, a quote or a line
  // break would make the whole file unreadable at the next start.
  const Case cases[] = {
      {"one key", {{"Level", 3}}},
      {"the game's keys", {{"Level", 11}, {"Krug", 2}, {"Music", 0}, {"Vibrate", 1}}},
      {"the ends of the range", {{"Low", kMin}, {"High", kMax}, {"Zero", 0}}},
      {"a quote and a backslash", {{"say \"hi\"", 1}, {"back\\slash", -4}}},
      {"a line break and a tab", {{"two\nlines", 5}, {"tab\there", 6}}},
      {"text beyond ASCII", {{"Уровень", 7}}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    FilePrefsStore store(dir.Path());
    store.SetInts(c.entries);
    // A plain json object sorts its keys, so the order of the entries does not matter: Level,
    // Krug, Music, Vibrate is expected as Krug, Level, Music, Vibrate.
    nlohmann::json expected = nlohmann::json::object();
    for (const PrefsEntry& e : c.entries) expected[std::string(e.key)] = e.value;
    // dump(2) indents by two spaces and ends without a line break, which is why one is added.
    EXPECT_EQ(ReadText(dir / "prefs.json"), expected.dump(2) + "\n") << c.what;
    FilePrefsStore reread(dir.Path());
    for (const PrefsEntry& e : c.entries) {
      // The fallback 99 is none of the values in the cases, so a lost key cannot pass for a stored
      // one.
      EXPECT_EQ(reread.GetInt(e.key, 99), e.value) << c.what << ": " << e.key << " reads back";
    }
  }
}

TEST(FilePrefsStoreTest, SeveralValuesSetTogetherAreOneWrite) {
  TempDir dir;
  FilePrefsStore store(dir.Path());
  store.SetInt("Level", 11);
  store.SetInt("Krug", 3);
  // Two keys that exist already and one that does not, so a single change both replaces and adds.
  const PrefsEntry wrap[] = {{"Level", 1}, {"Krug", 4}, {"New", 9}};
  store.SetInts(wrap);
  const auto now = ParsePrefsText(ReadText(store.FilePath())).values;
  EXPECT_EQ(now.at("Level"), 1) << "the file holds every value of the change";
  EXPECT_EQ(now.at("Krug"), 4) << "the file holds every value of the change";
  EXPECT_EQ(now.at("New"), 9) << "a key new to the store too";
  // This is where separate writes would show: with one write per entry in the listed order, the
  // backup would already hold Level 1 and Krug 4 when New was stored.
  const auto before = ParsePrefsText(ReadText(store.BackupPath())).values;
  EXPECT_EQ(before.at("Level"), 11) << "the backup is the file before the whole change";
  EXPECT_EQ(before.at("Krug"), 3) << "with none of it: the change was one write";
  EXPECT_EQ(FilePrefsStore(dir.Path()).GetInt("Krug"), 4) << "and it survives a restart";
}

struct BrokenCase {
  const char* name;
  std::string text;
  std::string reasonPart;  // a piece of the reason the log line must give
};

// GoogleTest finds this overload through the argument's namespace when it prints a parameter;
// without it a failing case would be shown as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) {
  *out << c.name;
}

class BrokenPrefsFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenPrefsFile, IsReportedKeptAsideAndTheStoreStartsEmpty) {
  const BrokenCase& c = GetParam();
  TempDir dir;
  WriteText(dir / "prefs.json", c.text);
  // The constructor does the loading and reporting, so the capture has to be in place before the
  // store.
  LogCapture log;
  FilePrefsStore store(dir.Path());

  const auto lines = PrefsLines(log);
  // An assertion that stops the test, because lines[0] is read next.
  ASSERT_EQ(lines.size(), 1u) << "a broken file is reported with exactly one line";
  EXPECT_TRUE(Contains(lines[0], (dir / "prefs.json").string())) << lines[0];
  EXPECT_TRUE(Contains(lines[0], c.reasonPart)) << "reason missing from: " << lines[0];
  EXPECT_TRUE(Contains(lines[0], "prefs.json.corrupt-1"))
      << "should name where it went: " << lines[0];
  // Compared with the original text so that a copy that was cleaned up or cut short on the way
  // would fail.
  EXPECT_EQ(ReadText(dir / "prefs.json.corrupt-1"), c.text)
      << "the broken file must be kept, byte for byte";
  EXPECT_TRUE(store.All().empty()) << "with no backup the store goes on with no keys";

  // The broken file has left the name prefs.json, so this write creates a new one and has nothing
  // broken to turn into a backup.
  store.SetInt("LevelCount", 11);
  EXPECT_EQ(ReadText(dir / "prefs.json.corrupt-1"), c.text)
      << "a later write must not touch the file kept aside";
  EXPECT_EQ(FilePrefsStore(dir.Path()).GetInt("LevelCount"), 11)
      << "the defaults written after the failure should be stored soundly";
}

// The cases fall into four groups: text that breaks off or is no JSON, a top level that is no
// object, values of the wrong type, and integers out of range. 1.0 is refused although it is
// whole, as it parses to a floating-point number. FarAbove does not fit 64 bits either, so the
// JSON library reads it as floating point and the reason is "not an integer", unlike 2147483648,
// which is an integer just past the range. The lambda makes each name part of the test's name, so
// names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPrefsFile,
    ::testing::Values(
        BrokenCase{"Empty", "", "unexpected end of input"},
        BrokenCase{"TruncatedAfterValue", "{\n  \"Level\": 3,\n  \"Music\": 1",
                   "unexpected end of input"},
        BrokenCase{"TruncatedInKey", "{\n  \"Level\": 3,\n  \"Mus", "missing closing quote"},
        BrokenCase{"Garbage",
                   "\x7f"
                   "ELF\x01\x02",
                   "syntax error"},
        BrokenCase{"NotAnObject", "[1, 2, 3]", "found array"},
        BrokenCase{"TextValue", "{\"Level\": \"3\"}", "\"Level\" holds \"3\", not an integer"},
        BrokenCase{"FloatValue", "{\"Level\": 1.5}", "\"Level\" holds 1.5, not an integer"},
        BrokenCase{"WholeFloat", "{\"Music\": 1.0}", "not an integer"},
        BrokenCase{"BoolValue", "{\"Music\": true}", "not an integer"},
        BrokenCase{"NullValue", "{\"Music\": null}", "not an integer"},
        BrokenCase{"Nested", "{\"Level\": {\"n\": 1}}", "not an integer"},
        BrokenCase{"AboveInt32", "{\"Krug\": 2147483648}", "2147483648, outside the 32-bit range"},
        BrokenCase{"BelowInt32", "{\"Krug\": -2147483649}", "outside the 32-bit range"},
        BrokenCase{"FarAbove", "{\"Krug\": 99999999999999999999}", "not an integer"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST(FilePrefsStoreTest, AcceptsTheWholeInt32RangeFromAFile) {
  // Both ends of the range are taken here, while one step further out, 2147483648 and -2147483649,
  // is refused in the cases above.
  const ParsedPrefs parsed =
      ParsePrefsText("{\"a\": 2147483647, \"b\": -2147483648, \"c\": 0, \"d\": -1}");
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  EXPECT_EQ(parsed.values.at("a"), std::numeric_limits<std::int32_t>::max()) << "upper bound";
  EXPECT_EQ(parsed.values.at("b"), std::numeric_limits<std::int32_t>::min()) << "lower bound";
  EXPECT_EQ(parsed.values.at("d"), -1) << "negative values are allowed";
}

TEST(FilePrefsStoreTest, BrokenFileIsReplacedByASoundBackupAndTheMainFileRestored) {
  TempDir dir;
  {
    FilePrefsStore store(dir.Path());
    store.SetInt("Level", 4);
    store.SetInt("Krug", 2);  // the backup now holds Level 4 without Krug
  }
  // The torn text says Level 5 and the backup says Level 4, so reading 4 below proves that nothing
  // was salvaged from the broken file.
  WriteText(dir / "prefs.json", "{\"Level\": 5, \"Kr");
  {
    LogCapture log;
    FilePrefsStore store(dir.Path());
    const auto lines = PrefsLines(log);
    ASSERT_EQ(lines.size(), 1u) << "one line for the broken file";
    EXPECT_TRUE(Contains(lines[0], "restored the values from " + (dir / "prefs.json.bak").string()))
        << lines[0];
    EXPECT_EQ(store.GetInt("Level"), 4) << "the values should come from the backup";
    EXPECT_FALSE(store.HasKey("Krug")) << "the backup is one change behind";
  }
  // A new capture for the second start, so that the line about the restore does not count against
  // it.
  LogCapture log;
  FilePrefsStore again(dir.Path());
  EXPECT_TRUE(PrefsLines(log).empty())
      << "the main file must be put back at once, so a restart finds it sound";
  EXPECT_EQ(again.GetInt("Level"), 4)
      << "a restart right after the recovery must not look like a first run";
}

TEST(FilePrefsStoreTest, BrokenBackupIsAlsoKeptAsideAndTheStoreStartsEmpty) {
  TempDir dir;
  WriteText(dir / "prefs.json", "{");
  // This one is valid JSON with a value of the wrong type, so the backup has to pass the same
  // checks as the main file, not just parse.
  WriteText(dir / "prefs.json.bak", "{\"Level\": \"x\"}");
  LogCapture log;
  FilePrefsStore store(dir.Path());
  // The order is fixed: the line on the main file comes first and already states the outcome for
  // the store, then the line on the backup.
  const auto lines = PrefsLines(log);
  ASSERT_EQ(lines.size(), 2u) << "one line for each broken file";
  EXPECT_TRUE(Contains(lines[0], "starting with no stored values")) << lines[0];
  EXPECT_TRUE(Contains(lines[1], (dir / "prefs.json.bak").string())) << lines[1];
  EXPECT_TRUE(store.All().empty()) << "neither file is sound, so there are no keys";
  EXPECT_EQ(ReadText(dir / "prefs.json.bak.corrupt-1"), "{\"Level\": \"x\"}")
      << "the broken backup must be kept as well";
}

// The main file gone (deleted by hand, a symbolic link to nothing) while the backup is sound:
// the progress is the backup's, never the first-run defaults over it.
TEST(FilePrefsStoreTest, MissingMainFileIsRestoredFromASoundBackup) {
  for (const bool danglingLink : {false, true}) {
    const char* what = danglingLink ? "a symbolic link to nothing" : "a deleted file";
    TempDir dir;
    WriteText(dir / "prefs.json.bak", "{\"Level\": 7, \"LevelCount\": 11}");
    // A link to nothing is a special case because fs::exists follows links and reports false,
    // although the directory entry is there and the name is taken.
    if (danglingLink) fs::create_symlink(dir / "gone.json", dir / "prefs.json");
    {
      LogCapture log;
      FilePrefsStore store(dir.Path());
      const auto lines = PrefsLines(log);
      ASSERT_EQ(lines.size(), 1u) << what << ": the restore is reported";
      EXPECT_TRUE(Contains(
          lines[0], "is missing; restored the values from " + (dir / "prefs.json.bak").string()))
          << what << ": " << lines[0];
      EXPECT_EQ(store.GetInt("Level"), 7) << what << ": the backup's progress";
      // Saved() is true without a SetInt, so the restore itself has written the main file.
      EXPECT_TRUE(store.Saved()) << what << ": the main file is written back";
    }
    LogCapture log;
    FilePrefsStore again(dir.Path());
    EXPECT_TRUE(PrefsLines(log).empty()) << what << ": the next start finds a sound main file";
    EXPECT_EQ(again.GetInt("Level"), 7) << what << ": the restart keeps the progress";
    // Had the restore gone wrong and first-run values been stored, they or an empty file could
    // have ended up here, and the progress would be lost from both files.
    EXPECT_EQ(ParsePrefsText(ReadText(dir / "prefs.json.bak")).values.at("Level"), 7)
        << what << ": the backup is not overwritten by defaults";
  }
}

// Every aside name taken: the broken file takes the place of the one set aside longest ago, and
// the backup is read all the same.
TEST(FilePrefsStoreTest, WhenEveryAsideNameIsTakenTheOldestMakesRoom) {
  TempDir dir;
  // Taken once, so the ages set below differ by whole minutes however long the loop runs.
  const auto now = fs::file_time_type::clock::now();
  // Fills all the names from corrupt-1 to corrupt-20, so no free number is left.
  for (int n = 1; n <= 20; ++n) {
    const fs::path aside = dir / ("prefs.json.corrupt-" + std::to_string(n));
    WriteText(aside, "old " + std::to_string(n));
    // Number 7 is 1000 minutes old and the next oldest, number 20, only 20 minutes. Picking by
    // lowest or highest number instead of by age would replace 1 or 20 and fail the check on 7.
    const int age = n == 7 ? 1000 : n;  // minutes ago; number 7 is the oldest
    fs::last_write_time(aside, now - std::chrono::minutes(age));
  }
  WriteText(dir / "prefs.json", "{\"Level\": ");
  // The backup is sound, so a store that gave up on loading when no name was free would miss the 4
  // stored here.
  WriteText(dir / "prefs.json.bak", "{\"Level\": 4}");
  LogCapture log;
  FilePrefsStore store(dir.Path());
  EXPECT_EQ(store.GetInt("Level"), 4) << "the backup is read even with every name taken";
  EXPECT_EQ(ReadText(dir / "prefs.json.corrupt-7"), "{\"Level\": ")
      << "the oldest one made room for the broken file";
  EXPECT_EQ(ReadText(dir / "prefs.json.corrupt-8"), "old 8") << "the others stay";
  EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt-21")) << "the names stay within their limit";
}

TEST(FilePrefsStoreTest, FilesKeptAsideEarlierAreNeverOverwritten) {
  TempDir dir;
  WriteText(dir / "prefs.json.corrupt-1", "first");
  WriteText(dir / "prefs.json.corrupt-2", "second");
  // "third" is no JSON, so the store has to move it aside; with 1 and 2 taken it goes to 3.
  WriteText(dir / "prefs.json", "third");
  LogCapture log;
  FilePrefsStore store(dir.Path());
  EXPECT_EQ(ReadText(dir / "prefs.json.corrupt-1"), "first") << "older copy overwritten";
  EXPECT_EQ(ReadText(dir / "prefs.json.corrupt-2"), "second") << "older copy overwritten";
  EXPECT_EQ(ReadText(dir / "prefs.json.corrupt-3"), "third") << "should take the next free number";
}

TEST(FilePrefsStoreTest, UnreadableFileIsReportedAndKeptAside) {
  TempDir dir;
  fs::create_directory(dir / "prefs.json");  // reading a folder fails with EISDIR
  LogCapture log;
  FilePrefsStore store(dir.Path());
  const auto lines = PrefsLines(log);
  ASSERT_EQ(lines.size(), 1u) << "an unreadable file is reported once";
  EXPECT_TRUE(Contains(lines[0], std::strerror(EISDIR)))
      << "should give the OS reason: " << lines[0];
  // What was moved is still a folder: the entry is renamed as it is, not read and copied.
  EXPECT_TRUE(fs::is_directory(dir / "prefs.json.corrupt-1")) << "it should be moved aside";
  // Works only because the folder no longer occupies the name prefs.json, onto which the new file
  // must be renamed.
  store.SetInt("Level", 2);
  EXPECT_EQ(FilePrefsStore(dir.Path()).GetInt("Level"), 2) << "the store works on afterwards";
}

TEST(FilePrefsStoreTest, BrokenFileThatCannotBeMovedAsideIsNeverOverwritten) {
  TempDir dir;
  WriteText(dir / "prefs.json", "{\"Level\":");
  WriteText(dir / "prefs.json.bak", "{\"Level\": 6}");
  // The test shares ownership with the store, so it can switch faults on and off after the store
  // has been built.
  auto files = std::make_shared<FaultyFiles>();
  // renameTarget stays empty, so the move to a corrupt-N name is refused as well.
  files->renameFailure = std::strerror(EACCES);
  LogCapture log;
  FilePrefsStore store(dir.Path(), files);
  const auto lines = PrefsLines(log);
  ASSERT_EQ(lines.size(), 1u) << "the failure to move the file aside is reported";
  EXPECT_TRUE(Contains(lines[0], "cannot be moved aside")) << lines[0];
  EXPECT_EQ(store.GetInt("Level"), 6) << "the sound backup still gives the progress";
  // From here on the disk would accept renames again. That the next change is still not stored is
  // therefore the store's own decision: it remembers that prefs.json holds a broken file of which
  // no copy was kept.
  files->renameFailure.clear();
  store.SetInt("Level", 3);
  EXPECT_EQ(store.GetInt("Level"), 3) << "the value is still kept in memory";
  EXPECT_FALSE(store.Saved()) << "the change was not stored and should say so";
  // The text is still the torn one, so a later start or a person can still get at it.
  EXPECT_EQ(ReadText(dir / "prefs.json"), "{\"Level\":")
      << "a broken file that was not kept aside must not be overwritten";
}

TEST(FilePrefsStoreTest, StrayTemporaryFileFromACrashIsIgnored) {
  TempDir dir;
  {
    FilePrefsStore store(dir.Path());
    store.SetInt("Level", 4);
  }
  // A crash after the temporary file was (partly) written but before the rename.
  WriteText(dir / "prefs.json.tmp", "{\n  \"Level\": 9,\n  \"Mu");
  LogCapture log;
  FilePrefsStore store(dir.Path());
  // The temporary file says Level 9, so a store that read it, or finished its rename, would not
  // return 4.
  EXPECT_EQ(store.GetInt("Level"), 4) << "the stored file, not the temporary one, holds the truth";
  EXPECT_TRUE(PrefsLines(log).empty()) << "a stray temporary file is not an error";
  store.SetInt("Level", 5);
  EXPECT_EQ(FilePrefsStore(dir.Path()).GetInt("Level"), 5)
      << "the next write must go through despite the stray file";
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp")) << "the stray file is replaced and renamed";
}

struct WriteFault {
  const char* name;
  bool failWrite;  // else the rename onto prefs.json fails
  // An errno value, turned into text by std::strerror both for the injected reason and for the
  // expected log line.
  int error;
};

void PrintTo(const WriteFault& c, std::ostream* out) {
  *out << c.name;
}

class FailingWrite : public ::testing::TestWithParam<WriteFault> {};

// The failure is injected through the file seam: the tests run as root, where a folder with mode
// 0500 still accepts writes.
TEST_P(FailingWrite, KeepsTheValueInMemoryAndTheStoredFileUntouched) {
  const WriteFault& c = GetParam();
  TempDir dir;
  auto files = std::make_shared<FaultyFiles>();
  // The store works normally at first, since neither failure is set yet.
  FilePrefsStore store(dir.Path(), files);
  store.SetInt("Level", 3);
  // The second write is needed so that a backup exists too: the main file now holds Level 3 and
  // Music 1, the backup Level 3 alone.
  store.SetInt("Music", 1);
  const std::string before = ReadText(dir / "prefs.json");
  const std::string backupBefore = ReadText(dir / "prefs.json.bak");

  const std::string reason = std::strerror(c.error);
  // The two branches break a save at different points: while the temporary file is being written,
  // which leaves half of it behind, or at the last step, when a complete temporary file is to
  // become prefs.json.
  if (c.failWrite) {
    files->writeFailure = reason;
  } else {
    files->renameFailure = reason;
    // Limits the fault to the final rename, so renames onto other names, if a save makes them, go
    // through and the checks below still require an unchanged backup.
    files->renameTarget = dir / "prefs.json";
  }
  LogCapture log;
  EXPECT_NO_THROW(store.SetInt("Level", 4)) << "a refused write must not throw";

  const auto lines = PrefsLines(log);
  ASSERT_EQ(lines.size(), 1u) << "one line per refused write";
  EXPECT_TRUE(Contains(lines[0], (dir / "prefs.json").string())) << lines[0];
  EXPECT_TRUE(Contains(lines[0], reason)) << "should give the OS reason: " << lines[0];
  // Memory and disk differ from here on: the store answers 4 while prefs.json still says 3.
  EXPECT_EQ(store.GetInt("Level"), 4) << "the value stays in memory for the rest of the run";
  EXPECT_FALSE(store.Saved()) << "the store should know the change is not on disk";
  EXPECT_EQ(ReadText(dir / "prefs.json"), before) << "the stored file must be untouched";
  EXPECT_EQ(ReadText(dir / "prefs.json.bak"), backupBefore) << "the backup must be untouched";
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp")) << "the failed temporary file is cleaned up";
  // This store uses the real file layer and sees only the disk, as a new process would.
  EXPECT_EQ(FilePrefsStore(dir.Path()).GetInt("Level"), 3)
      << "a restart (crash) here reads the last value that was stored";

  files->writeFailure.clear();
  files->renameFailure.clear();
  // Only Music is set here, yet Level 4 must reach the disk as well: a save writes all the values
  // in memory, so an earlier refused change goes along with the next one that succeeds.
  store.SetInt("Music", 0);
  EXPECT_TRUE(store.Saved()) << "once the disk accepts writes again the store catches up";
  FilePrefsStore reopened(dir.Path());
  EXPECT_EQ(reopened.GetInt("Level"), 4) << "the change held in memory is written with the next";
  EXPECT_EQ(reopened.GetInt("Music"), 0) << "the next change is stored";
}

// ENOSPC and EROFS hit the write of the temporary file, EIO the rename onto prefs.json. The values
// are only carried as reasons; no disk is really full or read-only.
INSTANTIATE_TEST_SUITE_P(Faults, FailingWrite,
                         ::testing::Values(WriteFault{"DiskFull", true, ENOSPC},
                                           WriteFault{"ReadOnlyFolder", true, EROFS},
                                           WriteFault{"RenameRefused", false, EIO}),
                         [](const ::testing::TestParamInfo<WriteFault>& info) {
                           return info.param.name;
                         });

// A real OS failure, with no seam: the data folder lies under a plain file.
TEST(FilePrefsStoreTest, FolderUnderAFileReportsTheOsReasonAndGoesOnInMemory) {
  TempDir dir;
  WriteText(dir / "plain", "x");
  // The path runs through a plain file, which the system refuses with ENOTDIR for any user, root
  // included.
  const fs::path folder = dir / "plain" / "data";
  LogCapture log;
  FilePrefsStore store(folder);
  // Unlike a broken file, a folder that cannot exist yet is no reason for a line at load time; the
  // report comes with the first refused write.
  EXPECT_TRUE(PrefsLines(log).empty()) << "nothing can be stored there yet, so it is a first run";
  EXPECT_NO_THROW(store.SetInt("LevelCount", 11)) << "a refused write must not throw";
  const auto lines = PrefsLines(log);
  ASSERT_EQ(lines.size(), 1u) << "the refused write is reported once";
  EXPECT_TRUE(Contains(lines[0], (folder / "prefs.json").string())) << lines[0];
  EXPECT_TRUE(Contains(lines[0], std::strerror(ENOTDIR))) << lines[0];
  EXPECT_EQ(store.GetInt("LevelCount"), 11) << "the value is kept in memory";
  EXPECT_EQ(ReadText(dir / "plain"), "x") << "the file in the way is not touched";
}

}  // namespace
}  // namespace prank
