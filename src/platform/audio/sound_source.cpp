/*
 * Records each non-empty play before forwarding it, so the history fills even when the scene has
 * no audio output.
 */
#include "platform/audio/sound_source.h"

#include "platform/audio/audio_output.h"
#include "platform/scene/scene.h"

namespace prank {

void SoundSource::PlayOneShot(const SoundClip& clip, float volumeScale) {
  if (clip.Empty()) return;
  const float v = volume * volumeScale;
  // At 128 entries the oldest 64 go, keeping the push below within the reserved capacity.
  if (history_.size() >= 2 * kKeptPlays) {
    history_.erase(history_.begin(), history_.end() - static_cast<std::ptrdiff_t>(kKeptPlays));
  }
  history_.push_back({clip.name, v, GetScene().Clock().gameTime});
  if (AudioOutput* out = GetScene().GetServices().audio) out->PlayOneShot(clip, v);
}

}  // namespace prank
