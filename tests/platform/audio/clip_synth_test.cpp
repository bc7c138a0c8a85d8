// The synthesized clips: present, told apart by length and pitch, silent at both ends, never
// clipping, and the same sound whatever rate and channel count the mixer asks for.
#include "platform/audio/clip_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace prank {
namespace {

// The largest positive 16-bit sample, so that it maps to exactly 1.
constexpr float kFull = 32767.0f;

// First channel as floats in -1..1.
std::vector<float> Mono(const PcmBuffer& pcm) {
  // Samples are interleaved, so frame i begins at i * channels: in stereo, frame 3 is read from
  // index 6.
  std::vector<float> out;
  for (std::size_t i = 0; i < pcm.Frames(); ++i)
    out.push_back(static_cast<float>(pcm.samples[i * pcm.channels]) / kFull);
  return out;
}

// Energy of frames [from, to) on a 10 Hz grid from 40 Hz to 6 kHz.
struct Spectrum {
  float dominantHz = 0.0f;  // the loudest frequency
  float lowShare = 0.0f;    // the part of the energy below 400 Hz
};

// A plain Fourier sum for each of the 597 grid frequencies, slow but free of any FFT length rules.
// An empty range has zero power everywhere and gives 40 Hz with a low share of 0, because the
// first power of 0 already beats the starting value of -1.
Spectrum Analyse(const std::vector<float>& x, int rate, std::size_t from, std::size_t to) {
  Spectrum s;
  float bestPower = -1.0f;
  double total = 0.0;
  double low = 0.0;
  for (float f = 40.0f; f <= 6000.0f; f += 10.0f) {
    double re = 0.0;
    double im = 0.0;
    // The angle per sample: at 48000 samples a second, 1000 Hz turns about 0.131 radians each step
    // and completes a cycle in 48 samples.
    const double w = 2.0 * 3.14159265358979 * f / rate;
    for (std::size_t i = from; i < to; ++i) {
      re += x[i] * std::cos(w * static_cast<double>(i));
      im += x[i] * std::sin(w * static_cast<double>(i));
    }
    // Adding the squares of both sums makes the result independent of where in its cycle a tone
    // begins. It is not divided by the length, so powers compare only within one range, while the
    // share is a ratio and compares between clips.
    const auto power = static_cast<float>(re * re + im * im);
    total += power;
    if (f < 400.0f) low += power;
    if (power > bestPower) {
      bestPower = power;
      s.dominantHz = f;
    }
  }
  s.lowShare = total > 0.0 ? static_cast<float>(low / total) : 0.0f;
  return s;
}

Spectrum Analyse(const PcmBuffer& pcm) {
  const std::vector<float> x = Mono(pcm);
  return Analyse(x, pcm.sampleRate, 0, x.size());
}

// An empty range gives 0. The end must not exceed the number of samples, as nothing here checks
// it.
float Peak(const std::vector<float>& x, std::size_t from, std::size_t to) {
  float p = 0.0f;
  for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(x[i]));
  return p;
}

TEST(ClipSynth, EachClipHasItsOwnLengthAndPitch) {
  const ClipSynth synth(48000);
  struct Case {
    const char* name;
    float minSeconds, maxSeconds;
    float minHz, maxHz;              // where the clip is loudest
    float minLowShare, maxLowShare;  // how much of it lies below 400 Hz
  };
  const std::vector<Case> cases = {
      {"take", 0.15f, 0.22f, 800.0f, 2000.0f, 0.0f, 0.05f},     // bright blip
      {"place", 0.20f, 0.30f, 600.0f, 1400.0f, 0.3f, 0.9f},     // chime over a low thump
      {"click", 0.02f, 0.06f, 2000.0f, 4000.0f, 0.0f, 0.05f},   // very short high tick
      {"music", 1.6f, 1.8f, 500.0f, 1200.0f, 0.05f, 0.4f},      // a tune over a bass
      {"thud", 0.40f, 0.50f, 50.0f, 250.0f, 0.8f, 1.0f},        // someone falls flat
      {"shriek", 0.75f, 0.85f, 1000.0f, 1300.0f, 0.0f, 0.05f},  // someone runs off screaming
      {"splash", 0.45f, 0.60f, 100.0f, 450.0f, 0.4f, 1.0f},     // low gush under high drops
      {"bounce", 0.8f, 0.9f, 220.0f, 340.0f, 0.5f, 1.0f},       // low bonks of spilled balls
      {"sizzle", 0.55f, 0.65f, 490.0f, 528.0f, 0.0f, 0.2f},     // a yelp over a hiss
      {"horn", 1.75f, 1.85f, 150.0f, 230.0f, 0.6f, 1.0f},       // three deep honks
  };
  std::vector<float> seconds;
  std::vector<float> pitches;
  for (const Case& c : cases) {
    const PcmBuffer pcm = synth.Make(c.name);
    // Ends the test at a missing clip, because the two lists filled below are later read with the
    // same index as the cases.
    ASSERT_FALSE(pcm.Empty()) << c.name << " is made";
    EXPECT_EQ(pcm.sampleRate, 48000) << c.name << " keeps the asked rate";
    EXPECT_GE(pcm.Seconds(), c.minSeconds) << c.name << " length";
    EXPECT_LE(pcm.Seconds(), c.maxSeconds) << c.name << " length";
    const Spectrum spectrum = Analyse(pcm);
    const float hz = spectrum.dominantHz;
    EXPECT_GE(hz, c.minHz) << c.name << " is loudest at " << hz << " Hz";
    EXPECT_LE(hz, c.maxHz) << c.name << " is loudest at " << hz << " Hz";
    EXPECT_GE(spectrum.lowShare, c.minLowShare) << c.name << " low share " << spectrum.lowShare;
    EXPECT_LE(spectrum.lowShare, c.maxLowShare) << c.name << " low share " << spectrum.lowShare;
    seconds.push_back(pcm.Seconds());
    pitches.push_back(hz);
  }
  // The length bands above overlap, for example thud up to 0.50 s and splash from 0.45 s, so
  // passing them does not prove that two clips differ. Starting b after a visits each pair once
  // and never compares a clip with itself.
  for (std::size_t a = 0; a < cases.size(); ++a) {
    for (std::size_t b = a + 1; b < cases.size(); ++b) {
      EXPECT_GT(std::abs(seconds[a] - seconds[b]), 0.03f)
          << cases[a].name << " and " << cases[b].name << " differ in length";
      // Pitch is heard as a ratio, so a fixed gap in Hz would be too strict for low clips and too
      // lax for high ones. Against 440 Hz another clip must lie above 550 Hz or below 352 Hz. The
      // divisor is at least 40, the bottom of the grid.
      EXPECT_GT(std::max(pitches[a], pitches[b]) / std::min(pitches[a], pitches[b]), 1.25f)
          << cases[a].name << " and " << cases[b].name << " differ in pitch";
    }
  }
}

TEST(ClipSynth, TakeRisesFromItsFirstNoteToItsSecond) {
  const PcmBuffer take = ClipSynth(48000).Take();
  const std::vector<float> x = Mono(take);
  const std::size_t half = x.size() / 2;
  // Covers about the first three eighths of the clip and leaves a gap before the second half, so
  // the step between the notes disturbs neither reading. With 9600 frames these are frames 0 to
  // 3599 against 4800 to 9599.
  const float early = Analyse(x, take.sampleRate, 0, half / 2 + half / 4).dominantHz;
  const float late = Analyse(x, take.sampleRate, half, x.size()).dominantHz;
  EXPECT_GT(late, early * 1.3f) << "the blip steps up: " << early << " Hz then " << late << " Hz";
}

TEST(ClipSynth, ClipsStartAndEndSilentAndNeverReachFullScale) {
  const ClipSynth synth(48000);
  for (std::string_view name : ClipSynth::kClipNames) {
    const PcmBuffer pcm = synth.Make(name);
    const std::vector<float> x = Mono(pcm);
    // Also protects what follows: reading the first and last sample needs a filled list, and
    // subtracting the edge from a smaller unsigned size would wrap around.
    ASSERT_GT(x.size(), 100u) << name << " has samples";
    const std::size_t edge = 12;  // 0.25 ms
    EXPECT_LE(std::abs(x.front()), 0.01f) << name << " starts at silence";
    EXPECT_LE(std::abs(x.back()), 0.01f) << name << " ends at silence";
    EXPECT_LE(Peak(x, 0, edge), 0.05f) << name << " fades in, no click at the start";
    EXPECT_LE(Peak(x, x.size() - edge, x.size()), 0.05f) << name << " fades out, no click";
    const float peak = Peak(x, 0, x.size());
    EXPECT_LT(peak, 0.95f) << name << " stays below full scale";
    EXPECT_GT(peak, 0.3f) << name << " is loud enough to hear";
  }
}

TEST(ClipSynth, TheSoundIsTheSameAtAnyRateAndChannelCount) {
  const ClipSynth mono48(48000, 1);
  const ClipSynth stereo44(44100, 2);
  for (std::string_view name : ClipSynth::kClipNames) {
    const PcmBuffer a = mono48.Make(name);
    const PcmBuffer b = stereo44.Make(name);
    EXPECT_EQ(b.channels, 2) << name;
    EXPECT_EQ(b.samples.size(), b.Frames() * 2) << name << " holds whole stereo frames";
    // Each rate rounds the length to whole frames, so the durations can differ slightly; one
    // millisecond is about 44 frames at 44.1 kHz.
    EXPECT_NEAR(a.Seconds(), b.Seconds(), 0.001f) << name << " lasts as long at 44.1 kHz";
    bool same = true;
    // Gathers the comparison in one flag, so a mismatch reports a single failure for the clip and
    // not one for every frame.
    for (std::size_t i = 0; i < b.Frames(); ++i) same &= b.samples[2 * i] == b.samples[2 * i + 1];
    EXPECT_TRUE(same) << name << ": both channels carry the same sound";
    const float hz = Analyse(a).dominantHz;
    // Two percent of 1000 Hz allows two grid steps of 10 Hz either way. Below 500 Hz it is less
    // than one step, so the low clips must land on exactly the same grid frequency.
    EXPECT_NEAR(Analyse(b).dominantHz, hz, 0.02f * hz)
        << name << " keeps its pitch at another rate";
  }
}

TEST(ClipSynth, AnUnknownNameMakesNoClip) {
  EXPECT_TRUE(ClipSynth(48000).Make("boing").Empty()) << "only the game's own clips exist";
  EXPECT_TRUE(ClipSynth(48000).Make("").Empty()) << "no name, no clip";
}

}  // namespace
}  // namespace prank
