/*
 * Describes two behaviour classes to the type registry, so that scene files can fill their fields
 * by name. Each Describe pairs the name used in the JSON with a member and a short text; Sampler
 * also offers Click for bindings to call, and Checked adds a check of its level data.
 * RegisterSampleTypes enters both, and Probe, in the registry, which has to happen before a scene
 * that uses them is loaded.
 */
#include "sample_behaviours.h"

namespace prank::test {

// clicks and speedWhenAttached are left out: they record what happened to the behaviour and are
// not level data.
void Sampler::Describe(TypeBuilder<Sampler>& t) {
  t.Field("flag", &Sampler::flag, "a bool")
      .Field("count", &Sampler::count, "an int")
      .Field("speed", &Sampler::speed, "a float")
      .Field("label", &Sampler::label, "a text")
      .Field("v2", &Sampler::v2, "a Vec2")
      .Field("v3", &Sampler::v3, "a Vec3")
      .Field("tint", &Sampler::tint, "an Rgba")
      .Field("mask", &Sampler::mask, "a LayerSet")
      .Field("target", &Sampler::target, "an object")
      .Field("text", &Sampler::text, "a data component")
      .Field("probe", &Sampler::probe, "a behaviour")
      .Field("clip", &Sampler::clip, "a sound clip")
      .Field("sprite", &Sampler::sprite, "a sprite picture")
      .Field("counts", &Sampler::counts, "ints")
      .Field("speeds", &Sampler::speeds, "floats")
      .Field("labels", &Sampler::labels, "texts")
      .Field("v2s", &Sampler::v2s, "Vec2s")
      .Field("v3s", &Sampler::v3s, "Vec3s")
      .Field("tints", &Sampler::tints, "Rgbas")
      .Field("masks", &Sampler::masks, "LayerSets")
      .Field("targets", &Sampler::targets, "objects")
      .Field("texts", &Sampler::texts, "components")
      .Field("clips", &Sampler::clips, "clips")
      .Field("sprites", &Sampler::sprites, "sprites")
      .Method("Click", &Sampler::Click);
}

void Checked::Describe(TypeBuilder<Checked>& t) {
  t.Field("points", &Checked::points, "route points")
      .Field("times", &Checked::times, "seconds per leg")
      .Field("anchor", &Checked::anchor, "an object that must be set")
      .Validate([](const Checked& c, std::vector<FieldProblem>& out) {
        // One point and no times gives "(0 < 1)"; more times than points is accepted.
        if (c.times.size() < c.points.size()) {
          out.push_back({"times", "needs at least as many entries as points (" +
                                      std::to_string(c.times.size()) + " < " +
                                      std::to_string(c.points.size()) + ")"});
        }
        // Not an else branch, so one behaviour can report both problems.
        if (!c.anchor) out.push_back({"anchor", "must name an object"});
      });
}

void RegisterSampleTypes() {
  TypeRegistry::Get().Add(Sampler::StaticType());
  TypeRegistry::Get().Add(Checked::StaticType());
  TypeRegistry::Get().Add(Probe::StaticType());
}

}  // namespace prank::test
