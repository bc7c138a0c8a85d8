// The kill harness: a child process stores progress and appends analytics events as fast as it
// can while the harness kills it with SIGKILL at random moments, then checks what is on disk.
//   kill_harness [--trials N] [--seed S] [--dir DIR]
// After every kill the prefs file must read back sound, hold every change the child saw stored,
// and the analytics log must hold no torn line and every event the child saw written. Prints
// the trials and the corrupt files; exits 1 when any trial failed.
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
  fs::path dir = fs::temp_directory_path() / ("prank-kill-harness-" + std::to_string(::getpid()));
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    const bool ok = option == "--trials" ? ReadNumber(argv[i + 1], trials) && trials > 0
                    : option == "--seed" ? ReadNumber(argv[i + 1], seed)
                    : option == "--dir"  ? (dir = argv[i + 1], true)
                                         : false;
    if (!ok) {
      std::fprintf(stderr, "kill_harness: bad option %s %s\n", argv[i], argv[i + 1]);
      return 2;
    }
  }
  if (argc % 2 == 0) {
    std::fprintf(stderr, "usage: kill_harness [--trials N] [--seed S] [--dir DIR]\n");
    return 2;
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
  std::uniform_int_distribution<int> delayMicros(0, 30000);
  Seen seen;
  long corruptPrefs = 0, lostChanges = 0, tornLines = 0, lostEvents = 0, asideFiles = 0;
  for (long trial = 0; trial < trials; ++trial) {
    int fds[2];
    if (::pipe(fds) != 0) return 2;
    const pid_t child = ::fork();
    if (child < 0) return 2;
    if (child == 0) {
      ::close(fds[0]);
      Writer(dir, fds[1]);
    }
    ::close(fds[1]);
    ::usleep(static_cast<useconds_t>(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    seen = Drain(fds[0], seen);
    ::close(fds[0]);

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
