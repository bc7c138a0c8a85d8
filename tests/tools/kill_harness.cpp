// The kill harness: a child process stores progress and appends analytics events as fast as it
// can while the harness kills it with SIGKILL at random moments, then checks what is on disk.
//   kill_harness [--trials N] [--seed S] [--dir DIR] [--levels]
// After every kill the prefs file must read back sound, hold every change the child saw stored,
// and the analytics log must hold no torn line and every event the child saw written. Prints
// the trials and the corrupt files; exits 1 when any trial failed.
// With --levels the child is the game itself on the shipped scenes: it opens the stored level,
// then stores and opens level 11 and goes on with NEXT's wrap to level 1 of the next pass, over
// and over, while it is killed; the stored level and pass count must be a state the game went
// through, never the new level of a wrap without its pass.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "flow/game_ui_script.h"
#include "game/register_game_types.h"
#include "game/start_level.h"
#include "levels/level_table.h"
#include "platform/app/host/game_host.h"
#include "platform/services/file_probe.h"
#include "platform/services/jsonl_analytics.h"
#include "platform/services/log.h"
#include "platform/store/file_prefs_store.h"

namespace {

namespace fs = std::filesystem;
using prank::FilePrefsStore;

// Writes for ever: each change stored, then its number sent up the pipe; each event written,
// then its number sent up the pipe too (numbers of changes are even, of events odd).
[[noreturn]] void Writer(const fs::path& dir, int pipeOut) {
  prank::Log::Attach([](std::string_view) {});
  FilePrefsStore store(dir);
  prank::JsonlAnalytics analytics(dir);
  analytics.Initialize();
  std::int32_t count = store.GetInt("Count", 0);
  for (;;) {
    ++count;
    store.SetInt("Count", count);
    store.SetInt("Level", count % 11 + 1);
    if (!store.Saved()) _exit(3);
    const std::int32_t change = count * 2;
    if (::write(pipeOut, &change, sizeof change) != sizeof change) _exit(4);
    analytics.ProgressionEvent(prank::ProgressionStatus::Start, std::to_string(count));
    const std::int32_t event = count * 2 + 1;
    if (::write(pipeOut, &event, sizeof event) != sizeof event) _exit(4);
  }
}

// The prank number the player is shown for a stored level and pass count.
std::int32_t PrankNumber(std::int32_t level, std::int32_t krug) {
  return level + prank::NumberOfLevels() * krug;
}

// The game, over and over: level 11 stored and opened, then NEXT's wrap to level 1 of the next
// pass with its scene opened; after each, the prank number now stored goes up the pipe.
[[noreturn]] void LevelWriter(const fs::path& dir, int pipeOut) {
  prank::Log::Attach([](std::string_view) {});
  prank::RegisterGameTypes();
  prank::HostConfig config = prank::ShippedGameConfig(dir.string(), {1080.0f, 1920.0f});
  config.sceneDir = fs::path(PRANK_SOURCE_DIR) / "assets" / "scenes";
  config.rigDir = fs::path(PRANK_SOURCE_DIR) / "assets" / "rigs";
  std::string error;
  const std::unique_ptr<prank::GameHost> host = prank::GameHost::Create(std::move(config), error);
  if (!host || !prank::OpenStartLevel(*host, 0)) _exit(5);
  prank::PrefsStore& prefs = host->Prefs();
  const auto* file = dynamic_cast<const FilePrefsStore*>(&prefs);
  for (;;) {
    if (!file || !file->Saved()) _exit(3);
    const std::int32_t shown = PrankNumber(prefs.GetInt("Level"), prefs.GetInt("Krug"));
    if (::write(pipeOut, &shown, sizeof shown) != sizeof shown) _exit(4);
    if (prefs.GetInt("Level") == prank::NumberOfLevels()) {
      prank::GameUIScript* ui = prank::GameUIScript::Instance();
      if (!ui) _exit(6);
      ui->LoadSc();
      host->Frame(1.0f / 60.0f);  // the wrap's scene load happens at the end of the frame
    } else if (!prank::OpenStartLevel(*host, prank::NumberOfLevels())) {
      _exit(6);
    }
  }
}

// The prank number stored after the one shown: level 11 wraps to level 1 of the next pass,
// level 1 goes on to 11 (nothing shown yet: the first run's level 1).
std::int32_t NextPrank(std::int32_t shown) {
  if (shown == 0) return 1;
  const std::int32_t level = (shown - 1) % prank::NumberOfLevels() + 1;
  return level == prank::NumberOfLevels() ? shown + 1 : shown + prank::NumberOfLevels() - 1;
}

// Runs writer in a child process that is killed with SIGKILL `micros` after it has sent
// `reports` numbers up the pipe (those go to *sent); the reading end of the pipe, with what came
// after (-1 when no child could be started). exited: it ended before the kill.
int KillAfter(void (*writer)(const fs::path&, int), const fs::path& dir, int reports, int micros,
              std::int32_t* sent, bool& exited) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    ::close(fds[0]);
    writer(dir, fds[1]);
  }
  ::close(fds[1]);
  for (int i = 0; i < reports && ::read(fds[0], sent, sizeof *sent) == sizeof *sent; ++i) {
  }
  ::usleep(static_cast<useconds_t>(micros));
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  exited = WIFEXITED(status);
  return fds[0];
}

// Kills the game while levels load and wrap; the exit code of the harness.
int LevelTrials(const fs::path& dir, long trials, std::mt19937& random) {
  // Half the kills come at any moment from the start, the first run's defaults and the first
  // load among them; the other half once the game has gone through one to four states, within
  // about a load's time, so that they fall on the loads and wraps however busy the machine is.
  std::uniform_int_distribution<int> fromStart(0, 150000), reports(1, 4), afterReport(0, 60000);
  std::int32_t shown = 0;  // the last prank number the game reported stored
  long corrupt = 0, wrong = 0, asideFiles = 0;
  for (long trial = 0; trial < trials; ++trial) {
    bool exited = false;
    const bool late = trial % 2 == 1;
    const int pipeIn = KillAfter(LevelWriter, dir, late ? reports(random) : 0,
                                 late ? afterReport(random) : fromStart(random), &shown, exited);
    if (pipeIn < 0) return 2;
    for (std::int32_t n = 0; ::read(pipeIn, &n, sizeof n) == sizeof n;) shown = n;
    ::close(pipeIn);
    if (exited) {
      std::fprintf(stderr, "trial %ld: the game stopped by itself\n", trial);
      return 2;
    }

    std::string text, reason;
    std::error_code probe;
    if (shown == 0 && !fs::exists(dir / "prefs.json", probe) && !probe) continue;
    const bool read = prank::ReadWholeFile(dir / "prefs.json", 1 << 20, text, reason);
    const prank::ParsedPrefs prefs = prank::ParsePrefsText(text);
    if (!read || !prefs.error.empty()) {
      ++corrupt;
      std::fprintf(stderr, "trial %ld: prefs.json: %s\n", trial,
                   read ? prefs.error.c_str() : reason.c_str());
      continue;
    }
    const auto value = [&prefs](const char* key) {
      const auto it = prefs.values.find(key);
      return it == prefs.values.end() ? -1 : it->second;
    };
    const std::int32_t level = value("Level"), krug = value("Krug");
    const std::int32_t stored = PrankNumber(level, krug);
    const bool sound = (level == 1 || level == prank::NumberOfLevels()) && krug >= 0 &&
                       value("LevelCount") == prank::NumberOfLevels() && value("Music") == 1 &&
                       value("Vibrate") == 1 && (stored == shown || stored == NextPrank(shown));
    if (!sound) {
      ++wrong;
      std::fprintf(stderr, "trial %ld: stored Level %d, Krug %d after prank %d was shown: %s\n",
                   trial, level, krug, shown, text.c_str());
    }
  }
  std::string reason;
  for (const fs::path& entry : prank::ListFolder(dir, reason)) {
    asideFiles += entry.filename().string().find(".corrupt-") != std::string::npos;
  }
  std::printf(
      "kill harness, levels: %ld trials, up to prank %d stored; corrupt prefs files: %ld, wrong "
      "values: %ld, files set aside: %ld\n",
      trials, shown, corrupt, wrong, asideFiles);
  return corrupt + wrong + asideFiles == 0 ? 0 : 1;
}

struct Seen {
  std::int32_t stored = 0;  // the last change the child saw stored
  std::int32_t logged = 0;  // the last event the child saw written
};

// Reads what the child reported before it died.
Seen Drain(int pipeIn, Seen seen) {
  std::int32_t n = 0;
  while (::read(pipeIn, &n, sizeof n) == sizeof n) {
    if (n % 2 == 0) seen.stored = n / 2;
    if (n % 2 == 1) seen.logged = (n - 1) / 2;
  }
  return seen;
}

bool ReadNumber(std::string_view text, long& out) {
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
  long trials = 1000;
  long seed = 1;
  bool levels = false;
  fs::path dir = fs::temp_directory_path() / ("prank-kill-harness-" + std::to_string(::getpid()));
  for (int i = 1; i < argc; i += 2) {
    const std::string_view option = argv[i];
    if (option == "--levels") {
      levels = true;
      --i;
      continue;
    }
    const bool ok =
        i + 1 < argc && (option == "--trials" ? ReadNumber(argv[i + 1], trials) && trials > 0
                         : option == "--seed" ? ReadNumber(argv[i + 1], seed)
                         : option == "--dir"  ? (dir = argv[i + 1], true)
                                              : false);
    if (!ok) {
      std::fprintf(stderr,
                   "kill_harness: bad option %s\n"
                   "usage: kill_harness [--trials N] [--seed S] [--dir DIR] [--levels]\n",
                   argv[i]);
      return 2;
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "kill_harness: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 2;
  }
  prank::Log::Attach([](std::string_view) {});

  std::mt19937 random(static_cast<std::uint32_t>(seed));
  if (levels) {
    const int code = LevelTrials(dir, trials, random);
    fs::remove_all(dir, ec);
    return code;
  }
  std::uniform_int_distribution<int> delayMicros(0, 30000);
  Seen seen;
  long corruptPrefs = 0, lostChanges = 0, tornLines = 0, lostEvents = 0, asideFiles = 0;
  for (long trial = 0; trial < trials; ++trial) {
    bool exited = false;
    const int pipeIn = KillAfter(Writer, dir, 0, delayMicros(random), nullptr, exited);
    if (pipeIn < 0) return 2;
    seen = Drain(pipeIn, seen);
    ::close(pipeIn);

    std::string text, reason;
    std::error_code probe;
    // Killed before the first save ever finished: no file yet is what a sound store leaves.
    const bool neverSaved = seen.stored == 0 && !fs::exists(dir / "prefs.json", probe) && !probe;
    const bool read = prank::ReadWholeFile(dir / "prefs.json", 1 << 20, text, reason);
    const prank::ParsedPrefs prefs = prank::ParsePrefsText(text);
    if (neverSaved) {
      // nothing stored, nothing to lose
    } else if (!read || !prefs.error.empty()) {
      ++corruptPrefs;
      std::fprintf(stderr, "trial %ld: prefs.json: %s\n", trial,
                   read ? prefs.error.c_str() : reason.c_str());
    } else if (seen.stored > 0 &&
               (!prefs.values.count("Count") || prefs.values.at("Count") < seen.stored)) {
      ++lostChanges;
      std::fprintf(stderr, "trial %ld: change %d was stored, prefs.json holds less\n", trial,
                   seen.stored);
    }
    const prank::AnalyticsLog log = prank::ReadAnalyticsLog(dir / "analytics.jsonl");
    tornLines = log.brokenLines;  // the whole log is read each time
    long lastLabel = 0;
    if (!log.events.empty()) ReadNumber(log.events.back().label, lastLabel);
    if (lastLabel < seen.logged) {
      ++lostEvents;
      std::fprintf(stderr, "trial %ld: event %d was written, the log ends at %ld\n", trial,
                   seen.logged, lastLabel);
    }
  }
  // A sound store never sets a file aside.
  std::string reason;
  for (const fs::path& entry : prank::ListFolder(dir, reason)) {
    asideFiles += entry.filename().string().find(".corrupt-") != std::string::npos;
  }
  std::printf(
      "kill harness: %ld trials, up to change %d and event %d written; corrupt prefs files: %ld, "
      "lost changes: %ld, torn analytics lines: %ld, lost events: %ld, files set aside: %ld\n",
      trials, seen.stored, seen.logged, corruptPrefs, lostChanges, tornLines, lostEvents,
      asideFiles);
  fs::remove_all(dir, ec);
  return corruptPrefs + lostChanges + tornLines + lostEvents + asideFiles == 0 ? 0 : 1;
}
