// MixerAudio: the sound output of the windowed game, over SDL_mixer. It makes the game's clips
// at start-up and plays each one-shot on a free channel; without a sound device it stays silent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/clip_synth.h"

struct Mix_Chunk;

namespace prank {

class MixerAudio : public AudioOutput {
 public:
  static constexpr int kChannels = 16;  // one-shots that may sound at once

  // Opens the default sound device (SDL_AUDIODRIVER picks the driver). On failure writes one
  // "AUDIO:" line and plays nothing from then on; the audio subsystem is given back only when
  // the MixerAudio goes. One MixerAudio at a time.
  MixerAudio();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // A device is open and the clips are loaded.
  bool Ready() const { return open_; }

  // Plays "take", "place" or "click" on a free channel at volume 0..1. With every channel busy
  // the new sound is dropped rather than cutting one off. Another name is logged once.
  void PlayOneShot(const SoundClip& clip, float volume) override;
  // While paused (the window lost focus) the sounding clips hold and new ones are dropped.
  void Pause() override;
  void Resume() override;

 private:
  struct Clip {
    std::string_view name;
    PcmBuffer pcm;  // the chunk plays straight from these samples
    Mix_Chunk* chunk = nullptr;
  };

  bool Open();
  void Fail(const std::string& why);
  void CloseDevice();  // the mixer's device and clips; the audio subsystem stays
  void Close();

  std::vector<Clip> clips_;
  std::vector<std::string> unknownNames_;
  bool subsystem_ = false;  // the SDL audio subsystem is ours to quit
  bool device_ = false;     // the mixer has the device open
  bool open_ = false;
  bool paused_ = false;
};

}  // namespace prank
