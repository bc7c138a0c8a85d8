// Cost of stepping tween routines through the scheduler, against the floor of calling the same
// routines' steps in a plain loop, and the heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/routine_scheduler.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_info.h"
#include "platform/ui/widgets.h"
#include "tween/lerp_functions.h"

#include "support/counting_allocator.h"

namespace prank {
namespace {

constexpr int kRoutines = 10000;
constexpr float kDt = 1.0f / 60;

// Ten thousand objects, each moved by its own Move_Routine that never ends within the run.
// The scheduler owns the routines; floor keeps plain observers of the same routine objects for
// the loop of direct virtual calls.
struct MoveField {
  Scene scene{"bench"};
  RoutineScheduler scheduler;
  std::vector<FrameRoutine*> floor;
  FrameClock clock{kDt, 0.0, 1};

  MoveField() {
    floor.reserve(kRoutines);
    for (int i = 0; i < kRoutines; ++i) {
      SceneObject& o = scene.CreateObject("Prop");
      o.SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
      RoutinePtr r = LerpFunctions::Move_Routine(o, {0.0f, 5.0f, static_cast<float>(i)}, 1e9f);
      floor.push_back(r.get());
      scheduler.Start(static_cast<RoutineOwner>(i % 64), std::move(r), clock);
    }
  }
  void NextFrame() {
    ++clock.frameIndex;
    clock.gameTime += kDt;
  }
  void StepScheduler() {
    NextFrame();
    scheduler.StepAll(clock);
  }
  void StepFloor() {
    NextFrame();
    for (FrameRoutine* r : floor) benchmark::DoNotOptimize(r->Step(clock));
  }
};

void SetPerStep(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kRoutines);
  state.counters["per_step"] = benchmark::Counter(
      kRoutines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// (a) One frame of 10,000 live Move_Routines through RoutineScheduler::StepAll.
void BM_SchedulerStepAll(benchmark::State& state) {
  MoveField field;
  for (auto _ : state) field.StepScheduler();
  SetPerStep(state);
}
BENCHMARK(BM_SchedulerStepAll)->Unit(benchmark::kMicrosecond);

// (b) The floor: the same routines' steps called in a plain loop of virtual calls.
void BM_VirtualCallFloor(benchmark::State& state) {
  MoveField field;
  for (auto _ : state) field.StepFloor();
  SetPerStep(state);
}
BENCHMARK(BM_VirtualCallFloor)->Unit(benchmark::kMicrosecond);

// (a) against (b) in one run: frames of each, interleaved so that both see the same caches and
// clock, and their ratio.
void BM_SchedulerOverFloor(benchmark::State& state) {
  MoveField field;
  using Clock = std::chrono::steady_clock;
  Clock::duration scheduler{};
  Clock::duration floor{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    field.StepScheduler();
    const auto t1 = Clock::now();
    field.StepFloor();
    const auto t2 = Clock::now();
    scheduler += t1 - t0;
    floor += t2 - t1;
  }
  const double steps = static_cast<double>(state.iterations()) * kRoutines;
  const double schedulerNs = std::chrono::duration<double, std::nano>(scheduler).count() / steps;
  const double floorNs = std::chrono::duration<double, std::nano>(floor).count() / steps;
  state.counters["scheduler_ns"] = schedulerNs;
  state.counters["floor_ns"] = floorNs;
  state.counters["ratio"] = schedulerNs / floorNs;
}
BENCHMARK(BM_SchedulerOverFloor)->Unit(benchmark::kMicrosecond);

// Re-schedules its own step by name, so the scene always has delayed calls pending and due.
class Ticker : public Behaviour {
 public:
  PRANK_BEHAVIOUR(Ticker)
  static void Describe(TypeBuilder<Ticker>& t) { t.Method("Tick", &Ticker::Tick); }
  void OnLevelStart() override { CallLater("Tick", period); }
  void Tick() {
    ++ticks;
    CallLater("Tick", period);
  }
  float period = 0.05f;
  int ticks = 0;
};

// (c) Heap allocations per frame of a scene in steady state: tween routines of every kind the
// levels use on objects, images and labels, and behaviours whose delayed calls come due.
void BM_SteadyFrameAllocations(benchmark::State& state) {
  auto setup = std::make_unique<test::AllocationCount>();
  Scene scene{"steady"};
  std::vector<Behaviour*> owners;
  for (int i = 0; i < 200; ++i) {
    SceneObject& o = scene.CreateObject("Prop" + std::to_string(i));
    Ticker& ticker = o.AddComponent<Ticker>();
    ticker.period = 0.01f * static_cast<float>(1 + i % 7);
    owners.push_back(&ticker);
    o.AddComponent<ImageWidget>().color.a = 0.0f;
  }
  scene.Start();
  scene.RunFrame(kDt);
  const float forever = 1e9f;
  for (std::size_t i = 0; i < owners.size(); ++i) {
    Behaviour& b = *owners[i];
    SceneObject& o = b.Object();
    b.StartRoutine(LerpFunctions::Move_Routine(o, {1.0f, 2.0f, 3.0f}, forever));
    b.StartRoutine(LerpFunctions::Move_RoutineNotLocal(o, {3.0f, 2.0f, 1.0f}, forever));
    b.StartRoutine(LerpFunctions::Walking(o, {1.0f, 0.0f, 1.0f}, forever, 0.1f));
    b.StartRoutine(LerpFunctions::scaleByTime(o, {2.0f, 2.0f, 2.0f}, forever, 0.01f));
    b.StartRoutine(LerpFunctions::localEulerByTime(o, {0.0f, 90.0f, 0.0f}, forever, 0.05f));
    b.StartRoutine(LerpFunctions::rotateAccurately(o, {0.0f, 180.0f, 0.0f}, forever, 0.01f));
    b.StartRoutine(
        LerpFunctions::fromAlphaToAlpha(*o.GetComponent<ImageWidget>(), 0.0f, 0.7f, forever));
  }
  for (int i = 0; i < 120; ++i) scene.RunFrame(kDt);  // every slot and queue at its working size

  // Building the scene allocates; seeing it counted shows the replaced operator new is in use.
  state.counters["setup_allocs"] = static_cast<double>(setup->Allocations());
  setup.reset();

  std::size_t frames = 0;
  std::size_t allocations = 0;
  for (auto _ : state) {
    const test::AllocationCount count;
    scene.RunFrame(kDt);
    allocations += static_cast<std::size_t>(count.Allocations());
    ++frames;
  }
  state.counters["routines"] = static_cast<double>(scene.Routines().LiveCount());
  state.counters["pending_calls"] = static_cast<double>(scene.PendingDelayedCalls());
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
  if (allocations != 0) state.SkipWithError("the steady frame allocated");
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prank

BENCHMARK_MAIN();
