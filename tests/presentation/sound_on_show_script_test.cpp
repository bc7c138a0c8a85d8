// An effect's sound: played through the level camera when its object is shown, repeated while it
// stays shown, silent while hidden and while the "Music" setting is off.
#include "presentation/sound_on_show_script.h"

#include <gtest/gtest.h>

#include "platform/audio/sound_source.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs_store.h"
#include "presentation/camera_script.h"
#include "settings/settings_keys.h"

namespace prank {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class SoundOnShowTest : public ::testing::Test {
 protected:
  // The effect is made inactive before Start, so every test begins with it hidden. The camera gets
  // its sound source by hand, and Music is 1 so that silence can only come from hiding.
  void SetUp() override {
    prefs.SetInt(settings::kMusic, 1);
    SceneObject& cam = scene.CreateObject("Main Camera");
    camera = &cam.AddComponent<SoundSource>();
    cam.AddComponent<CameraScript>().audio = Ref<SoundSource>(*camera);
    effect = &scene.CreateObject("Notes");
    effect->SetActive(false);
    SoundOnShowScript& s = effect->AddComponent<SoundOnShowScript>();
    s.clip = {"music"};
    s.repeatEvery = 1.5f;
    scene.Start();
  }
  // Rounds to whole frames, so Run(kDt) is exactly one frame.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) scene.RunFrame(kDt);
  }
  std::size_t Played() const { return camera->History().size(); }

  MemoryPrefsStore prefs;
  Services services{.prefs = &prefs};
  Scene scene{"sound", &services};
  SoundSource* camera = nullptr;
  SceneObject* effect = nullptr;
};

// The clip starts in the first shown frame. The next 87 frames stay below the 90 that make 1.5 s,
// and 6 more pass it, which gives the second play.
TEST_F(SoundOnShowTest, PlaysWhenShownAgainWhileShownAndNotWhileHidden) {
  Run(2.0f);
  EXPECT_EQ(Played(), 0u) << "a hidden effect is silent";
  effect->SetActive(true);
  Run(kDt);
  ASSERT_EQ(Played(), 1u) << "shown: the clip starts";
  EXPECT_EQ(camera->History()[0].clip, "music") << "its own clip, through the camera";
  Run(1.45f);
  EXPECT_EQ(Played(), 1u) << "not again before repeatEvery";
  Run(0.1f);
  EXPECT_EQ(Played(), 2u) << "again 1.5 s later";
  // Four hidden seconds would hold two more repeats if the timer kept playing.
  effect->SetActive(false);
  Run(4.0f);
  EXPECT_EQ(Played(), 2u) << "hidden: the repeats stop";
  // Showing the effect again restarts the timer: 30 frames hold the new start alone, and after 66
  // more, 1.6 s in all, the first repeat has played.
  effect->SetActive(true);
  Run(0.5f);
  EXPECT_EQ(Played(), 3u) << "shown once more: it starts again, once";
  Run(1.1f);
  EXPECT_EQ(Played(), 4u) << "and repeats on its new beat";
}

// Two seconds cover both the first play and a repeat, so each of them is shown to obey the
// setting.
TEST_F(SoundOnShowTest, MusicOffSilencesIt) {
  prefs.SetInt(settings::kMusic, 0);
  effect->SetActive(true);
  Run(2.0f);
  EXPECT_EQ(Played(), 0u) << "the Music switch silences the effect too";
}

}  // namespace
}  // namespace prank
