// The game's behaviour classes as docs/scene-format.md lists them: the committed tables are the
// ones `prankster fields` writes now, and every field has a description and a default.
#include "platform/scenefile/field_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/register_game_types.h"

namespace prank {
namespace {

// Builds a new registry on each call, so neither test sees types that the other registered.
TypeRegistry GameTypes() {
  TypeRegistry game;
  RegisterGameTypes(game);
  return game;
}

TEST(GameFieldTables, TheSceneFormatDocumentHoldsTheTablesOfTheClassesAsTheyAre) {
  const std::filesystem::path doc =
      std::filesystem::path(PRANK_SOURCE_DIR) / "docs" / "scene-format.md";
  // Binary mode keeps the line endings as they are on disk, since the comparison below is byte for
  // byte.
  std::ifstream in(doc, std::ios::binary);
  ASSERT_TRUE(in) << doc << " opens";
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  // The document's own text goes in and comes back with generated tables, so text outside them
  // can't cause a mismatch. An empty result leaves its reason in error and must stop the test
  // before the dereference.
  const std::optional<std::string> generated =
      WithFieldTables(text.str(), FieldTablesMarkdown(GameTypes()), error);
  ASSERT_TRUE(generated) << doc << ": " << error;
  EXPECT_EQ(*generated, text.str())
      << "docs/scene-format.md is out of date: run `prankster fields docs/scene-format.md`";
}

TEST(GameFieldTables, EveryFieldOfEveryClassIsDescribedAndHasADefault) {
  const TypeRegistry game = GameTypes();
  // With an empty registry the loop below would pass without checking a single field; these two
  // lookups rule that out.
  EXPECT_NE(game.Find("ControllerScript"), nullptr) << "the flow's classes are there";
  EXPECT_NE(game.Find("Level1Script"), nullptr) << "and the directors";
  for (const auto& [name, type] : game.All()) {
    for (const FieldInfo& f : type->fields) {
      EXPECT_FALSE(f.doc.empty()) << name << "." << f.name << " has no description";
      const std::string value = FieldDefaultText(*type, f);
      EXPECT_FALSE(value.empty()) << name << "." << f.name << " has no default";
      // "(set)" isn't empty, so the check above would let it through.
      EXPECT_NE(value, "(set)") << name << "." << f.name << ": a fresh instance names nothing";
    }
  }
}

}  // namespace
}  // namespace prank
