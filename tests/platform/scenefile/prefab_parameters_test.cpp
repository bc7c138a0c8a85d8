// Prefab parameters: what an instance fills in reaches the prefab's texts and bindings, defaults
// stand in, and every misuse is one clear problem at its place.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scenefile/scene_loader.h"
#include "platform/ui/widgets.h"
#include "sample_behaviours.h"
#include "support/temp_dir.h"

namespace prank {
namespace {

using test::Sampler;

// A button prefab whose click also calls a behaviour the instance names, and a text with a
// default.
constexpr const char* kButtonPrefab = R"({
  "parameters": {"handler": null, "caption": "Go"},
  "object": {"name": "Button",
    "components": [{"type": "ButtonWidget", "onClick": [".:Sampler.Click", "${handler}.Click"]}],
    "behaviours": [{"class": "Sampler", "fields": {"label": "${caption}!", "labels": ["a ${caption} b", "$x {y}"]}}]}
})";

class PrefabParametersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::RegisterSampleTypes();
    std::filesystem::create_directories(dir_ / "prefabs");
    test::WriteText(dir_ / "prefabs" / "button.json", kButtonPrefab);
  }
  bool Load(const std::string& objects) {
    test::WriteText(dir_ / "1.json", R"({"objects": [{"name": "Director", "behaviours": [
        {"class": "Sampler"}]}, )" + objects +
                                         "]}");
    scene_ = std::make_unique<Scene>("1");
    errors_.clear();
    return LoadSceneFile(dir_ / "1.json", *scene_, errors_);
  }
  std::vector<std::string> Problems() const {
    std::vector<std::string> lines;
    for (const SceneFileError& e : errors_) lines.push_back(e.Text());
    return lines;
  }
  std::string Path(const std::string& name) const { return (dir_ / name).generic_string(); }

  test::TempDir dir_;
  std::unique_ptr<Scene> scene_;
  std::vector<SceneFileError> errors_;
};

TEST_F(PrefabParametersTest, InstanceValuesReachTextsAndBindings) {
  ASSERT_TRUE(
      Load(R"({"prefab": "button", "name": "A", "parameters": {"handler": "Director:Sampler",
      "caption": "Stop"}}, {"prefab": "button", "name": "B", "parameters": {"handler": "A:Sampler"}})"))
      << ::testing::PrintToString(Problems());
  SceneObject* a = scene_->Find("A");
  SceneObject* b = scene_->Find("B");
  ASSERT_TRUE(a && b) << "both instances built";
  EXPECT_EQ(a->GetComponent<Sampler>()->label, "Stop!") << "the given value, inside a longer text";
  EXPECT_EQ(b->GetComponent<Sampler>()->label, "Go!") << "the prefab's default";
  EXPECT_EQ(a->GetComponent<Sampler>()->labels, (std::vector<std::string>{"a Stop b", "$x {y}"}))
      << "lists are filled in too; text that only looks alike stays";

  auto* director = scene_->Find("Director")->GetComponent<Sampler>();
  InvokeAll(b->GetComponent<ButtonWidget>()->onClick);
  EXPECT_EQ(b->GetComponent<Sampler>()->clicks, 1) << "B's own binding";
  EXPECT_EQ(a->GetComponent<Sampler>()->clicks, 1) << "B's handler is A";
  EXPECT_EQ(director->clicks, 0) << "the director is A's handler, not B's";
  InvokeAll(a->GetComponent<ButtonWidget>()->onClick);
  EXPECT_EQ(director->clicks, 1) << "A's handler is the director";
}

TEST_F(PrefabParametersTest, EachMisuseIsOneProblemAtItsPlace) {
  const std::string prefab = Path("prefabs/button.json");
  const std::string scene = Path("1.json");
  struct Case {
    const char* instance;
    std::string problem;
  } cases[] = {
      {R"({"prefab": "button"})",
       scene + ": objects[1].parameters.handler: missing: prefab \"button\" needs it from every "
               "instance"},
      {R"({"prefab": "button", "parameters": {"handler": "Director:Sampler", "colour": "red"}})",
       scene + ": objects[1].parameters.colour: prefab \"button\" has no parameter \"colour\" "
               "(it has: caption, handler)"},
      {R"({"prefab": "button", "parameters": {"handler": 3}})",
       scene + ": objects[1].parameters.handler: expects a text, got the number 3"},
      {R"({"prefab": "button", "parameters": ["handler"]})",
       scene + ": objects[1].parameters: expects an object of parameter values, got a list of 1"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Load(c.instance)) << c.instance << ": the scene does not load";
    EXPECT_EQ(Problems(), std::vector<std::string>{c.problem}) << c.instance;
  }

  test::WriteText(dir_ / "prefabs" / "button.json", R"({"parameters": {"caption": 5},
      "object": {"name": "Button", "behaviours": [{"class": "Sampler", "fields": {"label": "${caption}"}}]}})");
  EXPECT_FALSE(Load(R"({"prefab": "button"})")) << "a default that is not text";
  EXPECT_EQ(Problems(), std::vector<std::string>{prefab + ": parameters.caption: expects a "
                                                          "default text or null (every instance "
                                                          "gives it), got the number 5"});

  test::WriteText(dir_ / "prefabs" / "button.json", R"({"parameters": {"caption": "Go"},
      "object": {"name": "Button", "behaviours": [{"class": "Sampler", "fields": {"label": "${captoin}"}}]}})");
  EXPECT_FALSE(Load(R"({"prefab": "button"})")) << "a misspelt parameter in the prefab";
  ASSERT_EQ(Problems().size(), 1u) << ::testing::PrintToString(Problems());
  EXPECT_NE(Problems()[0].find("\"${captoin}\" names no parameter of the prefab (it has: caption)"),
            std::string::npos)
      << Problems()[0];
  EXPECT_EQ(Problems()[0].rfind(prefab, 0), 0u)
      << "named against the prefab file: " << Problems()[0];
}

TEST_F(PrefabParametersTest, PrefabWithoutParametersTakesNone) {
  test::WriteText(
      dir_ / "prefabs" / "plain.json",
      R"({"object": {"name": "Plain", "behaviours": [{"class": "Sampler", "fields": {"label": "${kept}"}}]}})");
  ASSERT_TRUE(Load(R"({"prefab": "plain"})")) << ::testing::PrintToString(Problems());
  EXPECT_EQ(scene_->Find("Plain")->GetComponent<Sampler>()->label, "${kept}")
      << "a prefab that declares no parameters keeps its texts as written";
  EXPECT_FALSE(Load(R"({"prefab": "plain", "parameters": {"kept": "x"}})"));
  EXPECT_EQ(Problems(), std::vector<std::string>{Path("1.json") +
                                                 ": objects[1].parameters.kept: prefab \"plain\" "
                                                 "has no parameter \"kept\" (it has: none)"});
}

}  // namespace
}  // namespace prank
