/*
 * Waits for an animation parameter to turn on and then plays one clip through the level camera.
 * OnLevelStart starts a WatchCue routine, which polls ParameterOn each frame and calls Play once.
 */
#include "presentation/sound_cue_script.h"

#include "presentation/camera_script.h"

namespace prank {

namespace {

// Plays the cue's clip on the first frame its parameter is on, then ends.
class WatchCue final : public FrameRoutine {
 public:
  explicit WatchCue(SoundCueScript& cue) : cue_(cue) {}
  Wait Step(const FrameClock& /*clock*/) override {
    // The cue is looked up through its handle at every step, so the routine ends if the cue has
    // gone.
    SoundCueScript* cue = cue_.Get();
    if (!cue) return Wait::Done();
    if (!cue->ParameterOn()) return Wait::NextFrame();
    cue->Play();
    // The watch ends even if Music was off at that moment; the cue is not played later.
    return Wait::Done();
  }

 private:
  Ref<SoundCueScript> cue_;
};

}  // namespace

void SoundCueScript::Describe(TypeBuilder<SoundCueScript>& t) {
  using S = SoundCueScript;
  t.Field("driver", &S::driver, "the animation driver whose parameter is watched", Required)
      .Field("parameter", &S::parameter,
             "the parameter that cues the sound: a bool turning true, or a float rising above 0.5")
      .Field("clip", &S::clip, "the clip played once, through the camera, while Music is 1")
      .Validate([](const S& s, std::vector<FieldProblem>& out) {
        if (s.parameter.empty()) out.push_back({"parameter", "must name a driver parameter"});
        if (s.clip.Empty()) out.push_back({"clip", "must name the clip to play"});
      });
}

void SoundCueScript::OnLevelStart() {
  StartRoutine(std::make_unique<WatchCue>(*this));
}

bool SoundCueScript::ParameterOn() const {
  const AnimDriver* d = driver.Get();
  // A missing driver reads as off, so the watch goes on. A float of exactly 0.5 is still off.
  return d && (d->GetBool(parameter) || d->GetFloat(parameter) > 0.5f);
}

void SoundCueScript::Play() {
  if (CameraScript* camera = CameraScript::Instance()) camera->PlayIfMusicOn(clip);
}

}  // namespace prank
