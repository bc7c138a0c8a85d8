/*
 * Publishes Probe's field, methods and routine by name, and builds the routine that bumps the
 * probe's step counter until the probe is gone.
 */
#include "support/test_behaviours.h"

namespace prank::test {

namespace {
class CounterRoutine final : public FrameRoutine {
 public:
  CounterRoutine(Probe& owner, float wait) : owner_(owner), wait_(wait) {}
  Wait Step(const FrameClock&) override {
    Probe* p = owner_.Get();
    if (!p) return Wait::Done();
    ++p->counterSteps;
    // With wait_ 0.5 the next step comes half a second later; zero or a negative wait steps every
    // frame.
    return wait_ > 0.0f ? Wait::Seconds(wait_) : Wait::NextFrame();
  }

 private:
  Ref<Probe> owner_;
  float wait_;
};
}  // namespace

void Probe::Describe(TypeBuilder<Probe>& t) {
  t.Field("speed", &Probe::speed, "a float field for loader tests")
      .Method("Ping", &Probe::Ping)
      .Method("Pong", &Probe::Pong)
      .Routine("Counter", &Probe::Counter);
}

RoutinePtr Probe::Counter(float arg) {
  return std::make_unique<CounterRoutine>(*this, arg);
}

}  // namespace prank::test
