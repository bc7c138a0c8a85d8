// The engine services a behaviour may reach: stored prefs, analytics, haptics, the pointer and
// screen, scene loading, sound output and randomness. Owned by the app; shared across scenes.
#pragma once

namespace prank {

class PrefsStore;
class AnalyticsClient;
class Haptics;
class SceneLoader;
class AudioOutput;
class RandomSource;
struct InputState;

// Any pointer may be null in a test that does not need that service.
struct Services {
  PrefsStore* prefs = nullptr;
  AnalyticsClient* analytics = nullptr;
  Haptics* haptics = nullptr;
  InputState* input = nullptr;
  SceneLoader* scenes = nullptr;
  AudioOutput* audio = nullptr;
  RandomSource* random = nullptr;
};

}  // namespace prank
