// The scene file style of `prankster fmt`: how values are laid out, that formatting keeps every
// key, its order and its value, that it is stable, and what --check and a rewrite do to a folder.
#include "platform/scenefile/scene_format.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "support/temp_dir.h"

namespace prank {
namespace {

// Formats text that should be accepted. A refusal is recorded as a failure together with each
// problem, and the empty text returned then lets the test run on.
std::string Format(const std::string& text) {
  std::vector<SceneFileError> errors;
  std::optional<std::string> out = FormatSceneText(text, "t.json", errors);
  EXPECT_TRUE(out.has_value()) << "formats: " << text;
  for (const SceneFileError& e : errors) ADD_FAILURE() << e.Text();
  return out.value_or("");
}

// Long enough that the objects and lists built around it below do not fit on one line, while the
// name with its key still does.
const std::string kLongName(80, 'n');

TEST(SceneFormatStyle, LayoutOfEachKindOfValue) {
  // Outputs are compared to the character, closing newline included. Numbers keep their spelling,
  // so 12.0 does not become 12, which would read back as an integer.
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  } cases[] = {
      {"what fits stays on one line, keys in their written order",
       R"({ "z" : [1,2,  3], "a":{"c":true}, "e": {}, "f": [] })",
       "{\"z\": [1, 2, 3], \"a\": {\"c\": true}, \"e\": {}, \"f\": []}\n"},
      {"numbers and texts as written: 12.0 stays a float, 1 an integer, text is not escaped",
       R"({"f": 12.0, "i": 1, "n": -0.5, "s": "игра \"q\""})",
       "{\"f\": 12.0, \"i\": 1, \"n\": -0.5, \"s\": \"игра \\\"q\\\"\"}\n"},
      {"a wide object: one member a line, each member's value on one line when it fits",
       R"({"name": ")" + kLongName + R"(", "transform": {"position": [0, 1, 2]}})",
       "{\n  \"name\": \"" + kLongName + "\",\n  \"transform\": {\"position\": [0, 1, 2]}\n}\n"},
      {"a wide list of vectors fills its lines, a vector never split",
       R"({"points": [[1.25, 0, 1.5], [2.25, 0, 2.5], [3.25, 0, 3.5], [4.25, 0, 4.5], [5.25, 0, 5.5], [6.25, 0, 6.5]]})",
       "{\n  \"points\": [\n    [1.25, 0, 1.5], [2.25, 0, 2.5], [3.25, 0, 3.5], [4.25, 0, 4.5], "
       "[5.25, 0, 5.5], [6.25, 0, 6.5]\n  ]\n}\n"},
      {"a wide object of plain values, vectors and small plain objects fills its lines",
       R"({"components": [{"type": "Collider", "shape": "capsule", "radius": 0.25, "height": 2.6, "center": [0, 1.3, 0], "material": {"color": "#ffffff"}}]})",
       "{\n  \"components\": [\n    {\n      \"type\": \"Collider\", \"shape\": \"capsule\", "
       "\"radius\": 0.25, \"height\": 2.6, \"center\": [0, 1.3, 0],\n      \"material\": "
       "{\"color\": \"#ffffff\"}\n    }\n  ]\n}\n"},
      {"a wide list of objects: one object a line",
       R"([{"name": ")" + kLongName + R"("}, {"name": "b"}])",
       "[\n  {\"name\": \"" + kLongName + "\"},\n  {\"name\": \"b\"}\n]\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.in), c.out) << c.what;
}

TEST(SceneFormatStyle, LinesKeepToTheWidthWhereAValueCanBreak) {
  nlohmann::ordered_json doc;
  for (int i = 0; i < 40; ++i) doc["names"].push_back("name" + std::to_string(i));
  // The same list three levels down, where the indentation leaves less of the line for values.
  doc["deep"]["deeper"]["deepest"] = doc["names"];
  // dump() without an argument writes everything on one line, so each line break counted below
  // comes from the formatter.
  std::istringstream lines(Format(doc.dump()));
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    EXPECT_LE(line.size(), kSceneLineWidth) << "line " << count << ": " << line;
  }
  EXPECT_GT(count, 8) << "the long lists broke over several lines";
}

TEST(SceneFormatStyle, KeepsEveryValueAndIsStable) {
  const std::string shipped =
      test::ReadText(std::filesystem::path(PRANK_SOURCE_DIR) / "assets" / "scenes" / "1.json");
  // Three spellings of one shipped scene: as stored, indented by 4 and without any line breaks.
  // The last document holds edge cases: empty and nested lists, an exponent, negative zero and an
  // integer beyond 32 bits.
  const std::string docs[] = {
      shipped,
      nlohmann::ordered_json::parse(shipped).dump(4),
      nlohmann::ordered_json::parse(shipped).dump(),
      R"({"a": [[], {}, [[1, [2, [3]]]], null, false, 1e-7, 123456789012, -0.0, 3.0e38]})",
  };
  for (const std::string& doc : docs) {
    const std::string once = Format(doc);
    EXPECT_EQ(Format(once), once) << "formatting a formatted file changes nothing";
    // ordered_json keeps keys in their written order and compares them in it; with plain json a
    // change of order would go unseen.
    EXPECT_EQ(nlohmann::ordered_json::parse(once), nlohmann::ordered_json::parse(doc))
        << "the same keys, in the same order, with the same values";
  }
}

TEST(SceneFormatStyle, RefusesWhatIsNotOneJsonDocument) {
  // A comma with nothing after it, and a key given twice, where writing out one value per key
  // would lose the other.
  for (const std::string& text :
       {std::string(R"({"a": 1,})"), std::string(R"({"a": 1, "a": 2})")}) {
    std::vector<SceneFileError> errors;
    EXPECT_FALSE(FormatSceneText(text, "t.json", errors)) << text << ": not formatted";
    ASSERT_FALSE(errors.empty()) << text << ": says why";
    EXPECT_EQ(errors[0].file, "t.json") << "names the file";
  }
}

// The same spread-out text lies in a scene file, which is out of style, and in notes.txt, which
// should be left untouched; prefabs/ok.json gets it already formatted.
class SceneFormatFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "prefabs");
    test::WriteText(dir_ / "1.json", kSpread);
    test::WriteText(dir_ / "prefabs" / "ok.json", Format(kSpread));
    test::WriteText(dir_ / "notes.txt", kSpread);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).generic_string(); }

  static constexpr const char* kSpread =
      "{\n  \"objects\": [\n    {\n      \"name\": \"A\"\n    }\n  ]\n}\n";
  test::TempDir dir_;
};

TEST_F(SceneFormatFolderTest, CheckNamesEachFileOutOfStyleAndTouchesNothing) {
  // Cut off after the colon. The check has to name it and still report 1.json.
  test::WriteText(dir_ / "prefabs" / "broken.json", "{\"a\": ");
  std::ostringstream out;
  // true asks for a check without writing, false rewrites. The search goes into subfolders, as the
  // broken prefab's line shows.
  EXPECT_EQ(RunFormat({dir_.Path()}, true, out), 1) << "a file out of style fails the check";
  const std::string text = out.str();
  EXPECT_NE(text.find(Path("1.json") + ": not in the scene file style"), std::string::npos) << text;
  EXPECT_NE(text.find(Path("prefabs/broken.json") + ": line 1"), std::string::npos)
      << "a file that is not JSON is named with its place\n"
      << text;
  EXPECT_EQ(text.find("ok.json"), std::string::npos) << "a file in style is not named\n" << text;
  EXPECT_EQ(text.find("notes.txt"), std::string::npos) << "only *.json files are read\n" << text;
  EXPECT_EQ(test::ReadText(dir_ / "1.json"), kSpread) << "--check rewrites nothing";

  std::ostringstream one;
  // A path may also be a single file. Here it is in style, so the result is 0.
  EXPECT_EQ(RunFormat({dir_ / "prefabs" / "ok.json"}, true, one), 0) << one.str();
  std::ostringstream missing;
  EXPECT_EQ(RunFormat({dir_ / "2.json"}, true, missing), 1) << "a file that is not there";
  EXPECT_EQ(missing.str(), Path("2.json") + ": no such file\n");
}

TEST_F(SceneFormatFolderTest, RewriteLeavesTheFolderInStyle) {
  std::ostringstream out;
  // Unlike a check, a rewrite that finds a file out of style still returns 0.
  EXPECT_EQ(RunFormat({dir_.Path()}, false, out), 0) << out.str();
  EXPECT_EQ(out.str(), "SCENE: formatted " + Path("1.json") + "\n") << "only the changed file";
  EXPECT_EQ(test::ReadText(dir_ / "1.json"), "{\"objects\": [{\"name\": \"A\"}]}\n");
  EXPECT_EQ(test::ReadText(dir_ / "notes.txt"), kSpread) << "other files are left alone";
  // A check over the rewritten folder shows that the rewrite gives just what the check accepts.
  std::ostringstream again;
  EXPECT_EQ(RunFormat({dir_.Path()}, true, again), 0) << "in style afterwards\n" << again.str();
}

}  // namespace
}  // namespace prank
