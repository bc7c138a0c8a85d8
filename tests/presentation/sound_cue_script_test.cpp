// A gag's own sound: played once through the camera when its driver parameter turns on, and only
// while the stored "Music" is 1.
#include "presentation/sound_cue_script.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "platform/store/prefs_store.h"
#include "presentation/camera_script.h"
#include "settings/settings_keys.h"

namespace prank {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A camera with its sound source and a victim whose driver cues a "thud", in a scene of their own.
struct CueScene {
  explicit CueScene(int music) {
    prefs.SetInt(settings::kMusic, music);
    SceneObject& cam = scene.CreateObject("Main Camera");
    cam.AddComponent<SoundSource>();
    camera = &cam.AddComponent<CameraScript>();
    SceneObject& victim = scene.CreateObject("Victim");
    driver = &victim.AddComponent<AnimDriver>();
    SoundCueScript& cue = victim.AddComponent<SoundCueScript>();
    cue.driver = Ref<AnimDriver>(*driver);
    cue.parameter = "fall";
    cue.clip = {"thud"};
    scene.Start();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.RunFrame(kDt);
  }
  const std::vector<SoundSource::Played>& History() const { return camera->audio->History(); }

  MemoryPrefsStore prefs;
  Services services{.prefs = &prefs};
  Scene scene{"cue", &services};
  CameraScript* camera = nullptr;
  AnimDriver* driver = nullptr;
};

TEST(SoundCue, TheClipPlaysOnceWhenTheParameterTurnsOnWhileMusicIsOne) {
  struct Case {
    const char* what;
    bool isBool;
    float value;  // the float set (a bool is set true)
    int music;
    std::size_t plays;
  };
  const Case cases[] = {
      {"a bool turning true", true, 1.0f, 1, 1},
      {"a float rising to 1", false, 1.0f, 1, 1},
      {"a float of 0.4 is not on", false, 0.4f, 1, 0},
      {"sound switched off", true, 1.0f, 0, 0},
  };
  for (const Case& c : cases) {
    CueScene s(c.music);
    s.Frames(10);
    EXPECT_TRUE(s.History().empty()) << c.what << ": nothing before the parameter turns on";
    if (c.isBool) {
      s.driver->SetBool("fall", true);
    } else {
      s.driver->SetFloat("fall", c.value);
    }
    s.Frames(30);
    ASSERT_EQ(s.History().size(), c.plays) << c.what << ": once, though it stays on";
    if (c.plays) {
      EXPECT_EQ(s.History().front().clip, "thud") << c.what << ": its own clip";
    }
  }
}

}  // namespace
}  // namespace prank
