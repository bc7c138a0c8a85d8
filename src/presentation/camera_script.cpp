#include "presentation/camera_script.h"

#include "platform/scene/scene.h"
#include "platform/services/random_source.h"
#include "platform/services/services.h"
#include "platform/store/prefs_store.h"
#include "presentation/flight_aim.h"
#include "settings/settings_keys.h"
#include "tween/lerp_functions.h"

namespace prank {

void CameraScript::Describe(TypeBuilder<CameraScript>& t) {
  using C = CameraScript;
  t.Field("backgroundImg", &C::backgroundImg, "the full-screen widget that shows the gradient")
      .Field("backgroundGradient", &C::backgroundGradient,
             "background colours: the first at the bottom, the second at the top")
      .Field("shakeAmount", &C::shakeAmount, "radius of the shake in scene units")
      .Field("originalPos", &C::originalPos, "world position the shake is centred on")
      .Field("isShake", &C::isShake, "a shake is running")
      .Field("shakeDuration", &C::shakeDuration, "seconds of shake left")
      .Field("cameraStartPos", &C::cameraStartPos,
             "the camera's placed world position, taken at creation")
      .Field("cameraStartRot", &C::cameraStartRot,
             "the camera's placed world Euler angles, taken at creation")
      .Field("audio", &C::audio, "the sound source on the camera's own object, taken at creation")
      .Field("take", &C::take, "the pick-up sound")
      .Field("place", &C::place, "the placement sound")
      .Field("click", &C::click, "the button sound")
      .Method("SetColor", &C::SetColor)
      .Method("PlayTakeSound", &C::PlayTakeSound)
      .Method("PlayPlaceSound", &C::PlayPlaceSound)
      .Method("PlayClick", &C::PlayClick)
      .Validate([](const C& c, std::vector<FieldProblem>& out) {
        if (c.backgroundGradient.size() < 2) {
          out.push_back({"backgroundGradient", "has " +
                                                   std::to_string(c.backgroundGradient.size()) +
                                                   " colours; it needs two (bottom, then top)"});
        }
      });
}

void CameraScript::OnCreate() {
  RegisterSelf();
  SceneObject& camera = Object();
  audio = Ref<SoundSource>(camera.GetComponent<SoundSource>());
  // The opening sweep: in from twice as far out, higher and farther back, onto the placed pose.
  // All the way the camera looks at the floor point the placed pose looks at: a far, narrow play
  // camera turned flatter would look past the room and show the player an empty screen.
  cameraStartPos = camera.Position();
  cameraStartRot = camera.EulerAngles();
  const Vec3 playAim = FloorAimOf(cameraStartPos, camera.Forward());
  camera.SetPosition(cameraStartPos * 2.0f);
  camera.LookAt(playAim);
  Vec3 angles = camera.EulerAngles();
  angles.z = cameraStartRot.z;  // the placed roll, as the flight keeps it
  camera.SetEulerAngles(angles);
  openingAngles_ = angles;
  sweep_ = StartRoutine(LerpFunctions::Move_RoutineNotLocal(camera, cameraStartPos, 1.0f));
  StartRoutine(AimAlongFlight(camera, cameraStartPos, cameraStartRot, 1.0f));
}

void CameraScript::OnLevelStart() {
  SetColor();
}

void CameraScript::OnDetach() {
  // The widget only borrows the texture; it must not outlive this camera's copy.
  if (TextureWidget* img = backgroundImg.Get(); img && img->texture == backgroundTexture.get()) {
    img->texture = nullptr;
  }
}

void CameraScript::SetColor() {
  // One texel per colour is enough: bilinear filtering blends the two rows, and clamping keeps the
  // top colour from wrapping into the bottom edge.
  auto texture = std::make_unique<PixelTexture>(1, 2);
  texture->wrap = TextureWrap::Clamp;
  texture->filter = TextureFilter::Bilinear;
  // An empty list puts the default Rgba in both rows; a single colour fills both.
  const Rgba bottom = backgroundGradient.empty() ? Rgba{} : backgroundGradient[0];
  const Rgba top = backgroundGradient.size() > 1 ? backgroundGradient[1] : bottom;
  texture->SetPixel(0, 0, bottom);
  texture->SetPixel(0, 1, top);
  texture->Apply();
  // This frees the previous texture, so the widget is pointed at the new one straight afterwards.
  backgroundTexture = std::move(texture);
  if (TextureWidget* img = backgroundImg.Get()) img->texture = backgroundTexture.get();
}

void CameraScript::Update() {
  if (!isShake) return;
  SceneObject& camera = Object();
  if (shakeDuration > 0.0f) {
    RandomSource* random = GetServices().random;
    const Vec3 offset = random ? random->InsideUnitSphere() * shakeAmount : Vec3{};
    // The offset is added to the fixed centre, not to the last position, so the shake cannot
    // drift. With 0.05 s left and frames of 0.02 s, three frames are offset and the fourth
    // restores the centre.
    camera.SetPosition(originalPos + offset);
    shakeDuration -= DeltaTime();
  } else {
    isShake = false;
    shakeDuration = 0.0f;
    camera.SetPosition(originalPos);
  }
}

void CameraScript::Shaking(float dur, float am) {
  shakeDuration = dur;
  isShake = true;
  shakeAmount = am;
  originalPos = Object().Position();
}

void CameraScript::FlyToFinishPoint(Vec3 pos, Vec3 rot) {
  // The camera turns as it travels, its eye on the floor all the way: a turn of its own pace
  // would swing a far camera off the room and show the empty sky beyond it for a moment.
  StartRoutine(LerpFunctions::Move_RoutineNotLocal(Object(), pos, 2.0f));
  StartRoutine(AimAlongFlight(Object(), pos, rot, 2.0f));
}

void CameraScript::FinishLevelCameraAnimation(float time) {
  // The opening sweep played backwards: a far camera turned to a quarter of its angles would look
  // past the room at the sky while the finish screen fades away.
  StartRoutine(LerpFunctions::Move_RoutineNotLocal(Object(), cameraStartPos * 2.0f, time));
  StartRoutine(AimAlongFlight(Object(), cameraStartPos * 2.0f, openingAngles_, time));
}

void CameraScript::PlayTakeSound() {
  PlayIfMusicOn(take);
}
void CameraScript::PlayPlaceSound() {
  PlayIfMusicOn(place);
}
void CameraScript::PlayClick() {
  PlayIfMusicOn(click);
}

void CameraScript::PlayIfMusicOn(const SoundClip& clip) {
  const PrefsStore* prefs = GetServices().prefs;
  // No store, no stored key or a value other than 1 all mean silence.
  if (!prefs || !prefs->HasKey(settings::kMusic) || prefs->GetInt(settings::kMusic) != 1) return;
  if (SoundSource* source = audio.Get()) source->PlayOneShot(clip, 1.0f);
}

}  // namespace prank
