// The characters' faces on the shipped levels: each beat that shows a picture over a character
// (or the victim's mark when it sees the prankster) swaps the pieces of its face within the rig's
// blend, and not a frame before: the victim thinks, gasps and laughs; the prankster grins.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/view/scene_sprite.h"
#include "platform/scene/scene.h"
#include "support/scripted_play.h"
#include "support/shipped_level.h"

namespace prank {
namespace {

// A part counts as shown at this scale and as hidden below the other; the rigs blend in 0.25 s.
constexpr float kShown = 0.9f;
constexpr float kHidden = 0.05f;
constexpr double kBlend = 0.4;

struct Cue {
  const char* object;     // the bubble, or the object whose showing is the beat
  const char* picture;    // the bubble's picture; nullptr: the object becoming active
  const char* character;  // the object whose rig carries the face
  const char* shows;      // the face's part that the beat shows
  const char* hides;      // and the one it hides
};

struct FaceRun {
  int level;
  const char* script;
  std::vector<Cue> cues;  // in the order they come
};

// The part of that name anywhere under root.
SceneObject* PartOf(SceneObject& root, const std::string& name) {
  std::function<SceneObject*(SceneObject&)> walk = [&](SceneObject& o) -> SceneObject* {
    for (SceneObject* c : o.Children()) {
      if (c->Name() == name) return c;
      if (SceneObject* found = walk(*c)) return found;
    }
    return nullptr;
  };
  return walk(root);
}

bool CueHolds(SceneObject& object, const Cue& cue) {
  if (!cue.picture) return object.ActiveInHierarchy();
  const auto* sprite = object.GetComponent<SceneSprite>();
  return sprite && sprite->picture.name == cue.picture;
}

class FaceRuns : public ::testing::TestWithParam<FaceRun> {};

TEST_P(FaceRuns, EachBeatSwapsTheFaceWithinTheBlendAndNotBefore) {
  const FaceRun& run = GetParam();
  test::ShippedLevel level;
  ASSERT_TRUE(level.Open(run.level)) << "level " << run.level << " opens";
  test::ScriptedPlay play(level, run.script, run.level);
  struct Watch {
    Ref<SceneObject> cueObject, shows, hides;
    double at = -1.0;  // when the beat came
    bool checked = false;
  };
  std::vector<Watch> watches;
  for (const Cue& cue : run.cues) {
    SceneObject* object = level.Current().Find(cue.object);
    SceneObject* character = level.Current().Find(cue.character);
    ASSERT_TRUE(object && character) << cue.object << " and " << cue.character;
    // The rigs build on the first frame.
    if (watches.empty()) play.Frame();
    SceneObject* shows = PartOf(*character, cue.shows);
    SceneObject* hides = PartOf(*character, cue.hides);
    ASSERT_TRUE(shows && hides) << cue.character << " has " << cue.shows << " and " << cue.hides;
    watches.push_back(
        {Ref<SceneObject>(*object), Ref<SceneObject>(*shows), Ref<SceneObject>(*hides)});
  }
  const double end = 60.0;
  while (play.Now() < end && !watches.back().checked) {
    // The face as the frame before the beat drew it.
    std::vector<float> before;
    for (const Watch& w : watches) before.push_back(w.shows ? w.shows->LocalScale().x : -1.0f);
    play.Frame();
    for (std::size_t i = 0; i < watches.size(); ++i) {
      Watch& w = watches[i];
      const Cue& cue = run.cues[i];
      ASSERT_TRUE(w.cueObject && w.shows && w.hides) << "the level was not left during the run";
      if (w.at < 0.0 && CueHolds(*w.cueObject.Get(), cue)) {
        w.at = play.Now();
        EXPECT_LT(before[i], kHidden)
            << cue.shows << " was hidden until " << cue.object << " "
            << (cue.picture ? cue.picture : "showed") << " at " << w.at << " s";
      }
      if (w.at >= 0.0 && !w.checked && play.Now() >= w.at + kBlend) {
        w.checked = true;
        EXPECT_GT(w.shows->LocalScale().x, kShown)
            << cue.shows << " shows " << kBlend << " s after "
            << (cue.picture ? cue.picture : cue.object);
        EXPECT_LT(w.hides->LocalScale().x, kHidden)
            << cue.hides << " is hidden " << kBlend << " s after "
            << (cue.picture ? cue.picture : cue.object);
      }
    }
  }
  for (std::size_t i = 0; i < watches.size(); ++i) {
    EXPECT_TRUE(watches[i].checked)
        << run.cues[i].object << " " << (run.cues[i].picture ? run.cues[i].picture : "showed")
        << " by " << end << " s";
  }
}

const FaceRun kRuns[] = {
    {10,
     "win.txt",
     {{"Victim/Bubble", "think", "Victim/Body", "MouthHmm", "Mouth"},
      {"Victim/Bubble", "shocked", "Victim/Body", "MouthO", "MouthHmm"},
      {"PlayerObject/Bubble", "tongue-eye", "PlayerObject/Model", "Grin", "Smirk"},
      {"Victim/Bubble", "joytears", "Victim/Body", "MouthGrin", "MouthO"}}},
    {10, "lose.txt", {{"Victim/SeenMark", nullptr, "Victim/Body", "MouthO", "Mouth"}}},
    {1,
     "win.txt",
     {{"Victim/Bubble", "astonished", "Victim/Body", "MouthO", "MouthHmm"},
      {"PlayerObject/Bubble", "tongue-eye", "PlayerObject/Model", "WinkL", "EyeL"},
      {"Victim/Bubble", "joytears", "Victim/Body", "LaughR", "PupilR"}}},
};

INSTANTIATE_TEST_SUITE_P(Levels, FaceRuns, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<FaceRun>& info) {
                           std::string script = info.param.script;
                           script = script.substr(0, script.find('.'));
                           script = script.substr(0, script.find('-'));
                           return "Level" + std::to_string(info.param.level) + "_" + script;
                         });

}  // namespace
}  // namespace prank
