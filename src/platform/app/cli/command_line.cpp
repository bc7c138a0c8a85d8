/*
 * Turns the program's arguments into an Options value or one error message. A single pass over the
 * arguments fills the options and checks each value by itself; a subcommand counts only as the
 * first word, and some read the rest of the arguments themselves. Rules that join several options,
 * such as the frame limit and clashing file names, wait until the pass is over, so the order of
 * the options does not matter to them. Parsing only looks at the file system to compare paths and
 * writes nothing.
 */
#include "platform/app/cli/command_line.h"

#include "platform/app/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

namespace prank {

namespace {

// True when the two paths name one file: the same file when both are there, else the same path
// once made absolute and normal.
bool SameFile(const std::string& a, const std::string& b) {
  // This first test sees through links but fails when a file is missing, as an output may be
  // before the run. The names are then compared, so out/../a.json and a.json count as one file.
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec) && !ec) return true;
  auto normal = [](const std::string& p) {
    std::error_code e;
    const std::filesystem::path absolute = std::filesystem::absolute(p, e);
    return e ? std::filesystem::path(p).lexically_normal()
             : std::filesystem::weakly_canonical(absolute, e).lexically_normal();
  };
  return normal(a) == normal(b);
}

// The one name of an option that has two.
std::string OptionName(const std::string& a) {
  if (a == "-h") return "--help";
  if (a == "-o") return "--output";
  return a;
}

// Accepts a string only when the number takes up the whole of it: "12x", " 5", "+5" and an empty
// string fail, and so does a number too large for an int. After a failure out may still have
// changed, as with "12x", so callers must not use it.
bool ParseInt(const std::string& s, int& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

// Rounds to the nearest whole frame, so 30 s at 1/60 gives 1800 although the float step is not
// exact. Returns -1 for a negative count or one above kMaxFrames; the test comes before the cast
// because a double too large for a long has no defined result.
long FramesFor(double seconds, float dt) {
  const double frames = std::round(seconds / static_cast<double>(dt));
  return frames >= 0 && frames <= static_cast<double>(kMaxFrames) ? static_cast<long>(frames) : -1;
}

// Only the level range is filled in. The other limits and defaults are plain text, so a change to
// a limit checked in ParseCommandLine needs the same change here.
std::string UsageText(int levelCount) {
  const std::string levels = "(1 to " + std::to_string(levelCount) + ")";
  return "usage: prankster [options]\n"
         "       prankster check [DIR]       validate every scene file (default: the game's "
         "scenes)\n"
         "       prankster fmt [--check] PATH...  rewrite scene files (or folders of them) in the "
         "scene\n"
         "                                   file style; --check only names the files not in it\n"
         "       prankster fields [--check] FILE  write the behaviour classes' field tables into "
         "FILE\n"
         "                                   (docs/scene-format.md); --check only says whether "
         "they\n"
         "                                   are out of date\n"
         "       prankster stats [--json] [--data-dir DIR]...\n"
         "                                   per level: starts, fails, completes and the mean "
         "tries\n"
         "                                   to the first complete, from each folder's analytics "
         "log\n"
         "       prankster sheet --at T1,T2,... -o FILE [--level N] [--input FILE] [--screen WxH]\n"
         "                       [--columns N] [--cell W]\n"
         "                                   a PNG grid of the frames at those game times, each "
         "time\n"
         "                                   under its frame (offscreen, as --screenshot)\n"
         "       prankster playtest --level N [--tries K]\n"
         "                                   the play-testing bot plays K attempts (default 5) "
         "and\n"
         "                                   says whether the level is fair, too hard or too "
         "easy\n"
         "\n"
         "  --level N          store N as the current level and open its scene " +
         levels +
         "\n"
         "  --headless         run without a window at a fixed time step\n"
         "  --control          headless, driven by commands on standard input (one JSON answer per "
         "line)\n"
         "  --seconds S        game time to run (headless default 30; window: until closed)\n"
         "  --dt D             fixed time step in seconds, 0.0001 to 0.25 (default 1/60); a run\n"
         "                     takes at most 10000000 frames\n"
         "  --screen WxH       screen size in pixels for the headless run (default 1080x1920)\n"
         "  --input FILE       replay events from FILE (\"T down X Y\", \"T move X Y\",\n"
         "                     \"T up X Y\", \"T tap NAME\", \"T walk DX DY\", \"T confirm\",\n"
         "                     \"T back\"; # starts a comment)\n"
         "  --record FILE      write the pointer, key and pad events of this run to FILE in the "
         "same\n"
         "                     format\n"
         "  --report FILE      write a JSON report of the run to FILE at exit\n"
         "  --data-dir DIR     keep progress and analytics in DIR (also $PRANKSTER_DATA_DIR)\n"
         "  --screenshot FILE  write a PNG of the frame at --at S seconds, then exit\n"
         "  --at S             game time of the screenshot\n"
         "  --overlay          draw the level designer's overlay in screenshots and sheets (F3\n"
         "                     in the window)\n"
         "  --watch            rebuild the open level whenever a scene, prefab or rig file\n"
         "                     changes (F5 in the window rebuilds it at once)\n"
         "  --help, --version\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args, int levelCount) {
  ParseResult r;
  Options& o = r.options;
  // Returns a copy of the result with the message set, so the first mistake ends the parsing; the
  // options then hold only what was read before it.
  auto fail = [&r](std::string message) {
    r.error = std::move(message);
    return r;
  };
  // Holds option names in their long form, so -o and --output clash. Values taken by an option and
  // words read by a subcommand's own loop do not pass through here, which is why stats can take
  // --data-dir several times.
  std::set<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option given twice is a mistake either way it would be read (which --level counts?).
    if (a.size() > 1 && a[0] == '-' && !given.insert(OptionName(a)).second)
      return fail(OptionName(a) + " is given twice");
    // Moves i on to the value, so the main loop does not read it as an option. It takes the next
    // word whatever it looks like: after --input, "--headless" would be the file's name.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--overlay") {
      o.overlay = true;
    } else if (a == "--watch") {
      o.watch = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--control") {
      o.control = true;
      o.headless = true;
    } else if (a == "check" && i == 0) {
      o.check = true;
      // The folder is optional, so a next word that starts with "--" is left for the main loop to
      // read as an option.
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.checkDir = args[++i];
    } else if (a == "fmt" && i == 0) {
      o.format = true;
      // This loop uses up the remaining arguments through the shared index, so the main loop ends
      // after it and general options are not accepted here.
      for (++i; i < args.size(); ++i) {
        if (args[i] == "--check") {
          o.formatCheck = true;
        } else if (args[i].rfind("--", 0) == 0) {
          return fail("fmt: unknown option \"" + args[i] + "\" (only --check)");
        } else {
          o.formatPaths.push_back(args[i]);
        }
      }
      if (o.formatPaths.empty()) return fail("fmt needs at least one scene file or folder");
    } else if (a == "fields" && i == 0) {
      o.fields = true;
      for (++i; i < args.size(); ++i) {
        if (args[i] == "--check") {
          o.fieldsCheck = true;
        } else if (args[i].rfind("--", 0) == 0) {
          return fail("fields: unknown option \"" + args[i] + "\" (only --check)");
        } else if (!o.fieldsFile.empty()) {
          return fail("fields takes one file");
        } else {
          o.fieldsFile = args[i];
        }
      }
      if (o.fieldsFile.empty()) return fail("fields needs the file to write, docs/scene-format.md");
    } else if (a == "stats" && i == 0) {
      o.stats = true;
      for (++i; i < args.size(); ++i) {
        if (args[i] == "--json") {
          o.statsJson = true;
        } else if (args[i] == "--data-dir") {
          if (i + 1 >= args.size() || args[i + 1].empty()) return fail("--data-dir needs a path");
          // Collected in a list apart from dataDir, in the order given, since stats can read
          // several folders.
          o.statsDirs.push_back(args[++i]);
        } else {
          return fail("stats: unknown option \"" + args[i] + "\" (--json, --data-dir DIR)");
        }
      }
    } else if (a == "sheet" && i == 0) {
      // Set before the later words are read, because the branches for --at, -o, --columns and
      // --cell depend on it; that is why sheet must come first.
      o.sheet = true;
      o.headless = true;
    } else if (a == "playtest" && i == 0) {
      o.playtest = true;
      o.headless = true;
    } else if (o.playtest && a == "--tries") {
      int n = 0;
      // A missing value leaves v empty and gets the same message as a bad one.
      if (!value(v) || !ParseInt(v, n) || n < 1 || n > 100)
        return fail("playtest --tries: \"" + v + "\" is not a number of attempts from 1 to 100");
      o.playtestTries = n;
    } else if (o.sheet && a == "--at") {
      if (!value(v)) return fail("sheet --at needs game times T1,T2,...");
      // Cuts the list at its commas: for "1,2.5" the first piece is "1", from becomes 2, and the
      // second piece runs to the end. Because the loop also runs when from equals the size, a
      // comma at the end gives an empty last time to check instead of being passed over.
      std::size_t from = 0;
      while (from <= v.size()) {
        const std::size_t comma = std::min(v.find(',', from), v.size());
        const std::string t = v.substr(from, comma - from);
        double d = 0;
        if (!ParseNumber(t, d) || d < 0 || d > 3600)
          return fail("sheet --at: \"" + t + "\" is not a game time from 0 to 3600 s");
        // Equal times are allowed, but a step back is not. The order makes the last time the
        // greatest, which the frame limit below relies on.
        if (!o.sheetTimes.empty() && d < o.sheetTimes.back())
          return fail("sheet --at: the times go in order (" + t + " comes after a later one)");
        o.sheetTimes.push_back(d);
        from = comma + 1;
      }
      if (o.sheetTimes.size() > 64) return fail("sheet --at: at most 64 frames");
    } else if (o.sheet && (a == "-o" || a == "--output")) {
      if (!value(v) || v.empty()) return fail(a + " needs a path");
      o.sheetFile = v;
    } else if (o.sheet && (a == "--columns" || a == "--cell")) {
      int n = 0;
      const int most = a == "--columns" ? 16 : 2048;
      if (!value(v) || !ParseInt(v, n) || n < 1 || n > most)
        return fail(a + ": \"" + v + "\" is not a number from 1 to " + std::to_string(most));
      (a == "--columns" ? o.sheetColumns : o.sheetCellWidth) = n;
    } else if (a == "--level") {
      int n = 0;
      if (!value(v)) return fail("--level needs a number");
      // Numbers start at 1, which leaves a level of 0 to mean that none was given, as the playtest
      // check below reads it.
      if (!ParseInt(v, n) || n < 1 || n > levelCount)
        return fail("--level: \"" + v + "\" is not a level number from 1 to " +
                    std::to_string(levelCount));
      o.level = n;
    } else if (a == "--seconds" || a == "--at") {
      // A sheet's --at is a list and is taken by its own branch above, so that branch must stay
      // before this one.
      double d = 0;
      if (!value(v)) return fail(a + " needs a number of seconds");
      if (!ParseNumber(v, d) || d < 0)
        return fail(a + ": \"" + v + "\" is not a number of seconds of 0 or more");
      (a == "--seconds" ? o.seconds : o.screenshotAt) = d;
    } else if (a == "--dt") {
      double d = 0;
      if (!value(v)) return fail("--dt needs a time step in seconds");
      if (!ParseNumber(v, d) || d < kMinTimeStep || d > 0.25)
        return fail("--dt: \"" + v + "\" is not a time step from 0.0001 to 0.25 s");
      o.dt = static_cast<float>(d);
    } else if (a == "--screen") {
      if (!value(v)) return fail("--screen needs WIDTHxHEIGHT");
      // Splits at the first small x, so "1080x1920" gives 1080 and 1920. In "1080x1920x3" the
      // second half is "1920x3", which ParseInt refuses.
      const std::size_t x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) ||
          w < 16 || h < 16 || w > 16384 || h > 16384) {
        return fail("--screen: \"" + v + "\" is not WIDTHxHEIGHT in pixels (16 to 16384 each)");
      }
      o.screenWidth = w;
      o.screenHeight = h;
    } else if (a == "--input" || a == "--record" || a == "--report" || a == "--data-dir" ||
               a == "--screenshot") {
      // An empty path is refused because the checks below read an empty string as an option not
      // given.
      if (!value(v) || v.empty()) return fail(a + " needs a path");
      if (a == "--input") o.inputFile = v;
      if (a == "--record") o.recordFile = v;
      if (a == "--report") o.reportFile = v;
      if (a == "--data-dir") o.dataDir = v;
      if (a == "--screenshot") o.screenshotFile = v;
    } else {
      return fail("unknown option \"" + a + "\" (see --help)");
    }
  }
  // From here on the rules need the whole command line, as --at may stand before or after
  // --screenshot.
  if (!o.screenshotFile.empty() && !o.screenshotAt) return fail("--screenshot needs --at S");
  if (o.sheet && (o.sheetTimes.empty() || o.sheetFile.empty()))
    return fail("sheet needs --at T1,T2,... and -o FILE");
  const std::optional<double> lastSheetTime =
      o.sheetTimes.empty() ? std::nullopt : std::optional<double>(o.sheetTimes.back());
  // Checked only now because --dt may follow the times it applies to. An hour at 1/60 is 216000
  // frames and passes, while the same hour at 0.0001 is 36 million and goes over the limit that
  // the usage text gives.
  for (const auto& [name, seconds] : {std::pair{"--seconds", o.seconds},
                                      {"--at", o.screenshotAt},
                                      {"sheet --at", lastSheetTime}}) {
    if (seconds && FramesFor(*seconds, o.dt) < 0) {
      char text[96];
      std::snprintf(text, sizeof text, "%g s at a step of %g s", *seconds,
                    static_cast<double>(o.dt));
      return fail(std::string(name) + ": " + text + " is more than " + std::to_string(kMaxFrames) +
                  " frames");
    }
  }
  if (o.playtest && o.level == 0) return fail("playtest needs --level N");
  if (o.control && !o.inputFile.empty())
    return fail("--control reads its commands from standard input; drop --input");
  // No file the run writes may be one it reads or another it writes.
  const std::pair<const char*, const std::string*> files[] = {{"--input", &o.inputFile},
                                                              {"--record", &o.recordFile},
                                                              {"--report", &o.reportFile},
                                                              {"--screenshot", &o.screenshotFile},
                                                              {"-o", &o.sheetFile}};
  // Starts at 1 because the first entry, --input, is only read. Each later file is compared with
  // those before it, so a pair is tested once: --report is held against --input and --record, and
  // --screenshot against it in turn. A new output belongs after --input in the table.
  for (std::size_t w = 1; w < std::size(files); ++w) {
    for (std::size_t other = 0; other < w; ++other) {
      const auto& [name, path] = files[w];
      const auto& [otherName, otherPath] = files[other];
      if (path->empty() || otherPath->empty() || !SameFile(*path, *otherPath)) continue;
      return fail(std::string(name) + " \"" + *path + "\" is the " + otherName +
                  " file; it would be written over");
    }
  }
  return r;
}

}  // namespace prank
