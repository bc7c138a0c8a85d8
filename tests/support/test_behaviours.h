// Small behaviours for tests of the frame loop: they count their hooks and expose a routine
// builder and methods by name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/type_info.h"

namespace prank::test {

// Records every hook and named call in the shared journal it was given.
class Probe : public Behaviour {
 public:
  PRANK_BEHAVIOUR(Probe)
  static void Describe(TypeBuilder<Probe>& t);

  void OnCreate() override { Note("create"); }
  void OnLevelStart() override { Note("start"); }
  void Update() override {
    Note("update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("late"); }

  void Ping() {
    Note("Ping");
    if (onPing) onPing(*this);
  }
  void Pong() { Note("Pong"); }
  // A routine that counts its steps, waiting arg seconds between steps (0: every frame).
  RoutinePtr Counter(float arg);

  void Note(const std::string& what) {
    if (journal) journal->push_back(Object().Name() + ":" + what);
  }

  std::vector<std::string>* journal = nullptr;
  std::function<void(Probe&)> onUpdate;
  std::function<void(Probe&)> onPing;
  int counterSteps = 0;
  float speed = 1.0f;
};

}  // namespace prank::test
