/*
 * Opens one level's shipped scene in a game host that stores its data in a temporary directory,
 * and steps it at 60 frames a second. A failed start throws from the constructor, so the other
 * members use the host without a null check. The destructor drops the host first and only then
 * deletes the directory it was given.
 */
#include "shipped_level.h"

#include "game/register_game_types.h"
#include "platform/physics/physics_world.h"
#include "platform/render/scene_sprite.h"
#include "platform/scene/layer_set.h"
#include "presentation/emojis_script.h"

namespace prank::test {

namespace fs = std::filesystem;

ShippedLevel::ShippedLevel(int n) {
  RegisterGameTypes();
  // Level, process id and test name keep test processes that run side by side out of each other's
  // files. The test name exists only while a test runs, so construct this inside one.
  dataDir_ = fs::temp_directory_path() /
             ("prank-level" + std::to_string(n) + "-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dataDir_);
  HostConfig config = ShippedGameConfig(dataDir_.string(), {1080, 1920});
  config.sceneDir = fs::path(PRANK_SOURCE_DIR) / "assets" / "scenes";
  config.rigDir = fs::path(PRANK_SOURCE_DIR) / "assets" / "rigs";
  std::string error;
  host_ = GameHost::Create(std::move(config), error);
  if (!host_) throw std::runtime_error("the host does not start: " + error);
  // The first run writes the stored defaults; the level is opened on top of them.
  if (!host_->OpenStartScene(1) || !host_->OpenStartScene(n)) {
    throw std::runtime_error("level " + std::to_string(n) + " does not open");
  }
}

ShippedLevel::~ShippedLevel() {
  host_.reset();
  fs::remove_all(dataDir_);
}

void ShippedLevel::Run(double seconds) {
  // Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20.
  for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) host_->Frame(1.0f / 60.0f);
}

Scene& ShippedLevel::CurrentScene() {
  return *host_->Director().Current();
}

std::string ShippedLevel::Showing(const EmojisScript* bubble) {
  const SceneSprite* sprite = bubble ? bubble->Object().GetComponent<SceneSprite>() : nullptr;
  return sprite ? sprite->picture.name : std::string();
}

bool ShippedLevel::OpenFloor(Vec3 at, float radius) {
  // The obstacle layer of the shipped scenes; the floor itself is on a layer of its own.
  constexpr int kObstacle = 9;
  // The sphere's lowest point is 0.05 above the feet, so a surface level with them is not touched.
  const Vec3 centre = at + Vec3{0, radius + 0.05f, 0};
  return SphereOverlap(CurrentScene(), centre, radius, LayerSet::Of(kObstacle)).empty();
}

void ExpectNear(Vec3 a, Vec3 b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what << " (x)";
  EXPECT_NEAR(a.y, b.y, tol) << what << " (y)";
  EXPECT_NEAR(a.z, b.z, tol) << what << " (z)";
}

}  // namespace prank::test
