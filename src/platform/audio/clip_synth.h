// ClipSynth: the game's sound effects ("take", "place", "click", "splash", the pranks' own) and its
// bar of music ("music"), made in code at start-up as 16-bit PCM, so the game ships no sound files
// and tests can inspect every sample.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace prank {

// 16-bit samples, frames of interleaved channels.
struct PcmBuffer {
  int sampleRate = 0;
  int channels = 1;
  std::vector<std::int16_t> samples;

  std::size_t Frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  float Seconds() const {
    return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0.0f;
  }
  bool Empty() const { return samples.empty(); }
};

class ClipSynth {
 public:
  // The clips the game plays: pick-up, placement, button, a bar of music that loops; then the
  // gags' own sounds.
  static constexpr std::array<std::string_view, 10> kClipNames{
      "take", "place", "click", "music", "thud", "shriek", "splash", "bounce", "sizzle", "horn"};

  // Clips at this rate with this many identical channels (1 or 2 at the mixer's choice).
  ClipSynth(int sampleRate, int channels = 1);

  // A bright rising two-note blip, about 0.18 s.
  PcmBuffer Take() const;
  // A soft low thump under a two-note chime, about 0.25 s.
  PcmBuffer Place() const;
  // A very short high tick, about 0.04 s.
  PcmBuffer Click() const;
  // One bouncy bar of a tune over a bass, about 1.7 s, made to be played again and again.
  PcmBuffer Music() const;
  // A heavy low bump with a wobble after it (someone falls flat), about 0.45 s.
  PcmBuffer Thud() const;
  // A high scream that wavers and falls away (someone runs off in fright), about 0.8 s.
  PcmBuffer Shriek() const;
  // A low gush falling away under a scatter of high drops, about 0.5 s.
  PcmBuffer Splash() const;
  // Balls spilling over a floor: a run of hollow bonks, quicker and lower as they settle, 0.85 s.
  PcmBuffer Bounce() const;
  // A mouth on fire: a rising yelp over a wavering hiss, about 0.6 s.
  PcmBuffer Sizzle() const;
  // Three deep honks of a horn, the last held longest, about 1.8 s.
  PcmBuffer Horn() const;
  // The clip of that name; empty for a name the game has no sound for.
  PcmBuffer Make(std::string_view name) const;

 private:
  int sampleRate_;
  int channels_;
};

}  // namespace prank
