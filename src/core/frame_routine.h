// The unit of work spread over frames: a FrameRoutine is stepped once per frame (or after a wait
// in seconds of game time) until a step answers "finished". Owned and stepped by a
// RoutineScheduler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace prank {

// What a step answers: finished, or wait for the next frame, or wait some seconds of game time.
struct Wait {
  enum class Kind : std::uint8_t { Finished, NextFrame, Seconds };
  Kind kind = Kind::NextFrame;
  float seconds = 0.0f;

  static constexpr Wait Done() { return {Kind::Finished, 0.0f}; }
  static constexpr Wait NextFrame() { return {Kind::NextFrame, 0.0f}; }
  static constexpr Wait Seconds(float s) { return {Kind::Seconds, s}; }
};

// The clock as a step sees it: the frame delta and the game clock of the current frame.
struct FrameClock {
  float deltaTime = 0.0f;
  double gameTime = 0.0;
  std::uint64_t frameIndex = 0;
};

class FrameRoutine {
 public:
  virtual ~FrameRoutine() = default;

  // Routines are made and dropped all through a level (every leg of the victim's walk starts two),
  // so their memory is recycled: a freed routine's block serves the next one of the same size,
  // and a level in steady state allocates nothing for them.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;
  // Sets aside at least `blocks` free blocks of every recycled size on this thread, and room to
  // keep that many more, so that a level's bursts of routines (a pick-up, the prank) allocate
  // nothing either. A level's load calls it; blocks already kept count.
  static void ReserveBlocks(std::size_t blocks);

  // Advances the routine by one step. The first call happens inside StartRoutine.
  virtual Wait Step(const FrameClock& clock) = 0;
};

using RoutinePtr = std::unique_ptr<FrameRoutine>;

// Names one started routine; a default handle (or one whose routine has ended) names none.
struct RoutineHandle {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;
  explicit operator bool() const { return index != UINT32_MAX; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace prank
