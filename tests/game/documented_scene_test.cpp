// The small example scene of docs/scene-format.md is a level that `prankster check` accepts as
// written (against the shipped prefabs and rigs, with no warning), in the style `prankster fmt`
// writes, so the page cannot drift from what the loader and the directors take.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/level_warnings.h"
#include "game/register_game_types.h"
#include "platform/scenefile/scene_check.h"
#include "platform/scenefile/scene_format.h"
#include "support/temp_dir.h"

namespace prank {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(PRANK_SOURCE_DIR);

// How many '#' open a Markdown heading line ("## A small example": 2); 0 for any other line.
std::size_t HeadingLevel(const std::string& line) {
  const std::size_t hashes = line.find_first_not_of('#');
  return hashes != std::string::npos && hashes > 0 && line[hashes] == ' ' ? hashes : 0;
}

// The text of the first ```json block in the section that starts with the heading line; nothing
// when the heading is missing or its section (up to the next heading of its level or above) has
// no such block. Lines inside other fenced blocks are never headings.
std::optional<std::string> FirstJsonBlockUnder(const std::string& page,
                                               const std::string& heading) {
  const std::size_t level = HeadingLevel(heading);
  std::istringstream in(page);
  std::string line;
  std::string block;
  bool inOtherBlock = false;
  enum class At { Before, Section, Block } at = At::Before;
  while (std::getline(in, line)) {
    switch (at) {
      case At::Before:
        if (line == heading) at = At::Section;
        break;
      case At::Section:
        if (line == "```json" && !inOtherBlock) {
          at = At::Block;
        } else if (line.starts_with("```")) {
          inOtherBlock = !inOtherBlock;
        } else if (const std::size_t l = HeadingLevel(line); !inOtherBlock && l > 0 && l <= level) {
          return std::nullopt;
        }
        break;
      case At::Block:
        if (line == "```") return block;
        block += line + "\n";
        break;
    }
  }
  return std::nullopt;
}

TEST(DocumentedScene, TheBlockIsTakenFromItsOwnSection) {
  const std::string page =
      "# Page\n## A small example\ntext\n```\n# not a heading\n```\n#tag\n### Detail\n"
      "```json\n{\"a\": 1}\n```\n```json\n{\"b\": 2}\n```\n## Next\n```json\n{}\n```\n";
  EXPECT_EQ(FirstJsonBlockUnder(page, "## A small example"), "{\"a\": 1}\n")
      << "the first json block of the section, a subsection's included, a plain block and the "
         "lines in it skipped";
  EXPECT_EQ(FirstJsonBlockUnder(page, "## Missing"), std::nullopt) << "no such heading";
  EXPECT_EQ(FirstJsonBlockUnder("## A small example\ntext\n## Next\n```json\n{}\n```\n",
                                "## A small example"),
            std::nullopt)
      << "a block of the next section is not this section's";
  EXPECT_EQ(FirstJsonBlockUnder("## A small example\n```json\n{}\n", "## A small example"),
            std::nullopt)
      << "a block never closed";
}

TEST(DocumentedScene, TheSmallExampleIsALevelTheCheckAcceptsAsWritten) {
  RegisterGameTypes();
  const fs::path pagePath = kSource / "docs" / "scene-format.md";
  const std::optional<std::string> example =
      FirstJsonBlockUnder(test::ReadText(pagePath), "## A small example");
  ASSERT_TRUE(example) << pagePath << " has a ```json block under \"## A small example\"";

  const nlohmann::json doc = nlohmann::json::parse(*example, nullptr, false);
  ASSERT_TRUE(doc.is_object()) << "the example is a JSON object:\n" << *example;
  const nlohmann::json scene = doc.value("scene", nlohmann::json("example"));
  ASSERT_TRUE(scene.is_string()) << "the example's scene name is text";

  // The example in a scene folder of its own, beside copies of the shipped prefabs, rigs and
  // models.
  test::TempDir dir;
  const fs::path scenes = dir / "scenes";
  fs::create_directories(scenes);
  fs::copy(kSource / "assets" / "scenes" / "prefabs", scenes / "prefabs",
           fs::copy_options::recursive);
  fs::copy(kSource / "assets" / "rigs", dir / "rigs", fs::copy_options::recursive);
  fs::copy(kSource / "assets" / "models", dir / "models", fs::copy_options::recursive);
  test::WriteText(scenes / (scene.get<std::string>() + ".json"), *example);

  std::ostringstream out;
  EXPECT_EQ(RunCheck(scenes, out, LevelWarnings), 0)
      << "prankster check refuses the example of " << pagePath << ":\n"
      << out.str();
  EXPECT_EQ(out.str().find(": warning: "), std::string::npos) << "the example is warned about:\n"
                                                              << out.str();

  std::vector<SceneFileError> errors;
  EXPECT_EQ(FormatSceneText(*example, "example", errors), example)
      << "the example stands as prankster fmt writes it";
}

}  // namespace
}  // namespace prank
