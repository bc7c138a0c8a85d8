// Level 1's director on the shipped level-1 scene: the placement staging, the prank's timing and
// the registration across a retry (directors_test.cpp has what every level's director does).
#include "levels/level1_script.h"

#include <gtest/gtest.h>

#include <cmath>

#include "flow/game_ui_script.h"
#include "platform/render/view/scene_sprite.h"
#include "platform/services/log.h"
#include "presentation/emojis_script.h"
#include "support/mesh_bounds.h"
#include "support/shipped_director.h"
#include "support/vec_checks.h"

namespace prank {
namespace {

using test::ExpectNear;

using Level1Director = test::ShippedDirector<Level1Script, 1>;

// Checks the staged start straight after the placement, before a frame has run, and the settled
// pose once the one-unit descent is over.
TEST_F(Level1Director, ThePhoneAppearsOverTheLampAndSettlesAtHalfSize) {
  SceneObject& phone = *director_->phone.Get();
  const Vec3 lamp = director_->lamp->Position();
  // Kept from before the placement, because the phone's own scale is changed by it and half of the
  // authored one is expected at the end.
  const Vec3 authoredScale = phone.LocalScale();
  director_->PlaceEvent("Phone", "Lamp");
  EXPECT_TRUE(log_.Contains("What = Phone, where = Lamp")) << "the placement line";
  EXPECT_TRUE(phone.ActiveSelf()) << "the copy shows";
  ExpectNear(phone.Position(), lamp + Vec3{0, 4.2f, 0}, 1e-3f, "starts 4.2 above the lamp");
  EXPECT_NEAR(phone.LocalEulerAngles().y, 22.0f, 1e-3f) << "turned 22 degrees";
  EXPECT_FALSE(phone.Child(0)->GetComponent<AnimDriver>()->enabled) << "its idle animation stops";
  Run(1.1);
  ExpectNear(phone.Position(), lamp + Vec3{0, 3.2f, 0}, 1e-3f, "settles 3.2 above the lamp");
  ExpectNear(phone.LocalScale(), authoredScale * 0.5f, 0.01f, "at half its authored scale");
}

// Compares the two surfaces in world height, so a change to either model or to the 3.2 offset that
// leaves the phone floating or sunk is caught.
TEST_F(Level1Director, ThePlacedPhoneRestsOnTheLampShade) {
  SceneObject& phone = *director_->phone.Get();
  const SceneObject* shade = S().Find("Level/Lamp/Model/Shade");
  const SceneObject* body = S().Find("Level/Phone/Model/Phone/Body");
  ASSERT_TRUE(shade && body) << "the lamp's shade and the phone's body";
  director_->PlaceEvent("Phone", "Lamp");
  Run(1.1);
  // Half the world scale above the centre is the top only for a mesh one unit high and centred on
  // its origin: a centre at 2 with a scale of 0.4 gives 2.2.
  const float shadeTop = shade->Position().y + shade->LossyScale().y * 0.5f;
  // Taken from the mesh after the slide, when the phone has been moved, turned and shrunk.
  const float phoneBottom = test::MeshBounds(*body).min.y;
  EXPECT_NEAR(phoneBottom, shadeTop, 0.02f) << "the phone lies on the shade, not above it";
  // Only x and z go into the distance, as the height is checked above; a quarter of the shade's
  // width is halfway from its centre to its edge.
  const Vec3 offset = phone.Position() - shade->Position();
  EXPECT_LT(std::hypot(offset.x, offset.z), shade->LossyScale().x * 0.25f)
      << "near the middle of the shade's top";
}

// Each delay is pinned from both sides by a look 0.1 s before and one 0.1 s after it.
TEST_F(Level1Director,
       ThePrankButtonComesThreeSecondsAfterTheArrivalAndTheFinishFourAfterThePress) {
  AnimDriver& victim = *director_->victimAnimator.Get();
  // Any pace other than 1 would do; it makes the reset at the arrival visible.
  victim.speed = 0.37f;
  director_->VictimOnFinish();
  EXPECT_FLOAT_EQ(victim.speed, 1.0f) << "the arrival resets the victim's pace";
  EXPECT_FLOAT_EQ(victim.GetFloat("victimsearching"), 1.0f) << "the victim searches";
  EXPECT_EQ(director_->victrimEmoji->Object().GetComponent<SceneSprite>()->picture.name, "think")
      << "and thinks";
  GameUIScript& ui = *GameUIScript::Instance();
  // Time adds up from the arrival: 2.9 s, then 0.2 s more to 3.1 s.
  Run(2.9);
  EXPECT_FALSE(ui.prankButton->ActiveSelf()) << "no prank button before 3 s";
  Run(0.2);
  EXPECT_TRUE(ui.prankButton->ActiveSelf()) << "the prank button is brought in at 3 s";
  EXPECT_FLOAT_EQ(victim.GetFloat("victimdefeat"), 1.0f) << "the victim is astonished";

  director_->PrankButtonClick();
  EXPECT_FLOAT_EQ(victim.GetFloat("victimjustaprankbutton"), 1.0f) << "the pranked pose";
  EXPECT_EQ(director_->playerEmoji->Object().GetComponent<SceneSprite>()->picture.name,
            "tongue-eye")
      << "the player's closing emoji";
  EXPECT_EQ(director_->victrimEmoji->Object().GetComponent<SceneSprite>()->picture.name, "joytears")
      << "the victim's closing emoji";
  // No time has run since the press, so the two runs below reach 3.9 s and 4.1 s after it.
  Run(3.9);
  EXPECT_FALSE(ui.finishPanel->ActiveSelf()) << "no finish screen before 4 s";
  Run(0.2);
  EXPECT_TRUE(ui.finishPanel->ActiveSelf()) << "the finish screen opens 4 s after the press";
}

// Covers both sides of the single registered director: a second one in the same scene must not
// take the place of the first, while a reload must replace it.
TEST_F(Level1Director, ASecondDirectorIsWarnedAboutAndTheRetryRegistersTheNewOne) {
  // After the reload this serves only for its address, to tell the old scene from the new; nothing
  // is read from it then.
  Scene& scene = S();
  // The warning is looked for with no frame run in between, so registration has to happen while
  // the component is being added.
  scene.CreateObject("Extra").AddComponent<Level1Script>();
  EXPECT_TRUE(log_.Contains("Warning: multiple Extra (Level1Script) in scene!"))
      << "the warning names the second";
  EXPECT_EQ(Level1Script::Instance(), director_) << "the first stays";
  level_.Host().GetServices().scenes->LoadScene("1");
  Run(kDt);
  // Stops the test here on a missing director, since the next check follows the pointer.
  ASSERT_NE(Level1Script::Instance(), nullptr) << "the reloaded scene's director registered";
  EXPECT_NE(&Level1Script::Instance()->Object().GetScene(), &scene) << "it is the new scene's";
}

}  // namespace
}  // namespace prank
