// AudioOutput: where sound sources send their one-shots (the mixer in the app, nothing headless).
#pragma once

#include "platform/scene/asset_ref.h"

namespace prank {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts the clip once at volume 0..1; it does not cut off sounds still playing.
  virtual void PlayOneShot(const SoundClip& clip, float volume) = 0;
  // The window lost or regained focus: hold the sounds playing, then let them go on.
  virtual void Pause() {}
  virtual void Resume() {}
};

}  // namespace prank
