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

// Each test gets its own folder holding prefabs/button.json. Tests write further prefabs or
// replace that one, then call Load, which writes 1.json and reads it into a new scene, and look at
// scene_ for the result or at Problems for what went wrong.
class PrefabParametersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::RegisterSampleTypes();
    std::filesystem::create_directories(dir_ / "prefabs");
    test::WriteText(dir_ / "prefabs" / "button.json", kButtonPrefab);
  }
  // Puts a Director with a Sampler in front of the given objects, so that bindings have something
  // to name. It takes objects[0], so the first given object is objects[1] in the problem texts.
  // The argument is one JSON object or several with commas between them.
  bool Load(const std::string& objects) {
    test::WriteText(dir_ / "1.json", R"({"objects": [{"name": "Director", "behaviours": [
        {"class": "Sampler"}]}, )" + objects +
                                         "]}");
    // Every load starts from a new scene and an empty problem list, so cases in a loop do not
    // affect each other. The former scene is destroyed here, and pointers into it end with it.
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
  // A's click goes to the director and B's to A, so a value that reached the wrong instance would
  // show in the click counts. B gives no caption and falls back on "Go".
  ASSERT_TRUE(
      Load(R"({"prefab": "button", "name": "A", "parameters": {"handler": "Director:Sampler",
      "caption": "Stop"}}, {"prefab": "button", "name": "B", "parameters": {"handler": "A:Sampler"}})"))
      << ::testing::PrintToString(Problems());
  SceneObject* a = scene_->Find("A");
  SceneObject* b = scene_->Find("B");
  ASSERT_TRUE(a && b) << "both instances built";
  EXPECT_EQ(a->GetComponent<Sampler>()->label, "Stop!") << "the given value, inside a longer text";
  EXPECT_EQ(b->GetComponent<Sampler>()->label, "Go!") << "the prefab's default";
  // Replacement needs the form ${name}: "a ${caption} b" becomes "a Stop b", while "$x {y}" has no
  // brace right after the dollar sign.
  EXPECT_EQ(a->GetComponent<Sampler>()->labels, (std::vector<std::string>{"a Stop b", "$x {y}"}))
      << "lists are filled in too; text that only looks alike stays";

  auto* director = scene_->Find("Director")->GetComponent<Sampler>();
  // Runs both bindings of B: ".:Sampler.Click" is B's own Sampler, and "${handler}.Click" has
  // become "A:Sampler.Click".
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
  // The null default of handler makes it required, while caption may be left out because it has a
  // text. The known names are listed alphabetically, caption before handler, although the prefab
  // writes them the other way round.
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
    // Compares the whole list, so a follow-on problem from the same mistake would fail the case
    // too.
    EXPECT_EQ(Problems(), std::vector<std::string>{c.problem}) << c.instance;
  }

  // Replaces the fixture's prefab with one whose default is a number. The instance gives nothing
  // wrong, so the problem is placed in the prefab file and not in the scene.
  test::WriteText(dir_ / "prefabs" / "button.json", R"({"parameters": {"caption": 5},
      "object": {"name": "Button", "behaviours": [{"class": "Sampler", "fields": {"label": "${caption}"}}]}})");
  EXPECT_FALSE(Load(R"({"prefab": "button"})")) << "a default that is not text";
  EXPECT_EQ(Problems(), std::vector<std::string>{prefab + ": parameters.caption: expects a "
                                                          "default text or null (every instance "
                                                          "gives it), got the number 5"});

  // The field asks for captoin while the prefab declares caption. Once a prefab has parameters, a
  // ${...} that matches none is a problem and is not kept as text.
  test::WriteText(dir_ / "prefabs" / "button.json", R"({"parameters": {"caption": "Go"},
      "object": {"name": "Button", "behaviours": [{"class": "Sampler", "fields": {"label": "${captoin}"}}]}})");
  EXPECT_FALSE(Load(R"({"prefab": "button"})")) << "a misspelt parameter in the prefab";
  ASSERT_EQ(Problems().size(), 1u) << ::testing::PrintToString(Problems());
  EXPECT_NE(Problems()[0].find("\"${captoin}\" names no parameter of the prefab (it has: caption)"),
            std::string::npos)
      << Problems()[0];
  // A backward search from position 0 can match at 0 alone, so this asks whether the text starts
  // with the prefab's path.
  EXPECT_EQ(Problems()[0].rfind(prefab, 0), 0u)
      << "named against the prefab file: " << Problems()[0];
}

// A panel whose button calls what the instance names, and whose behaviour refers to an object the
// instance may name (the panel itself by default), by itself and inside a longer path, and a
// colour.
constexpr const char* kPanelPrefab = R"({
  "parameters": {"director": null, "method": "Click", "target": ".", "tint": "#ffffff"},
  "object": {"name": "Panel",
    "behaviours": [{"class": "Sampler", "fields": {"target": "${target}", "targets": ["./Button", "${target}/Inner"], "tint": "${tint}"}}],
    "children": [{"name": "Button", "components": [{"type": "ButtonWidget", "onClick": ["${director}.${method}"]}]},
      {"name": "Inner"}]}
})";

TEST_F(PrefabParametersTest, AValueThatBreaksTheInstanceIsTheScenesProblem) {
  test::WriteText(dir_ / "prefabs" / "panel.json", kPanelPrefab);
  // A prefab around the panel that hands its own parameter on: who becomes the panel's director. A
  // bad value then has two steps to trace, from frame.json to panel.json.
  test::WriteText(dir_ / "prefabs" / "frame.json", R"({"parameters": {"who": null},
      "object": {"name": "Frame", "children": [{"prefab": "panel", "parameters": {"director": "${who}"}}]}})");
  // The stretch shared by the expected texts: before it stands where the value was given, after it
  // the place in the panel where it does not fit.
  const std::string in = ": used at " + Path("prefabs/panel.json") + ": ";
  const std::string scene = Path("1.json");
  // An empty problem list means the case must load. One bad value can give several problems:
  // target "Gone" breaks both target and targets[1], which becomes "Gone/Inner", but not
  // targets[0], which does not use it. A problem in a binding made of two given values is placed
  // at "parameters" as a whole, with no single name.
  struct Case {
    const char* why;
    const char* instance;
    std::vector<std::string> problems;
  } cases[] = {
      {"a director of an unknown class",
       R"({"prefab": "panel", "parameters": {"director": "Director:Ghost"}})",
       {scene + ": Panel: parameters.director" + in +
        "Panel/Button: ButtonWidget.onClick[0]: unknown class \"Ghost\""}},
      {"a director on an object without that class",
       R"({"prefab": "panel", "parameters": {"director": "Panel/Inner:Sampler"}})",
       {scene + ": Panel: parameters.director" + in +
        "Panel/Button: ButtonWidget.onClick[0]: \"Panel/Inner\" has no Sampler"}},
      {"a director that is not \"Object:Class\" (refused as it is read)",
       R"({"prefab": "panel", "parameters": {"director": "Director"}})",
       {scene + ": Panel: parameters.director" + in +
        "Panel/Button: ButtonWidget.onClick[0]: expects \"Object/Path:Class.Method\", got the "
        "text \"Director.Click\""}},
      {"a method the class lacks, in a binding made of two given values",
       R"({"prefab": "panel", "parameters": {"director": "Director:Sampler", "method": "Clik"}})",
       {scene + ": Panel: parameters" + in +
        "Panel/Button: ButtonWidget.onClick[0]: Sampler has no method \"Clik\""}},
      {"an object path that names nothing, alone and inside a longer path",
       R"({"prefab": "panel", "parameters": {"director": "Director:Sampler", "target": "Gone"}})",
       {scene + ": Panel: parameters.target" + in +
            "Panel: Sampler.target: no object \"Gone\": nothing named \"Gone\" at the top of "
            "the scene",
        scene + ": Panel: parameters.target" + in +
            "Panel: Sampler.targets[1]: no object \"Gone/Inner\": nothing named \"Gone\" at the "
            "top of the scene"}},
      {"a value that does not fit its field",
       R"({"prefab": "panel", "parameters": {"director": "Director:Sampler", "tint": "pink"}})",
       {scene + ": Panel: parameters.tint" + in +
        "Panel: Sampler.tint: expects a colour \"#rrggbb\" or \"#rrggbbaa\", got the text "
        "\"pink\""}},
      {"an instance named by the scene, under a parent",
       R"({"name": "Room", "children": [{"prefab": "panel", "name": "Mine",
          "parameters": {"director": "Director:Ghost"}}]})",
       {scene + ": Room/Mine: parameters.director" + in +
        "Room/Mine/Button: ButtonWidget.onClick[0]: unknown class \"Ghost\""}},
      {"the second of two instances",
       R"({"prefab": "panel", "name": "A", "parameters": {"director": "Director:Sampler"}},
          {"prefab": "panel", "name": "B", "parameters": {"director": "A:Ghost"}})",
       {scene + ": B: parameters.director" + in +
        "B/Button: ButtonWidget.onClick[0]: unknown class \"Ghost\""}},
      {"a value passed on through a prefab that holds the panel",
       R"({"prefab": "frame", "parameters": {"who": "Director:Ghost"}})",
       {scene + ": Frame: parameters.who: used at " + Path("prefabs/frame.json") +
        ": Frame/Panel: parameters.director" + in +
        "Frame/Panel/Button: ButtonWidget.onClick[0]: unknown class \"Ghost\""}},
      {"values that fit",
       R"({"prefab": "panel", "parameters": {"director": "Director:Sampler"}})",
       {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Load(c.instance), c.problems.empty()) << c.why << ": " << c.instance;
    EXPECT_EQ(Problems(), c.problems) << c.why;
  }

  std::string brokenDefault = kPanelPrefab;
  const std::string sound = R"("target": ".")";
  // Turns the default target from "." into "Gone". The searched text has to match kPanelPrefab to
  // the character: with no match find gives npos, and replace throws.
  brokenDefault.replace(brokenDefault.find(sound), sound.size(), R"("target": "Gone")");
  test::WriteText(dir_ / "prefabs" / "panel.json", brokenDefault);
  // The instance gives a director that fits and no target, so the default is the one broken value.
  // The texts below therefore start with the prefab file and have no "used at" part.
  EXPECT_FALSE(Load(R"({"prefab": "panel", "parameters": {"director": "Director:Sampler"}})"))
      << "a broken default that no instance gave";
  EXPECT_EQ(Problems(),
            (std::vector<std::string>{
                Path("prefabs/panel.json") +
                    ": Panel: Sampler.target: no object \"Gone\": nothing named \"Gone\" at the "
                    "top of the scene",
                Path("prefabs/panel.json") +
                    ": Panel: Sampler.targets[1]: no object \"Gone/Inner\": nothing named "
                    "\"Gone\" at the top of the scene"}))
      << "reported against the prefab file, which holds the value";
}

TEST_F(PrefabParametersTest, PrefabWithoutParametersTakesNone) {
  // Has no parameters section, so ${kept} is ordinary text here; in a prefab with parameters the
  // same spelling would have to name one.
  test::WriteText(
      dir_ / "prefabs" / "plain.json",
      R"({"object": {"name": "Plain", "behaviours": [{"class": "Sampler", "fields": {"label": "${kept}"}}]}})");
  ASSERT_TRUE(Load(R"({"prefab": "plain"})")) << ::testing::PrintToString(Problems());
  EXPECT_EQ(scene_->Find("Plain")->GetComponent<Sampler>()->label, "${kept}")
      << "a prefab that declares no parameters keeps its texts as written";
  // Giving such a prefab a value is still a problem, and the list of known names reads "none".
  EXPECT_FALSE(Load(R"({"prefab": "plain", "parameters": {"kept": "x"}})"));
  EXPECT_EQ(Problems(), std::vector<std::string>{Path("1.json") +
                                                 ": objects[1].parameters.kept: prefab \"plain\" "
                                                 "has no parameter \"kept\" (it has: none)"});
}

}  // namespace
}  // namespace prank
