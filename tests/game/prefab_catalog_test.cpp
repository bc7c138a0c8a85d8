// Every room piece in the shipped prefab folder builds on its own in an empty scene, also the
// ones no level uses yet, so a broken piece is found before a level author reaches for it.
#include <gtest/gtest.h>

#include <set>

#include "game/register_game_types.h"
#include "platform/physics/collider.h"
#include "platform/render/view/mesh_view.h"
#include "platform/scenefile/scene_loader.h"
#include "support/temp_dir.h"

namespace prank {
namespace {

namespace fs = std::filesystem;

const fs::path kScenes = fs::path(PRANK_SOURCE_DIR) / "assets" / "scenes";

// These hold the level's cast and interface and name objects of a whole level.
const std::set<std::string> kLevelParts = {"camera", "interface", "player", "victim"};

TEST(PrefabCatalog, EveryRoomPieceBuildsAloneWithSomethingToSee) {
  RegisterGameTypes();
  int pieces = 0;
  for (const auto& entry : fs::directory_iterator(kScenes / "prefabs")) {
    const std::string name = entry.path().stem().string();
    if (entry.path().extension() != ".json" || kLevelParts.count(name)) continue;
    ++pieces;
    test::TempDir dir;
    fs::copy(kScenes / "prefabs", dir / "prefabs");
    // A placement spot must name the item it waits for; every other piece needs nothing.
    const std::string overrides =
        name == "placement-spot"
            ? R"(, "overrides": {".": {"fields": {"PlaceableObjectScript": {"whatImWaitingFor": "Phone"}}}})"
            : "";
    test::WriteText(dir / "1.json",
                    R"({"objects": [{"prefab": ")" + name + "\"" + overrides + "}]}");
    Scene scene("1");
    std::vector<SceneFileError> errors;
    const bool loaded = LoadSceneFile(dir / "1.json", scene, errors);
    std::string problems;
    for (const SceneFileError& e : errors) problems += "\n  " + e.Text();
    EXPECT_TRUE(loaded) << name << " does not build alone:" << problems;
    bool seen = false;
    bool solidOrTrigger = false;
    for (const auto& object : scene.Objects()) {
      seen = seen || object->GetComponent<MeshView>() != nullptr;
      solidOrTrigger = solidOrTrigger || object->GetComponent<Collider>() != nullptr;
    }
    // The placed copy is empty until the level gives it the item's look.
    EXPECT_TRUE(seen || solidOrTrigger || name == "placed-copy")
        << name << ": builds something to see or to touch";
  }
  EXPECT_GE(pieces, 10) << "the room pieces are in the folder";
}

}  // namespace
}  // namespace prank
