/*
 * Checks how the world turns frame times into fixed steps of 1/60 s and how poses, velocities and
 * hinges pass between game objects and their bodies. Most tests fill a room, set values on
 * components, run frames and compare the positions with simple mechanics. Changes made between
 * frames take effect when the scene next runs, so the order of setting and running matters. Tests
 * of repeatability play a scene twice in separate rooms and compare the results exactly; other
 * tests allow small tolerances for friction and contact.
 */
#include "platform/physics/physics_world.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_fixture.h"
#include "platform/services/log.h"

namespace prank::test {
namespace {

// Gravity in units per second squared, as the tests expect it from the world; one step adds kG *
// kFrame = 0.1635 units/s of falling speed.
constexpr float kG = 9.81f;

// A sphere body far from the room, falling freely: its speed counts the steps taken.
SceneObject& AddFaller(Room& room) {
  // The floor ends 10 units from the origin, so at (50, 50, 50) there is nothing to land on and
  // the speed after n steps is n * kG * kFrame.
  SceneObject& o = room.AddSphere("Faller", {50, 50, 50}, 0.5f);
  o.AddComponent<PhysicsBody>();
  return o;
}

TEST(PhysicsWorldStep, AFrameOfOneStepLengthStepsExactlyOnce) {
  Room room;
  PhysicsBody& b = *AddFaller(room).GetComponent<PhysicsBody>();
  room.scene.RunFrame(kFrame);
  EXPECT_NEAR(b.Velocity().y, -kG * kFrame, 1e-4f) << "one frame of 1/60 s is one step";

  // Half a step must be carried over, not dropped and not simulated as a shorter step; the
  // unchanged speed shows that no step ran.
  room.scene.RunFrame(kFrame / 2);
  EXPECT_NEAR(b.Velocity().y, -kG * kFrame, 1e-4f) << "half a step waits for the other half";
  room.scene.RunFrame(kFrame / 2);
  EXPECT_NEAR(b.Velocity().y, -2 * kG * kFrame, 1e-4f) << "two halves make the second step";

  // 100 frames after the first 2 steps make 102. A step too many or too few shifts the speed by
  // 0.16, far more than the tolerance.
  room.Run(100);
  EXPECT_NEAR(b.Velocity().y, -102 * kG * kFrame, 1e-3f)
      << "float rounding of the frame time must neither drop nor add steps";
}

TEST(PhysicsWorldStep, PoseIsWrittenBackAfterTheSteps) {
  Room room;
  SceneObject& faller = AddFaller(room);
  room.Run(60);
  // Symplectic Euler over 60 steps: sum of k * g * dt^2 for k = 1..60.
  const float expected = 50.0f - kG * kFrame * kFrame * (60.0f * 61.0f / 2.0f);
  // The sum of 1 to 60 is 1830, so the fall is 9.81 / 3600 * 1830 = 4.987 and y is about 45.013.
  // The textbook g * t * t / 2 gives 4.905, which would miss the tolerance, so the formula has to
  // follow the way the steps are taken.
  EXPECT_NEAR(faller.Position().y, expected, 1e-3f) << "the object follows its body";
  EXPECT_FLOAT_EQ(faller.Position().x, 50.0f) << "no sideways drift in free fall";
}

TEST(PhysicsBodyVelocity, SetValueIsReadBackAndMovesTheBody) {
  Room room;
  room.body->friction = 0.0f;  // the floor takes nothing off, so the distance is exact
  room.Run(5);
  room.body->SetVelocity({2.5f, -2, 0});
  // Read before any frame runs, so the value cannot depend on a step having been taken.
  EXPECT_EQ(room.body->Velocity(), (Vec3{2.5f, -2, 0})) << "read back right after it is set";

  room.Walk({3, -2, 0}, 30);
  EXPECT_NEAR(room.player.Position().x, 1.5f, 0.02f) << "30 frames at 3 units/s";
  EXPECT_NEAR(room.player.Position().y, 0.0f, 0.05f) << "stands on the floor, does not sink";
  EXPECT_NEAR(room.player.Position().z, 0.0f, 1e-3f) << "walks straight";
}

// A velocity driven every frame holds for every step of a long frame: frames of two steps walk
// as far as twice as many frames of one step, against the floor's friction. A velocity set once
// is not held: the second step of a long frame feels the friction, as the next short frame does.
TEST(PhysicsBodyVelocity, ADrivenVelocityHoldsForEveryStepOfALongFrame) {
  const Vec3 velocity{4, -2, 0};
  // Answers how far the prankster gets along x. When driven, the velocity is given anew before
  // each frame; otherwise it is set before the first frame only and the body slides on against
  // friction.
  auto walk = [&](float frame, int frames, bool driven) {
    Room room;
    room.Run(5);
    // Measured after five frames of settling, so the small drop onto the floor is not part of the
    // walk.
    const float x0 = room.player.Position().x;
    for (int i = 0; i < frames; ++i) {
      if (driven || i == 0) {
        driven ? room.body->DriveVelocity(velocity) : room.body->SetVelocity(velocity);
      }
      room.scene.RunFrame(frame);
    }
    return room.player.Position().x - x0;
  };
  const float shortFrames = walk(kFrame, 40, true);
  // 20 frames of two steps and 40 frames of one step are both 40 steps, or 2/3 s, which at 4
  // units/s would be 2.67 units without friction.
  const float longFrames = walk(2 * kFrame, 20, true);
  EXPECT_GT(shortFrames, 2.0f) << "driven at 4 units/s, less what the floor takes off";
  EXPECT_NEAR(longFrames, shortFrames, 0.01f * shortFrames) << "the same way at half the rate";
  EXPECT_EQ(walk(kFrame, 40, false), walk(kFrame, 40, false)) << "a set velocity is repeatable";
  // Both runs take the same 40 steps after a single push. If the velocity were held for the whole
  // first frame, the long frames would travel further.
  EXPECT_NEAR(walk(2 * kFrame, 20, false), walk(kFrame, 40, false), 1e-4f)
      << "a velocity set once is not held over the second step";
}

// Every level's scripts are recorded at 60 frames a second, where each frame is one step: there a
// driven velocity must move the body bit for bit as a set one did, through the floor's friction,
// the wall and the boxes it pushes.
TEST(PhysicsBodyVelocity, AtOneStepAFrameADrivenVelocityMovesExactlyAsASetOne) {
  auto play = [](bool driven) {
    Room room;
    SceneObject& box = room.AddBoxBody("Box", {2, 0.5f, 0.5f}, {1, 1, 1});
    std::vector<Vec3> path;
    for (int i = 0; i < 600; ++i) {
      // Left alone, the sine would carry the prankster about 5.6 units along x, more than the 3.5
      // the wall allows, while the cosine swings it about 1 unit to each side, so it meets the box
      // and the wall on the way.
      const Vec3 v{5.0f * std::sin(i * 0.03f), -2, 3.0f * std::cos(i * 0.05f)};
      driven ? room.body->DriveVelocity(v) : room.body->SetVelocity(v);
      room.scene.RunFrame(kFrame);
      // Two values go in per frame, the prankster's and then the box's. A reported index n
      // therefore belongs to frame n / 2, and an odd n means the box differs.
      path.push_back(room.player.Position());
      path.push_back(box.Position());
    }
    return path;
  };
  const std::vector<Vec3> set = play(false);
  const std::vector<Vec3> driven = play(true);
  // Guards the loop below, which uses one index for both lists.
  ASSERT_EQ(driven.size(), set.size()) << "as many frames";
  // The list's size stands for "no difference"; the loop stops at the first pair that is not
  // exactly equal, as later ones only follow from it.
  std::size_t firstDiff = set.size();
  for (std::size_t i = 0; i < set.size() && firstDiff == set.size(); ++i) {
    if (!(driven[i] == set[i])) firstDiff = i;
  }
  EXPECT_EQ(firstDiff, set.size()) << "the driven walk leaves the set one at value " << firstDiff;
}

TEST(PhysicsBodyVelocity, ABodyAtRestForSecondsStillAnswersAVelocity) {
  Room room;
  room.Run(300);  // long past the time a resting body would fall asleep
  const float x0 = room.player.Position().x;
  room.body->SetVelocity({4, 0, 0});
  room.Run(15);
  // 15 frames at 4 units/s would be 1 unit; half of that leaves room for friction, while a body
  // left asleep would not move at all.
  EXPECT_GT(room.player.Position().x, x0 + 0.5f) << "a resting body moves when its velocity is set";
}

TEST(PhysicsBodyVelocity, FrozenRotationKeepsTheGamesRotation) {
  Room room;
  // The body turns nothing itself, but its pose is still written back to the object after the
  // steps; that must not undo the angle set here.
  room.player.SetEulerAngles({0, 90, 0});
  room.Walk({2, -2, 2}, 30);
  EXPECT_NEAR(room.player.EulerAngles().y, 90.0f, 1e-3f) << "the game turns the prankster";
  EXPECT_NEAR(room.player.EulerAngles().x, 0.0f, 1e-3f) << "no tipping over";
}

TEST(PhysicsBodyVelocity, ABodyWithoutAWorldKeepsItsVelocityAndTheQueriesAnswerNothing) {
  // A bare scene instead of a Room, since a Room always adds a PhysicsWorld.
  Scene scene("bare");
  SceneObject& o = scene.CreateObject("Loose");
  auto& b = o.AddComponent<PhysicsBody>();
  o.AddComponent<Collider>();
  b.SetVelocity({1, 2, 3});
  EXPECT_EQ(b.Velocity(), (Vec3{1, 2, 3})) << "kept until a world takes the body";
  scene.RunFrame(kFrame);
  EXPECT_EQ(o.Position(), (Vec3{})) << "nothing moves a body without a world";
  EXPECT_TRUE(SphereOverlap(scene, {}, 5, LayerSet::All()).empty()) << "no world: no overlaps";
  // The ray passes straight through the origin, where the object with its collider stands, so the
  // miss is due to the absent world and not to the aim.
  EXPECT_FALSE(CastRay(scene, {-5, 0, 0}, {1, 0, 0}, 10, LayerSet::All()).hit)
      << "no world: no hits";
}

TEST(PhysicsBodyMotion, ABodyStopsAtAWall) {
  Room room;
  room.Walk({5, -2, 0}, 120);
  // Wall face at x = 4, capsule radius 0.5.
  EXPECT_LE(room.player.Position().x, 3.55f) << "the wall blocks the prankster";
  EXPECT_GE(room.player.Position().x, 3.3f) << "the prankster reached the wall";
  // One more frame without setting the velocity, so what is read next is what the contact left and
  // not the 5 units/s that Walk had put in.
  room.scene.RunFrame(kFrame);
  EXPECT_LT(std::abs(room.body->Velocity().x), 0.5f) << "pushing into the wall gets nowhere";
}

TEST(PhysicsBodyMotion, MovingTheObjectMovesItsBody) {
  Room room;
  room.Run(10);
  // By now the body has a pose of its own. The new position has to be taken over into the body
  // before the step, or the write-back would return the object to the origin.
  room.player.SetPosition({-3, 0.01f, 2});
  room.Run(10);
  EXPECT_NEAR(room.player.Position().x, -3.0f, 0.01f) << "the body went where the game put it";
  EXPECT_NEAR(room.player.Position().z, 2.0f, 0.01f) << "the body went where the game put it";
}

TEST(PhysicsBodyMotion, AnUnfrozenBodyReportsItsRotation) {
  Room room;
  SceneObject& crate = room.AddBoxBody("Crate", {-5, 2, -5}, {1, 1, 1});
  crate.SetEulerAngles({0, 0, 30});
  room.Run(180);
  const float tilt = crate.EulerAngles().z;
  // Measures the angle to the nearest quarter turn, because the cube may come to rest on another
  // face: a tilt of 89.5 gives min(89.5, 0.5) = 0.5.
  const float offFlat = std::min(std::fmod(tilt, 90.0f), 90.0f - std::fmod(tilt, 90.0f));
  EXPECT_LT(offFlat, 1.0f) << "a tilted crate falls flat on a face, and the object shows it";
  EXPECT_NEAR(crate.Position().y, 0.5f, 0.05f) << "it lies on the floor";
}

// Components may be attached in either order; the body ends up the same.
TEST(PhysicsBodyMotion, ColliderBeforeOrAfterTheBodyGivesTheSameBody) {
  for (const bool colliderFirst : {true, false}) {
    Room room;
    SceneObject& o = room.scene.CreateObject("Crate");
    o.SetPosition({-5, 2, 5});
    // Attaches one of the two components, so that calling it with a flag and then with its
    // opposite gives either order with the same settings.
    auto add = [&o](bool collider) {
      if (collider) {
        o.AddComponent<Collider>().size = {1, 1, 1};
      } else {
        o.AddComponent<PhysicsBody>();
      }
    };
    add(colliderFirst);
    add(!colliderFirst);
    room.Run(120);
    EXPECT_NEAR(o.Position().y, 0.5f, 0.05f)
        << "falls and rests on the floor, collider first: " << colliderFirst;
  }
}

TEST(PhysicsBodyMotion, AnInactiveBodyStaysWhereItIs) {
  Room room;
  room.Run(5);
  room.player.SetActive(false);
  // Walk still sets a velocity before each frame, so the body is actively asked to go 2.5 units
  // while it is inactive.
  room.Walk({5, 0, 0}, 30);
  EXPECT_NEAR(room.player.Position().x, 0.0f, 1e-4f) << "an inactive body takes part in nothing";
  room.player.SetActive(true);
  room.Walk({5, -2, 0}, 30);
  EXPECT_GT(room.player.Position().x, 1.5f) << "it moves again once active";
}

TEST(PhysicsBodyMotion, AKinematicBodyGoesWhereTheGamePutsItAndPushes) {
  Room room;
  SceneObject& pusher = room.AddBoxBody("Pusher", {-8, 0.5f, -6}, {1, 1, 1});
  auto& pb = *pusher.GetComponent<PhysicsBody>();
  pb.isKinematic = true;
  SceneObject& crate = room.AddBoxBody("Crate", {-6, 0.5f, -6}, {1, 1, 1});
  for (int i = 0; i < 90; ++i) {
    // Moves at 3 units/s by position alone; the last frame has i = 89, which puts the pusher at -8
    // + 4.45 = -3.55.
    pusher.SetPosition({-8.0f + 3.0f * static_cast<float>(i) / 60.0f, 0.5f, -6});
    room.scene.RunFrame(kFrame);
  }
  EXPECT_NEAR(pusher.Position().x, -8.0f + 3.0f * 89.0f / 60.0f, 1e-4f)
      << "the world never moves a kinematic body itself";
  EXPECT_NEAR(pusher.Position().y, 0.5f, 1e-4f) << "no gravity on a kinematic body";
  // Two cubes of 1 unit that touch have centres 1 apart; 0.9 allows for a slight overlap while
  // pushing.
  EXPECT_GT(crate.Position().x, pusher.Position().x + 0.9f) << "the crate was pushed ahead";

  pb.isKinematic = false;  // released: a dynamic body from now on
  pusher.SetPosition({-8, 4, -8});
  // Falling the 3.5 units from y = 4 to its resting height takes about 51 steps, so 60 frames are
  // just enough to land.
  room.Run(60);
  EXPECT_NEAR(pusher.Position().y, 0.5f, 0.05f) << "released, it falls to the floor";
}

TEST(PhysicsBodyMotion, ABodyWithoutGravityFloats) {
  Room room;
  SceneObject& balloon = room.AddBoxBody("Balloon", {-6, 3, 6}, {1, 1, 1});
  balloon.GetComponent<PhysicsBody>()->useGravity = false;
  room.Run(60);
  EXPECT_NEAR(balloon.Position().y, 3.0f, 1e-4f) << "no gravity: it stays up";
}

TEST(PhysicsBadInput, UnusableSizesAndMassAreReportedOnce) {
  // Captures before the room exists, so a message given while the objects are being set up is
  // counted too.
  LogCapture log;
  Room room;
  SceneObject& broken = room.AddSphere("Broken", {-6, 1, -6}, -1.0f);
  SceneObject& weightless = room.AddBoxBody("Weightless", {6, 3, 6}, {1, 1, 1});
  weightless.GetComponent<PhysicsBody>()->mass = 0.0f;
  // The faults stay in place for 60 frames, which gives the world plenty of chances to repeat
  // itself; the counts of 1 rule that out.
  room.Run(60);
  EXPECT_EQ(log.Count("PHYSICS: Broken: collider sizes must be finite and not negative; it is "
                      "ignored"),
            1)
      << "the faulty collider is named once, not every frame";
  EXPECT_EQ(log.Count("PHYSICS: Weightless: body mass must be above 0; 1 is used"), 1)
      << "a body without mass is reported";
  EXPECT_TRUE(room.world.SphereOverlap(broken.Position(), 0.5f, LayerSet::All()).empty())
      << "an unusable collider takes part in nothing";
  // 60 steps of free fall cover almost 5 units, so from y = 3 the body has time to land with its
  // centre at 0.5.
  EXPECT_LT(weightless.Position().y, 1.0f) << "the body falls as one of mass 1";
}

TEST(HingeJointTest, RemovingTheHingeLetsTheBodyFall) {
  Room room;
  SceneObject& door = room.AddBoxBody("Door", {8, 6, 8}, {1, 2, 0.1f});
  // No connected body is set, so the door hangs on the world itself. The axis is vertical and
  // passes through its centre, and only the hinge keeps gravity from pulling it down.
  auto& hinge = door.AddComponent<HingeJoint>();
  hinge.anchor = {0, 0, 0};
  hinge.axis = {0, 1, 0};
  room.Run(60);
  EXPECT_NEAR(door.Position().y, 6.0f, 0.02f) << "the hinge holds the door up";

  room.scene.RemoveComponent(hinge);
  room.scene.RunFrame(kFrame);  // removed at the end of this frame
  room.Run(30);
  // 30 steps of free fall cover about 1.27 units, from 6 down to 4.73. That leaves little slack,
  // so a door that stayed at rest for a while after losing its hinge would fail.
  EXPECT_LT(door.Position().y, 5.0f) << "freed, the door falls at once";
}

TEST(HingeJointTest, AHingeOnAConnectedBodyHoldsUntilThatBodyIsDestroyed) {
  Room room;
  SceneObject& frame = room.AddBoxBody("Frame", {-8, 6, 8}, {0.2f, 0.2f, 0.2f});
  SceneObject& bucket = room.AddBoxBody("Bucket", {-8, 5, 8}, {0.5f, 0.5f, 0.5f});
  auto& frameHinge = frame.AddComponent<HingeJoint>();  // the frame hangs on the world
  frameHinge.axis = {0, 0, 1};
  auto& bucketHinge = bucket.AddComponent<HingeJoint>();
  // The bucket hangs on a body that itself hangs on the world, so the holding force has to pass
  // through both hinges.
  bucketHinge.connectedBody = Ref<SceneObject>(frame);
  bucketHinge.anchor = {0, 1, 0};  // at the frame's centre
  bucketHinge.axis = {0, 0, 1};
  room.Run(60);
  EXPECT_NEAR(bucket.Position().y, 5.0f, 0.05f) << "the bucket hangs from the frame";

  room.scene.Destroy(frame);
  room.Run(30);
  // Free for about half a second, the bucket drops some 1.2 units from y = 5. A hinge left fixed
  // to the place where the frame was would keep it near 5.
  EXPECT_LT(bucket.Position().y, 4.0f) << "with the frame gone the bucket falls";
}

// Same scene, same inputs: bit for bit the same poses.
TEST(PhysicsDeterminism, TwoRunsGiveIdenticalPoses) {
  auto play = [] {
    Room room;
    SceneObject& a = room.AddBoxBody("A", {1, 3, 1}, {1, 1, 1});
    // Dropped above the first box and a little to the side, so the two can collide at an angle,
    // where tiny differences would grow quickly.
    SceneObject& b = room.AddBoxBody("B", {1.3f, 5, 1.2f}, {1, 0.5f, 1});
    a.SetEulerAngles({10, 20, 30});
    for (int i = 0; i < 240; ++i) {
      room.body->SetVelocity({5.0f * std::sin(i * 0.05f), -2, 3.0f * std::cos(i * 0.07f)});
      // Frames of 1.5, 0.75 and 0.75 steps add up to 3, so time is left over between frames and
      // the carried remainder has to repeat exactly too.
      room.scene.RunFrame(i % 3 == 0 ? kFrame * 1.5f : kFrame * 0.75f);
    }
    return std::vector<Vec3>{room.player.Position(), a.Position(), a.EulerAngles(), b.Position(),
                             b.EulerAngles()};
  };
  const std::vector<Vec3> first = play();
  const std::vector<Vec3> second = play();
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Exact equality, with no tolerance: a difference in the last bit already means that the runs
    // parted.
    EXPECT_EQ(first[i], second[i]) << "value " << i << " differs between identical runs";
  }
}

// The world keeps a fixed number of contact pairs ready; a room with three times as many boxes
// resting on the floor at once still stops and reports every one of them.
TEST(PhysicsContactsBeyondThePool, EveryBoxOfACrowdedFloorLandsAndIsHeard) {
  Room room;
  std::vector<SceneObject*> boxes;
  std::vector<ContactLog*> logs;
  for (int i = 0; i < 400; ++i) {
    // A grid of 20 by 20 with 0.9 between centres, from -9 to 8.1, stays on the floor. The boxes
    // are 0.4 wide and so start 0.5 apart from each other, and at a height of 0.6 they drop 0.4 to
    // land.
    const Vec3 at{-9.0f + 0.9f * static_cast<float>(i % 20), 0.6f,
                  -9.0f + 0.9f * static_cast<float>(i / 20)};
    SceneObject& box = room.AddBoxBody("Box" + std::to_string(i), at, {0.4f, 0.4f, 0.4f});
    boxes.push_back(&box);
    logs.push_back(&box.AddComponent<ContactLog>());
  }
  room.Run(90);
  // Uses the floor's actual tag, so the text matches what the logs write even if the default tag
  // changes.
  const std::string landed = "collision Floor " + room.floor.Tag();
  int resting = 0;
  int heard = 0;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // The centre of a resting box is half its height, 0.2, above the floor. Resting and hearing
    // are counted separately, so a failure tells whether support or reporting broke down.
    if (std::abs(boxes[i]->Position().y - 0.2f) < 0.05f) ++resting;
    if (logs[i]->Count(landed) == 1) ++heard;
  }
  EXPECT_EQ(resting, 400) << "every box rests on the floor, none falls through it";
  EXPECT_EQ(heard, 400) << "every box hears its landing once";
}

}  // namespace
}  // namespace prank::test
