// CameraScript: the level camera: opening sweep, flight to the finish point and back out, shake,
// the background gradient and the game's sounds (gated by the "Music" setting).
#pragma once

#include <memory>
#include <vector>

#include "core/math.h"
#include "platform/audio/sound_source.h"
#include "platform/render/view/pixel_texture.h"
#include "platform/scene/asset_ref.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance.h"
#include "platform/ui/widgets.h"

namespace prank {

class CameraScript : public Behaviour {
 public:
  PRANK_BEHAVIOUR(CameraScript)
  PRANK_INSTANCE(CameraScript)
  static void Describe(TypeBuilder<CameraScript>& t);

  Ref<TextureWidget> backgroundImg;
  std::unique_ptr<PixelTexture> backgroundTexture;  // built at level start, owned here
  std::vector<Rgba> backgroundGradient;
  float shakeAmount = 0.03f;
  Vec3 originalPos{};
  bool isShake = false;
  float shakeDuration = 0.0f;
  Vec3 cameraStartPos{};
  Vec3 cameraStartRot{};
  Ref<SoundSource> audio;
  SoundClip take;
  SoundClip place;
  SoundClip click;

  void OnCreate() override;
  void OnLevelStart() override;
  void Update() override;
  void OnDetach() override;

  void SetColor();
  void PlayTakeSound();
  void PlayPlaceSound();
  void PlayClick();
  void FlyToFinishPoint(Vec3 pos, Vec3 rot);
  // Leaving the level: back out over `time` to the pose the opening sweep came in from, the eye
  // on the room's floor all the way.
  void FinishLevelCameraAnimation(float time);
  void Shaking(float dur, float am);
  // Plays clip on this camera's source while the stored "Music" is 1 (read at each call).
  void PlayIfMusicOn(const SoundClip& clip);
  // True while the opening sweep still carries the camera in to its placed pose.
  bool SweepingIn() const { return IsRunning(sweep_); }

 private:
  RoutineHandle sweep_;
  Vec3 openingAngles_{};  // the world angles the opening sweep starts from, its eye on the room
};

}  // namespace prank
