/*
 * Plays a level through a LevelFixture and checks what the controller does from the first pick-up
 * to the start of the prank, and what it stops doing once the prankster is seen. The tests walk a
 * finger-driven player into items, spots and the zone, or call the trigger handlers directly where
 * no real walk is needed. Results are read from scene objects, the recorded haptics, sounds and
 * analytics, the log and a recording director. Time moves on as the fixture runs frames, so each
 * check belongs to the moment at which it stands.
 */
#include "flow/controller_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "flow/collectable_object_script.h"
#include "flow/finish_zone_script.h"
#include "flow/game_ui_script.h"
#include "flow/level_director.h"
#include "flow/placeable_object_script.h"
#include "flow/player_script.h"
#include "levels/level_table.h"
#include "platform/anim/anim_driver.h"
#include "platform/physics/collider.h"
#include "platform/services/log.h"
#include "settings/settings_keys.h"
#include "support/level_fixture.h"
#include "support/vec_checks.h"
#include "victim/enemy_movement_script.h"
#include "victim/field_of_view.h"
#include "victim/victim_listener.h"

namespace prank::test {
namespace {

constexpr float kTol = 1e-3f;
// The Russian text says that the player touched an object that waits for something; the spot's
// awaited item follows the trailing space. Searches join this prefix with a name, as in kTouchLine
// + "Phone", so the text has to match the logged line character for character.
const std::string kTouchLine = "Игрок коснулся объекта, который ждёт ";

int Count(const std::vector<std::string>& v, const std::string& s) {
  return static_cast<int>(std::count(v.begin(), v.end(), s));
}

int CountImpulses(const RecordingHaptics& h, HapticImpulse kind) {
  return static_cast<int>(std::count(h.impulses.begin(), h.impulses.end(), kind));
}

// Walks into item k and stops on the frame the pick-up begins (its glow goes out).
bool TouchItem(LevelFixture& level, int k) {
  // The glow is the signal to wait for, because the item itself stays active for the whole second
  // that follows. On return the finger is still down, so a test that wants the prankster to stand
  // calls Release.
  SceneObject& glow = level.Obj("Level/Item" + std::to_string(k) + "Glow");
  return level.WalkUntil(level.ItemPosition(k), [&glow] { return !glow.ActiveSelf(); });
}

Vec3 Pos(const SceneObject& o) {
  return o.LocalPosition();
}

// ---- The item series ----

TEST(ControllerItems, OneItemShrinksRisesThenFillsTheHand) {
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  SceneObject& item = level.Obj("Level/Item0");
  const Vec3 home = Pos(item);
  ASSERT_TRUE(TouchItem(level, 0)) << "the prankster reaches the item";

  EXPECT_FALSE(level.Obj("Level/Item0Glow").ActiveSelf()) << "the glow goes out at the touch";
  EXPECT_EQ(level.Controller().colName, "Phone") << "the item's name is noted at once";
  EXPECT_EQ(CountImpulses(level.haptics, HapticImpulse::Light), 1) << "a light impulse";
  EXPECT_EQ(Count(level.Sounds(), "take"), 1) << "the take sound plays";
  EXPECT_FALSE(item.GetComponent<Collider>()->Enabled()) << "the item's trigger goes quiet";

  level.Seconds(0.5f);
  // The limits leave room for the shape of the easing: a linear shrink from 1 to 0.2 would give
  // 0.6 here, and a linear rise of 2 units would give 1.
  EXPECT_LT(item.LocalScale().x, 0.9f) << "half way the item is shrinking";
  EXPECT_GT(item.LocalScale().x, 0.2f) << "but not yet at 0.2";
  EXPECT_GT(Pos(item).y, home.y + 0.5f) << "and rising";
  EXPECT_EQ(level.Player().whatInMyHand, "") << "the hand stays empty during the second";

  // The half second above is 30 frames at 60 per second, so 29 more make 59. The next single frame
  // completes the second, which pins the end of the pick-up to one frame.
  level.Frames(29);  // one frame short of the second
  EXPECT_TRUE(item.ActiveSelf()) << "the item is still shown just before the second is over";
  EXPECT_FALSE(level.Obj("Level/PlaceGlow").ActiveSelf()) << "the spot's glow waits";
  EXPECT_EQ(level.Player().whatInMyHand, "") << "still empty";

  level.Frames(1);
  EXPECT_FALSE(item.ActiveSelf()) << "after one second the item is hidden";
  ExpectNear(item.LocalScale(), {1.0f, 1.0f, 1.0f}, 1e-6f, "its scale is set back to 1");
  ExpectNear(Pos(item), home + Vec3{0.0f, 2.0f, 0.0f}, 0.01f, "it stays raised by 2 units");
  EXPECT_TRUE(level.Obj("Level/PlaceGlow").ActiveSelf()) << "the spot's glow shows";
  EXPECT_EQ(level.Player().whatInMyHand, "Phone") << "the hand holds the item";
  EXPECT_EQ(level.Controller().currentCollectableNum, 0) << "one item: the index stays 0";
}

TEST(ControllerItems, ThreeItemsComeOneAfterAnother) {
  LevelOptions options;
  options.items = {"Cup", "Spoon", "Phone"};
  LevelFixture level(options);
  ASSERT_TRUE(level.Open("1"));
  for (int k = 1; k < 3; ++k) {
    EXPECT_FALSE(level.Obj("Level/Item" + std::to_string(k)).ActiveSelf())
        << "item " << k << " waits hidden";
  }
  for (int k = 0; k < 3; ++k) {
    // For k = 2 this names Level/Item3, which the level does not have; the k < 2 guards below keep
    // it from being looked up.
    const std::string next = "Level/Item" + std::to_string(k + 1);
    ASSERT_TRUE(TouchItem(level, k)) << "reach item " << k;
    // TouchItem returns on the frame the pick-up begins, so 59 frames plus one make exactly the
    // second. The checks on either side of that last frame show that the next item, its glow and
    // the index change together.
    level.Frames(59);
    EXPECT_EQ(level.Player().whatInMyHand, "") << "hand empty just before item " << k << " ends";
    if (k < 2) {
      EXPECT_FALSE(level.Obj(next).ActiveSelf()) << "item " << k + 1 << " not yet shown";
    }
    level.Frames(1);
    if (k < 2) {
      EXPECT_TRUE(level.Obj(next).ActiveSelf()) << "item " << k + 1 << " shown after a second";
      EXPECT_TRUE(level.Obj(next + "Glow").ActiveSelf()) << "with its glow";
      EXPECT_EQ(level.Controller().currentCollectableNum, k + 1) << "the index moves on";
      EXPECT_EQ(level.Player().whatInMyHand, "") << "the hand is empty between items";
      EXPECT_FALSE(level.Obj("Level/PlaceGlow").ActiveSelf()) << "no spot glow mid-series";
    }
  }
  EXPECT_EQ(level.Player().whatInMyHand, "Phone") << "the last item's name fills the hand";
  EXPECT_TRUE(level.Obj("Level/PlaceGlow").ActiveSelf()) << "the spot's glow shows at the end";
  EXPECT_EQ(Count(level.Sounds(), "take"), 3) << "one take sound per item";
}

// The walk goes on through the item into the spot behind it, so the spot is touched while the hand
// is still empty. The touch is logged but has no other effect, and the item arriving later does
// not make up for it.
TEST(ControllerItems, SpotTouchedWhileTheLastItemIsTakenDoesNothing) {
  LevelOptions options;
  options.spots = {{"Lamp", "Phone", {4.4f, 1.0f, 0.0f}}};  // right behind the item
  LevelFixture level(options);
  ASSERT_TRUE(level.Open("1"));
  LogCapture log;
  ASSERT_TRUE(TouchItem(level, 0));
  const double touched = level.Now();
  ASSERT_TRUE(level.WalkUntil({4.4f, 1.0f, 0.0f}, [&log] {
    return log.Contains(kTouchLine + "Phone");
  })) << "the prankster walks on into the spot";
  level.Release();
  // Guards the set-up rather than the game: if the walk took longer than the pick-up, the item
  // would already be in the hand and the checks below would test another case.
  EXPECT_LT(level.Now() - touched, 0.9) << "the spot is touched inside the pick-up second";
  EXPECT_TRUE(level.Director().placements.empty()) << "an empty hand places nothing";
  EXPECT_FALSE(level.Obj("Level/FinishZone").ActiveSelf()) << "the finish zone stays shut";

  // One more second is enough to end the pick-up wherever in it the spot was touched. The spot
  // reacts to entering and not to staying, so the item's arrival alone does not trigger a
  // placement.
  level.Seconds(1.0f);
  EXPECT_EQ(level.Player().whatInMyHand, "Phone") << "the item still arrives in the hand";
  EXPECT_TRUE(level.Director().placements.empty()) << "standing on the spot is no new touch";
}

// ---- Placement ----

// A shelf near the start that waits for `waitingFor`, and the lamp (the finish spot) further on.
LevelOptions WithShelf(const char* waitingFor) {
  LevelOptions options;
  options.spots = {{"Shelf", waitingFor, {0.0f, 1.0f, 4.0f}},
                   {"Lamp", "Phone", {0.0f, 1.0f, 9.0f}}};
  return options;
}

TEST(ControllerPlacement, WrongItemOnlyWritesTheLine) {
  LevelFixture level(WithShelf("Cup"));
  ASSERT_TRUE(level.Open("1"));
  ASSERT_TRUE(level.TakeItem(0));
  ASSERT_EQ(level.Player().whatInMyHand, "Phone");
  const auto impulses = level.haptics.impulses.size();
  LogCapture log;
  ASSERT_TRUE(level.WalkTo({0.0f, 1.0f, 4.0f}));
  EXPECT_EQ(log.Count(kTouchLine + "Cup"), 1) << "the touch is logged once";
  EXPECT_EQ(level.Player().whatInMyHand, "Phone") << "the hand keeps its item";
  EXPECT_TRUE(level.Director().placements.empty()) << "no placement";
  EXPECT_EQ(level.haptics.impulses.size(), impulses) << "no impulse";
  EXPECT_EQ(Count(level.Sounds(), "place"), 0) << "no place sound";
}

// Two separate decisions are checked here. Matching the item is enough to empty the hand, give
// feedback and tell the director, while opening the zone and putting out the spot glow depend on
// which spot it was.
TEST(ControllerPlacement, MatchingSpotElsewhereEmptiesTheHandButKeepsTheZoneShut) {
  LevelFixture level(WithShelf("Phone"));
  ASSERT_TRUE(level.Open("1"));
  ASSERT_TRUE(level.TakeItem(0));
  ASSERT_TRUE(level.WalkTo({0.0f, 1.0f, 4.0f}));
  EXPECT_EQ(level.Player().whatInMyHand, "") << "the spot takes the item";
  EXPECT_EQ(CountImpulses(level.haptics, HapticImpulse::Medium), 1) << "a medium impulse";
  EXPECT_EQ(Count(level.Sounds(), "place"), 1) << "the place sound plays";
  ASSERT_EQ(level.Director().placements.size(), 1u) << "the director hears of it";
  EXPECT_EQ(level.Director().placements[0].what, "Phone") << "what was placed";
  EXPECT_EQ(level.Director().placements[0].where, "Shelf") << "where: the spot's object name";
  EXPECT_FALSE(level.Obj("Level/FinishZone").ActiveSelf()) << "only the finish spot opens it";
  EXPECT_TRUE(level.Obj("Level/PlaceGlow").ActiveSelf()) << "the spot glow stays";
}

TEST(ControllerPlacement, FinishSpotGrowsTheZoneInOneSecond) {
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  SceneObject& zone = level.Obj("Level/FinishZone");
  EXPECT_FALSE(zone.ActiveSelf()) << "the zone is hidden when the level starts";
  bool zoneGrowingWhenTold = false;
  // The callback runs while the director is being told, so it can see an order that is lost a
  // moment later: the zone must already be active and still close to zero in scale. Checking after
  // the walk could not tell which came first.
  level.Director().onPlace = [&](const RecordingDirector::Placement&) {
    zoneGrowingWhenTold = zone.ActiveSelf() && zone.LocalScale().x < 0.1f;
  };
  ASSERT_TRUE(level.TakeItem(0));
  ASSERT_TRUE(level.WalkUntil({0.0f, 1.0f, 6.0f},
                              [&level] { return !level.Director().placements.empty(); }));
  ASSERT_EQ(level.Director().placements.size(), 1u) << "the placement goes on to the director";
  EXPECT_TRUE(zoneGrowingWhenTold) << "the zone is shown and set growing before that";
  EXPECT_FALSE(level.Obj("Level/PlaceGlow").ActiveSelf()) << "the spot glow goes out";
  EXPECT_TRUE(zone.ActiveSelf()) << "the zone shows";

  level.Seconds(0.5f);
  // The authored width is 3, so 0.3 and 2.7 mark its first and last tenth. At 0.5 s a linear
  // growth would stand at 1.5; the total of 1.05 s below is just past the end.
  EXPECT_GT(zone.LocalScale().x, 0.3f) << "half way it has grown";
  EXPECT_LT(zone.LocalScale().x, 2.7f) << "but not all the way";
  level.Seconds(0.55f);
  ExpectNear(zone.LocalScale(), {3.0f, 1.0f, 3.0f}, 0.02f, "after a second: the authored scale");
}

// The last two values of the spot make it a trigger and a solid body. With both, one approach
// brings two kinds of contact, and there must still be one placement; the first empties the hand,
// so a later contact finds nothing to place.
TEST(ControllerPlacement, SolidSpotAcceptsOnCollisionOnce) {
  for (const bool alsoTrigger : {false, true}) {
    LevelOptions options;
    options.spots = {{"Lamp", "Phone", {0.0f, 1.0f, 6.0f}, alsoTrigger, true}};
    LevelFixture level(options);
    ASSERT_TRUE(level.Open("1"));
    ASSERT_TRUE(level.TakeItem(0));
    LogCapture log;
    level.WalkUntil({0.0f, 1.0f, 6.0f}, [&level] { return !level.Director().placements.empty(); });
    level.Seconds(0.5f);  // pressing on against the spot
    ASSERT_EQ(level.Director().placements.size(), 1u)
        << (alsoTrigger ? "trigger and body" : "body alone") << ": one placement";
    EXPECT_EQ(log.Count(kTouchLine + "Phone"), alsoTrigger ? 1 : 0)
        << "only the trigger writes the touch line";
    EXPECT_TRUE(level.Obj("Level/FinishZone").ActiveSelf()) << "the finish spot opens the zone";
  }
}

TEST(ControllerPlacement, OnlyTheTagPlayerCounts) {
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  SceneObject& stranger = level.CurrentScene().CreateObject("Ball");
  stranger.SetTag("player");  // tags are exact
  Contact contact{&stranger};
  LogCapture log;
  // Calling the handlers directly lets one foreign contact meet an item, a spot and the zone
  // without a walk. The zone is still inactive at this point, which does not matter to a plain
  // method call.
  level.Obj("Level/Item0").GetComponent<CollectableObjectScript>()->OnTriggerEnter(contact);
  level.Obj("Level/Lamp").GetComponent<PlaceableObjectScript>()->OnTriggerEnter(contact);
  level.Obj("Level/FinishZone").GetComponent<FinishZoneScript>()->OnTriggerEnter(contact);
  EXPECT_TRUE(level.Obj("Level/Item0Glow").ActiveSelf()) << "no pick-up for another body";
  EXPECT_TRUE(log.Lines().empty()) << "no touch line for another body";
  EXPECT_FALSE(level.Obj("Interface/StartPrankButton").ActiveSelf()) << "no finish for it";
  EXPECT_TRUE(level.haptics.impulses.empty()) << "and no feedback";
}

TEST(ControllerPlacement, VibrateOffSilencesImpulsesNotSounds) {
  LevelFixture level;
  // The values are stored before Open, which fills in only the keys that are missing. Setting
  // "Vibrate" to 0 and "Music" to 1 shows that the two switches are read apart from each other.
  level.prefs.SetInt(settings::kLevelCount, NumberOfLevels());
  level.prefs.SetInt(settings::kLevel, 1);
  level.prefs.SetInt(settings::kMusic, 1);
  level.prefs.SetInt(settings::kVibrate, 0);
  ASSERT_TRUE(level.Open("1"));
  ASSERT_TRUE(level.TakeItem(0));
  ASSERT_TRUE(level.WalkTo({0.0f, 1.0f, 6.0f}));
  ASSERT_EQ(level.Director().placements.size(), 1u) << "the placement happened";
  EXPECT_TRUE(level.haptics.impulses.empty()) << "\"Vibrate\" 0: no impulse at all";
  EXPECT_EQ(Count(level.Sounds(), "take"), 1) << "the take sound follows \"Music\"";
  EXPECT_EQ(Count(level.Sounds(), "place"), 1) << "the place sound follows \"Music\"";
}

TEST(ControllerPlacement, DispatchFollowsTheStoredLevel) {
  struct Case {
    std::int32_t level;
    bool withDirector;
    std::size_t expected;
  };
  // Stored levels 1 and 11 sit at the two ends of the range that reaches a director, and 0 and 12
  // lie just outside it. The case without a director only has to run to the end, so its expected
  // count is not read.
  for (const Case c : {Case{1, true, 1}, Case{11, true, 1}, Case{0, true, 0}, Case{12, true, 0},
                       Case{3, false, 0}}) {
    LevelOptions options;
    options.withDirector = c.withDirector;
    LevelFixture level(options);
    ASSERT_TRUE(level.Open("1"));
    // Changed after Open, so the scene stays "1" while the stored number differs. The dispatch
    // therefore has to go by the stored level at the moment of the call and not by the open scene.
    level.prefs.SetInt(settings::kLevel, c.level);
    level.Controller().PlaceEvent("Phone", "Lamp");
    level.Controller().SendToDirectorThatVictimOnFinish();
    EXPECT_TRUE(level.Obj("Level/FinishZone").ActiveSelf())
        << "Level " << c.level << ": the zone opens whatever the dispatch finds";
    if (c.withDirector) {
      EXPECT_EQ(level.Director().placements.size(), c.expected) << "Level " << c.level;
      EXPECT_EQ(level.Director().victimOnFinish.size(), c.expected) << "Level " << c.level;
    }
  }
}

TEST(ControllerPlacement, WithoutADirectorLookupTheLevelStillPlays) {
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  // The installed levels are shared beyond this test, so they are saved here and put back at the
  // end. The checks in between are EXPECTs, which carry on after a failure; an ASSERT would return
  // early and leave later tests without levels.
  const LevelRoster installed = InstalledLevels();
  InstallLevels({});  // the game's start-up never installed the levels
  EXPECT_EQ(LevelDirectorOf(1), nullptr) << "no levels: no director";
  level.Controller().PlaceEvent("Phone", "Lamp");
  level.Controller().SendToDirectorThatVictimOnFinish();
  EXPECT_TRUE(level.Obj("Level/FinishZone").ActiveSelf()) << "the zone opens all the same";
  EXPECT_TRUE(level.Director().placements.empty()) << "and nobody is told";
  EXPECT_TRUE(level.Director().victimOnFinish.empty()) << "of the arrival either";
  InstallLevels(installed);
}

// ---- The finish zone and the prank ----

// Takes the item, places it at the lamp and walks into the finish zone.
void PlayToFinishZone(LevelFixture& level) {
  // A failed ASSERT in here returns from this helper and not from the test that called it. On
  // success the finger is still down and the prankster has just entered the zone, which the first
  // finish test relies on.
  ASSERT_TRUE(level.TakeItem(0));
  ASSERT_TRUE(level.WalkTo({0.0f, 1.0f, 6.0f}));
  level.Seconds(1.0f);  // the zone grows in
  ASSERT_TRUE(level.WalkUntil({0.0f, 1.0f, -6.0f}, [&level] { return !level.Ui().isGame; }))
      << "walking into the finish zone stops the stick";
}

TEST(ControllerFinish, EnteringTheZoneTurnsAndOffersThePrank) {
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  PlayToFinishZone(level);
  GameUIScript& ui = level.Ui();
  EXPECT_FALSE(ui.onClick) << "the press ends";
  EXPECT_EQ(level.Player().playerAn->GetFloat("stopwalk"), 1.0f) << "the walk stops";
  EXPECT_TRUE(level.Obj("Interface/StartPrankButton").ActiveSelf()) << "start-prank shows";
  level.Frames(1);
  EXPECT_EQ(level.Obj("Victim/ViewCone").GetComponent<FieldOfView>(), nullptr)
      << "the view cone is gone for the rest of the level";

  level.Seconds(1.05f);
  ExpectNear(level.Obj("Interface/StartPrankButton").LocalPosition(), {0.0f, -600.0f, 0.0f}, 0.01f,
             "the start-prank button slides home in half a second");
  const float yaw = level.Obj("PlayerObject").LocalEulerAngles().y;
  EXPECT_NEAR(yaw, 180.0f, 0.2f) << "the prankster turns to finishPlayerRotation in a second";

  // The finger is still down and moving: the stopped stick does not drive the prankster.
  level.MoveFinger(LevelFixture::kPressPoint + Vec2{270.0f, 0.0f});
  level.Frames(1);
  EXPECT_EQ(level.Player().playerAn->GetFloat("startwalk"), 0.0f) << "no walk after the finish";
  level.Release();
  level.Frames(1);
  level.Press(LevelFixture::kPressPoint);
  level.Frames(1);
  EXPECT_FALSE(ui.onClick) << "a new press is ignored";
}

TEST(ControllerFinish, EveryEntryRepeatsTheSteps) {
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  PlayToFinishZone(level);
  level.Seconds(1.1f);
  SceneObject& button = level.Obj("Interface/StartPrankButton");
  SceneObject& player = level.Obj("PlayerObject");
  // The start-prank button is sent away and the prankster turned, then it enters once more.
  button.SetLocalPosition({0.0f, -1600.0f, 0.0f});
  // Without these changes the button would already be home and the yaw already 180, so a repeated
  // entry that did nothing would pass unnoticed.
  player.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  Contact contact{&player};
  level.Obj("Level/FinishZone").GetComponent<FinishZoneScript>()->OnTriggerEnter(contact);
  level.Seconds(1.1f);
  ExpectNear(button.LocalPosition(), {0.0f, -600.0f, 0.0f}, 0.01f, "the button comes in again");
  EXPECT_NEAR(player.LocalEulerAngles().y, 180.0f, 0.2f) << "the prankster turns again";
}

TEST(ControllerFinish, StartPrankFliesTheCameraAndSendsTheVictim) {
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  PlayToFinishZone(level);
  level.Seconds(0.6f);
  const Vec3 from = level.CurrentScene().MainCamera()->Position();
  const Vec3 to{1.0f, 6.0f, -4.0f};  // the finish point's position relative to its parent
  ASSERT_TRUE(level.Click("Interface/StartPrankButton"));
  const double pressed = level.Now();
  EXPECT_EQ(level.haptics.impulses.back(), HapticImpulse::Medium) << "a medium impulse";
  EXPECT_EQ(level.Sounds().back(), "click") << "the click sound";
  level.Seconds(0.15f);
  EXPECT_FALSE(level.Click("Interface/StartPrankButton"))
      << "the button sliding away takes no second press";
  level.Controller().StartPrank();  // and a second start from anywhere changes nothing

  level.Seconds(0.85f);  // one second into the two-second flight
  // The share of the way covered: distance from the start so far, divided by the whole distance.
  // After 0.15 + 0.85 = 1 s of a two-second flight it should be 0.5.
  const float done =
      Distance(from, level.CurrentScene().MainCamera()->Position()) / Distance(from, to);
  EXPECT_NEAR(done, 0.5f, 0.05f) << "half way at half time: the flight did not start over";
  level.Seconds(1.1f);
  ExpectNear(level.CurrentScene().MainCamera()->Position(), to, 0.01f,
             "the camera arrives at the finish point");
  ASSERT_EQ(level.Director().victimOnFinish.size(), 1u) << "the victim reports once";
  // The director records the time of each report, so subtracting the time of the press gives the
  // delay, 0.5 s within 0.02 s. The list size was asserted first because index 0 needs an entry.
  EXPECT_NEAR(level.Director().victimOnFinish[0] - pressed, 0.5, 0.02)
      << "timeBeforeFinishEvent after its arrival";
  ExpectNear(level.Obj("Interface/StartPrankButton").LocalPosition(), {0.0f, -1600.0f, 0.0f}, 0.01f,
             "the start-prank button slides away");
}

// ---- Spotted ----

TEST(ControllerSpotted, TheConeEndsTheAttempt) {
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  LogCapture log;
  // Into the victim's cone, finger kept down.
  ASSERT_TRUE(level.WalkUntil({8.0f, 1.0f, 7.0f}, [&level] { return !level.Ui().isGame; }))
      << "the victim sees the prankster";
  EXPECT_TRUE(log.Contains("Spotted!")) << "the cone raised the alarm";
  GameUIScript& ui = level.Ui();
  EXPECT_FALSE(ui.onClick) << "the press is cut";
  EXPECT_EQ(level.Player().playerAn->GetFloat("stopwalk"), 1.0f) << "the walk stops";
  EXPECT_EQ(level.Victim().victimAnimator->GetFloat("victimstopwalk"), 1.0f) << "the victim stops";

  level.MoveFinger(LevelFixture::kPressPoint + Vec2{0.0f, 270.0f});
  level.Frames(3);
  EXPECT_EQ(level.Player().playerAn->GetFloat("startwalk"), 0.0f)
      << "the stick stays dead with the finger down";
  level.Release();
  level.Frames(1);
  level.Press(LevelFixture::kPressPoint);
  level.Frames(1);
  EXPECT_FALSE(ui.onClick) << "a new press is ignored";

  level.Seconds(1.5f);
  ExpectNear(level.Obj("Interface/GoDesc").LocalPosition(), {0.0f, 300.0f, 0.0f}, 0.01f,
             "the game-over label slides in");
  ExpectNear(level.Obj("Interface/GoButton").LocalPosition(), {0.0f, -300.0f, 0.0f}, 0.01f,
             "the game-over button slides in");
  int fails = 0;
  // Each comparison adds 0 or 1, so this counts the Fail events and passes over the start event
  // from opening the level. The last event is then the fail, and its label comes from the stored
  // level.
  for (const auto& e : level.analytics.events) fails += e.status == ProgressionStatus::Fail;
  EXPECT_EQ(fails, 1) << "one fail event";
  EXPECT_EQ(level.analytics.events.back().label, "1") << "labelled with the stored level";
}

TEST(ControllerSpotted, TheVictimTurnsToThePranksterAndShowsItsMarkOnTheGameOversClock) {
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  SceneObject& mark = level.CurrentScene().CreateObject("Mark", &level.Victim().Object());
  mark.SetActive(false);
  level.Victim().seenMark = Ref<SceneObject>(mark);
  SceneObject& goButton = level.Obj("Interface/GoButton");
  const Vec3 parked = goButton.LocalPosition();
  ASSERT_TRUE(level.WalkUntil({8.0f, 1.0f, 7.0f}, [&level] { return !level.Ui().isGame; }))
      << "the victim sees the prankster";
  const double seen = level.Now();
  const Vec3 player = level.Obj("PlayerObject").Position();
  EXPECT_TRUE(mark.ActiveSelf()) << "the mark shows the moment the victim sees";

  // The game-over screen keeps its clock: its button slides for one second from the sighting.
  level.Seconds(0.5f);
  const Vec3 victim = level.Victim().Object().Position();
  // Height is dropped from the direction, so the facing is compared on the ground plane. For unit
  // vectors the dot product is the cosine of the angle between them, and 1 - 0.002 allows about
  // 3.6 degrees.
  const Vec3 toPlayer = Normalized(Vec3{player.x - victim.x, 0, player.z - victim.z});
  EXPECT_NEAR(Dot(level.Victim().Object().Forward(), toPlayer), 1.0f, 2e-3f)
      << "the victim has turned to face the prankster where it saw it";
  const Vec3 midway = goButton.LocalPosition();
  EXPECT_NE(midway.y, parked.y) << "the game-over button is on its way";
  EXPECT_GT(std::fabs(midway.y - (-300.0f)), 1.0f) << "and not yet home half a second in";
  while (level.Now() < seen + 1.0 - 1e-6) level.Frames(1);
  // The loop above steps to one second after the sighting, with 1e-6 allowed for rounding in the
  // added frame times. One further frame lets the slide finish before the exact position is
  // checked.
  level.Frames(1);
  ExpectNear(goButton.LocalPosition(), {0.0f, -300.0f, 0.0f}, 0.01f,
             "home one second after the sighting");
}

TEST(ControllerSpotted, ASecondSightingOrALateZoneEntryChangesNothing) {
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  level.Controller().PlaceEvent("Phone", "Lamp");  // the zone is open
  level.Controller().PlayerWasSpotted();
  level.Controller().PlayerWasSpotted();
  int fails = 0;
  for (const auto& e : level.analytics.events) fails += e.status == ProgressionStatus::Fail;
  EXPECT_EQ(fails, 1) << "the attempt fails once";

  SceneObject& player = level.Obj("PlayerObject");
  Contact contact{&player};
  level.Obj("Level/FinishZone").GetComponent<FinishZoneScript>()->OnTriggerEnter(contact);
  level.Seconds(0.6f);
  EXPECT_FALSE(level.Obj("Interface/StartPrankButton").ActiveSelf())
      << "a prankster already seen gets no start-prank button";
}

// Each block builds its own level, so a sighting in one does not reach the next. Together they
// cover three moments: during a pick-up with another to follow, during the last pick-up, and
// before the first.
TEST(ControllerSpotted, NothingIsPickedUpOnceSeen) {
  LevelOptions options;
  options.items = {"Cup", "Phone"};
  {
    // Seen while the first item rises: it goes, but nothing follows it.
    LevelFixture level(options);
    ASSERT_TRUE(level.Open("1"));
    ASSERT_TRUE(TouchItem(level, 0)) << "the prankster reaches the first item";
    level.Release();
    level.Seconds(0.4f);
    // The sighting falls 0.4 s into the pick-up second, and the further second runs well past its
    // end. The item's own disappearance still completes; what is withheld is the step to the next
    // item.
    level.Controller().PlayerWasSpotted();
    level.Seconds(1.0f);
    EXPECT_FALSE(level.Obj("Level/Item0").ActiveSelf()) << "the item taken before is gone";
    EXPECT_FALSE(level.Obj("Level/Item1").ActiveSelf()) << "the next item stays hidden";
    EXPECT_FALSE(level.Obj("Level/Item1Glow").ActiveSelf()) << "and its glow too";
    EXPECT_EQ(level.Controller().currentCollectableNum, 0) << "the series does not move on";
  }
  {
    // Seen while the last item rises: the hand stays empty and the spot does not light up.
    options.items = {"Phone"};
    LevelFixture level(options);
    ASSERT_TRUE(level.Open("1"));
    ASSERT_TRUE(TouchItem(level, 0));
    level.Release();
    // Nothing has been put into the hand yet, because that happens only when the second is over.
    // The end of the pick-up must therefore take the sighting into account, not just its
    // beginning.
    level.Controller().PlayerWasSpotted();
    level.Seconds(1.2f);
    EXPECT_EQ(level.Player().whatInMyHand, "") << "seen mid pick-up: the hand stays empty";
    EXPECT_FALSE(level.Obj("Level/PlaceGlow").ActiveSelf()) << "the spot's glow stays off";
  }
  {
    // Seen first, then walking into the item: no take at all.
    LevelFixture level(options);
    ASSERT_TRUE(level.Open("1"));
    level.Controller().PlayerWasSpotted();
    SceneObject& item = level.Obj("Level/Item0");
    Contact contact{&level.Obj("PlayerObject")};
    item.GetComponent<CollectableObjectScript>()->OnTriggerEnter(contact);
    level.Seconds(1.2f);
    EXPECT_TRUE(level.Obj("Level/Item0Glow").ActiveSelf()) << "the item's glow stays on";
    EXPECT_TRUE(item.ActiveSelf()) << "the item stays where it is";
    EXPECT_EQ(Count(level.Sounds(), "take"), 0) << "no take sound";
    EXPECT_EQ(CountImpulses(level.haptics, HapticImpulse::Light), 0) << "no impulse";
    EXPECT_EQ(level.Player().whatInMyHand, "") << "and nothing in the hand";
  }
}

TEST(ControllerSpotted, TheVictimReportsToTheRegisteredControllerOnly) {
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  LogCapture log;
  // A second controller in the scene must not take over as the listener. The one registered first
  // keeps its place, and the pointer check below establishes that before the walk depends on it.
  level.CurrentScene().CreateObject("Spare").AddComponent<ControllerScript>();
  EXPECT_EQ(log.Count("Warning: multiple Spare (ControllerScript) in scene!"), 1)
      << "the second controller is refused once";
  ASSERT_EQ(VictimListener::Instance(), &level.Controller())
      << "the victim's reports go to the first controller";
  // Into the victim's cone: the first controller ends the attempt, the spare hears nothing.
  ASSERT_TRUE(level.WalkUntil({8.0f, 1.0f, 7.0f}, [&level] { return !level.Ui().isGame; }))
      << "the victim sees the prankster and the attempt ends";
  level.Frames(1);
  int fails = 0;
  for (const auto& e : level.analytics.events) fails += e.status == ProgressionStatus::Fail;
  EXPECT_EQ(fails, 1) << "one fail event";
}

// ---- Missing pieces and level data ----

TEST(ControllerRobustness, LevelWithoutCameraOrVictimPlaysThrough) {
  LevelOptions options;
  options.withCamera = false;
  options.withVictim = false;
  LevelFixture level(options);
  ASSERT_TRUE(level.Open("1"));
  PlayToFinishZone(level);
  level.Seconds(0.6f);
  EXPECT_TRUE(level.Click("Interface/StartPrankButton")) << "start the prank without them";
  // A sighting after the prank has started is thrown in as well: with no camera and no victim to
  // act on, each of these calls only has to come back.
  level.Controller().PlayerWasSpotted();
  level.Frames(2);
  EXPECT_EQ(level.Director().placements.size(), 1u) << "the placement still reached the director";
}

TEST(ControllerRobustness, LevelWithoutPrankster) {
  LevelOptions options;
  options.withPlayerScript = false;
  LevelFixture level(options);
  ASSERT_TRUE(level.Open("1"));
  SceneObject& body = level.Obj("PlayerObject");
  Contact contact{&body};
  level.Obj("Level/Item0").GetComponent<CollectableObjectScript>()->OnTriggerEnter(contact);
  level.Seconds(1.1f);
  EXPECT_TRUE(level.Obj("Level/PlaceGlow").ActiveSelf()) << "the series ends without a hand";
  level.Obj("Level/Lamp").GetComponent<PlaceableObjectScript>()->OnTriggerEnter(contact);
  level.Controller().PlayerWasSpotted();
  level.Frames(1);
  EXPECT_TRUE(level.Director().placements.empty()) << "no hand, no placement";
}

TEST(ControllerLevelData, ChecksTheItemLists) {
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  ControllerScript& c = level.Controller();
  const TypeInfo& type = ControllerScript::StaticType();
  std::vector<FieldProblem> problems;
  type.validate(c, problems);
  EXPECT_TRUE(problems.empty()) << "the test level is well formed";

  c.collectableGlow.pop_back();
  type.validate(c, problems);
  ASSERT_EQ(problems.size(), 1u) << "one item without a glow";
  EXPECT_EQ(problems[0].field, "collectableGlow") << "the problem names the field";

  problems.clear();
  // Both lists are now empty and so agree in length; a problem named collectable must come from
  // the rule that a level needs at least one item.
  c.collectable.clear();
  type.validate(c, problems);
  ASSERT_FALSE(problems.empty()) << "no items at all";
  EXPECT_EQ(problems[0].field, "collectable") << "the problem names the field";

  problems.clear();
  auto& spot = *level.Obj("Level/Lamp").GetComponent<PlaceableObjectScript>();
  spot.whatImWaitingFor.clear();
  PlaceableObjectScript::StaticType().validate(spot, problems);
  ASSERT_EQ(problems.size(), 1u) << "a spot must name its item";
  EXPECT_EQ(problems[0].field, "whatImWaitingFor") << "the problem names the field";

  // Even unchecked, an empty spot name never matches the empty hand.
  Contact contact{&level.Obj("PlayerObject")};
  // Both names are empty now, so a plain comparison of hand and spot would count as a match. An
  // empty hand has to be refused in its own right.
  spot.OnTriggerEnter(contact);
  EXPECT_TRUE(level.Director().placements.empty()) << "nothing is placed from an empty hand";
}

// ---- Tilting the level ----

TEST(ControllerMoveLevel, TiltFollowsTheClampedOffset) {
  // Offsets are clamped per axis to one R. The tilt is then -10 degrees about x for a full y and
  // -20 about z for a full x, read back in 0 to 360. For {2, -0.5} the x part is cut to 1, giving
  // z = -20, read as 340, and the y part gives 5.
  struct Case {
    Vec2 r;  // in units of R
    Vec3 euler;
  };
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  ControllerScript& c = level.Controller();
  const float R = c.radiusForRotateLevel;
  ASSERT_FLOAT_EQ(R, 270.0f) << "a quarter of the screen width";
  for (const Case k :
       {Case{{2.0f, -0.5f}, {5.0f, 0.0f, 340.0f}}, Case{{0.0f, -3.0f}, {10.0f, 0.0f, 0.0f}},
        Case{{-0.5f, 0.5f}, {355.0f, 0.0f, 10.0f}}}) {
    // The calls run one after another on the same room, so a tilt that added to the last one would
    // fail: after 10, 0, 0 the third case still has to give 355, 0, 10.
    c.MoveLevel({k.r.x * R, k.r.y * R});
    ExpectNear(level.Obj("Room").EulerAngles(), k.euler, 0.01f,
               "MoveLevel(" + std::to_string(k.r.x) + "R, " + std::to_string(k.r.y) + "R)");
  }
}

}  // namespace
}  // namespace prank::test
