/*
 * Opens the sound device through SDL_mixer when constructed, renders each named clip in the format
 * the device reports, and later plays those clips by name. The flags subsystem_, device_ and open_
 * record how far opening got, so teardown undoes just the steps that succeeded. Playing, pausing
 * and resuming do nothing until open_ is set, which happens after the last clip has loaded.
 */
#include "platform/audio/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/services/log.h"

namespace prank {

namespace {
constexpr int kWantedRate = 48000;
constexpr int kWantedChannels = 2;
constexpr int kChunkFrames = 512;  // short buffers keep the clicks close to the touch
}  // namespace

MixerAudio::MixerAudio() {
  open_ = Open();
}

MixerAudio::~MixerAudio() {
  Close();
}

bool MixerAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Fail(std::string("no sound device (") + SDL_GetError() + "); the game plays silently");
    return false;
  }
  subsystem_ = true;
  if (Mix_OpenAudio(kWantedRate, AUDIO_S16SYS, kWantedChannels, kChunkFrames) != 0) {
    Fail(std::string("cannot open the sound device (") + Mix_GetError() +
         "); the game plays silently");
    return false;
  }
  device_ = true;
  int rate = 0;
  int channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || channels < 1) {
    Fail("the sound device offers no 16-bit output; the game plays silently");
    return false;
  }
  Mix_AllocateChannels(kChannels);

  // Mix_QuickLoad_RAW converts nothing, so clips are made with the rate and channel count queried
  // above, which may differ from the wanted ones.
  const ClipSynth synth(rate, channels);
  clips_.reserve(ClipSynth::kClipNames.size());
  for (std::string_view name : ClipSynth::kClipNames) {
    Clip& clip = clips_.emplace_back();
    clip.name = name;
    clip.pcm = synth.Make(name);
    // The chunk borrows this memory, so samples must not be resized while it exists. The length is
    // in bytes, two per sample: a 0.04 s clip at 48000 Hz in stereo is 1920 frames, 3840 samples,
    // 7680 bytes.
    clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.pcm.samples.data()),
                                   static_cast<Uint32>(clip.pcm.samples.size() * 2));
    if (!clip.chunk) {
      Fail("cannot load the sound \"" + std::string(name) + "\" (" + Mix_GetError() +
           "); the game plays silently");
      return false;
    }
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::Write("AUDIO: " + std::string(driver ? driver : "?") + " at " + std::to_string(rate) +
             " Hz, " + std::to_string(channels) + " channel(s)");
  return true;
}

void MixerAudio::Fail(const std::string& why) {
  // The audio subsystem stays until the game ends: quitting it joins SDL's device-watching
  // thread, which sleeps 100 ms between looks (ALSA), and that wait would hold up the first frame.
  CloseDevice();
  Log::Write("AUDIO: " + why);
}

void MixerAudio::CloseDevice() {
  if (device_) {
    // Playback stops before the chunks and then their samples are freed, since a sounding channel
    // still reads them.
    Mix_HaltChannel(-1);
    for (Clip& clip : clips_) {
      if (clip.chunk) Mix_FreeChunk(clip.chunk);  // frees the chunk, not our samples
    }
    Mix_CloseAudio();
  }
  clips_.clear();
  device_ = false;
  open_ = false;
}

void MixerAudio::Close() {
  CloseDevice();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

void MixerAudio::PlayOneShot(const SoundClip& clip, float volume) {
  if (!open_ || paused_ || clip.Empty()) return;
  const auto it = std::find_if(clips_.begin(), clips_.end(),
                               [&](const Clip& c) { return c.name == clip.name; });
  if (it == clips_.end()) {
    if (std::find(unknownNames_.begin(), unknownNames_.end(), clip.name) == unknownNames_.end()) {
      unknownNames_.push_back(clip.name);
      Log::Write("AUDIO: no sound named \"" + clip.name + "\"");
    }
    return;
  }
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return;  // all busy: the sounds playing go on
  const float v = std::clamp(volume, 0.0f, 1.0f);
  // Set before playing so the clip starts at its own level; with MIX_MAX_VOLUME at 128, a volume
  // of 0.55 gives 70.
  Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
  Mix_PlayChannel(channel, it->chunk, 0);
}

void MixerAudio::Pause() {
  if (!open_) return;
  paused_ = true;
  // This holds just the channels playing now; paused_ is what turns away later one-shots.
  Mix_Pause(-1);
}

void MixerAudio::Resume() {
  if (!open_) return;
  paused_ = false;
  Mix_Resume(-1);
}

}  // namespace prank
