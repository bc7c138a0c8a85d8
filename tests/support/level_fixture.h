// A code-built level to play through in tests: room, prankster, items, placement spots, finish
// zone, camera, victim and the level interface, opened under the scene names "1" to "11".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/math.h"
#include "levels/level_script.h"
#include "platform/audio/audio_output.h"
#include "platform/scene/instance.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_director.h"
#include "platform/services/analytics.h"
#include "platform/services/haptics.h"
#include "platform/services/input_state.h"
#include "platform/services/random_source.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/pointer_router.h"
#include "support/recording_director.h"

namespace prank {
class ControllerScript;
class GameUIScript;
class PlayerScript;
class CameraScript;
class EnemyMovementScript;
}  // namespace prank

namespace prank::test {

// The audio output of the tests: remembers the clip names it was asked to play.
class RecordingAudio : public AudioOutput {
 public:
  void PlayOneShot(const SoundClip& clip, float /*volume*/) override {
    played.push_back(clip.name);
  }
  std::vector<std::string> played;
};

struct SpotSetup {
  std::string name;        // the spot object's name
  std::string waitingFor;  // its whatImWaitingFor
  Vec3 position;
  bool trigger = true;  // a trigger sphere
  bool solid = false;   // a solid box the prankster bumps into
};

struct LevelOptions {
  // myName of each item, taken in this order; item k stands at (3 + 3k, 1, 0).
  std::vector<std::string> items{"Phone"};
  std::vector<SpotSetup> spots{{"Lamp", "Phone", {0.0f, 1.0f, 6.0f}}};
  std::string finishObjectName = "Lamp";
  Vec3 finishZonePosition{0.0f, 1.0f, -6.0f};
  Vec3 finishZoneScale{3.0f, 1.0f, 3.0f};
  Vec3 finishPlayerRotation{0.0f, 180.0f, 0.0f};
  bool withCamera = true;
  bool withVictim = true;
  bool withDirector = true;
  bool withPlayerScript = true;
};

class LevelFixture {
 public:
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr int kWallLayer = 1;
  static constexpr int kPlayerLayer = 2;
  // Screen centre of a 1080 x 1920 screen: where the stick presses start.
  static constexpr Vec2 kPressPoint{540.0f, 960.0f};

  explicit LevelFixture(LevelOptions options = {});
  ~LevelFixture();
  LevelFixture(const LevelFixture&) = delete;
  LevelFixture& operator=(const LevelFixture&) = delete;

  // Opens scene name now (creation and level-start hooks run); false if it could not.
  bool Open(std::string_view name = "1");

  Scene& CurrentScene() const;
  // The object at path in the open scene; throws when there is none, failing the test.
  SceneObject& Obj(std::string_view path) const;
  ControllerScript& Controller() const;
  GameUIScript& Ui() const;
  PlayerScript& Player() const;
  RecordingDirector& Director() const;
  CameraScript& Camera() const;
  EnemyMovementScript& Victim() const;
  double Now() const { return director.GameTime(); }

  // Fixed frames of 1/60 s through the scene director (scene loads happen between frames).
  void Frames(int n);
  void Seconds(float s);

  // The finger, as the drivers queue it: the events reach the interface at the start of the next
  // frame (through the scene's PointerRouter).
  void Press(Vec2 px);
  void MoveFinger(Vec2 px);
  void Release();
  // Lifts a finger that is down, taps the widget at path where it is shown now and runs the frame
  // that delivers the tap. False, running nothing, when the widget cannot be tapped there.
  bool Click(std::string_view path);

  // Walks the prankster with the stick (finger kept down) until its x-z position is within
  // reach of target; then centres the finger so it stops. False if maxSeconds pass first.
  bool WalkTo(Vec3 target, float reach = 0.25f, float maxSeconds = 10.0f);
  // As WalkTo, but stops (finger centred) at the end of the first frame after which done() holds.
  bool WalkUntil(Vec3 target, const std::function<bool()>& done, float maxSeconds = 10.0f);
  // Walks through item k (its position), then waits for its pick-up second to pass.
  bool TakeItem(int k);
  Vec3 ItemPosition(int k) const;
  Vec3 PlayerPosition() const;
  // Names of the clips the level's sound sources played, in order, across scene loads.
  const std::vector<std::string>& Sounds() const { return audio.played; }

  LevelOptions options;
  MemoryPrefsStore prefs;
  RecordingAnalytics analytics;
  RecordingHaptics haptics;
  RecordingAudio audio;
  InputState input;
  RandomSource random;
  Services services;
  SceneDirector director;
  PointerQueue pointer;

 private:
  bool fingerDown_ = false;
  Vec2 finger_{};
  Vec2 pressPoint_{};
  bool Build(Scene& scene) const;
};

}  // namespace prank::test
