/*
 * Walks a capsule prankster and a few loose bodies into triggers and solid boxes, and checks which
 * enter events reach both sides and how often. ContactLog components turn the events into text
 * entries, and the tests count or compare those entries after running a number of frames. Hooks
 * placed in the logs switch colliders off or destroy objects while events are being delivered,
 * which checks that delivery copes with changes made halfway. Distances follow from velocity times
 * frames at 1/60 s, so changing a speed, a size or a frame count moves the moment of contact.
 */
#include <gtest/gtest.h>

#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_fixture.h"

namespace prank::test {
namespace {

// Has to match the text ContactLog writes character for character, kind, name and tag, since
// entries are compared whole.
constexpr const char* kPlayerInTrigger = "trigger PlayerObject Player";

// A trigger zone at x = 2 with its own log; the prankster reaches it walking +x.
struct ZoneRoom : Room {
  // Room is fully built before this initialiser runs, so AddBox may be used here. The box spans x
  // = 1.5 to 2.5, and the capsule of radius 0.5 first touches it when its centre is near x = 1.
  ZoneRoom() : zone(AddBox("Zone", {2, 1, 0}, {1, 2, 1}, true)) {
    zone.SetTag("Finish");
    zoneLog = &zone.AddComponent<ContactLog>();
    zoneVolume = zone.GetComponent<Collider>();
  }
  // Half a second at 4 units/s gives the 2 units; the downward 2 keeps the capsule pressed on the
  // floor while it walks.
  void WalkIn() { Walk({4, -2, 0}, 30); }    // to x of about 2: inside
  void WalkOut() { Walk({-4, -2, 0}, 45); }  // back to about -1: well outside

  SceneObject& zone;
  ContactLog* zoneLog = nullptr;
  Collider* zoneVolume = nullptr;
};

TEST(TriggerEnter, ReachesBothSidesOnceAndAgainAfterLeaving) {
  ZoneRoom room;
  room.WalkIn();
  // Compares the whole list, so an entry from the floor under the zone would fail here as well as
  // a repeated one.
  EXPECT_EQ(room.zoneLog->events, std::vector<std::string>{kPlayerInTrigger})
      << "the zone hears the prankster, by name and tag";
  EXPECT_EQ(room.playerLog->Count("trigger Zone Finish"), 1) << "the prankster hears the zone";

  // No sideways speed for a full second: the overlap lasts through many steps and must still count
  // as one entry.
  room.Walk({0, -2, 0}, 60);
  EXPECT_EQ(room.zoneLog->Count(kPlayerInTrigger), 1) << "staying inside is no new entry";
  EXPECT_EQ(room.playerLog->Count("trigger Zone Finish"), 1) << "no repeat for the prankster";

  room.WalkOut();
  EXPECT_EQ(room.zoneLog->Count(kPlayerInTrigger), 1) << "leaving reports nothing";
  room.Walk({4, -2, 0}, 45);
  EXPECT_EQ(room.zoneLog->Count(kPlayerInTrigger), 2) << "entering again reports again";
  EXPECT_EQ(room.playerLog->Count("trigger Zone Finish"), 2) << "to both sides";
}

TEST(TriggerEnter, ATriggerBlocksNothing) {
  ZoneRoom room;
  room.Walk({4, -2, 0}, 60);  // 4 units: straight through the zone
  // A solid box here would hold the capsule's centre at x = 1; above 3 its back is past the zone's
  // far face at 2.5.
  EXPECT_GT(room.player.Position().x, 3.0f) << "the prankster walks through a trigger volume";
}

TEST(TriggerEnter, ADisabledTriggerReportsNothingUntilSwitchedOn) {
  ZoneRoom room;
  room.zoneVolume->SetEnabled(false);
  room.WalkIn();
  // Gives a late event ten more frames to show up before the logs are checked.
  room.Run(10);
  EXPECT_TRUE(room.zoneLog->events.empty()) << "a switched-off trigger takes part in nothing";
  EXPECT_EQ(room.playerLog->Count("trigger Zone Finish"), 0) << "neither side hears of it";

  // The prankster has not left the spot, so the entry comes from the switch alone and not from
  // movement.
  room.zoneVolume->SetEnabled(true);
  room.Run(2);
  EXPECT_EQ(room.zoneLog->Count(kPlayerInTrigger), 1) << "switched on around the prankster";
}

TEST(TriggerEnter, ATriggerSwitchedOffInAHookStopsAtOnce) {
  Room room;
  // Two items at the same spot: the prankster touches both in the same step.
  SceneObject& first = room.AddSphere("First", {2, 1, 0}, 0.4f, true);
  SceneObject& second = room.AddSphere("Second", {2, 1, 0}, 0.4f, true);
  auto& firstLog = first.AddComponent<ContactLog>();
  auto& firstTail = first.AddComponent<ContactLog>();
  auto& secondLog = second.AddComponent<ContactLog>();
  // Runs inside the first log's own entry, after that entry is written. At that moment the second
  // log on the same object and the contact with the other item are still waiting for delivery, and
  // both must notice the switch.
  firstLog.onEnter = [&](ContactLog&, const Contact&) {
    first.GetComponent<Collider>()->SetEnabled(false);
    second.GetComponent<Collider>()->SetEnabled(false);
  };
  room.Walk({4, -2, 0}, 40);
  EXPECT_EQ(firstLog.Count(kPlayerInTrigger), 1) << "the first item is touched";
  EXPECT_TRUE(firstTail.events.empty()) << "its own switch-off silences the next behaviour";
  EXPECT_TRUE(secondLog.events.empty())
      << "a contact already found this frame is dropped once its trigger is off";
  EXPECT_EQ(room.playerLog->Count("trigger Second Untagged"), 0)
      << "the prankster does not hear of the switched-off item";
}

TEST(TriggerEnter, AnInactiveObjectTakesPartInNothing) {
  ZoneRoom room;
  SceneObject& parent = room.scene.CreateObject("Hidden");
  // The zone itself stays active; only its parent is switched off, so the state has to be taken
  // from the whole chain of parents.
  room.zone.SetParent(&parent);
  parent.SetActive(false);
  room.WalkIn();
  EXPECT_TRUE(room.zoneLog->events.empty()) << "a zone under an inactive parent reports nothing";
  // Nothing else in the room is put on layer 3, so the query can be answered only by the zone.
  room.zone.SetLayer(3);
  EXPECT_TRUE(room.world.SphereOverlap(room.zone.Position(), 0.2f, LayerSet::Of(3)).empty())
      << "nor is it found by a query";

  parent.SetActive(true);
  room.Run(2);
  EXPECT_EQ(room.zoneLog->Count(kPlayerInTrigger), 1) << "shown again, it reports the prankster";
}

TEST(TriggerEnter, AStaticTriggerGrowingByScaleStartsOverlapping) {
  Room room;
  // Box of 4 units at x = 1.5: its near face reaches the capsule (x = 0.5) past scale 0.5.
  SceneObject& zone = room.AddBox("Zone", {1.5f, 1, 0}, {4, 4, 4}, true);
  auto& log = zone.AddComponent<ContactLog>();
  zone.SetLocalScale({0, 0, 0});
  room.Run(5);
  EXPECT_TRUE(log.events.empty()) << "a zone of scale zero overlaps nothing";

  float enteredAt = -1.0f;
  for (int i = 1; i <= 60; ++i) {
    // At i = 30 the scale is 0.5 and the near face stands at 1.5 - 2 * 0.5 = 0.5, just touching
    // the capsule. The checks below accept an entry from there up to i = 33, where the scale is
    // 0.55.
    const float s = static_cast<float>(i) / 60.0f;
    zone.SetLocalScale({s, s, s});
    room.scene.RunFrame(kFrame);
    if (enteredAt < 0.0f && !log.events.empty()) enteredAt = s;
  }
  EXPECT_EQ(log.Count(kPlayerInTrigger), 1) << "one entry while the zone grows over the prankster";
  EXPECT_GE(enteredAt, 0.5f) << "not before the zone really reaches the prankster";
  EXPECT_LT(enteredAt, 0.56f) << "as soon as it does";
}

TEST(CollisionEnter, ASolidStaticBodyReportsACollisionToBothSides) {
  Room room;
  auto& wallLog = room.wall.AddComponent<ContactLog>();
  // Asks for 7.5 units, but the wall stops the centre near x = 3.5 after about 42 frames, so the
  // rest of the walk is steady pushing that must not report again.
  room.Walk({5, -2, 0}, 90);
  EXPECT_EQ(wallLog.events, std::vector<std::string>{"collision PlayerObject Player"})
      << "the wall hears the prankster once";
  EXPECT_EQ(room.playerLog->Count("collision Wall Untagged"), 1) << "and the prankster the wall";
  EXPECT_EQ(room.playerLog->Count("collision Floor Untagged"), 1)
      << "standing and walking on the floor is one contact";
  for (const std::string& e : room.playerLog->events) {
    EXPECT_NE(e.rfind("trigger", 0), 0u) << "solid contacts are not trigger entries: " << e;
  }
}

TEST(TriggerEnter, ATriggerCarriedByABodyMovesWithItAndBlocksNothing) {
  Room room;
  // Gives the body a second collider next to its solid capsule. The two must be told apart: the
  // sphere yields trigger entries, the capsule collisions.
  auto& reach = room.player.AddComponent<Collider>();
  reach.shape = ColliderShape::Sphere;
  reach.radius = 1.2f;
  reach.center = {0, 1, 0};
  reach.isTrigger = true;
  SceneObject& crate = room.AddBox("Crate", {2.5f, 0.5f, 0}, {1, 1, 1});
  auto& crateLog = crate.AddComponent<ContactLog>();
  float seenAt = -1.0f;
  for (int i = 0; i < 120; ++i) {
    // Goes one frame at a time so that the position at the first entry can be noted.
    room.Walk({2, -2, 0}, 1);
    if (seenAt < 0.0f && !crateLog.events.empty()) seenAt = room.player.Position().x;
  }
  // The reach meets the crate's corner near x = 0.9 (its face x = 2, its top y = 1).
  EXPECT_EQ(crateLog.Count(kPlayerInTrigger), 1) << "the body's trigger reports the crate once";
  EXPECT_EQ(room.playerLog->Count("trigger Crate Untagged"), 1) << "to both sides";
  EXPECT_GT(seenAt, 0.6f) << "the trigger is where the body is";
  EXPECT_LT(seenAt, 1.1f) << "the trigger moves with the body";
  EXPECT_EQ(crateLog.Count("collision PlayerObject Player"), 1)
      << "the capsule itself still bumps into the crate";
  // The crate's face is at x = 2 and the capsule's radius is 0.5, so the centre stops at 1.5, well
  // after the wider sphere has reported.
  EXPECT_NEAR(room.player.Position().x, 1.5f, 0.05f) << "the capsule stops at the crate";
}

TEST(CollisionEnter, StaticGeometryDoesNotCollideWithStaticGeometry) {
  Room room;
  auto& floorLog = room.floor.AddComponent<ContactLog>();
  room.AddBox("Crate", {-5, 0.5f, -5}, {1, 1, 1});  // resting on the floor, no body
  room.Run(10);
  EXPECT_EQ(floorLog.Count("collision Crate Untagged"), 0) << "two static colliders never meet";
  // Shows that the floor's log does hear contacts, so the zero above is not just a log that never
  // works.
  EXPECT_EQ(floorLog.Count("collision PlayerObject Player"), 1) << "the prankster stands on it";
}

TEST(ContactSafety, DestroyingBodiesDuringAndBetweenFramesIsSafe) {
  Room room;
  SceneObject& zone = room.AddBox("Zone", {2, 1, 0}, {1, 2, 1}, true);
  auto& zoneLog = zone.AddComponent<ContactLog>();
  // Stands inside the zone from the start, so it is destroyed in the first frames, while the
  // door's hinge still refers to it.
  SceneObject& crate = room.AddBoxBody("Crate", {2, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
  crate.AddComponent<ContactLog>();
  SceneObject& door = room.AddBoxBody("Door", {-4, 5, -4}, {1, 2, 0.1f});
  door.AddComponent<HingeJoint>().connectedBody = Ref<SceneObject>(crate);
  // The zone destroys whatever walks into it, and loads nothing else.
  zoneLog.onEnter = [&room](ContactLog&, const Contact& c) { room.scene.Destroy(*c.other); };
  room.Run(5);
  // The name is looked up before each single frame because Walk uses the prankster's body pointer,
  // which must not be touched once the object is destroyed.
  for (int i = 0; i < 30 && room.scene.FindByName("PlayerObject"); ++i) room.Walk({4, -2, 0}, 1);
  room.Run(2);
  EXPECT_EQ(room.scene.FindByName("Crate"), nullptr) << "the crate in the zone was destroyed";
  EXPECT_EQ(room.scene.FindByName("PlayerObject"), nullptr) << "so was the prankster";
  room.Run(30);  // the world carries on without them
  const auto left = room.world.SphereOverlap({2, 1, 0}, 0.5f, LayerSet::All());
  ASSERT_EQ(left.size(), 1u) << "only the zone is left there";
  EXPECT_EQ(left[0].object, &zone) << "only the zone is left there";
  EXPECT_LT(door.Position().y, 4.0f) << "the door hinged to the crate fell";
  // These two are destroyed between frames, unlike the earlier ones, which went during delivery.
  room.scene.Destroy(door);
  room.scene.Destroy(zone);
  room.Run(3);
  // The ray runs from y = 10 down to y = 2 and so cannot reach the floor.
  EXPECT_FALSE(room.world.CastRay({-4, 10, -4}, {0, -1, 0}, 8, LayerSet::All()).hit)
      << "nothing is left above the floor";
}

}  // namespace
}  // namespace prank::test
