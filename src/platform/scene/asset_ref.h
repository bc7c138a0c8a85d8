// Named references to assets that a scene names and the engine loads: a sound clip, a sprite
// picture. Holding one costs a string; the audio and render services resolve the name.
#pragma once

#include <string>

namespace prank {

struct SoundClip {
  std::string name;  // "" means no clip
  bool Empty() const { return name.empty(); }
  friend bool operator==(const SoundClip&, const SoundClip&) = default;
};

struct SpritePicture {
  std::string name;  // "" means no picture
  bool Empty() const { return name.empty(); }
  friend bool operator==(const SpritePicture&, const SpritePicture&) = default;
};

}  // namespace prank
