// Runs started FrameRoutines: the first step inside Start, then one step per frame (or after the
// requested wait) until finished or stopped. Slots are reused, so steady state allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "core/frame_routine.h"

namespace prank {

// Identifies who started a routine, so that all of one owner's routines can be stopped at once.
using RoutineOwner = std::uint64_t;

class RoutineScheduler {
 public:
  // Runs the first step now; if it does not finish, the routine is stepped again by StepAll in a
  // later frame. The handle of a routine that finished in its first step already names none.
  RoutineHandle Start(RoutineOwner owner, RoutinePtr routine, const FrameClock& clock);

  // The routine is never stepped again. Stopping an ended routine does nothing.
  void Stop(RoutineHandle handle);
  void StopAllOf(RoutineOwner owner);
  bool IsRunning(RoutineHandle handle) const;

  // Steps every live routine whose wait is over, at most once per frame; routines started during
  // this frame have had their step already.
  void StepAll(const FrameClock& clock);

  std::size_t LiveCount() const { return live_; }

  // Room for `routines` at once (slots, and blocks for the routines themselves), so that starting
  // and ending up to that many allocates nothing.
  void Reserve(std::size_t routines);

 private:
  struct Slot {
    RoutinePtr routine;
    RoutineOwner owner = 0;
    double resumeAt = 0.0;
    std::uint64_t lastStepFrame = 0;
    std::uint32_t generation = 1;
    bool live = false;
  };

  std::uint32_t Acquire();
  void Release(std::uint32_t index);
  // Applies the answer of a step to the slot at index, whose generation was generation before it.
  void Settle(std::uint32_t index, std::uint32_t generation, Wait wait, const FrameClock& clock);

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> doomed_;  // stopped while possibly running; freed after the step
  std::size_t live_ = 0;
  bool stepping_ = false;
};

}  // namespace prank
