// The shipped levels 2 to 11 as their play-through suites replay them: the moments of each level's
// input scripts (tests/game/levelN/) and what a run of them leaves in the report and the log.
#pragma once

#include <ostream>

#include "core/math.h"
#include "support/level_run.h"

namespace prank::test {

struct LevelRunCase {
  int number;
  const char* placement;       // the placement line of a win
  const char* victimOnFinish;  // what the director logs as the victim reaches its spot (or none)
  Vec3 start;                  // where the prankster stands at the level's start
  float startTolerance;        // how near the retry puts it back, on each axis (0: exactly there)
  Moment finished;             // the win script shows the finish screen by then
  Moment next;                 // the win-next script's NEXT has opened the next level by then
  int nextLevel;               // stored by NEXT
  int nextKrug;                // the passes through all the levels counted by then
  const char* nextLine;        // what NEXT logs
  Moment seen;                 // the lose script has been seen, before its retry tap
  Moment retried;              // and its retry has reopened the level
  double stillSeconds;         // a prankster keeping still at the start is watched this long
};

inline void PrintTo(const LevelRunCase& level, std::ostream* os) {
  *os << "level " << level.number;
}

inline constexpr const char* kVictimOnFinish = "Victim on finish";

// In order of level from 2, each row on two lines: number, placement, victimOnFinish, start,
// startTolerance, finished; then next, nextLevel, nextKrug, nextLine, seen, retried, stillSeconds.
// stillSeconds covers three rounds of the victim's patrol or route, turns included (level 8:
// three of its reach pulses, 6.6 s each; level 9: two of its rounds, 10.8 s each).
// clang-format off
inline constexpr LevelRunCase kLevelRuns[] = {
    {2,  "What = Bucket, where = Door",  nullptr,          {-3.2f, 0, -5.6f}, 1e-4f, At(16.0),
         At(17.0),  3,  0, "Try to load next scene #3",  At(5.0), At(6.9),   25.0},
    {3,  "What = Money, where = Place",  "VictimOnFinish", {-3.7f, 0, -6.0f}, 1e-4f, At(30.0),
         At(31.0),  4,  0, "Try to load next scene #4",  At(5.6), At(7.5),   25.0},
    {4,  "What = Balls, where = Place",  kVictimOnFinish,  {-3.8f, 0, -5.8f}, 1e-4f, At(40.0),
         At(45.0),  5,  0, "Try to load next scene #5",  At(3.2), At(40.0),  30.0},
    {5,  "What = Sauce, where = Food",   kVictimOnFinish,  {0.2f, 0, -6.2f},  1e-4f, At(40.0),
         At(45.0),  6,  0, "Try to load next scene #6",  At(8.2), At(40.0),  30.0},
    {6,  "What = Spider, where = Place", kVictimOnFinish,  {3.8f, 0, -6.0f},  0,     At(30.0),
         At(40.0),  7,  0, "Try to load next scene #7",  At(7.4), At(20.0),  30.0},
    {7,  "What = CD, where = Place",     kVictimOnFinish,  {-3.8f, 0, -6.0f}, 0,     At(30.0),
         At(40.0),  8,  0, "Try to load next scene #8",  At(3.2), At(20.0),  30.0},
    {8,  "What = Glue, where = Place",   kVictimOnFinish,  {3.6f, 0, -5.6f},  0,     At(24.5),
         At(25.3),  9,  0, "Try to load next scene #9",  At(4.0), At(6.4),   22.0},
    {9,  "What = Box, where = Place",    kVictimOnFinish,  {-4.2f, 0, -5.9f}, 0,     At(27.5),
         At(28.6),  10, 0, "Try to load next scene #10", At(9.5), At(11.5),  22.0},
    {10, "What = Salt, where = Coffee",  nullptr,          {4.0f, 0, -6.0f},  0,     Past(2.5),
         Past(1.5), 11, 0, "Try to load next scene #11", At(3.4), Past(0.5), 40.0},
    // After the last level NEXT goes back to level 1 and counts a pass.
    {11, "What = Horn, where = Fridge",  kVictimOnFinish,  {-3.6f, 0, -6.0f}, 0,     Past(2.5),
         Past(1.5), 1,  1, "Level is set back to 1",     At(5.8), Past(0.5), 40.0},
};
// clang-format on

// The row of that level (2 to 11).
constexpr const LevelRunCase& LevelRunOfLevel(int number) {
  return kLevelRuns[number - 2];
}
static_assert(
    [] {
      int level = 2;
      for (const LevelRunCase& row : kLevelRuns) {
        if (row.number != level++) return false;
      }
      return level == 12;
    }(),
    "the rows run from level 2 to 11 in order");

}  // namespace prank::test
