/*
 * Checks how a dragged finger becomes movement: the drag from the press point sets the body's
 * velocity, the animator's walk values and playback speed, and the model's yaw. The stick tests
 * open a level, press, move the finger and then step time, because the player script acts on the
 * input during a frame. The radius that scales the drag comes from the UI script, so both scripts
 * take part. Further tests cover release, real walking over the floor, the held item and a radius
 * of zero.
 */
#include "flow/player_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "flow/game_ui_script.h"
#include "platform/anim/anim_driver.h"
#include "platform/physics/physics_body.h"
#include "support/level_fixture.h"

namespace prank::test {
namespace {

constexpr float kTol = 1e-3f;

// Each axis of the drag is divided by the 270-pixel radius, limited to one and multiplied by 5,
// and screen y becomes world z. A drag of 135 px right gives 0.5 and so an x velocity of 2.5. The
// y velocity is -2 whatever the drag.
struct StickCase {
  const char* what;
  Vec2 drag;  // pointer minus press point, pixels, y up
  Vec3 velocity;
  // Taken from the full three-dimensional speed, including the push to the floor. With no drag the
  // body still moves at 2, which gives 0.33 x 2 = 0.66 and not zero.
  float playbackSpeed;
  // The negative angles noted beside the cases are the same headings less 360, for example -270
  // for 90.
  float reportedYaw;  // the model's local yaw as the scene reports it, in [0, 360)
  Vec3 facing;        // the model's forward direction
};

// ctest names the cases by what they drag, not by the bytes of the case.
void PrintTo(const StickCase& c, std::ostream* os) {
  *os << c.what;
}

class StickTest : public ::testing::TestWithParam<StickCase> {};

TEST_P(StickTest, DragSetsVelocityFacingAndWalk) {
  const StickCase& c = GetParam();
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  // The expected velocities all rest on this radius, so the test stops here if it differs rather
  // than failing on each number below.
  ASSERT_FLOAT_EQ(level.Ui().circleRadius, 270.0f) << "a quarter of a 1080-pixel screen";

  level.Press(LevelFixture::kPressPoint);
  level.MoveFinger(LevelFixture::kPressPoint + c.drag);
  level.Frames(1);

  PlayerScript& player = level.Player();
  const Vec3 v = player.playerRB->Velocity();
  EXPECT_NEAR(v.x, c.velocity.x, kTol) << c.what << ": x velocity";
  EXPECT_NEAR(v.y, c.velocity.y, kTol) << c.what << ": the constant push to the floor";
  EXPECT_NEAR(v.z, c.velocity.z, kTol) << c.what << ": z velocity";
  EXPECT_NEAR(player.playerAn->speed, c.playbackSpeed, kTol)
      << c.what << ": playback speed is 0.33 x the body's speed";
  EXPECT_EQ(player.playerAn->GetFloat("startwalk"), 1.0f) << c.what << ": walk starts";
  EXPECT_EQ(player.playerAn->GetFloat("stopwalk"), 0.0f) << c.what << ": rest is off";

  const SceneObject& model = *player.playerModel.Get();
  const float yaw = model.LocalEulerAngles().y;
  // Takes the difference the short way round the circle. The case facing straight up expects 0,
  // and a reported 359.999 is then only 0.001 off instead of nearly a full turn.
  const float yawError = std::fabs(std::remainder(yaw - c.reportedYaw, 360.0f));
  EXPECT_LT(yawError, 0.01f) << c.what << ": model yaw " << yaw;
  const Vec3 f = model.Forward();
  EXPECT_NEAR(f.x, c.facing.x, kTol) << c.what << ": facing x";
  EXPECT_NEAR(f.z, c.facing.z, kTol) << c.what << ": facing z";
}

// The size of the x and z parts of a unit vector at 135 degrees, about 0.7071.
const float kHalfRoot2 = std::sqrt(0.5f);

// The 540 px drag is twice the radius and is cut to one. The diagonal shows that the axes are
// limited separately, not by length: both reach 5, so the speed is the root of 25 + 4 + 25 = 54.
// An unmoved finger still turns the model, to face -x.
INSTANTIATE_TEST_SUITE_P(Stick, StickTest,
                         ::testing::Values(StickCase{"135 px right",
                                                     {135.0f, 0.0f},
                                                     {2.5f, -2.0f, 0.0f},
                                                     0.33f * std::sqrt(10.25f),
                                                     90.0f,  // -270
                                                     {1.0f, 0.0f, 0.0f}},
                                           StickCase{"540 px up, limited to one",
                                                     {0.0f, 540.0f},
                                                     {0.0f, -2.0f, 5.0f},
                                                     0.33f * std::sqrt(29.0f),
                                                     0.0f,  // -360
                                                     {0.0f, 0.0f, 1.0f}},
                                           StickCase{"1000 px right and down, each axis limited",
                                                     {1000.0f, -1000.0f},
                                                     {5.0f, -2.0f, -5.0f},
                                                     0.33f * std::sqrt(54.0f),
                                                     135.0f,  // -225
                                                     {kHalfRoot2, 0.0f, -kHalfRoot2}},
                                           StickCase{"first frame, finger not moved",
                                                     {0.0f, 0.0f},
                                                     {0.0f, -2.0f, 0.0f},
                                                     0.66f,
                                                     270.0f,  // -90
                                                     {-1.0f, 0.0f, 0.0f}}));

TEST(PlayerScript, ReleaseStopsTheWalkButNotTheBody) {
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  level.Press(LevelFixture::kPressPoint);
  level.MoveFinger(LevelFixture::kPressPoint + Vec2{135.0f, 0.0f});
  level.Frames(1);
  // Copied before the release, so that the later comparison shows the release itself leaves the
  // playback speed alone.
  const float speed = level.Player().playerAn->speed;
  level.Release();
  level.Frames(1);

  PlayerScript& player = level.Player();
  EXPECT_EQ(player.playerAn->GetFloat("stopwalk"), 1.0f) << "release rests the prankster";
  EXPECT_EQ(player.playerAn->GetFloat("startwalk"), 0.0f) << "release ends the walk";
  EXPECT_FLOAT_EQ(player.playerAn->speed, speed) << "release leaves the playback speed";
  // The body was moving at 2.5, and one frame of damping must leave most of that; a release that
  // zeroed the velocity would fail here.
  EXPECT_GT(player.playerRB->Velocity().x, 1.5f)
      << "the body keeps its velocity; only its damping slows it";
  EXPECT_FALSE(level.Ui().onClick) << "the press is over";

  // Later frames without a press do not drive the body any more.
  player.playerRB->SetVelocity({0.0f, 0.0f, 0.0f});
  // The body was stopped first, so sideways speed could now only come from the stick. If the drag
  // still counted, -200 / 270 x 5 would give about -3.7, far outside the 0.1 limit.
  level.MoveFinger(LevelFixture::kPressPoint + Vec2{-200.0f, 0.0f});
  level.Frames(2);
  EXPECT_LT(std::fabs(player.playerRB->Velocity().x), 0.1f) << "no press, no stick";
}

TEST(PlayerScript, StickWalksThePrankster) {
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  const Vec3 start = level.PlayerPosition();
  level.Press(LevelFixture::kPressPoint);
  level.MoveFinger(LevelFixture::kPressPoint + Vec2{0.0f, 270.0f});  // full stick up
  // Runs the real physics for a second. Full speed would cover 5 units, and the limit of 4 leaves
  // room for losses. The body is also pushed down at 2 units a second all this time, so without a
  // floor the height check would fail.
  level.Seconds(1.0f);
  const Vec3 end = level.PlayerPosition();
  EXPECT_GT(end.z - start.z, 4.0f) << "a full stick up walks about 5 units a second along +z";
  EXPECT_LT(std::fabs(end.x - start.x), 0.2f) << "and not sideways";
  EXPECT_NEAR(end.y, start.y, 0.2f) << "the floor holds the prankster";
}

TEST(PlayerScript, StartsWithAnEmptyHand) {
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  PlayerScript& player = level.Player();
  EXPECT_EQ(player.whatInMyHand, "") << "nothing is held at creation";
  // The hand is a single slot holding a name, which is why DeactivateInventory needs no argument.
  player.ActivateInventory("Phone");
  EXPECT_EQ(player.whatInMyHand, "Phone") << "ActivateInventory fills the hand";
  player.DeactivateInventory();
  EXPECT_EQ(player.whatInMyHand, "") << "DeactivateInventory empties it";
}

TEST(PlayerScript, NoScreenRadiusDoesNotPoisonTheBody) {
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  PlayerScript& player = level.Player();
  // Called directly because an opened level has a radius of 270, so a finger cannot reach this
  // case. Without a guard, 0 / 0 would put NaN into the x and z velocity.
  player.MovePlayer({0.0f, 0.0f}, 0.0f);
  const Vec3 v = player.playerRB->Velocity();
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.z)) << "a zero radius must not divide by 0";
  EXPECT_NEAR(v.y, -2.0f, kTol) << "the push to the floor still applies";
}

}  // namespace
}  // namespace prank::test
