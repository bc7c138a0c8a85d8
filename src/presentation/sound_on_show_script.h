// SoundOnShowScript: the sound of an effect (music from a stereo): while the effect's object is
// shown its clip plays through the level camera, again every `repeatEvery` seconds.
#pragma once

#include <cstdint>

#include "platform/scene/asset_ref.h"
#include "platform/scene/behaviour.h"

namespace prank {

class SoundOnShowScript : public Behaviour {
 public:
  PRANK_BEHAVIOUR(SoundOnShowScript)
  static void Describe(TypeBuilder<SoundOnShowScript>& t);

  SoundClip clip;
  float repeatEvery = 0.0f;

  // Runs only while the object is shown: a frame after a gap means it has just been shown.
  void Update() override;
  // The delayed call of the next repeat; it stops the repeats once the object is hidden.
  void PlayAgain();

 private:
  void Play();

  std::uint64_t lastShownFrame_ = 0;
  bool everShown_ = false;
  bool repeating_ = false;
};

}  // namespace prank
