// GameHost: everything one run of the game needs, shared by the window and the headless driver:
// the services (prefs, analytics, haptics, pointer, sound, randomness), the scene director with
// the level scenes from the asset folder, and the systems every scene gets.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/host/game_hooks.h"
#include "platform/audio/audio_output.h"
#include "platform/scene/scene_director.h"
#include "platform/services/analytics.h"
#include "platform/services/haptics.h"
#include "platform/services/input_state.h"
#include "platform/services/random_source.h"
#include "platform/services/services.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/pointer_router.h"

namespace prank {

struct HostConfig {
  std::string dataDir;                 // "" : $PRANKSTER_DATA_DIR or the per-user folder
  std::filesystem::path sceneDir;      // folder of N.json level scenes
  std::filesystem::path rigDir;        // folder of the rig files the animation drivers name
  Vec2 screenSize{1080.0f, 1920.0f};   // the game viewport in pixels
  std::unique_ptr<Haptics> haptics;    // null: impulses are recorded only
  std::unique_ptr<AudioOutput> audio;  // null: silence
  std::uint32_t randomSeed = 12345u;
};

// The configuration of a run of the shipped game: the asset folder's scenes and rigs, the data
// folder named on the command line (or the default one) and the game viewport's size.
HostConfig ShippedGameConfig(const std::string& dataDir, Vec2 screenSize);

class GameHost;

// Creates the host and opens the scene the run starts in (hooks.prepareScenes first, then
// hooks.openStartScene with the --level number); on failure writes why to standard error and
// returns null.
std::unique_ptr<GameHost> StartGame(HostConfig config, const GameHooks& hooks, int level);

class GameHost {
 public:
  // Fails (with a message naming the folder and reason) when the data folder cannot be used.
  static std::unique_ptr<GameHost> Create(HostConfig config, std::string& error);
  ~GameHost();

  Services& GetServices() { return services_; }
  SceneDirector& Director() { return *director_; }
  PointerQueue& Pointers() { return pointers_; }
  InputState& Input() { return input_; }
  PrefsStore& Prefs() { return *prefs_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }
  // Where the level scenes (with their "prefabs" folder) and the rigs are read from.
  const std::filesystem::path& SceneDir() const { return sceneDir_; }
  const std::filesystem::path& RigDir() const { return rigDir_; }
  // The progression events sent during this run, in order (also written to analytics.jsonl):
  // the last kKeptEvents at least, at most twice that many, and how many came before those.
  static constexpr std::size_t kKeptEvents = 300;
  const std::vector<RecordingAnalytics::Event>& AnalyticsEvents() const {
    return analyticsTap_->events;
  }
  std::size_t EarlierAnalyticsEvents() const { return earlierEvents_; }
  // The haptic impulses of this run, kept as the events are (the last kKeptEvents at least).
  const std::vector<HapticImpulse>& HapticImpulses() const { return hapticsTap_->impulses; }

  // One frame: the queued pointer events reach the interface, then the scene runs.
  void Frame(float dt);

 private:
  GameHost() = default;

  Services services_;
  InputState input_;
  PointerQueue pointers_;
  RandomSource random_{12345u};
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<AnalyticsClient> analyticsFile_;
  std::unique_ptr<RecordingAnalytics> analyticsTap_;
  std::size_t earlierEvents_ = 0;
  std::unique_ptr<AnalyticsClient> analyticsFanOut_;
  std::unique_ptr<Haptics> hapticsDevice_;
  std::unique_ptr<RecordingHaptics> hapticsTap_;
  std::unique_ptr<Haptics> hapticsFanOut_;
  std::unique_ptr<AudioOutput> audio_;
  std::unique_ptr<SceneDirector> director_;
  std::filesystem::path dataDir_;
  std::filesystem::path sceneDir_;
  std::filesystem::path rigDir_;
};

}  // namespace prank
