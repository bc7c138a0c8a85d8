// The scene check: every scene of a folder is loaded without starting it, each problem on its
// own line, and the exit code says whether all are sound.
#include "platform/scenefile/scene_check.h"

#include <gtest/gtest.h>

#include <sstream>

#include "sample_behaviours.h"
#include "support/glb_file.h"
#include "support/temp_dir.h"
#include "support/text_checks.h"

namespace prank {
namespace {

// The tests write small scene folders into a temporary tree, run RunCheck over them and compare
// its exit code and its printed lines, split up here. The last line printed is a summary with the
// number of scenes and problems, and the lines before it are the problems. Each problem starts
// with the file's path in generic form, so the expected texts build their paths the same way. The
// fixture puts scenes directly in its folder, while the rig and model tests need a root with
// sibling folders and make their own.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Gives each test a folder with one usable prefab and two files that must not affect the result.
// The folder holds no scene until the test writes one.
class SceneCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scenes below name the class Checked, which the loader has to know before RunCheck reads
    // them.
    test::RegisterSampleTypes();
    std::filesystem::create_directories(dir_ / "prefabs");
    test::WriteText(dir_ / "prefabs" / "box.json",
                    R"({"object": {"name": "Box", "components": [{"type": "Collider"}]}})");
    // Not a scene: the check reaches prefabs only through the scenes that use them.
    test::WriteText(dir_ / "prefabs" / "unused.json", "{ not json");
    // Sits beside the scenes without the .json ending. The expected counts leave it out.
    test::WriteText(dir_ / "notes.txt", "not a scene");
  }
  // Builds a path with forward slashes, as the check prints it, so that whole lines can be
  // compared as text.
  std::string Path(const std::string& name) const { return (dir_ / name).generic_string(); }

  test::TempDir dir_;
};

// The hinge names its body "Box", which is the name inside the prefab file: an instance without a
// name of its own takes that one. The reference therefore resolves only if the prefab was built
// too.
TEST_F(SceneCheckTest, SoundFolderPassesWithPhysicsPartsAndNoWorld) {
  test::WriteText(dir_ / "1.json", R"({"objects": [{"prefab": "box"}, {"name": "Body",
      "components": [{"type": "PhysicsBody"}, {"type": "HingeJoint", "connectedBody": "Box"}]}]})");
  test::WriteText(dir_ / "2.json", R"({"objects": [{"prefab": "box"}]})");
  std::ostringstream out;
  EXPECT_EQ(RunCheck(dir_.Path(), out), 0) << "all scenes sound: exit code 0\n" << out.str();
  // Two files are counted although the folder tree also holds two prefab files and a text file.
  EXPECT_EQ(Lines(out.str()),
            (std::vector<std::string>{"SCENE: checked 2 scene files, 0 problems"}))
      << "only the summary line";
}

// A folder of the game's levels holds exactly 1.json to N.json: a level missing would leave the
// game stuck at the one before it.
TEST_F(SceneCheckTest, AFolderOfLevelsHoldsEveryLevelAndNothingElse) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    std::vector<std::string> problems;  // the lines before the summary
  };
  const std::string levels = "the game's levels are 1.json to 3.json";
  // The problems are listed in the order the check prints them. "03" is refused although it reads
  // as the number 3, because a level's file name has to be written exactly as the game asks for
  // it.
  const Case cases[] = {
      {"all three", {"1", "2", "3"}, {}},
      {"a hole", {"1", "3"}, {Path("2.json") + ": missing: " + levels + ", each one there"}},
      {"one past the end",
       {"1", "2", "3", "4"},
       {Path("4.json") + ": not a level of the game: " + levels}},
      {"a name that is no level",
       {"1", "2", "3", "03", "menu"},
       {Path("03.json") + ": not a level of the game: " + levels,
        Path("menu.json") + ": not a level of the game: " + levels}},
      {"only the last",
       {"3"},
       {Path("1.json") + ": missing: " + levels + ", each one there",
        Path("2.json") + ": missing: " + levels + ", each one there"}},
  };
  for (const Case& c : cases) {
    // Clears the scenes of the case before. The loop stays in the top folder, so the prefab that
    // the next scenes use is kept.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
      if (entry.path().extension() == ".json") std::filesystem::remove(entry.path());
    }
    for (const std::string& name : c.files) {
      // The "scene" value has to match the file name, or the loader would add a problem of its own
      // to the lines compared here.
      test::WriteText(dir_ / (name + ".json"),
                      "{\"scene\": \"" + name + "\", \"objects\": [{\"prefab\": \"box\"}]}");
    }
    std::ostringstream out;
    // The last argument is the number of levels. With 3, the names 1.json to 3.json are required
    // and other names are problems.
    EXPECT_EQ(RunCheck(dir_.Path(), out, {}, 3), c.problems.empty() ? 0 : 1) << c.what << "\n"
                                                                             << out.str();
    std::vector<std::string> lines = Lines(out.str());
    // Guards the pop_back below, which must not be called on an empty vector.
    ASSERT_FALSE(lines.empty()) << c.what;
    lines.pop_back();  // the summary
    EXPECT_EQ(lines, c.problems) << c.what;
  }
  std::ostringstream any;
  // The folder still holds only 3.json from the last case. With a count of 3 that failed, and
  // without a count it passes.
  EXPECT_EQ(RunCheck(dir_.Path(), any), 0) << "without a level count any names will do";
}

// The file names are chosen so that text order and number order differ: as text "10.json" comes
// before "2.json". The sound 1.json prints no line but is counted in the summary.
TEST_F(SceneCheckTest, EveryProblemOfEveryScenePrintedInLevelOrder) {
  // 32 is the first number past the last layer, 31.
  test::WriteText(dir_ / "10.json", R"({"objects": [{"name": "A", "layer": 32}]})");
  // One point without any times gives the "0 < 1" problem, and the absent anchor gives another.
  // With the unknown prefab that makes three problems in this file, so the failed prefab does not
  // hide what is wrong with the objects after it.
  test::WriteText(dir_ / "2.json", R"({"objects": [{"prefab": "boxx"}, {"name": "B",
      "behaviours": [{"class": "Checked", "fields": {"points": [[0, 0, 0]]}}]}]})");
  test::WriteText(dir_ / "1.json", R"({"objects": [{"prefab": "box"}]})");
  std::ostringstream out;
  EXPECT_EQ(RunCheck(dir_.Path(), out), 1) << "a broken scene fails the check";
  const std::vector<std::string> expected = {
      Path("2.json") + ": objects[0].prefab: no prefab \"boxx\" (no file " +
          Path("prefabs/boxx.json") + ")",
      Path("2.json") + ": B: Checked.times: needs at least as many entries as points (0 < 1)",
      Path("2.json") + ": B: Checked.anchor: must name an object",
      Path("10.json") + ": A: layer: layer 32 is outside 0 to 31",
      "SCENE: checked 3 scene files, 4 problems",
  };
  EXPECT_EQ(Lines(out.str()), expected) << "one line per problem, 2 before 10\n" << out.str();
}

TEST_F(SceneCheckTest, EmptyOrMissingFolderFails) {
  // SetUp leaves only the prefabs folder and a text file here, so the folder exists but has no
  // scene in it.
  std::ostringstream out;
  EXPECT_EQ(RunCheck(dir_.Path(), out), 1) << "no scene at all is not a sound folder";
  EXPECT_TRUE(test::Contains(out.str(), "no scene files")) << out.str();
  std::ostringstream missing;
  EXPECT_EQ(RunCheck(dir_ / "nope", missing), 1) << "a missing folder fails";
  EXPECT_TRUE(test::Contains(missing.str(), "cannot read the folder")) << missing.str();
}

// A scene folder from outside may hold anything under a scene's name: the check names it with
// its reason and goes on with the others.
TEST_F(SceneCheckTest, EntriesThatAreNoFileAreProblemsWithTheirReason) {
  // The target of a relative link is looked up from the link's own folder, so this link points at
  // itself.
  std::filesystem::create_symlink("1.json", dir_ / "1.json");
  std::filesystem::create_directory(dir_ / "3.json");
  test::WriteText(dir_ / "2.json", R"({"objects": [{"prefab": "box"}]})");
  std::ostringstream out;
  EXPECT_EQ(RunCheck(dir_.Path(), out), 1) << "unreadable scenes fail the check";
  // The summary counts only 2.json as checked. The two entries that cannot be read appear as
  // problems and are left out of the number of files.
  const std::vector<std::string> expected = {
      Path("1.json") + ": cannot be read: a loop of symbolic links",
      Path("3.json") + ": cannot be read: a folder, not a file",
      "SCENE: checked 1 scene file, 2 problems",
  };
  EXPECT_EQ(Lines(out.str()), expected) << out.str();
}

// The rigs sit beside the scene folder, as the game's assets do; a driver naming one the game
// cannot load is a problem at its object.
TEST(SceneCheckRigs, UnknownBrokenOrOddRigNamesAreProblemsAtTheirDriver) {
  test::RegisterSampleTypes();
  const test::TempDir root;
  std::filesystem::create_directories(root / "scenes");
  std::filesystem::create_directories(root / "rigs");
  // A rig of the game is copied under the name "idle", so that object A has a driver that loads
  // and must stay silent.
  test::WriteText(root / "rigs" / "idle.json",
                  test::ReadText(std::string(PRANK_SOURCE_DIR) + "/assets/rigs/item-idle.json"));
  // The text stops in the middle of the JSON, so the file exists but cannot be parsed.
  test::WriteText(root / "rigs" / "broken.json", "{\"parts\": ");
  // B, C, D and E each bring one problem. D's path would lead to the existing idle.json, yet it is
  // refused for its form. E repeats the name of B to show that a rig already found missing is
  // reported again at the next driver.
  test::WriteText(root / "scenes" / "1.json", R"({"objects": [
      {"name": "A", "components": [{"type": "AnimDriver", "rig": "idle"}]},
      {"name": "B", "components": [{"type": "AnimDriver", "rig": "ghost"}]},
      {"name": "C", "components": [{"type": "AnimDriver", "rig": "broken"}]},
      {"name": "D", "components": [{"type": "AnimDriver", "rig": "../rigs/idle"}]},
      {"name": "E", "components": [{"type": "AnimDriver", "rig": "ghost"}]}]})");
  std::ostringstream out;
  EXPECT_EQ(RunCheck(root / "scenes", out), 1) << out.str();
  const std::vector<std::string> lines = Lines(out.str());
  const std::string file = (root / "scenes" / "1.json").generic_string();
  // Stops the test before the lines are indexed. The five are four problems and the summary.
  ASSERT_EQ(lines.size(), 5u) << out.str();
  // The text is compared only up to the opening bracket, because the reason that follows contains
  // more than the test wants to fix. The part that matters is looked for separately.
  EXPECT_EQ(lines[0].rfind(file + ": B: AnimDriver.rig: unknown rig \"ghost\" (", 0), 0u)
      << lines[0];
  EXPECT_TRUE(test::Contains(lines[0], "no such file")) << "with the reason: " << lines[0];
  EXPECT_EQ(lines[1].rfind(file + ": C: AnimDriver.rig: unknown rig \"broken\" (", 0), 0u)
      << lines[1];
  EXPECT_EQ(lines[2],
            file + ": D: AnimDriver.rig: rig name \"../rigs/idle\" is not a plain file name")
      << lines[2];
  EXPECT_EQ(lines[3].rfind(file + ": E: AnimDriver.rig: unknown rig \"ghost\"", 0), 0u)
      << "every driver is named, not only the first: " << lines[3];
  EXPECT_EQ(lines[4], "SCENE: checked 1 scene file, 4 problems") << lines[4];
}

// A model named by a mesh view, or by a rig's part, must load and have the node asked for; the
// problem is at the view's object (or the driver's), naming the model and why.
TEST(SceneCheckModels, MissingOrBrokenModelsAndNodesAreProblemsAtTheirView) {
  test::RegisterSampleTypes();
  const test::TempDir root;
  for (const char* folder : {"scenes", "rigs", "models"})
    std::filesystem::create_directories(root / folder);
  std::vector<std::uint8_t> bin;
  // Three corners of three floats each make 9 * 4 = 36 bytes, the length that the buffer and its
  // view declare in the JSON below.
  test::PutValues<float>(bin, {0, 0, 0, 1, 0, 0, 0, 1, 0});
  const std::vector<std::uint8_t> glb = test::GlbFile(
      R"({"asset": {"version": "2.0"}, "nodes": [{"name": "Lid", "mesh": 0}],
          "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
          "buffers": [{"byteLength": 36}],
          "bufferViews": [{"buffer": 0, "byteLength": 36}],
          "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                         "min": [0, 0, 0], "max": [1, 1, 0]}]})",
      bin);
  test::WriteText(root / "models" / "box.glb", std::string(glb.begin(), glb.end()));
  // A GLB starts with a 12-byte header and the 8-byte header of its first chunk, so 30 bytes end
  // inside the JSON text.
  test::WriteText(root / "models" / "torn.glb", std::string(glb.begin(), glb.begin() + 30));
  // Both rigs name the same sound model. This one asks for the node "Lid", which it has, and the
  // next for "Cap", which it lacks, so only the node decides between them.
  test::WriteText(root / "rigs" / "lidded.json",
                  R"({"parts": [{"name": "Top", "mesh": {"model": "box", "node": "Lid"}}]})");
  test::WriteText(root / "rigs" / "lidless.json",
                  R"({"parts": [{"name": "Top", "mesh": {"model": "box", "node": "Cap"}}]})");
  // A, B and F are sound and must print nothing: a whole model, a model with an existing node, and
  // a rig whose part has one. C, D, E and G each give one problem, in the order of the objects.
  test::WriteText(root / "scenes" / "1.json", R"({"objects": [
      {"name": "A", "components": [{"type": "MeshView", "model": "box"}]},
      {"name": "B", "components": [{"type": "MeshView", "model": "box", "node": "Lid"}]},
      {"name": "C", "components": [{"type": "MeshView", "model": "ghost"}]},
      {"name": "D", "components": [{"type": "MeshView", "model": "torn"}]},
      {"name": "E", "components": [{"type": "MeshView", "model": "box", "node": "Cap"}]},
      {"name": "F", "components": [{"type": "AnimDriver", "rig": "lidded"}]},
      {"name": "G", "components": [{"type": "AnimDriver", "rig": "lidless"}]}]})");
  std::ostringstream out;
  EXPECT_EQ(RunCheck(root / "scenes", out), 1) << out.str();
  const std::vector<std::string> lines = Lines(out.str());
  const std::string file = (root / "scenes" / "1.json").generic_string();
  ASSERT_EQ(lines.size(), 5u) << out.str();
  EXPECT_EQ(lines[0].rfind(file + ": C: MeshView.model: unknown or broken model \"ghost\" (", 0),
            0u)
      << lines[0];
  EXPECT_TRUE(test::Contains(lines[0], "ghost.glb: file: missing")) << lines[0];
  EXPECT_EQ(lines[1].rfind(file + ": D: MeshView.model: unknown or broken model \"torn\" (", 0), 0u)
      << lines[1];
  EXPECT_EQ(lines[2], file + ": E: MeshView.node: model \"box\" has no node \"Cap\"") << lines[2];
  // The problem lies in the rig file, but the line starts at the object whose driver names the rig
  // and then leads down through the rig and its part to the model.
  EXPECT_EQ(lines[3], file +
                          ": G: AnimDriver.rig: rig \"lidless\": parts[Top].mesh: model \"box\" "
                          "has no node \"Cap\"")
      << lines[3];
  EXPECT_EQ(lines[4], "SCENE: checked 1 scene file, 4 problems") << lines[4];
}

// A view's model is a plain file name, and a node needs a model to be a node of.
TEST(SceneCheckModels, ModelKeysAreReadAsTheyAreWritten) {
  test::RegisterSampleTypes();
  const test::TempDir root;
  std::filesystem::create_directories(root / "scenes");
  // There is no models folder here at all. A is refused for the form of the name, B because a node
  // is given without a model, and C because the model is a number.
  test::WriteText(root / "scenes" / "1.json", R"({"objects": [
      {"name": "A", "components": [{"type": "MeshView", "model": "../box"}]},
      {"name": "B", "components": [{"type": "MeshView", "node": "Lid"}]},
      {"name": "C", "components": [{"type": "MeshView", "model": 3}]}]})");
  std::ostringstream out;
  EXPECT_EQ(RunCheck(root / "scenes", out), 1) << out.str();
  const std::string text = out.str();
  EXPECT_TRUE(
      test::Contains(text, "A: MeshView.model: model name \"../box\" is not a plain file name"))
      << text;
  EXPECT_TRUE(test::Contains(text, "B: MeshView.node: names a node of a \"model\"")) << text;
  EXPECT_TRUE(test::Contains(text, "C: MeshView.model: ")) << text;
}

}  // namespace
}  // namespace prank
