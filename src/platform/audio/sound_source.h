// SoundSource: plays one-shot clips at its volume through the audio output, and keeps a record
// of what it was asked to play (tests and the run report read it).
#pragma once

#include <string>
#include <vector>

#include "platform/scene/asset_ref.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace prank {

class SoundSource : public Component {
 public:
  PRANK_COMPONENT(SoundSource)

  SoundSource() { history_.reserve(2 * kKeptPlays); }

  float volume = 1.0f;

  // Plays clip once at volume × volumeScale. An empty clip plays nothing.
  void PlayOneShot(const SoundClip& clip, float volumeScale = 1.0f);

  struct Played {
    std::string clip;
    float volume;
    double time;
  };
  // The plays asked for, oldest first: the last kKeptPlays at least, at most twice that many.
  static constexpr std::size_t kKeptPlays = 64;
  const std::vector<Played>& History() const { return history_; }

 private:
  std::vector<Played>
      history_;  // with room for all it ever holds, so that a play allocates nothing
};

}  // namespace prank
