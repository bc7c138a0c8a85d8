#include "platform/app/host/frame_loop.h"

#include <algorithm>
#include <cmath>

#include "platform/app/host/game_host.h"
#include "platform/app/host/script_player.h"

namespace prank {

namespace {

// A frame time this near a whole number of steps (as a share of the step) counts as exactly that
// many: a display at the step's own rate (or a multiple, or 59.94 Hz) runs the same number of
// steps every frame through the jitter of its frame times, instead of now and then none and then
// two. The game runs that little faster or slower than the wall clock.
constexpr double kSnapShare = 0.03;
// Rounding between the frame times and the step, far below any frame time's jitter.
constexpr double kRounding = 1e-7;

}  // namespace

FrameLoop::FrameLoop(GameHost& host, float step, ScriptPlayer* script)
    : host_(host),
      script_(script),
      step_(step),
      tolerance_(static_cast<double>(step) * kSnapShare) {}

void FrameLoop::RunStep() {
  if (script_) script_->FeedDue(Played());
  host_.Frame(step_);
  ++steps_;
}

FrameLoop::Frame FrameLoop::Advance(double realSeconds) {
  Frame frame;
  frame.draw = drawAsked_;
  drawAsked_ = false;
  if (paused_) {
    carry_ = 0.0;
    return frame;
  }
  // A clock that went back, or no reading at all, counts as no time.
  if (!(realSeconds > 0.0)) realSeconds = 0.0;
  const double step = static_cast<double>(step_);
  const double whole = std::round(realSeconds / step);
  if (whole >= 1.0 && std::abs(realSeconds - whole * step) <= tolerance_)
    realSeconds = whole * step;
  carry_ += realSeconds;
  if (carry_ > kMaxCatchUp) {
    dropped_ += carry_ - kMaxCatchUp;
    carry_ = kMaxCatchUp;
  }
  while (carry_ >= step - kRounding) {
    RunStep();
    carry_ -= step;
    ++frame.steps;
  }
  if (frame.steps > 0) frame.draw = true;
  return frame;
}

void FrameLoop::RunTo(long step) {
  while (steps_ < step) RunStep();
}

double FrameLoop::UntilNextStep() const {
  if (paused_) return static_cast<double>(step_);
  return std::max(0.0, static_cast<double>(step_) - kRounding - carry_);
}

}  // namespace prank
