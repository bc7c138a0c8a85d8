/*
 * Checks when RoutineScheduler steps, ends and forgets its routines, judged mainly by how many
 * steps they make. The tests start scripted routines and then move a hand-driven clock on through
 * Frame, which ends in one StepAll. As the first step runs inside Start, a counter already stands
 * at 1 before any frame has passed. The counters are locals of the test body that the routines
 * reach by pointer or reference, so no frame may run after that body returns.
 */
#include "core/routine_scheduler.h"

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace prank {
namespace {

// A routine whose every step runs the given function.
class Scripted final : public FrameRoutine {
 public:
  explicit Scripted(std::function<Wait(const FrameClock&)> step) : step_(std::move(step)) {}
  Wait Step(const FrameClock& clock) override { return step_(clock); }

 private:
  std::function<Wait(const FrameClock&)> step_;
};

class SchedulerTest : public ::testing::Test {
 protected:
  // A routine that counts its steps into *count and waits for the next frame until it has made
  // finishAfter steps (0: never finishes).
  RoutinePtr Counter(int* count, int finishAfter = 0) {
    // The count is raised before the comparison: with finishAfter 2, the first step sees 1 and
    // asks for the next frame, the second sees 2 and is done. Routines that share a counter also
    // share this limit.
    return std::make_unique<Scripted>([count, finishAfter](const FrameClock&) {
      ++*count;
      return finishAfter > 0 && *count >= finishAfter ? Wait::Done() : Wait::NextFrame();
    });
  }
  void Frame(float dt = 0.1f) {
    // The clock moves on before StepAll, so a step sees the time of its own frame.
    ++clock.frameIndex;
    clock.deltaTime = dt;
    clock.gameTime += dt;
    scheduler.StepAll(clock);
  }

  RoutineScheduler scheduler;
  FrameClock clock;
};

TEST_F(SchedulerTest, FirstStepRunsInsideStartThenOncePerFrame) {
  int steps = 0;
  const RoutineHandle h = scheduler.Start(1, Counter(&steps), clock);
  EXPECT_EQ(steps, 1) << "the first step runs inside Start";
  EXPECT_TRUE(scheduler.IsRunning(h)) << "it asked for the next frame";
  Frame();
  Frame();
  EXPECT_EQ(steps, 3) << "one step per frame";
}

TEST_F(SchedulerTest, RoutineFinishedInItsFirstStepIsNeverSteppedAgain) {
  int steps = 0;
  const RoutineHandle h = scheduler.Start(1, Counter(&steps, 1), clock);
  EXPECT_FALSE(h) << "the handle of a routine that finished at once names none";
  Frame();
  EXPECT_EQ(steps, 1) << "never stepped again";
  EXPECT_EQ(scheduler.LiveCount(), 0u) << "nothing left running";
}

TEST_F(SchedulerTest, StopByHandleEndsOnlyThatRoutine) {
  int a = 0;
  int b = 0;
  const RoutineHandle ha = scheduler.Start(1, Counter(&a), clock);
  const RoutineHandle hb = scheduler.Start(1, Counter(&b), clock);
  scheduler.Stop(ha);
  Frame();
  EXPECT_EQ(a, 1) << "a stopped routine is never stepped again";
  EXPECT_EQ(b, 2) << "the other one goes on";
  EXPECT_FALSE(scheduler.IsRunning(ha)) << "stopped";
  EXPECT_TRUE(scheduler.IsRunning(hb)) << "still running";
}

TEST_F(SchedulerTest, StoppingAnEndedRoutineDoesNothing) {
  int first = 0;
  const RoutineHandle old = scheduler.Start(1, Counter(&first, 2), clock);
  Frame();  // its second step finishes it; its slot is free again
  ASSERT_FALSE(scheduler.IsRunning(old)) << "finished";
  int second = 0;
  const RoutineHandle fresh = scheduler.Start(1, Counter(&second), clock);
  // Whether or not both routines had the same slot, the old handle must not reach the new one, so
  // a handle needs more than a slot index to tell its start apart.
  scheduler.Stop(old);
  scheduler.Stop(old);
  Frame();
  EXPECT_TRUE(scheduler.IsRunning(fresh)) << "a stale handle does not stop the slot's new routine";
  EXPECT_EQ(second, 2) << "the new routine keeps being stepped";
  EXPECT_FALSE(fresh == old) << "handles of different starts differ";
}

TEST_F(SchedulerTest, StopAllOfEndsEveryRoutineOfThatOwner) {
  int mine1 = 0;
  int mine2 = 0;
  int theirs = 0;
  scheduler.Start(7, Counter(&mine1), clock);
  scheduler.Start(7, Counter(&mine2), clock);
  const RoutineHandle other = scheduler.Start(8, Counter(&theirs), clock);
  scheduler.StopAllOf(7);
  Frame();
  // Each of the two made its one step inside Start, so a sum of 2 means that the frame added none.
  EXPECT_EQ(mine1 + mine2, 2) << "the owner's routines are not stepped again";
  EXPECT_EQ(theirs, 2) << "another owner's routine goes on";
  EXPECT_TRUE(scheduler.IsRunning(other)) << "still running";
}

TEST_F(SchedulerTest, WaitForSecondsResumesInTheFirstFrameAtOrAfterTheDueTime) {
  std::vector<double> stepTimes;
  scheduler.Start(1, std::make_unique<Scripted>([&](const FrameClock& c) {
                    // The time is stored before the size is tested, so the steps at 0 and 0.5 ask
                    // for another wait and the third, at 1.0, finishes.
                    stepTimes.push_back(c.gameTime);
                    return stepTimes.size() < 3 ? Wait::Seconds(0.5f) : Wait::Done();
                  }),
                  clock);
  // Twelve frames reach 1.2 s, two frames past the last expected step, so a fourth step would have
  // room to show.
  for (int i = 0; i < 12; ++i) Frame(0.1f);
  ASSERT_EQ(stepTimes.size(), 3u) << "start, then two waits of 0.5 s";
  EXPECT_NEAR(stepTimes[1], 0.5, 1e-6) << "the frame whose clock reaches 0.5, not one later";
  EXPECT_NEAR(stepTimes[2], 1.0, 1e-6) << "again 0.5 s after that step";
}

TEST_F(SchedulerTest, RoutineStartedDuringAStepIsNotSteppedAgainThatFrame) {
  int childSteps = 0;
  int parentSteps = 0;
  // A routine that finished earlier leaves a free slot below the parent, so one child lands
  // before the parent in slot order and one after it.
  int filler = 0;
  scheduler.Start(1, Counter(&filler, 2), clock);
  scheduler.Start(1, std::make_unique<Scripted>([&](const FrameClock& c) {
                    // Step 1 runs inside Start, step 2 in the first frame and step 3 in the
                    // second, when the filler's slot is free.
                    if (++parentSteps == 3) {
                      scheduler.Start(1, Counter(&childSteps), c);  // reused lower slot
                      scheduler.Start(1, Counter(&childSteps), c);  // new slot at the end
                    }
                    return Wait::NextFrame();
                  }),
                  clock);
  Frame();  // the filler finishes; its slot is free from the end of this frame
  Frame();  // the parent starts both children inside its step
  EXPECT_EQ(childSteps, 2) << "each child made only its first step this frame";
  Frame();
  EXPECT_EQ(childSteps, 4) << "then one step each per frame";
}

TEST_F(SchedulerTest, RoutineStoppedByAnotherDuringAFrameIsNotStepped) {
  int victimSteps = 0;
  RoutineHandle victim;
  int stopperSteps = 0;
  scheduler.Start(1, std::make_unique<Scripted>([&](const FrameClock&) {
                    // The handle is captured by reference because it is assigned only after this
                    // routine's first step. Starting the stopper first gives it the earlier turn
                    // in the frame.
                    if (++stopperSteps == 2) scheduler.Stop(victim);
                    return Wait::NextFrame();
                  }),
                  clock);
  victim = scheduler.Start(1, Counter(&victimSteps), clock);
  Frame();
  EXPECT_EQ(victimSteps, 1) << "stopped before its turn in the frame";
  EXPECT_FALSE(scheduler.IsRunning(victim)) << "stopped";
}

TEST_F(SchedulerTest, RoutineMayStopItselfDuringItsStep) {
  int steps = 0;
  RoutineHandle self;
  self = scheduler.Start(1, std::make_unique<Scripted>([&](const FrameClock&) {
                           // During the first step Start has not returned yet and self is still
                           // empty, so the stop waits for the second.
                           if (++steps == 2) scheduler.Stop(self);
                           return Wait::NextFrame();
                         }),
                         clock);
  Frame();
  Frame();
  EXPECT_EQ(steps, 2) << "its own stop holds even though the step asked for another frame";
  EXPECT_EQ(scheduler.LiveCount(), 0u) << "nothing left running";
}

}  // namespace
}  // namespace prank
