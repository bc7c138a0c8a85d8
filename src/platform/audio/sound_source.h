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

  float volume = 1.0f;

  // Plays clip once at volume × volumeScale. An empty clip plays nothing.
  void PlayOneShot(const SoundClip& clip, float volumeScale = 1.0f);

  struct Played {
    std::string clip;
    float volume;
    double time;
  };
  const std::vector<Played>& History() const { return history_; }

 private:
  std::vector<Played> history_;
};

}  // namespace prank
