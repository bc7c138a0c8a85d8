// FrameLoop: the game's clock for every driver. The simulation advances in fixed steps whatever
// the display's rate: each shown frame hands in the real time since the last one, and the loop
// runs as many steps as are due, each fed the script events due at its start.
#pragma once

namespace prank {

class GameHost;
class ScriptPlayer;

class FrameLoop {
 public:
  // Real time that one frame may catch up; a longer stall (a dragged window, a busy machine) is
  // dropped, so the game slows down for it instead of racing through seconds of steps.
  static constexpr double kMaxCatchUp = 0.25;

  // What one shown frame did.
  struct Frame {
    int steps = 0;      // simulation steps run
    bool draw = false;  // the state on screen is out of date: draw it
  };

  // Steps the host at `step` seconds (the run's --dt, 1/60 s by default), feeding `script`'s
  // events (none when null) before each step.
  FrameLoop(GameHost& host, float step, ScriptPlayer* script = nullptr);

  // One shown frame, `realSeconds` after the one before (or after the start). Runs no step and
  // counts no time while paused. A frame time within 3 % of a step of a whole number of steps
  // counts as that number, so a display at the step's own rate runs one step a frame through the
  // usual jitter of its frame times.
  Frame Advance(double realSeconds);

  // Without a display: runs steps until `step` steps have run since the start (none when that
  // many have run already).
  void RunTo(long step);

  // While paused the world stands still and the time passing is dropped.
  void SetPaused(bool paused) { paused_ = paused; }
  bool Paused() const { return paused_; }
  // The next Advance says to draw even if it runs no step (the window was resized or uncovered,
  // something shown over the scene changed).
  void RequestDraw() { drawAsked_ = true; }

  long Steps() const { return steps_; }
  float Step() const { return step_; }
  // Game seconds the loop has run: its steps times the step.
  double Played() const { return static_cast<double>(steps_) * static_cast<double>(step_); }
  // Real seconds until the next step is due (0 when one is due now).
  double UntilNextStep() const;
  // Real seconds dropped after stalls, in all.
  double Dropped() const { return dropped_; }

 private:
  void RunStep();

  GameHost& host_;
  ScriptPlayer* script_;
  float step_;
  double tolerance_;    // how near a whole number of steps a frame time counts as that many
  double carry_ = 0.0;  // real time not yet stepped
  double dropped_ = 0.0;
  long steps_ = 0;
  bool paused_ = false;
  bool drawAsked_ = true;  // nothing is on screen before the first frame
};

}  // namespace prank
