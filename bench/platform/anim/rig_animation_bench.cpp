// One frame of the rig animator with a level's cast: the prankster walking, the victim, two item
// props and a particle effect, the way a level runs them every frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/anim/rig_animation_system.h"

namespace prank {
namespace {

void BM_LevelCastFrame(benchmark::State& state) {
  Scene scene("bench");
  scene.AddSystem<RigAnimationSystem>(std::filesystem::path(PRANK_SOURCE_DIR) / "assets/rigs");
  auto add = [&scene](const char* name, const char* rig) -> AnimDriver& {
    auto& d = scene.CreateObject(name).AddComponent<AnimDriver>();
    d.rig = rig;
    return d;
  };
  AnimDriver& kid = add("Prankster", "prankster");
  AnimDriver& adult = add("Victim", "victim");
  add("Phone", "item-idle");
  add("Money", "item-idle");
  scene.CreateObject("Notes").AddComponent<ParticleEmitter>();
  kid.SetFloat("startwalk", 1.0f);
  kid.speed = 1.6f;
  adult.SetFloat("victimstartwalk", 1.0f);
  for (int i = 0; i < 60; ++i) scene.RunFrame(1.0f / 60.0f);
  for (auto _ : state) scene.RunFrame(1.0f / 60.0f);
  state.counters["objects"] = static_cast<double>(scene.Objects().size());
}
BENCHMARK(BM_LevelCastFrame);

}  // namespace
}  // namespace prank
