// The shared placement staging: one row of numbers drives the copy's appearance at its spot.
#include "levels/placement_staging.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/anim/anim_driver.h"
#include "platform/scene/scene.h"
#include "support/test_behaviours.h"

namespace prank {
namespace {

// Stages a copy on a spot with StagePlacedCopy and checks it twice: right after the call, when it
// has just begun to move, and after 70 frames of 1/60 s, about 1.17 s, when the motion must have
// ended. Each test builds its scene by hand and starts it before staging, passing a director
// component to the call. The two rows differ in whether a start scale is given and in whether the
// angles are set before or after the position.
TEST(PlacementStaging, TheCopySlidesFromItsStartOffsetAndScalesToTheEndScale) {
  Scene scene("staging");
  SceneObject& room = scene.CreateObject("Room");
  // The room stands away from the origin so that local and world positions differ: the spot is at
  // (1, 0, 2) in the room but at (11, 0, 2) in the world. The checks at the end expect local x 1,
  // so a world position written as a local one would fail them.
  room.SetLocalPosition({10, 0, 0});
  SceneObject& spot = scene.CreateObject("Place", &room);
  spot.SetLocalPosition({1, 0, 2});
  SceneObject& copy = scene.CreateObject("Box", &room);
  SceneObject& model = scene.CreateObject("Model", &copy);
  AnimDriver& idle = model.AddComponent<AnimDriver>();
  SceneObject& glow = scene.CreateObject("BoxGlow", &room);
  SceneObject& extra = scene.CreateObject("Joystick");
  // Hidden before the start, so the later check that the copy is active proves that the staging
  // showed it.
  copy.SetActive(false);
  test::Probe& director = scene.CreateObject("Director").AddComponent<test::Probe>();
  scene.Start();

  // Level 9's row: copy angles (0, 270, 0), from (0, 2, 0) to (0, 0.3, 0), scale 0 -> 0.4.
  const StagingRow row{.childAngles = {0, 0, 0},
                       .copyAngles = Vec3{0, 270, 0},
                       .copyAnglesAfterPosition = false,
                       .startOffset = {0, 2, 0},
                       .endOffset = {0, 0.3f, 0},
                       .startScale = Vec3{0, 0, 0},
                       .endScale = {0.4f, 0.4f, 0.4f}};
  const std::array<SceneObject*, 2> switchOff{&glow, &extra};
  StagePlacedCopy(director, copy, spot, switchOff, row);
  EXPECT_TRUE(copy.ActiveSelf()) << "the copy shows";
  EXPECT_FALSE(glow.ActiveSelf()) << "the item's glow goes";
  EXPECT_FALSE(extra.ActiveSelf()) << "and the extra object (level 6's joystick)";
  EXPECT_FALSE(idle.enabled) << "the copy's idle animation stops";
  EXPECT_NEAR(copy.LocalEulerAngles().y, 270.0f, 1e-3f) << "the copy's angles";
  EXPECT_NEAR(copy.LocalPosition().y, 2.0f, 0.1f)
      << "it starts at the start offset (first step already taken)";
  EXPECT_LT(copy.LocalScale().x, 0.05f) << "it starts from nothing";
  for (int i = 0; i < 70; ++i) scene.RunFrame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(copy.LocalPosition().x, 1.0f) << "it ends at the spot (x)";
  // The spot's local height is 0, so the end offset alone gives 0 + 0.3 = 0.3.
  EXPECT_NEAR(copy.LocalPosition().y, 0.3f, 1e-5f) << "plus the end offset";
  EXPECT_FLOAT_EQ(copy.LocalPosition().z, 2.0f) << "it ends at the spot (z)";
  EXPECT_NEAR(copy.LocalScale().x, 0.4f, 0.01f) << "grown to the end scale";
}

TEST(PlacementStaging, LevelThreeTurnsTheCopyAfterPlacingItAndKeepsItsScale) {
  Scene scene("staging3");
  SceneObject& spot = scene.CreateObject("Place");
  SceneObject& copy = scene.CreateObject("Money");
  // This model is the copy's first child, the one whose angles are read below through Child(0).
  scene.CreateObject("Model", &copy).AddComponent<AnimDriver>();
  // Half size differs from both zero and the end scale of 1, so the check right after the call can
  // tell a copy that grows from its own scale from one reset to nothing.
  copy.SetLocalScale({0.5f, 0.5f, 0.5f});
  test::Probe& director = scene.CreateObject("Director").AddComponent<test::Probe>();
  scene.Start();
  const StagingRow row{.childAngles = {-90, 0, 0},
                       .copyAngles = Vec3{140, 160, 0},
                       .copyAnglesAfterPosition = true,
                       .startOffset = {0, 0, 1},
                       .endOffset = {0, 0, 0},
                       .startScale = std::nullopt,
                       .endScale = {1, 1, 1}};
  StagePlacedCopy(director, copy, spot, {}, row);
  EXPECT_NEAR(copy.Child(0)->LocalEulerAngles().x, 270.0f, 1e-3f)
      << "the child's angles (-90 reported as 270)";
  EXPECT_GT(copy.LocalScale().x, 0.49f) << "no start scale: the copy grows from its own scale";
  for (int i = 0; i < 70; ++i) scene.RunFrame(1.0f / 60.0f);
  EXPECT_NEAR(copy.LocalScale().x, 1.0f, 0.01f) << "to full size";
}

}  // namespace
}  // namespace prank
