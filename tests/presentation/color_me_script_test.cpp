// Colour tints through per-renderer overrides.
#include "presentation/color_me_script.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"

namespace prank {
namespace {

// The grey of the shared material matches neither tint, so a colour written to the material
// instead of the override would show up in the checks below.
TEST(ColorMeScript, ObjectsSharingAMaterialGetTheirOwnColours) {
  Scene scene("tint");
  auto shared = std::make_shared<Material>();
  shared->color = {0.5f, 0.5f, 0.5f, 1};
  // Sets the tint before the scene starts, since Start is where the colour is expected to be
  // applied.
  auto make = [&](const char* name, Rgba c) -> MeshView& {
    SceneObject& o = scene.CreateObject(name);
    MeshView& view = o.AddComponent<MeshView>();
    view.primitive = Primitive::Box;
    view.material = shared;
    o.AddComponent<ColorMeScript>().c = c;
    return view;
  };
  MeshView& red = make("Red", {1, 0, 0, 1});
  MeshView& green = make("Green", {0, 1, 0, 1});
  // Green already carries an override for another property. It must survive, so the tint has to be
  // merged into the existing block; setting a fresh block would lose the emission colour.
  RendererOverrides earlier;
  earlier.SetColor("_Emission", {0, 0, 1, 1});
  green.SetPropertyBlock(earlier);

  scene.Start();
  EXPECT_EQ(red.EffectiveColor(), (Rgba{1, 0, 0, 1})) << "the first object is drawn red";
  EXPECT_EQ(green.EffectiveColor(), (Rgba{0, 1, 0, 1})) << "the second object is drawn green";
  EXPECT_EQ(shared->color, (Rgba{0.5f, 0.5f, 0.5f, 1})) << "the shared material is untouched";
  EXPECT_EQ(red.material, shared) << "the material is not copied";
  RendererOverrides after;
  green.GetPropertyBlock(after);
  EXPECT_EQ(after.GetColor("_Emission", {}), (Rgba{0, 0, 1, 1}))
      << "overrides set before stay in force";
}

TEST(ColorMeScript, ObjectWithoutRendererIsReportedByTheCheckAndIgnoredInPlay) {
  Scene scene("tint");
  ColorMeScript& tint = scene.CreateObject("Bare").AddComponent<ColorMeScript>();
  std::vector<FieldProblem> problems;
  ColorMeScript::StaticType().validate(tint, problems);
  EXPECT_EQ(problems.size(), 1u) << "the level-data check names the missing renderer";
  // Start and one frame are run without a renderer to show that the script copes with the gap,
  // leaving _renderer empty.
  scene.Start();
  scene.RunFrame(1.0f / 60);
  EXPECT_FALSE(tint._renderer) << "nothing to tint, nothing taken";
}

}  // namespace
}  // namespace prank
