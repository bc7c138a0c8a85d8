// Behaviour classes the scene-file suites load: one with a field of every kind and a list of
// each, and one whose class check limits its level data like the game's victim does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/type_info.h"
#include "platform/ui/widgets.h"
#include "support/test_behaviours.h"

namespace prank::test {

class Sampler : public Behaviour {
 public:
  PRANK_BEHAVIOUR(Sampler)
  static void Describe(TypeBuilder<Sampler>& t);
  void Click() { ++clicks; }
  void OnAttach() override { speedWhenAttached = speed; }

  bool flag = false;
  std::int32_t count = 0;
  float speed = 0.0f;
  std::string label;
  Vec2 v2;
  Vec3 v3;
  Rgba tint;
  LayerSet mask;
  Ref<SceneObject> target;
  Ref<TextLabel> text;
  Ref<Probe> probe;
  SoundClip clip;
  SpritePicture sprite;

  std::vector<std::int32_t> counts;
  std::vector<float> speeds;
  std::vector<std::string> labels;
  std::vector<Vec2> v2s;
  std::vector<Vec3> v3s;
  std::vector<Rgba> tints;
  std::vector<LayerSet> masks;
  std::vector<Ref<SceneObject>> targets;
  std::vector<Ref<TextLabel>> texts;
  std::vector<SoundClip> clips;
  std::vector<SpritePicture> sprites;

  int clicks = 0;
  float speedWhenAttached = -1.0f;
};

// Needs as many times as points, and an anchor object (checked once references are resolved).
class Checked : public Behaviour {
 public:
  PRANK_BEHAVIOUR(Checked)
  static void Describe(TypeBuilder<Checked>& t);

  std::vector<Vec3> points;
  std::vector<float> times;
  Ref<SceneObject> anchor;
};

// Makes the classes above and Probe known to the loader (safe to call again).
void RegisterSampleTypes();

}  // namespace prank::test
