// The mixer output: it opens on the dummy driver and plays overlapping one-shots at their volume,
// holds off while paused, and with no usable device says so once and stays silent.
#include "platform/audio/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/services/log.h"

namespace prank {
namespace {

// Counts the captured lines that begin with "AUDIO:". Searching backwards from position 0 can
// match only at the very start, so a line that mentions the tag further in adds nothing.
int AudioLines(const LogCapture& log) {
  int n = 0;
  for (const std::string& line : log.Lines()) n += line.rfind("AUDIO:", 0) == 0 ? 1 : 0;
  return n;
}

const SoundClip kTake{"take"};
const SoundClip kPlace{"place"};
const SoundClip kClick{"click"};

TEST(MixerAudio, PlaysOverlappingOneShotsAtTheirVolumeOnTheDummyDevice) {
  // SDL reads this variable when its audio subsystem starts, so it has to be set before the
  // MixerAudio is built; the final 1 overwrites a value that is already there.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  LogCapture log;
  MixerAudio audio;
  ASSERT_TRUE(audio.Ready()) << "the dummy driver opens";
  EXPECT_EQ(AudioLines(log), 1) << "one line says which device opened";

  audio.PlayOneShot(kTake, 0.5f);
  audio.PlayOneShot(kPlace, 0.5f);
  audio.PlayOneShot(kClick, 0.5f);
  // Channel -1 makes SDL_mixer answer how many channels are playing. The clips start one right
  // after another, so a clip that took over a busy channel would leave fewer than 3.
  EXPECT_EQ(Mix_Playing(-1), 3) << "a one-shot does not cut off the ones still sounding";
  for (int ch = 0; ch < MixerAudio::kChannels; ++ch) {
    if (Mix_Playing(ch)) {
      // A volume of -1 reads the channel without changing it. SDL_mixer's full volume is 128, so
      // 0.5 has to arrive as 64.
      EXPECT_EQ(Mix_Volume(ch, -1), 64) << "channel " << ch << " plays at half volume";
    }
  }

  Mix_HaltChannel(-1);
  // Asks for four sounds more than there are channels, starting from silence, so the count shows
  // both that the channels fill up and that the surplus does no harm.
  for (int i = 0; i < MixerAudio::kChannels + 4; ++i) audio.PlayOneShot(kTake, 1.0f);
  EXPECT_EQ(Mix_Playing(-1), MixerAudio::kChannels)
      << "every channel takes a sound; the extra ones are dropped";

  Mix_HaltChannel(-1);
  audio.PlayOneShot(SoundClip{"boing"}, 1.0f);
  audio.PlayOneShot(SoundClip{"boing"}, 1.0f);
  audio.PlayOneShot(SoundClip{}, 1.0f);
  EXPECT_EQ(Mix_Playing(-1), 0) << "unknown and empty clips play nothing";
  EXPECT_EQ(log.Count("AUDIO: no sound named \"boing\""), 1) << "an unknown name is told once";
}

TEST(MixerAudio, WhilePausedNewSoundsAreDropped) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio audio;
  ASSERT_TRUE(audio.Ready()) << "the dummy driver opens";
  audio.Pause();
  audio.PlayOneShot(kClick, 1.0f);
  EXPECT_EQ(Mix_Playing(-1), 0) << "nothing starts while the window is away";
  audio.Resume();
  audio.PlayOneShot(kTake, 1.0f);
  // Exactly 1 also proves that the click asked for during the pause was dropped and not kept for
  // later; otherwise 2 would be playing.
  EXPECT_EQ(Mix_Playing(-1), 1) << "sounds play again after resuming";
}

TEST(MixerAudio, WithoutAUsableDeviceItSaysSoOnceAndStaysSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  {
    MixerAudio audio;
    EXPECT_FALSE(audio.Ready()) << "no device opens";
    audio.PlayOneShot(kTake, 1.0f);
    audio.PlayOneShot(SoundClip{"boing"}, 1.0f);
    audio.Pause();
    audio.Resume();
    // Has to be an ASSERT: the next check takes the last captured line, which is valid only if
    // there is one.
    ASSERT_EQ(AudioLines(log), 1) << "exactly one AUDIO: line, whatever is played afterwards";
    EXPECT_NE(log.Lines().back().find("silently"), std::string::npos)
        << "the line says the game goes on without sound: " << log.Lines().back();
  }
  // Checked after the inner scope, when the MixerAudio is already destroyed.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the failed attempt leaves no audio subsystem";

  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio again;
  EXPECT_TRUE(again.Ready()) << "a later attempt with a working driver opens";
}

TEST(MixerAudio, ADeviceThatWillNotOpenLeavesTheSubsystemUpUntilTheAudioGoes) {
  // The disk driver starts, then cannot open its device: the file it would write to has no folder.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/nonexistent-folder/prankster.raw", 1);
  LogCapture log;
  {
    MixerAudio audio;
    ASSERT_FALSE(audio.Ready()) << "the device does not open";
    ASSERT_EQ(AudioLines(log), 1) << "one AUDIO: line says so";
    // Without a disk driver the failure comes at an earlier stage than the one tested here, so the
    // test ends as skipped.
    if (log.Lines().back().find("no sound device") != std::string::npos)
      GTEST_SKIP() << "this SDL has no disk driver: " << log.Lines().back();
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u)
        << "the subsystem stays up: giving it back here would wait for SDL's device-watching "
           "thread (100 ms with ALSA) before the first frame";
    audio.PlayOneShot(kTake, 1.0f);
    EXPECT_EQ(AudioLines(log), 1) << "and the game goes on silently";
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the subsystem goes with the MixerAudio";
  unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace
}  // namespace prank
