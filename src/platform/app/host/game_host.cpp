/*
 * Builds one run of the game and keeps its parts alive. Create resolves the data folder, makes the
 * services, builds the director on them, sets the systems a scene gets and registers a loader for
 * each level file. StartGame wraps this with the game's hooks and opens the first scene. The parts
 * hold raw pointers and references into the host, so it must stay at one address, which the
 * unique_ptr gives it.
 */
#include "platform/app/host/game_host.h"

#include <algorithm>
#include <cstdio>

#include "platform/anim/rig_animation_system.h"
#include "platform/audio/audio_output.h"
#include "platform/physics/physics_world.h"
#include "platform/scenefile/asset_dir.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/scenefile/scene_validation.h"
#include "platform/services/jsonl_analytics.h"
#include "platform/services/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/file_prefs_store.h"

namespace prank {

namespace {

// Sends each event to the analytics file and keeps a copy of the recent ones for the run report
// (a long run drops the oldest, in halves, and counts them in earlier).
class FanOutAnalytics final : public AnalyticsClient {
 public:
  FanOutAnalytics(AnalyticsClient& file, RecordingAnalytics& tap, std::size_t& earlier)
      : file_(file), tap_(tap), earlier_(earlier) {}
  void Initialize() override {
    file_.Initialize();
    tap_.Initialize();
  }
  void ProgressionEvent(ProgressionStatus status, std::string_view label) override {
    file_.ProgressionEvent(status, label);
    tap_.ProgressionEvent(status, label);
    // Trims only at 600 held events and then drops the oldest 300, so the vector is shifted once
    // in 300 events, not at each one. The first trim takes earlier_ from 0 to 300, and with the
    // 300 kept that still accounts for all 600.
    if (tap_.events.size() >= 2 * GameHost::kKeptEvents) {
      const std::size_t old = tap_.events.size() - GameHost::kKeptEvents;
      tap_.events.erase(tap_.events.begin(),
                        tap_.events.begin() + static_cast<std::ptrdiff_t>(old));
      earlier_ += old;
    }
  }

 private:
  AnalyticsClient& file_;
  RecordingAnalytics& tap_;
  std::size_t& earlier_;
};

// Keeps recent impulses as FanOutAnalytics keeps events, but trims before adding and does not
// count those dropped. The device is borrowed from the host and may be null.
class FanOutHaptics final : public Haptics {
 public:
  FanOutHaptics(Haptics* device, RecordingHaptics& tap) : device_(device), tap_(tap) {}
  void Impulse(HapticImpulse kind) override {
    if (tap_.impulses.size() >= 2 * GameHost::kKeptEvents) {
      tap_.impulses.erase(tap_.impulses.begin(),
                          tap_.impulses.end() - static_cast<std::ptrdiff_t>(GameHost::kKeptEvents));
    }
    tap_.Impulse(kind);
    if (device_) device_->Impulse(kind);
  }

 private:
  Haptics* device_;
  RecordingHaptics& tap_;
};

}  // namespace

// Haptics, audio and the seed keep their defaults here; a caller that wants a device or sound sets
// them before StartGame.
HostConfig ShippedGameConfig(const std::string& dataDir, Vec2 screenSize) {
  HostConfig config;
  config.dataDir = dataDir;
  config.sceneDir = AssetDir() / "scenes";
  config.rigDir = AssetDir() / "rigs";
  config.screenSize = screenSize;
  return config;
}

// prepareScenes may be empty, but openStartScene is required. Returning null after Create also
// destroys the host just built.
std::unique_ptr<GameHost> StartGame(HostConfig config, const GameHooks& hooks, int level) {
  if (hooks.prepareScenes) hooks.prepareScenes();
  std::string error;
  std::unique_ptr<GameHost> host = GameHost::Create(std::move(config), error);
  if (!host) {
    std::fprintf(stderr, "prankster: %s\n", error.c_str());
    return nullptr;
  }
  if (!hooks.openStartScene) {
    std::fprintf(stderr, "prankster: the game names no scene to start in\n");
    return nullptr;
  }
  if (!hooks.openStartScene(*host, level)) {
    std::fprintf(stderr, "prankster: the level scene could not be opened (see the log above)\n");
    return nullptr;
  }
  return host;
}

std::unique_ptr<GameHost> GameHost::Create(HostConfig config, std::string& error) {
  DataDirResult dir = ResolveDataDir(
      config.dataDir.empty() ? std::nullopt : std::optional<std::string_view>(config.dataDir));
  if (!dir.Ok()) {
    error = dir.error;
    return nullptr;
  }
  std::unique_ptr<GameHost> host(new GameHost());
  GameHost& h = *host;
  h.dataDir_ = dir.path;
  h.sceneDir_ = config.sceneDir;
  h.rigDir_ = config.rigDir;
  h.random_ = RandomSource(config.randomSeed);
  h.input_.screenSize = config.screenSize;
  h.prefs_ = std::make_unique<FilePrefsStore>(h.dataDir_);
  h.analyticsFile_ = std::make_unique<JsonlAnalytics>(h.dataDir_);
  h.analyticsTap_ = std::make_unique<RecordingAnalytics>();
  // Room for as many as are ever held, so that recording an event allocates nothing.
  h.analyticsTap_->events.reserve(2 * kKeptEvents);
  h.analyticsFanOut_ =
      std::make_unique<FanOutAnalytics>(*h.analyticsFile_, *h.analyticsTap_, h.earlierEvents_);
  h.hapticsDevice_ = std::move(config.haptics);
  h.hapticsTap_ = std::make_unique<RecordingHaptics>();
  h.hapticsTap_->impulses.reserve(2 * kKeptEvents);
  h.hapticsFanOut_ = std::make_unique<FanOutHaptics>(h.hapticsDevice_.get(), *h.hapticsTap_);
  h.audio_ = std::move(config.audio);

  // Services holds plain pointers, so it is filled after their owners are set and before the
  // director is built from it. The audio pointer stays null in a silent run.
  h.services_.prefs = h.prefs_.get();
  h.services_.analytics = h.analyticsFanOut_.get();
  h.services_.haptics = h.hapticsFanOut_.get();
  h.services_.input = &h.input_;
  h.services_.audio = h.audio_.get();
  h.services_.random = &h.random_;
  h.director_ = std::make_unique<SceneDirector>(h.services_);

  PointerQueue* queue = &h.pointers_;
  // Copied into the lambda, since config ends with this call; the queue belongs to the host, so a
  // pointer is enough.
  const std::filesystem::path rigDir = config.rigDir;
  h.director_->SetPreparer([queue, rigDir](Scene& scene) {
    // Pointer events reach the interface before physics and the per-frame hooks; the rigs are
    // posed after the frame's updates.
    scene.AddSystem<PointerRouter>(*queue);
    scene.AddSystem<PhysicsWorld>();
    scene.AddSystem<RigAnimationSystem>(rigDir);
  });

  // Every N.json in the scene folder is the level scene named N.
  const SceneFolder folder = ListSceneFolder(config.sceneDir);
  for (const SceneFileError& e : folder.problems) Log::Write("SCENE: " + e.Text());
  // Takes the rig folder's parent as the asset folder: assets/rigs gives assets. With a trailing
  // slash it would give assets/rigs instead.
  const std::filesystem::path assetDir = config.rigDir.parent_path();
  for (const std::filesystem::path& path : folder.files) {
    // The scene's name is the file's stem, so 3.json opens as 3. Loading happens when the lambda
    // runs, not while registering.
    h.director_->Register(path.stem().string(), [path, assetDir](Scene& scene) {
      std::vector<std::string> errors;
      // What `prankster check` refuses does not open either: the file, then the built scene.
      bool ok = LoadSceneFile(path, scene, errors);
      // A failed load skips the validation, so a half-built scene is not checked; errors from
      // either are logged below.
      ok = ok && SceneValidation(assetDir).Check(scene, path.generic_string(), errors);
      for (const std::string& e : errors) Log::Write("SCENE: " + e);
      return ok;
    });
  }
  return host;
}

// Done in the body, the reset comes before the members are destroyed, whatever order they are
// declared in.
GameHost::~GameHost() {
  director_.reset();  // the scenes go before the services they use
}

void GameHost::Frame(float dt) {
  director_->RunFrame(dt);
}

}  // namespace prank
