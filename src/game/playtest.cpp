/*
 * Runs a fixed number of attempts at one level and turns their outcomes into a verdict and an exit
 * code. Each attempt starts its own GameHost and talks to it through a ControlSession: a `state`
 * answer is checked for an ending, then goes to the bot, whose commands are sent back before the
 * game steps on. The result comes back in an Attempt, which is printed at once and kept for the
 * summary. The attempts of a run share one scratch data folder, which is removed when the run
 * returns.
 */
#include "game/playtest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/game_report.h"
#include "game/playtest_bot.h"
#include "platform/app/host/control_session.h"
#include "platform/app/host/game_host.h"
#include "platform/services/log.h"

namespace prank {

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr double kDecideEvery = 0.1;  // seconds of game time between the bot's decisions

// The caller sets delay and Play fills in the rest. Neither won nor seen means the bot gave up;
// time then holds the moment of giving up, counted like the others from the end of the delay.
struct Attempt {
  double delay = 0.0;
  bool won = false;
  bool seen = false;
  double time = 0.0;  // of the win (entering the finish zone) or of being seen
  double waited = 0.0;
  std::vector<float> where;  // the prankster's place when seen or when giving up
  std::string carrying;      // the item in hand when seen
};

// Prints x and z and skips the height in p[1], so {2, 0.5, -3} gives "(2.0, -3.0)".
std::string Place(const std::vector<float>& p) {
  if (p.size() < 3) return "(?)";
  char text[48];
  std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p[0]),
                static_cast<double>(p[2]));
  return text;
}

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", s);
  return text;
}

// A data folder of its own for each run, so a play-test leaves the player's progress alone.
struct ScratchDir {
  fs::path path;
  ScratchDir() {
    // The process id keeps runs going on at the same time apart; a folder left by an earlier
    // process with the same id is cleared first.
    path = fs::temp_directory_path() / ("prankster-playtest-" + std::to_string(::getpid()));
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~ScratchDir() {
    std::error_code ignored;
    // The overload with an error code reports failure without throwing, as an exception leaving a
    // destructor would end the program.
    fs::remove_all(path, ignored);
  }
};

// One attempt on a fresh level: the bot reads `list`, then decides after each `state`.
bool Play(const PlaytestOptions& options, const std::string& dataDir, Attempt& a,
          std::string& error) {
  LogCapture capture;
  const GameHooks hooks = ShippedGameHooks(capture);
  std::unique_ptr<GameHost> host =
      StartGame(ShippedGameConfig(dataDir, {1080.0f, 1920.0f}), hooks, options.level);
  if (!host) {
    error = "level " + std::to_string(options.level) + " does not open";
    return false;
  }
  Options control;
  control.headless = control.control = true;
  ControlSession session(*host, control, hooks);
  const Json list = session.Answer("list")["objects"];
  if (!list["floors"].is_array() || list["floors"].empty()) {
    error = "level " + std::to_string(options.level) + " reports no floor to walk on";
    return false;
  }
  PlaytestBot bot(list);
  // The game runs on without the bot for the delay, which is why the times below subtract it from
  // attemptTime.
  session.Answer("step " + std::to_string(a.delay));
  bool enteredFinish = false;
  for (;;) {
    const Json state = session.Answer("state")["state"];
    const double t = state["attemptTime"];
    // Tested before the finish screen, so an attempt that ends seen is not also a win, even after
    // the finish zone was reached.
    if (state["screens"]["gameOver"].get<bool>()) {
      a.seen = true;
      a.time = t - a.delay;
      a.where = state["prankster"].get<std::vector<float>>();
      a.carrying = state["held"].is_string() ? state["held"].get<std::string>() : "";
      break;
    }
    // The win is timed when the button first shows, not when the finish screen comes up; the flag
    // stops later states from moving that time.
    if (!enteredFinish && state["screens"]["startPrankButton"].get<bool>()) {
      enteredFinish = true;
      a.time = t - a.delay;
    }
    if (state["screens"]["finish"].get<bool>()) {
      a.won = true;
      break;
    }
    // With a delay of 1.7 s and the default 90 s the bot gives up after 91.7 s, or after 151.7 s
    // once the finish zone was entered, which leaves time for the prank to play out.
    if (t > options.giveUpAfter + a.delay + (enteredFinish ? 60.0 : 0.0)) {
      a.time = t - a.delay;
      a.where = state["prankster"].is_array() ? state["prankster"].get<std::vector<float>>()
                                              : std::vector<float>{};
      break;
    }
    for (const std::string& command : bot.Decide(state)) session.Answer(command);
    session.Answer("step " + std::to_string(kDecideEvery));
  }
  a.waited = bot.WaitedSeconds();
  return true;
}

}  // namespace

int RunPlaytest(const PlaytestOptions& options, std::ostream& out) {
  const ScratchDir scratch;
  std::vector<Attempt> attempts;
  out << "PLAYTEST: level " << options.level << ", " << options.tries << " attempts\n";
  for (int i = 0; i < options.tries; ++i) {
    // For i from 0 to 5 the delays are 0, 1.7, 3.4, 5.1, 6.8 and 1.2 s, the last being 8.5 wrapped
    // at 7.3.
    Attempt a;
    // Start delays spread over 7.3 s, so the attempts meet the victim at different points.
    a.delay = std::fmod(1.7 * i, 7.3);
    std::string error;
    if (!Play(options, scratch.path.string(), a, error)) {
      out << "PLAYTEST: " << error << "\n";
      return 2;
    }
    out << "attempt " << i + 1 << " (start delay " << Seconds(a.delay) << "): ";
    if (a.won) {
      out << "won, in the finish zone " << Seconds(a.time) << " after setting off, waited "
          << Seconds(a.waited) << "\n";
    } else if (a.seen) {
      out << "seen at " << Place(a.where) << " " << Seconds(a.time) << " after setting off"
          << (a.carrying.empty() ? "" : ", carrying " + a.carrying) << "\n";
    } else {
      out << "gave up " << Seconds(a.time) << " after setting off, at " << Place(a.where) << "\n";
    }
    attempts.push_back(a);
  }
  std::vector<double> wins;
  bool everWaited = false;
  std::string seenAt;
  for (const Attempt& a : attempts) {
    if (a.won) wins.push_back(a.time);
    // One win with at least half a second of waiting is enough to make the level fair; waiting in
    // lost attempts does not count.
    if (a.won && a.waited >= 0.5) everWaited = true;
    if (a.seen) seenAt += (seenAt.empty() ? "" : ", ") + Place(a.where) + " at " + Seconds(a.time);
  }
  std::sort(wins.begin(), wins.end());
  const int won = static_cast<int>(wins.size());
  out << "level " << options.level << ": won " << won << " of " << options.tries << " ("
      << (options.tries ? 100 * won / options.tries : 0) << "%)";
  if (won) {
    const std::size_t m = wins.size() / 2;
    // The middle win, or the mean of the middle two: 10, 12, 15 and 20 s give 13.5 s. This relies
    // on the sort above.
    out << ", median time to win "
        << Seconds(wins.size() % 2 ? wins[m] : (wins[m - 1] + wins[m]) * 0.5);
  }
  out << "\nseen: " << (seenAt.empty() ? "never" : seenAt) << "\n";
  // No wins must be tested first, because everWaited is false then too.
  const char* verdict = won == 0      ? "too hard: the bot never won"
                        : !everWaited ? "too easy: the bot won without ever waiting"
                                      : "fair: the bot won by waiting for the cone";
  out << "verdict: " << verdict << "\n";
  return won ? 0 : 1;
}

}  // namespace prank
