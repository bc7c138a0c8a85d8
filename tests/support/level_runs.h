// The shipped levels as their play-through suites replay them: the moments of each level's input
// scripts (tests/game/levelN/) and what a run of them leaves in the report and the log.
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

// One row a level, in order from level 1. stillSeconds covers three rounds of the victim's patrol
// or route, turns included (level 8: three of its reach pulses, 6.6 s each; level 9: two of its
// rounds, 10.8 s each).
inline constexpr LevelRunCase kLevelRuns[] = {
    {.number = 1,
     .placement = "What = Phone, where = Lamp",
     .victimOnFinish = nullptr,
     .start = {-1.8f, 0, -4.2f},
     .startTolerance = 1e-3f,
     .finished = At(30.0),
     .next = At(24.5),
     .nextLevel = 2,
     .nextKrug = 0,
     .nextLine = "Try to load next scene #2",
     .seen = At(11.0),
     .retried = At(12.5),
     .stillSeconds = 25.0},
    {.number = 2,
     .placement = "What = Bucket, where = Door",
     .victimOnFinish = nullptr,
     .start = {-3.2f, 0, -5.6f},
     .startTolerance = 1e-4f,
     .finished = At(16.0),
     .next = At(17.0),
     .nextLevel = 3,
     .nextKrug = 0,
     .nextLine = "Try to load next scene #3",
     .seen = At(5.0),
     .retried = At(6.9),
     .stillSeconds = 25.0},
    {.number = 3,
     .placement = "What = Money, where = Place",
     .victimOnFinish = "VictimOnFinish",
     .start = {-3.7f, 0, -6.0f},
     .startTolerance = 1e-4f,
     .finished = At(30.0),
     .next = At(31.0),
     .nextLevel = 4,
     .nextKrug = 0,
     .nextLine = "Try to load next scene #4",
     .seen = At(5.6),
     .retried = At(7.5),
     .stillSeconds = 25.0},
    {.number = 4,
     .placement = "What = Balls, where = Place",
     .victimOnFinish = kVictimOnFinish,
     .start = {-3.8f, 0, -5.8f},
     .startTolerance = 1e-4f,
     .finished = At(40.0),
     .next = At(45.0),
     .nextLevel = 5,
     .nextKrug = 0,
     .nextLine = "Try to load next scene #5",
     .seen = At(3.2),
     .retried = At(40.0),
     .stillSeconds = 30.0},
    {.number = 5,
     .placement = "What = Sauce, where = Food",
     .victimOnFinish = kVictimOnFinish,
     .start = {0.2f, 0, -6.2f},
     .startTolerance = 1e-4f,
     .finished = At(40.0),
     .next = At(45.0),
     .nextLevel = 6,
     .nextKrug = 0,
     .nextLine = "Try to load next scene #6",
     .seen = At(8.2),
     .retried = At(40.0),
     .stillSeconds = 30.0},
    {.number = 6,
     .placement = "What = Spider, where = Place",
     .victimOnFinish = kVictimOnFinish,
     .start = {3.8f, 0, -6.0f},
     .startTolerance = 0,
     .finished = At(30.0),
     .next = At(40.0),
     .nextLevel = 7,
     .nextKrug = 0,
     .nextLine = "Try to load next scene #7",
     .seen = At(7.4),
     .retried = At(20.0),
     .stillSeconds = 30.0},
    {.number = 7,
     .placement = "What = CD, where = Place",
     .victimOnFinish = kVictimOnFinish,
     .start = {-3.8f, 0, -6.0f},
     .startTolerance = 0,
     .finished = At(30.0),
     .next = At(40.0),
     .nextLevel = 8,
     .nextKrug = 0,
     .nextLine = "Try to load next scene #8",
     .seen = At(3.2),
     .retried = At(20.0),
     .stillSeconds = 30.0},
    {.number = 8,
     .placement = "What = Glue, where = Place",
     .victimOnFinish = kVictimOnFinish,
     .start = {3.6f, 0, -5.6f},
     .startTolerance = 0,
     .finished = At(24.5),
     .next = At(25.3),
     .nextLevel = 9,
     .nextKrug = 0,
     .nextLine = "Try to load next scene #9",
     .seen = At(4.0),
     .retried = At(6.4),
     .stillSeconds = 22.0},
    {.number = 9,
     .placement = "What = Box, where = Place",
     .victimOnFinish = kVictimOnFinish,
     .start = {-4.2f, 0, -5.9f},
     .startTolerance = 0,
     .finished = At(27.5),
     .next = At(28.6),
     .nextLevel = 10,
     .nextKrug = 0,
     .nextLine = "Try to load next scene #10",
     .seen = At(9.5),
     .retried = At(11.5),
     .stillSeconds = 22.0},
    {.number = 10,
     .placement = "What = Salt, where = Coffee",
     .victimOnFinish = nullptr,
     .start = {4.0f, 0, -6.0f},
     .startTolerance = 0,
     .finished = Past(2.5),
     .next = Past(1.5),
     .nextLevel = 11,
     .nextKrug = 0,
     .nextLine = "Try to load next scene #11",
     .seen = At(3.4),
     .retried = Past(0.5),
     .stillSeconds = 40.0},
    // After the last level NEXT goes back to level 1 and counts a pass.
    {.number = 11,
     .placement = "What = Horn, where = Fridge",
     .victimOnFinish = kVictimOnFinish,
     .start = {-3.6f, 0, -6.0f},
     .startTolerance = 0,
     .finished = Past(2.5),
     .next = Past(1.5),
     .nextLevel = 1,
     .nextKrug = 1,
     .nextLine = "Level is set back to 1",
     .seen = At(5.8),
     .retried = Past(0.5),
     .stillSeconds = 40.0},
};

// The row of that level.
constexpr const LevelRunCase& LevelRunOfLevel(int number) {
  return kLevelRuns[number - 1];
}
static_assert(
    [] {
      int level = 1;
      for (const LevelRunCase& row : kLevelRuns) {
        if (row.number != level++) return false;
      }
      return true;
    }(),
    "the rows run from level 1 in order");

}  // namespace prank::test
