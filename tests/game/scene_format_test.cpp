// The shipped scenes written out every which way and put back by `prankster fmt` build exactly
// the same objects, components and field values.
#include "platform/scenefile/scene_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "game/register_game_types.h"
#include "platform/scenefile/scene_loader.h"
#include "scene_digest.h"
#include "support/temp_dir.h"

namespace prank {
namespace {

const std::filesystem::path kScenes = std::filesystem::path(PRANK_SOURCE_DIR) / "assets" / "scenes";

std::string Digest(const std::filesystem::path& file) {
  Scene scene(file.stem().string());
  std::vector<SceneFileError> errors;
  const bool loaded = LoadSceneFile(file, scene, errors);
  std::string problems;
  for (const SceneFileError& e : errors) problems += e.Text() + "\n";
  EXPECT_TRUE(loaded) << file << " does not load:\n" << problems;
  return test::SceneDigest(scene);
}

// Every shipped file (scenes and prefabs) copied into dir, each rewritten by `write`.
void CopyScenes(const std::filesystem::path& dir,
                const std::function<std::string(const std::string&)>& write) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kScenes)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const auto to = dir / std::filesystem::relative(entry.path(), kScenes);
    std::filesystem::create_directories(to.parent_path());
    test::WriteText(to, write(test::ReadText(entry.path())));
  }
}

// The style the shipped scenes were once written in: every vector over five lines.
std::string Spread(const std::string& text) {
  return nlohmann::ordered_json::parse(text).dump(4) + "\n";
}

TEST(SceneFormat, FormattedScenesBuildWhatTheSpreadOutOnesBuild) {
  RegisterGameTypes();
  test::TempDir spread;
  CopyScenes(spread.Path(), Spread);
  test::TempDir formatted;
  CopyScenes(formatted.Path(), Spread);
  std::ostringstream out;
  ASSERT_EQ(RunFormat({formatted.Path()}, false, out), 0) << "fmt rewrites the copies\n"
                                                          << out.str();
  for (const auto& entry : std::filesystem::directory_iterator(kScenes)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().filename().string();
    EXPECT_NE(test::ReadText(spread / name), test::ReadText(formatted / name))
        << name << ": fmt changed the text";
    EXPECT_EQ(test::ReadText(formatted / name), test::ReadText(entry.path()))
        << name << ": fmt gives back the shipped text";
    const std::string before = Digest(spread / name);
    EXPECT_GT(std::count(before.begin(), before.end(), '\n'), 40) << name << ": a whole level";
    EXPECT_EQ(Digest(formatted / name), before) << name << ": the same scene is built";
  }
}

}  // namespace
}  // namespace prank
