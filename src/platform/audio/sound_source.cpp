/*
 * Turns a clip request into a history entry and an output call.
 */
#include "platform/audio/sound_source.h"

#include "platform/audio/audio_output.h"
#include "platform/scene/scene.h"

namespace prank {

void SoundSource::PlayOneShot(const SoundClip& clip, float volumeScale) {
  if (clip.Empty()) return;
  const float v = volume * volumeScale;
  // Recorded first, so a scene without audio keeps a history too.
  history_.push_back({clip.name, v, GetScene().Clock().gameTime});
  if (AudioOutput* out = GetScene().GetServices().audio) out->PlayOneShot(clip, v);
}

}  // namespace prank
