#include "core/routine_scheduler.h"

#include <utility>

namespace prank {

namespace {
// The clock is a sum of frame deltas; a wait that ends "at" a frame must not slip one frame late
// because of rounding.
constexpr double kClockSlack = 1e-6;
}  // namespace

void RoutineScheduler::Reserve(std::size_t routines) {
  slots_.reserve(routines);
  free_.reserve(routines);
  doomed_.reserve(routines);
  FrameRoutine::ReserveBlocks(routines / 4);
}

std::uint32_t RoutineScheduler::Acquire() {
  if (!free_.empty()) {
    const std::uint32_t index = free_.back();
    free_.pop_back();
    return index;
  }
  slots_.emplace_back();
  return static_cast<std::uint32_t>(slots_.size() - 1);
}

void RoutineScheduler::Release(std::uint32_t index) {
  Slot& slot = slots_[index];
  slot.routine.reset();
  free_.push_back(index);
}

RoutineHandle RoutineScheduler::Start(RoutineOwner owner, RoutinePtr routine,
                                      const FrameClock& clock) {
  if (!routine) return {};
  const std::uint32_t index = Acquire();
  Slot& slot = slots_[index];
  slot.routine = std::move(routine);
  slot.owner = owner;
  slot.live = true;
  slot.lastStepFrame = clock.frameIndex;
  slot.resumeAt = 0.0;
  const std::uint32_t generation = slot.generation;
  ++live_;

  // The first step may start or stop other routines, so the slot is looked up again afterwards.
  FrameRoutine* running = slot.routine.get();
  const bool wasStepping = stepping_;
  stepping_ = true;
  const Wait wait = running->Step(clock);
  stepping_ = wasStepping;
  Settle(index, generation, wait, clock);
  if (!stepping_) {
    for (std::uint32_t doomed : doomed_) Release(doomed);
    doomed_.clear();
  }
  if (slots_[index].generation != generation || !slots_[index].live) return {};
  return {index, generation};
}

void RoutineScheduler::Settle(std::uint32_t index, std::uint32_t generation, Wait wait,
                              const FrameClock& clock) {
  Slot& slot = slots_[index];
  if (slot.generation != generation || !slot.live) return;  // stopped during its own step
  switch (wait.kind) {
    case Wait::Kind::Finished:
      slot.live = false;
      ++slot.generation;
      --live_;
      doomed_.push_back(index);
      break;
    case Wait::Kind::NextFrame:
      slot.resumeAt = 0.0;
      break;
    case Wait::Kind::Seconds:
      slot.resumeAt = clock.gameTime + static_cast<double>(wait.seconds);
      break;
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle || handle.index >= slots_.size()) return;
  Slot& slot = slots_[handle.index];
  if (slot.generation != handle.generation || !slot.live) return;
  slot.live = false;
  ++slot.generation;
  --live_;
  if (stepping_) {
    doomed_.push_back(handle.index);
  } else {
    Release(handle.index);
  }
}

void RoutineScheduler::StopAllOf(RoutineOwner owner) {
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].live && slots_[i].owner == owner) Stop({i, slots_[i].generation});
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return handle && handle.index < slots_.size() && slots_[handle.index].live &&
         slots_[handle.index].generation == handle.generation;
}

void RoutineScheduler::StepAll(const FrameClock& clock) {
  stepping_ = true;
  // Routines started during this pass land in new or reused slots and have already been stepped
  // this frame (lastStepFrame), so they are skipped below.
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    if (!slot.live || slot.lastStepFrame == clock.frameIndex) continue;
    if (slot.resumeAt > clock.gameTime + kClockSlack) continue;
    slot.lastStepFrame = clock.frameIndex;
    const std::uint32_t generation = slot.generation;
    const Wait wait = slot.routine->Step(clock);
    Settle(i, generation, wait, clock);
  }
  stepping_ = false;
  for (std::uint32_t doomed : doomed_) Release(doomed);
  doomed_.clear();
}

}  // namespace prank
