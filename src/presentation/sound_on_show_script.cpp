/*
 * Plays a clip through the camera script when the object comes into view, then repeats it at a set
 * interval until a repeat finds the object inactive. A new showing is recognised by a gap in the
 * frame numbers Update has seen.
 */
#include "presentation/sound_on_show_script.h"

#include <string>

#include "platform/scene/scene.h"
#include "presentation/camera_script.h"

namespace prank {

void SoundOnShowScript::Describe(TypeBuilder<SoundOnShowScript>& t) {
  using S = SoundOnShowScript;
  t.Field("clip", &S::clip, "the sound played while the object is shown")
      .Field("repeatEvery", &S::repeatEvery,
             "seconds from one start of the clip to the next while shown; 0 plays it once")
      .Method("PlayAgain", &S::PlayAgain)
      .Validate([](const S& s, std::vector<FieldProblem>& out) {
        // The negated comparison also catches NaN, which a plain test for below zero would let
        // through.
        if (!(s.repeatEvery >= 0.0f)) {
          out.push_back({"repeatEvery", "is " + std::to_string(s.repeatEvery) +
                                            "; it must be 0 (once) or a number of seconds"});
        }
      });
}

void SoundOnShowScript::Update() {
  const std::uint64_t frame = GetScene().Clock().frameIndex;
  // After a last run in frame 10, frame 11 continues the same showing, while frame 15 counts as a
  // new one.
  const bool justShown = !everShown_ || frame > lastShownFrame_ + 1;
  everShown_ = true;
  lastShownFrame_ = frame;
  if (!justShown) return;
  Play();
  // A repeat still pending from an earlier showing carries on, so a quick hide and show does not
  // start a second chain.
  if (repeatEvery > 0.0f && !repeating_) {
    repeating_ = true;
    CallLater("PlayAgain", repeatEvery);
  }
}

void SoundOnShowScript::PlayAgain() {
  if (!Object().ActiveInHierarchy()) {
    repeating_ = false;
    return;
  }
  Play();
  CallLater("PlayAgain", repeatEvery);
}

void SoundOnShowScript::Play() {
  if (CameraScript* camera = CameraScript::Instance()) camera->PlayIfMusicOn(clip);
}

}  // namespace prank
