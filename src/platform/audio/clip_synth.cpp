#include "platform/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace prank {

namespace {

constexpr float kTwoPi = 6.28318531f;

// One voice of a clip: a sine (with a little of its octave) that may glide in pitch, rising
// linearly over attack and then dying away with time constant decay.
struct Tone {
  float start;     // s into the clip
  float length;    // s
  float freq;      // Hz at its start
  float freqEnd;   // Hz at its end; the glide is even in pitch
  float amp;       // relative loudness
  float attack;    // s
  float decay;     // s
  float overtone;  // share of the second harmonic
};

constexpr float kToneRelease = 0.006f;  // every tone ends with a short ramp to silence
constexpr float kFadeIn = 0.002f;
constexpr float kFadeOut = 0.008f;

void AddTone(std::vector<float>& track, int rate, const Tone& tone) {
  const auto first = static_cast<std::size_t>(std::lround(tone.start * rate));
  const auto count = static_cast<std::size_t>(std::lround(tone.length * rate));
  const float ratio = tone.freqEnd / tone.freq;
  float phase = 0.0f;
  for (std::size_t i = 0; i < count && first + i < track.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    float env = t < tone.attack ? t / tone.attack : std::exp(-(t - tone.attack) / tone.decay);
    env *= std::min(1.0f, (tone.length - t) / kToneRelease);
    const float wave = std::sin(phase) + tone.overtone * std::sin(2.0f * phase);
    track[first + i] += tone.amp * env * wave;
    const float freq = tone.freq * std::pow(ratio, t / tone.length);
    phase = std::fmod(phase + kTwoPi * freq / static_cast<float>(rate), kTwoPi);
  }
}

// Mixes the tones into a clip of the given length whose loudest sample is peak (of full scale),
// with raised-cosine fades so the first and last samples are silent.
PcmBuffer Render(int rate, int channels, float seconds, const std::vector<Tone>& tones,
                 float peak) {
  const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
  std::vector<float> track(frames, 0.0f);
  for (const Tone& tone : tones) AddTone(track, rate, tone);

  const float fadeIn = std::max(1.0f, kFadeIn * rate);
  const float fadeOut = std::max(1.0f, kFadeOut * rate);
  float loudest = 0.0f;
  for (std::size_t i = 0; i < frames; ++i) {
    const auto fromStart = static_cast<float>(i);
    const auto fromEnd = static_cast<float>(frames - 1 - i);
    if (fromStart < fadeIn) track[i] *= 0.5f * (1.0f - std::cos(3.14159265f * fromStart / fadeIn));
    if (fromEnd < fadeOut) track[i] *= 0.5f * (1.0f - std::cos(3.14159265f * fromEnd / fadeOut));
    loudest = std::max(loudest, std::abs(track[i]));
  }

  PcmBuffer out;
  out.sampleRate = rate;
  out.channels = channels;
  out.samples.reserve(frames * static_cast<std::size_t>(channels));
  const float scale = loudest > 0.0f ? peak * 32767.0f / loudest : 0.0f;
  for (float v : track) {
    const auto s = static_cast<std::int16_t>(std::lround(v * scale));
    for (int c = 0; c < channels; ++c) out.samples.push_back(s);
  }
  return out;
}

}  // namespace

ClipSynth::ClipSynth(int sampleRate, int channels)
    : sampleRate_(std::max(8000, sampleRate)), channels_(std::clamp(channels, 1, 8)) {}

PcmBuffer ClipSynth::Take() const {
  // C6 then G6: a quick step up a fifth, with a touch of octave for brightness.
  return Render(sampleRate_, channels_, 0.18f,
                {
                    {0.000f, 0.080f, 1046.5f, 1046.5f, 1.0f, 0.004f, 0.050f, 0.25f},
                    {0.070f, 0.110f, 1568.0f, 1568.0f, 1.0f, 0.004f, 0.060f, 0.25f},
                },
                0.55f);
}

PcmBuffer ClipSynth::Place() const {
  // A thump falling from 180 to 80 Hz, and over it A5 and E6 ringing softly.
  return Render(sampleRate_, channels_, 0.25f,
                {
                    {0.000f, 0.120f, 180.0f, 80.0f, 1.0f, 0.002f, 0.035f, 0.10f},
                    {0.030f, 0.220f, 880.0f, 880.0f, 0.45f, 0.003f, 0.080f, 0.0f},
                    {0.030f, 0.220f, 1318.5f, 1318.5f, 0.30f, 0.003f, 0.070f, 0.0f},
                },
                0.60f);
}

PcmBuffer ClipSynth::Click() const {
  // A high tick that drops a little as it dies.
  return Render(sampleRate_, channels_, 0.04f,
                {
                    {0.000f, 0.040f, 3000.0f, 2200.0f, 1.0f, 0.001f, 0.008f, 0.30f},
                },
                0.45f);
}

PcmBuffer ClipSynth::Music() const {
  // Eight plucked eighths at 140 beats a minute (C major, up and back down), each with a soft
  // octave, over a bass that steps C, G, A, F on the beats.
  constexpr float kEighth = 60.0f / 140.0f / 2.0f;
  constexpr float kMelody[8] = {784.0f, 659.3f, 784.0f, 1046.5f, 987.8f, 784.0f, 880.0f, 698.5f};
  constexpr float kBass[4] = {130.8f, 196.0f, 220.0f, 174.6f};
  std::vector<Tone> tones;
  for (int i = 0; i < 8; ++i) {
    const float start = kEighth * static_cast<float>(i);
    tones.push_back({start, kEighth * 0.95f, kMelody[i], kMelody[i], 1.0f, 0.006f, 0.12f, 0.35f});
  }
  for (int i = 0; i < 4; ++i) {
    const float start = kEighth * 2.0f * static_cast<float>(i);
    tones.push_back({start, kEighth * 1.9f, kBass[i], kBass[i], 0.35f, 0.01f, 0.25f, 0.2f});
  }
  return Render(sampleRate_, channels_, kEighth * 8.0f, tones, 0.5f);
}

PcmBuffer ClipSynth::Thud() const {
  // Two low voices that drop as they die, then a smaller bounce.
  return Render(sampleRate_, channels_, 0.45f,
                {
                    {0.000f, 0.300f, 110.0f, 55.0f, 1.0f, 0.004f, 0.090f, 0.25f},
                    {0.000f, 0.200f, 230.0f, 120.0f, 0.45f, 0.002f, 0.050f, 0.10f},
                    {0.160f, 0.280f, 95.0f, 60.0f, 0.40f, 0.004f, 0.070f, 0.20f},
                },
                0.7f);
}

PcmBuffer ClipSynth::Shriek() const {
  // A bright cry in short wavering steps, each a little lower, ending in a fall.
  return Render(sampleRate_, channels_, 0.8f,
                {
                    {0.000f, 0.180f, 1120.0f, 1240.0f, 0.9f, 0.020f, 0.60f, 0.45f},
                    {0.150f, 0.180f, 1240.0f, 1120.0f, 0.9f, 0.015f, 0.60f, 0.45f},
                    {0.300f, 0.180f, 1200.0f, 1100.0f, 0.85f, 0.015f, 0.60f, 0.45f},
                    {0.450f, 0.350f, 1150.0f, 700.0f, 0.8f, 0.015f, 0.25f, 0.45f},
                    {0.000f, 0.600f, 1750.0f, 1500.0f, 0.25f, 0.050f, 0.40f, 0.10f},
                },
                0.6f);
}

PcmBuffer ClipSynth::Splash() const {
  // A gush gliding down from 420 to 110 Hz, and drops plinking upwards as it dies.
  return Render(sampleRate_, channels_, 0.5f,
                {
                    {0.000f, 0.420f, 420.0f, 110.0f, 1.0f, 0.008f, 0.140f, 0.40f},
                    {0.090f, 0.050f, 1500.0f, 2300.0f, 0.30f, 0.002f, 0.018f, 0.0f},
                    {0.170f, 0.050f, 1900.0f, 2800.0f, 0.26f, 0.002f, 0.018f, 0.0f},
                    {0.240f, 0.050f, 1300.0f, 2000.0f, 0.24f, 0.002f, 0.018f, 0.0f},
                    {0.320f, 0.050f, 2100.0f, 3000.0f, 0.20f, 0.002f, 0.018f, 0.0f},
                    {0.400f, 0.050f, 1600.0f, 2400.0f, 0.16f, 0.002f, 0.018f, 0.0f},
                },
                0.60f);
}

PcmBuffer ClipSynth::Bounce() const {
  // Six bonks around D4 that each drop a little as they die, closer together as the balls settle.
  return Render(sampleRate_, channels_, 0.85f,
                {
                    {0.000f, 0.110f, 330.0f, 270.0f, 1.0f, 0.002f, 0.030f, 0.35f},
                    {0.220f, 0.100f, 315.0f, 260.0f, 0.85f, 0.002f, 0.028f, 0.35f},
                    {0.400f, 0.090f, 300.0f, 250.0f, 0.75f, 0.002f, 0.026f, 0.35f},
                    {0.540f, 0.080f, 290.0f, 245.0f, 0.6f, 0.002f, 0.024f, 0.35f},
                    {0.640f, 0.070f, 285.0f, 240.0f, 0.5f, 0.002f, 0.022f, 0.35f},
                    {0.720f, 0.070f, 280.0f, 240.0f, 0.4f, 0.002f, 0.020f, 0.35f},
                },
                0.55f);
}

PcmBuffer ClipSynth::Sizzle() const {
  // A yelp rising from B4 to C#5 over a hiss that wavers around B4 and fades.
  return Render(sampleRate_, channels_, 0.6f,
                {
                    {0.000f, 0.420f, 490.0f, 560.0f, 1.0f, 0.030f, 0.300f, 0.30f},
                    {0.050f, 0.530f, 510.0f, 500.0f, 0.45f, 0.010f, 0.200f, 0.60f},
                    {0.250f, 0.300f, 515.0f, 505.0f, 0.30f, 0.005f, 0.120f, 0.60f},
                },
                0.55f);
}

PcmBuffer ClipSynth::Horn() const {
  // A deep blare: F-sharp 3 with a strong octave and an A a minor third over it, each honk
  // sagging in pitch.
  std::vector<Tone> tones;
  const float starts[3] = {0.0f, 0.5f, 1.0f};
  const float lengths[3] = {0.38f, 0.38f, 0.78f};
  for (int i = 0; i < 3; ++i) {
    tones.push_back({starts[i], lengths[i], 185.0f, 174.6f, 1.0f, 0.015f, 0.9f, 0.6f});
    tones.push_back({starts[i], lengths[i], 220.0f, 207.7f, 0.45f, 0.015f, 0.9f, 0.6f});
  }
  return Render(sampleRate_, channels_, 1.8f, tones, 0.6f);
}

PcmBuffer ClipSynth::Make(std::string_view name) const {
  if (name == "take") return Take();
  if (name == "place") return Place();
  if (name == "click") return Click();
  if (name == "music") return Music();
  if (name == "thud") return Thud();
  if (name == "shriek") return Shriek();
  if (name == "splash") return Splash();
  if (name == "bounce") return Bounce();
  if (name == "sizzle") return Sizzle();
  if (name == "horn") return Horn();
  return {};
}

}  // namespace prank
