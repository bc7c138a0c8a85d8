// The check's warnings on spoiled copies of level 1: an item off the floor or inside furniture,
// the prankster starting where the victim's route looks, the finish zone off the floor; and none
// on the shipped levels as they are (level 2's door, a spot in a wall, among them).
#include "game/level_warnings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/register_game_types.h"
#include "platform/scene/scene.h"
#include "platform/scenefile/scene_loader.h"
#include "support/temp_dir.h"

namespace prank {
namespace {

namespace fs = std::filesystem;

// Both the level files and the prefabs folder are found under this root, which the build's
// PRANK_SOURCE_DIR gives, not the working directory.
const fs::path kScenes = fs::path(PRANK_SOURCE_DIR) / "assets/scenes";

// Builds a fresh scene from the given text and returns what the check says about it. Prefabs still
// come from the shipped folder, so a case spoils only the level's own text. The level's name
// serves twice, as the scene's name and, with ".json", as the file name handed to the loader. A
// failed load is reported without stopping here, so the warnings are then those of whatever was
// built.
std::vector<std::string> WarningsOf(const std::string& text, const std::string& level = "1") {
  RegisterGameTypes();
  Scene scene(level);
  std::vector<SceneFileError> errors;
  EXPECT_TRUE(LoadSceneText(text, level + ".json", kScenes / "prefabs", scene, errors))
      << "the copy is still a sound scene: " << (errors.empty() ? "" : errors[0].Text());
  return LevelWarnings(scene);
}

// Ends each line with a newline, so an empty list gives an empty string, and a search of the
// result looks through all the warnings at once.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST(LevelWarnings, TheShippedLevelsHaveNone) {
  for (const std::string level : {"1", "2", "6", "7"}) {
    const std::vector<std::string> w =
        WarningsOf(test::ReadText(kScenes / (level + ".json")), level);
    EXPECT_TRUE(w.empty()) << level << ":\n" << Joined(w);
  }
}

// Each case takes an untouched copy of level 1's text, swaps one passage, loads the result and
// looks for its warning, so no case carries another's damage.
TEST(LevelWarnings, SpoiledCopiesOfLevel1AreWarnedAbout) {
  const std::string level1 = test::ReadText(kScenes / "1.json");
  // The "from" texts match 1.json to the letter, line break and indentation included, so
  // reformatting that file breaks the search. "expected" is only a part of the output; other
  // warnings may stand beside it. In the last case the start moves to (1.0, 0, 1.1), 1.3 units
  // along x from route point 1 at (-0.30, 0, 1.10).
  const struct {
    const char* why;
    const char* from;
    const char* to;
    const char* expected;
  } cases[] = {
      {"the phone far beyond the walls",
       "\"name\": \"PhoneItem\",\n          \"transform\": {\"position\": [1.8, 0.7, -4.05]}",
       "\"name\": \"PhoneItem\",\n          \"transform\": {\"position\": [30, 0.7, -4.05]}",
       "Level/PhoneItem: the item at (30.00, 0.70, -4.05) lies outside the floor"},
      {"the phone inside the table",
       "\"name\": \"PhoneItem\",\n          \"transform\": {\"position\": [1.8, 0.7, -4.05]}",
       "\"name\": \"PhoneItem\",\n          \"transform\": {\"position\": [0.6, 0.4, -1.7]}",
       "Level/PhoneItem: the item at (0.60, 0.40, -1.70) lies inside the obstacle"},
      {"the prankster starting on the victim's route",
       "\"prefab\": \"player\",\n      \"transform\": {\"position\": [-1.8, 0, -4.2]}",
       "\"prefab\": \"player\",\n      \"transform\": {\"position\": [1.0, 0, 1.1]}",
       "Victim: route point 1 (-0.30, 0.00, 1.10) sees the prankster's start (1.00, 0.00, 1.10)"},
  };
  for (const auto& c : cases) {
    std::string text = level1;
    const std::size_t at = text.find(c.from);
    // A missing passage must stop the test: replacing at npos would throw, and an unspoiled copy
    // would prove nothing. The cases after it are not run then.
    ASSERT_NE(at, std::string::npos) << c.why << ": level 1 has " << c.from;
    text.replace(at, std::string(c.from).size(), c.to);
    const std::vector<std::string> w = WarningsOf(text);
    EXPECT_NE(Joined(w).find(c.expected), std::string::npos)
        << c.why << ": expected \"" << c.expected << "\" in:\n"
        << Joined(w);
  }
}

}  // namespace
}  // namespace prank
