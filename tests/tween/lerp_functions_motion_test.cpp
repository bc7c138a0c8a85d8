/*
 * Drives the tween routines with frames of chosen length and compares the target's transform,
 * after each write, with figures worked out by hand. Where the frame delta matters, PrimeDelta
 * runs one frame first, so that the routine's first write happens inside Start with a known step;
 * the loops therefore read the object before they call RunFrame. Several tests push a table of
 * routines through one body, with function and member pointers choosing the routine and the
 * getter, and NewObject gives each case a fresh target. The end of a routine is checked apart from
 * its last write, because in the usual case it comes one step later.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "tween/lerp_functions.h"
#include "tween_fixture.h"

namespace prank::test {
namespace {

using MotionTest = TweenTest;

// The expected fractions are the curve 3t² - 2t³ applied twice to the linear ratio: 0.25 gives
// 0.15625, and that gives 0.0656. The middle stays at 0.5, and 0.75 gives 0.84375 and then 0.9344.
// A single easing would already miss the first check by far more than the tolerance.
TEST_F(MotionTest, MoveRoutineEasesTwiceLandsOnGoalAndEndsOneStepLater) {
  struct Case {
    const char* name;
    RoutinePtr (*make)(SceneObject&, Vec3, float);
    bool world;
  };
  const Case cases[] = {{"Move_Routine", &LerpFunctions::Move_Routine, false},
                        {"Move_RoutineNotLocal", &LerpFunctions::Move_RoutineNotLocal, true}};
  const Vec3 from{1.5f, 2.0f, -4.0f};
  const Vec3 to{4.0f, -1.0f, 0.25f};
  // One call is enough for both cases, since each case also ends on a frame of 0.25 and so leaves
  // the same delta for the next Start.
  PrimeDelta(0.25f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Under an offset parent, so that local and world positions differ.
    SceneObject& parent = NewObject("Parent");
    parent.SetLocalPosition({10.0f, -3.0f, 2.0f});
    SceneObject& o = scene.CreateObject("Mover", &parent);
    // Both accessors pick the space the routine under test works in. With the parent at (10, -3,
    // 2), a routine writing in the wrong space would be off by that offset.
    auto read = [&] { return c.world ? o.Position() : o.LocalPosition(); };
    auto write = [&](Vec3 v) { c.world ? o.SetPosition(v) : o.SetLocalPosition(v); };
    write(from);

    const RoutineHandle h = Start(c.make(o, to, 1.0f));
    // t = 0.25 already inside StartRoutine, then 0.5 and 0.75.
    for (float eased : {0.0656f, 0.5f, 0.9344f}) {
      EXPECT_TRUE(Near(read(), Lerp(from, to, eased), 2e-4f)) << "eased fraction " << eased;
      scene.RunFrame(0.25f);
    }
    if (c.world) {
      // The world position passes through the parent's offset on the way in and out, so this case
      // allows for rounding; the local case below compares exactly.
      EXPECT_TRUE(Near(read(), to, 1e-5f)) << "the write in which t reaches 1 lands on the goal";
    } else {
      EXPECT_EQ(read(), to) << "the write in which t reaches 1 lands exactly on the goal";
    }
    EXPECT_TRUE(Running(h)) << "the routine finishes only at the step after landing";
    // Moving the object off its goal between landing and finishing makes a further write visible:
    // had the finishing step written the goal again, the object would no longer be at the parked
    // place.
    const Vec3 parked{-7.0f, 0.0f, 0.0f};
    write(parked);
    scene.RunFrame(0.25f);
    EXPECT_FALSE(Running(h)) << "finished one step after landing";
    EXPECT_TRUE(Near(read(), parked, 1e-5f)) << "the finishing step writes nothing";
  }
}

// The goal is about 9.17 from the start, so an accuracy of 100 would end the walk at once if it
// were used as a stopping distance. The quarter steps are exact in binary, for example (1, -0.5,
// 2) after the first write, which is why the comparisons need no tolerance.
TEST_F(MotionTest, WalkingIsLinearEndsOnGoalAndIgnoresAccuracy) {
  const Vec3 to{4.0f, -2.0f, 8.0f};
  PrimeDelta(0.25f);
  for (float accuracy : {0.0f, 0.5f, 100.0f}) {
    SCOPED_TRACE(accuracy);
    SceneObject& o = NewObject();
    const RoutineHandle h = Start(LerpFunctions::Walking(o, to, 1.0f, accuracy));
    for (float r : {0.25f, 0.5f, 0.75f}) {
      EXPECT_EQ(o.LocalPosition(), to * r) << "linear progress whatever the accuracy";
      scene.RunFrame(0.25f);
    }
    EXPECT_EQ(o.LocalPosition(), to) << "the walk ends exactly on its goal";
    scene.RunFrame(0.25f);
    EXPECT_FALSE(Running(h)) << "finished one step after landing";
  }
}

TEST_F(MotionTest, ScaleStopsWithinAccuracyWithoutSnapping) {
  SceneObject& o = NewObject();
  // Ten steps of 0.0995 bring the ratio to 0.995, leaving 0.005 on each axis. That is a distance
  // of 0.005 x sqrt 3, about 0.0087 and inside the accuracy of 0.01, while after nine steps 0.1045
  // is still left on each axis.
  PrimeDelta(0.0995f);
  const RoutineHandle h = Start(LerpFunctions::scaleByTime(o, {0.0f, 0.0f, 0.0f}, 1.0f, 0.01f));
  // The list opens with the scale written inside Start, so entry i holds the state after write i +
  // 1. Ten writes and one finishing step that changes nothing make eleven entries.
  std::vector<Vec3> seen{o.LocalScale()};
  while (Running(h) && seen.size() < 100) {
    scene.RunFrame(0.0995f);
    seen.push_back(o.LocalScale());
  }
  // This has to be an ASSERT, because the checks below index back from the end of the list. It
  // also catches the cap of 100 entries, which keeps a routine that never ends from hanging the
  // test.
  ASSERT_EQ(seen.size(), 11u) << "ten writes, and the eleventh step finds the scale close enough";
  const Vec3 last = seen.back();
  EXPECT_GT(last.x, 0.0f) << "the scale is not snapped to the target";
  EXPECT_LE(last.x, 0.0058f) << "it stops at the first write within accuracy (0.01 / sqrt 3)";
  EXPECT_TRUE(Near(last, {0.005f, 0.005f, 0.005f}, 1e-5f)) << "last write, 99.5 % of the way";
  EXPECT_EQ(seen[seen.size() - 2], last) << "the finishing step writes nothing";
  EXPECT_GT(Distance(seen[seen.size() - 3], {}), 0.01f) << "it did not stop a write early";
}

// Turns that end through the ratio limit: 10 steps of 0.09992 bring the ratio to 0.9992, past
// 0.999 while the angle (89.928) is still more than 0.05 from 90.
TEST_F(MotionTest, EulerTurnsEndThroughTheRatioLimitShortOfTheTarget) {
  struct Case {
    const char* name;
    RoutinePtr (*make)(SceneObject&, Vec3, float, float);
    // The getter differs by case, so that each routine is read back in the kind of angles it
    // drives.
    Vec3 (SceneObject::*read)() const;
  };
  const Case cases[] = {
      {"localEulerByTime", &LerpFunctions::localEulerByTime, &SceneObject::LocalEulerAngles},
      {"rotateByTime", &LerpFunctions::rotateByTime, &SceneObject::EulerAngles},
  };
  PrimeDelta(0.09992f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& o = NewObject();
    const RoutineHandle h = Start(c.make(o, {0.0f, 90.0f, 0.0f}, 1.0f, 0.05f));
    int frames = 0;
    while (Running(h) && frames < 100) {
      scene.RunFrame(0.09992f);
      ++frames;
    }
    // The first write happened inside Start, so nine frames bring the other nine writes and the
    // tenth frame only ends the routine.
    EXPECT_EQ(frames, 10) << "ten writes, then the ratio limit";
    const float y = (o.*c.read)().y;
    // The bounds tell three endings apart: 89.91 is 0.999 of the turn, 89.95 is where the distance
    // test with accuracy 0.05 would pass, and a snapped turn would read 90. The expected 0.9992 x
    // 90 = 89.928 lies between the first two.
    EXPECT_GE(y, 89.91f) << "the last write lies at 99.9 % or more of the way";
    EXPECT_LT(y, 89.95f) << "not snapped, and not ended by the distance test";
  }
}

// One step of 0.999 puts the ratio exactly on the limit: the accurate turn goes on while the
// ratio is 0.999 or less, the others stop once it is no longer below 0.999.
TEST_F(MotionTest, RatioLimitBoundaryDiffersForTheAccurateTurn) {
  struct Case {
    const char* name;
    RoutinePtr (*make)(SceneObject&, Vec3, float, float);
    float endY;
  };
  const Case cases[] = {
      {"localEulerByTime", &LerpFunctions::localEulerByTime, 89.91f},
      {"rotateByTime", &LerpFunctions::rotateByTime, 89.91f},
      {"PrankRotateCamera", &LerpFunctions::PrankRotateCamera, 89.91f},
      {"rotateAccurately", &LerpFunctions::rotateAccurately, 90.0f},
  };
  // The single write inside Start gives 0.999 x 90 = 89.91. That is 0.09 short of the target and
  // so outside the accuracy of 0.05, which leaves the ratio limit alone to decide whether another
  // write follows.
  PrimeDelta(0.999f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& o = NewObject();
    const RoutineHandle h = Start(c.make(o, {0.0f, 90.0f, 0.0f}, 1.0f, 0.05f));
    // Up to four frames give the accurate turn room for its extra write and its finishing step,
    // while the others leave the loop as soon as they have ended.
    for (int i = 0; i < 4 && Running(h); ++i) scene.RunFrame(0.999f);
    EXPECT_FALSE(Running(h)) << "ended";
    EXPECT_NEAR(o.LocalEulerAngles().y, c.endY, 1e-3f) << "where the ratio limit left it";
  }
}

// Reported yaw after each write, starting inside StartRoutine, with steps of a quarter time.
TEST_F(MotionTest, YawTurnsTakeTheirOwnWay) {
  struct Case {
    const char* name;
    RoutinePtr (*make)(SceneObject&, Vec3, float, float);
    float startY;
    float targetY;
    // Readings are in the range the object reports, so a yaw of -2.5 is listed as 357.5.
    std::vector<float> reported;
  };
  const Case cases[] = {
      // Shorter way through 0, each step closing the ratio of the arc left from the last write:
      // 10 -> 5 -> -2.5 -> -8.125 -> -10.
      {"rotateAccurately",
       &LerpFunctions::rotateAccurately,
       10.0f,
       350.0f,
       {5.0f, 357.5f, 351.875f, 350.0f}},
      // A reported start above 300 counts from below 0: +30 degrees, not -330.
      {"PrankRotateCamera",
       &LerpFunctions::PrankRotateCamera,
       350.0f,
       20.0f,
       {357.5f, 5.0f, 12.5f, 20.0f}},
      // The plain turn interpolates the numbers, the long way round.
      {"rotateByTime",
       &LerpFunctions::rotateByTime,
       350.0f,
       20.0f,
       {267.5f, 185.0f, 102.5f, 20.0f}},
  };
  // With a total time of 1 the ratios are 0.25, 0.5, 0.75 and 1. For the accurate turn they apply
  // to the arc still left: 20 degrees less a quarter is 15, half of that is 7.5, and a quarter of
  // that is 1.875, so the third write stands at -8.125. The other two apply them to the whole arc,
  // for example 350 - 0.25 x 330 = 267.5.
  PrimeDelta(0.25f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& o = NewObject();
    o.SetEulerAngles({0.0f, c.startY, 0.0f});
    const RoutineHandle h = Start(c.make(o, {0.0f, c.targetY, 0.0f}, 1.0f, 0.01f));
    // The frame after the last reading is the step that finds the yaw within 0.01 of the target,
    // so the routine is expected to be finished right after the loop.
    for (std::size_t i = 0; i < c.reported.size(); ++i) {
      EXPECT_NEAR(o.EulerAngles().y, c.reported[i], 2e-3f) << "after write " << i + 1;
      scene.RunFrame(0.25f);
    }
    EXPECT_FALSE(Running(h)) << "within accuracy of the target, so finished";
  }
}

// Without a ratio limit these keep rewriting their final value for as long as the accuracy
// test fails (here it never passes).
TEST_F(MotionTest, RoutinesWithoutRatioLimitHoldTheirGoal) {
  struct Case {
    const char* name;
    // A std::function is needed here because the makers capture the goal and fix the time and
    // accuracy, which a plain function pointer could not hold.
    std::function<RoutinePtr(SceneObject&)> make;
    Vec3 (SceneObject::*read)() const;
    void (SceneObject::*write)(Vec3);
    Vec3 goal;
  };
  // An accuracy of -1 can never be met, since a distance is not negative. That is what keeps each
  // of these routines running.
  const Vec3 goal{4.0f, -2.0f, 8.0f};
  const Case cases[] = {
      {"lerpByTime", [&](SceneObject& o) { return LerpFunctions::lerpByTime(o, goal, 0.5f, -1); },
       &SceneObject::LocalPosition, &SceneObject::SetLocalPosition, goal},
      {"lerpByTimeNotLocal",
       [&](SceneObject& o) { return LerpFunctions::lerpByTimeNotLocal(o, goal, 0.5f, -1); },
       &SceneObject::Position, &SceneObject::SetPosition, goal},
      {"scaleByTime", [&](SceneObject& o) { return LerpFunctions::scaleByTime(o, goal, 0.5f, -1); },
       &SceneObject::LocalScale, &SceneObject::SetLocalScale, goal},
      {"moveXByTime",
       [&](SceneObject& o) { return LerpFunctions::moveXByTime(o, 4.0f, 0.5f, -1); },
       &SceneObject::LocalPosition,
       &SceneObject::SetLocalPosition,
       {4.0f, 0.0f, 0.0f}},
  };
  PrimeDelta(0.25f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& o = NewObject();
    const RoutineHandle h = Start(c.make(o));
    // With a time of 0.5 the ratio is 0.5 inside Start and 1 after the first frame. The other
    // seven frames run well past the end, so a ratio that was not held at 1 would carry the value
    // beyond the goal.
    for (int i = 0; i < 8; ++i) scene.RunFrame(0.25f);
    EXPECT_TRUE(Running(h)) << "no ratio limit ends it";
    EXPECT_TRUE(Near((o.*c.read)(), c.goal, 1e-5f)) << "on the goal once the ratio passed 1";
    (o.*c.write)({0.0f, 0.0f, 0.0f});
    scene.RunFrame(0.25f);
    EXPECT_TRUE(Near((o.*c.read)(), c.goal, 1e-5f)) << "the goal is written again each frame";
  }
}

TEST_F(MotionTest, MoveXDrivesOnlyXAndKeepsLiveYAndZ) {
  SceneObject& o = NewObject();
  o.SetLocalPosition({0.0f, 1.0f, 2.0f});
  PrimeDelta(0.25f);
  const RoutineHandle h = Start(LerpFunctions::moveXByTime(o, 4.0f, 1.0f, 0.01f));
  EXPECT_EQ(o.LocalPosition(), (Vec3{1.0f, 1.0f, 2.0f})) << "a quarter of the way in x";
  // x is set to the value it already has, so only y and z change behind the routine's back. Had
  // the routine kept the y and z it started with, the next write would put 1 and 2 back.
  o.SetLocalPosition({1.0f, 7.0f, -3.0f});
  scene.RunFrame(0.25f);
  EXPECT_EQ(o.LocalPosition(), (Vec3{2.0f, 7.0f, -3.0f})) << "y and z changed meanwhile survive";
  scene.RunFrame(0.25f);
  scene.RunFrame(0.25f);
  EXPECT_EQ(o.LocalPosition().x, 4.0f) << "x reaches the target";
  scene.RunFrame(0.25f);
  EXPECT_FALSE(Running(h)) << "finished within accuracy";
}

// This move follows the scene's game clock instead of adding up frame deltas, so the step inside
// Start writes the start position even though a delta of 0.25 was primed. The frame that reaches
// the full time ends the routine before any write, which leaves the object at (4, -2, 7), three
// quarters of the way.
TEST_F(MotionTest, ClockMoveStartsWhereItIsAndStopsShortOfTheGoal) {
  SceneObject& o = NewObject();
  const Vec3 start{1.0f, 1.0f, 1.0f};
  const Vec3 end{5.0f, -3.0f, 9.0f};
  o.SetLocalPosition(start);
  PrimeDelta(0.25f);
  const RoutineHandle h = Start(LerpFunctions::smoothMoveByTime(o, end, 1.0f));
  EXPECT_EQ(o.LocalPosition(), start) << "the clock has not moved within the frame";
  for (float f : {0.25f, 0.5f, 0.75f}) {
    scene.RunFrame(0.25f);
    EXPECT_EQ(o.LocalPosition(), Lerp(start, end, f)) << "linear in the game clock, at " << f;
  }
  scene.RunFrame(0.25f);
  EXPECT_FALSE(Running(h)) << "ends when the clock reaches start + time";
  EXPECT_EQ(o.LocalPosition(), Lerp(start, end, 0.75f)) << "without a last write";
}

// No delta is primed because the step does not depend on it: each step closes half of what is
// left, whatever the frame length. At 7.875 the rest is 0.125, still above the accuracy of 0.1; at
// 7.9375 it is 0.0625, so the next step ends the routine and the value appears twice in the
// expected list.
TEST_F(MotionTest, FractionMoveClosesSpeedOfTheRestEachFrame) {
  SceneObject& o = NewObject();
  const RoutineHandle h = Start(LerpFunctions::smoothMove(o, {8.0f, 0.0f, 0.0f}, 0.5f, 0.1f));
  std::vector<float> xs{o.LocalPosition().x};
  while (Running(h) && xs.size() < 50) {
    scene.RunFrame(1.0f / 60);
    xs.push_back(o.LocalPosition().x);
  }
  const std::vector<float> expected{4.0f, 6.0f, 7.0f, 7.5f, 7.75f, 7.875f, 7.9375f, 7.9375f};
  EXPECT_EQ(xs, expected) << "halving the rest each frame, stopping within 0.1, not snapped";
}

// One full turn about x: the pitch grows steadily through the upside-down half (where the
// reported Euler angles flip) and the object ends as it started, its yaw untouched.
TEST_F(MotionTest, RotateMakesOneSteadyTurnAboutX) {
  SceneObject& o = NewObject();
  o.SetEulerAngles({0.0f, 30.0f, 0.0f});
  const Vec3 forward0 = o.Forward();
  const Vec3 up0 = o.Up();
  const float s = std::sin(30.0f * kDegToRad);
  const float c = std::cos(30.0f * kDegToRad);
  // The pitch is taken from the forward vector and not from Euler angles. Projecting forward on
  // the heading of the 30 degree yaw gives a signed horizontal part, which turns negative in the
  // upside-down half, so atan2 covers the whole circle.
  auto pitch = [&] {
    const Vec3 f = o.Forward();
    return std::atan2(-f.y, f.x * s + f.z * c) / kDegToRad;
  };
  PrimeDelta(1.0f / 60);
  // Read before Start, so that the write made inside Start counts as the first part of the turn.
  float last = pitch();
  float turned = 0.0f;
  const RoutineHandle h = Start(LerpFunctions::Rotate(o, 1.0f));
  int steps = 0;
  for (; steps < 200; ++steps) {
    const Vec3 f = o.Forward();
    EXPECT_NEAR(f.x * c - f.z * s, 0.0f, 1e-4f) << "the turn stays in the plane of the yaw";
    const float now = pitch();
    // Brings the difference into the range -180 to 180 across the jump of atan2. Going from 177 to
    // -177 gives -354 + 540 = 186, then 186 - 180 = 6 degrees forward.
    const float delta = std::fmod(now - last + 540.0f, 360.0f) - 180.0f;
    EXPECT_GE(delta, -1e-3f) << "the pitch never turns back, step " << steps;
    EXPECT_LE(delta, 6.01f) << "at most a sixtieth of a turn per step, step " << steps;
    turned += delta;
    last = now;
    // The check comes after the measurement, so the last write is still added to the sum before
    // the loop is left.
    if (!Running(h)) break;
    scene.RunFrame(1.0f / 60);
  }
  EXPECT_NEAR(turned, 360.0f, 0.05f) << "one full turn";
  EXPECT_TRUE(Near(o.Forward(), forward0, 1e-3f)) << "ends facing where it started";
  EXPECT_TRUE(Near(o.Up(), up0, 1e-3f)) << "and upright again";
}

// A time of 0, below 0 or too small to invert puts the target on its goal in the first step
// and finishes, with no infinite or undefined value written.
TEST_F(MotionTest, TimeWithoutLengthLandsOnGoalAtOnce) {
  const Vec3 goal{4.0f, -2.0f, 8.0f};
  const Vec3 turn{0.0f, 80.0f, 0.0f};
  const Vec3 startPos{1.0f, 2.0f, 3.0f};
  const Vec3 startEuler{0.0f, 10.0f, 0.0f};
  struct Case {
    const char* name;
    std::function<RoutinePtr(SceneObject&, float)> make;
    Vec3 (SceneObject::*read)() const;
    Vec3 expected;
  };
  using L = LerpFunctions;
  const Case cases[] = {
      {"lerpByTime", [&](SceneObject& o, float t) { return L::lerpByTime(o, goal, t, 0.01f); },
       &SceneObject::LocalPosition, goal},
      {"lerpByTimeNotLocal",
       [&](SceneObject& o, float t) { return L::lerpByTimeNotLocal(o, goal, t, 0.01f); },
       &SceneObject::Position, goal},
      {"moveXByTime",
       [&](SceneObject& o, float t) { return L::moveXByTime(o, 4.0f, t, 0.01f); },
       &SceneObject::LocalPosition,
       {4.0f, 2.0f, 3.0f}},
      {"smoothMoveByTime", [&](SceneObject& o, float t) { return L::smoothMoveByTime(o, goal, t); },
       &SceneObject::LocalPosition, goal},
      {"Walking", [&](SceneObject& o, float t) { return L::Walking(o, goal, t, 0.01f); },
       &SceneObject::LocalPosition, goal},
      {"Move_Routine", [&](SceneObject& o, float t) { return L::Move_Routine(o, goal, t); },
       &SceneObject::LocalPosition, goal},
      {"Move_RoutineNotLocal",
       [&](SceneObject& o, float t) { return L::Move_RoutineNotLocal(o, goal, t); },
       &SceneObject::Position, goal},
      {"rotateAccurately",
       [&](SceneObject& o, float t) { return L::rotateAccurately(o, turn, t, 0.01f); },
       &SceneObject::EulerAngles, turn},
      {"Rotate", [&](SceneObject& o, float t) { return L::Rotate(o, t); },
       &SceneObject::EulerAngles, startEuler},
      {"scaleByTime", [&](SceneObject& o, float t) { return L::scaleByTime(o, goal, t, 0.01f); },
       &SceneObject::LocalScale, goal},
      {"rotateByTime", [&](SceneObject& o, float t) { return L::rotateByTime(o, turn, t, 0.01f); },
       &SceneObject::EulerAngles, turn},
      {"localEulerByTime",
       [&](SceneObject& o, float t) { return L::localEulerByTime(o, turn, t, 0.01f); },
       &SceneObject::LocalEulerAngles, turn},
      {"PrankRotateCamera",
       [&](SceneObject& o, float t) { return L::PrankRotateCamera(o, turn, t, 0.01f); },
       &SceneObject::EulerAngles, turn},
  };
  // No frame has run yet: the first step sees a frame delta of 0 as well.
  for (float time : {0.0f, -1.0f, std::numeric_limits<float>::denorm_min()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << " with time " << time);
      SceneObject& o = NewObject();
      o.SetLocalPosition(startPos);
      o.SetEulerAngles(startEuler);
      const RoutineHandle h = Start(c.make(o, time));
      EXPECT_FALSE(Running(h)) << "finished in its first step";
      const Vec3 v = (o.*c.read)();
      EXPECT_TRUE(Finite(v)) << "nothing infinite or undefined written";
      EXPECT_TRUE(Near(v, c.expected, 1e-3f)) << "on the goal";
      // The getter of the case covers only one part of the transform, so the others are checked
      // too, in case a routine spoils a part it should leave alone.
      EXPECT_TRUE(Finite(o.LocalPosition()) && Finite(o.LocalScale()) &&
                  Finite(o.LocalEulerAngles()))
          << "the rest of the transform is sound";
    }
  }
}

// A target destroyed while its routine runs ends the routine at its next step.
TEST_F(MotionTest, DestroyedTargetEndsEveryMotionQuietly) {
  const Vec3 far{100.0f, 50.0f, 25.0f};
  using L = LerpFunctions;
  // Times and fractions are set so that no routine can finish in the few frames before its target
  // goes. With a time of 10, a frame of a sixtieth covers only 1/600 of the way, and smoothMove
  // closes just a thousandth of the rest per step.
  const std::function<RoutinePtr(SceneObject&)> makers[] = {
      [&](SceneObject& o) { return L::lerpByTime(o, far, 10, 0.01f); },
      [&](SceneObject& o) { return L::lerpByTimeNotLocal(o, far, 10, 0.01f); },
      [&](SceneObject& o) { return L::moveXByTime(o, 100, 10, 0.01f); },
      [&](SceneObject& o) { return L::smoothMoveByTime(o, far, 10); },
      [&](SceneObject& o) { return L::Walking(o, far, 10, 0.01f); },
      [&](SceneObject& o) { return L::Move_Routine(o, far, 10); },
      [&](SceneObject& o) { return L::Move_RoutineNotLocal(o, far, 10); },
      [&](SceneObject& o) { return L::smoothMove(o, far, 0.001f, 0.01f); },
      [&](SceneObject& o) {
        return L::rotateAccurately(o, {0, 120, 0}, 100, 0.01f);
      },
      [&](SceneObject& o) { return L::Rotate(o, 10); },
      [&](SceneObject& o) { return L::scaleByTime(o, far, 10, 0.01f); },
      [&](SceneObject& o) {
        return L::rotateByTime(o, {0, 120, 0}, 10, 0.01f);
      },
      [&](SceneObject& o) {
        return L::localEulerByTime(o, {0, 120, 0}, 10, 0.01f);
      },
      [&](SceneObject& o) {
        return L::PrankRotateCamera(o, {0, 120, 0}, 10, 0.01f);
      },
  };
  PrimeDelta(1.0f / 60);
  int index = 0;
  for (const auto& make : makers) {
    SCOPED_TRACE(testing::Message() << "routine " << index++);
    // Each round destroys its target, so the next routine needs a new object.
    SceneObject& o = NewObject();
    ExpectEndsWhenDestroyed(o, make(o));
  }
}

}  // namespace
}  // namespace prank::test
