// The director toolkit: the field limits of a level's table (checked at load), the timed cues,
// their silence on unset references, and the table of levels behind LevelDirectorOf.
#include <gtest/gtest.h>

#include "game/register_game_types.h"
#include "levels/level1_script.h"
#include "levels/level_table.h"
#include "platform/scene/scene.h"
#include "platform/services/log.h"
#include "presentation/emojis_script.h"
#include "support/vec_checks.h"
#include "victim/problem_fields.h"

namespace prank {
namespace {

// Tests the tools that the level directors share, on small scenes built by hand instead of the
// shipped ones. A test creates the objects, fills in the director's references, starts the scene,
// fires the cues and then runs frames of this length, so 60 frames are one second. CueDirector
// opens up the cues that level 1 has no use for, and Level1Data is a complete level 1 that a case
// can damage in one place. The last test turns to the table that finds a level's director by its
// number.
constexpr float kDt = 1.0f / 60.0f;

using test::ExpectNear;

// A director that plays a few cues of its own, for the cues that level 1 does not use.
class CueDirector : public LevelScript {
 public:
  PRANK_BEHAVIOUR(CueDirector)
  static void Describe(TypeBuilder<CueDirector>&) {}
  // The placement and arrival events do nothing here, because the tests call Play and Place
  // directly.
  void PlaceEvent(const std::string&, const std::string&) override {}
  void VictimOnFinish() override {}

  Ref<SceneObject> target;
  Ref<AnimDriver> driver;
  // The last of these is never given an object, so every staging also shows that an unset entry in
  // the list is passed over.
  Ref<SceneObject> copy, spot, glow, unsetExtra;

  // The references in braces are the things to switch off when the copy appears; the row holds the
  // numbers of the movement.
  void Place(const StagingRow& row) { Stage(copy, spot, {glow, unsetExtra}, row); }

  // Level-6-like cues: the driver's object moves and turns, its parent (the mount) scales.
  void Play() {
    // The object is looked up from the driver reference at the moment of the call. With the driver
    // unset, the cues get nothing to work on and must do nothing, which the test of unset
    // references relies on.
    MoveLocalBy(ObjectOf(driver), {2, 0, 0}, 0.5f);
    Turn(ObjectOf(driver), {0, 90, 0}, 0.5f, 0.05f);
    // The scale goes to the parent, so the victim grows with its mount while its own local scale
    // stays at 1.
    Scale(ParentOf(ObjectOf(driver)), {2, 2, 2}, 0.5f, 0.01f);
    SetBool(driver, "defeat", true);
    SetEnabled(DriverOf(target), false);
    // An object and its first child can each have a driver, and each needs its own call to be
    // switched off.
    SetEnabled(FirstChildDriverOf(target), false);
  }
};

// Level 1's level data, built by hand: every reference set, both bubbles knowing their names.
struct Level1Data {
  // The scene has to stay the first member. Members are built in the order they are declared, and
  // the references below are bound to objects that this scene creates.
  Scene scene{"level-data"};
  SceneObject& phone = scene.CreateObject("Phone");
  SceneObject& model = scene.CreateObject("Model", &phone);
  SceneObject& lamp = scene.CreateObject("Lamp");
  SceneObject& notes = scene.CreateObject("Notes");
  AnimDriver& victim = scene.CreateObject("Victim").AddComponent<AnimDriver>();
  EmojisScript& victimBubble = scene.CreateObject("VictimBubble").AddComponent<EmojisScript>();
  EmojisScript& playerBubble = scene.CreateObject("PlayerBubble").AddComponent<EmojisScript>();
  Level1Script& director = scene.CreateObject("Director").AddComponent<Level1Script>();

  Level1Data() {
    // The phone's first child must have a driver, because the director's table refuses a phone
    // without one; two of the cases below take it away in different ways.
    model.AddComponent<AnimDriver>();
    // Each bubble lists just the names the director needs of it, so dropping a single one is
    // enough to be refused.
    victimBubble.emojisName = {"think", "astonished", "joytears"};
    playerBubble.emojisName = {"tongue-eye"};
    director.phone = Ref<SceneObject>(phone);
    director.lamp = Ref<SceneObject>(lamp);
    director.phoneNotes = Ref<SceneObject>(notes);
    director.victimAnimator = Ref<AnimDriver>(victim);
    director.victrimEmoji = Ref<EmojisScript>(victimBubble);
    director.playerEmoji = Ref<EmojisScript>(playerBubble);
  }
};

TEST(LevelFieldLimits, Level1TableRefusesWhatItsStepsCannotDo) {
  struct Case {
    const char* what;
    // Each case changes finished data through a plain function pointer, which the lambdas can
    // become because they capture nothing.
    void (*spoil)(Level1Data&);
    std::vector<std::string> fields;
  };
  // The first case spoils nothing and expects no complaint, which shows that the hand-built data
  // is valid and that the later complaints come from the spoiling alone.
  const Case cases[] = {
      {"sound data", [](Level1Data&) {}, {}},
      {"no phone", [](Level1Data& d) { d.director.phone = {}; }, {"phone"}},
      {"no lamp", [](Level1Data& d) { d.director.lamp = {}; }, {"lamp"}},
      {"no notes", [](Level1Data& d) { d.director.phoneNotes = {}; }, {"phoneNotes"}},
      {"no victim driver",
       [](Level1Data& d) { d.director.victimAnimator = {}; },
       {"victimAnimator"}},
      {"phone's child without a driver",
       [](Level1Data& d) {
         // This phone has a child, but the child has no driver. The next case uses the lamp, which
         // has no child at all, and both must be reported under the phone's field.
         SceneObject& bare = d.scene.CreateObject("BarePhone");
         d.scene.CreateObject("Model", &bare);
         d.director.phone = Ref<SceneObject>(bare);
       },
       {"phone"}},
      {"phone without a child",
       [](Level1Data& d) { d.director.phone = Ref<SceneObject>(d.lamp); },
       {"phone"}},
      {"victim bubble lacks one name",
       [](Level1Data& d) {
         // Only "astonished" is missing, so a single absent name is enough to refuse the bubble.
         d.victimBubble.emojisName = {"think", "joytears"};
       },
       {"victrimEmoji"}},
      {"player bubble lacks the closing name",
       [](Level1Data& d) { d.playerBubble.emojisName = {"joytears"}; },
       {"playerEmoji"}},
      {"no bubbles",
       [](Level1Data& d) {
         // The lists are compared in order, so the victim's bubble has to be reported before the
         // player's. The field name is spelled here as it is in the director.
         d.director.victrimEmoji = {};
         d.director.playerEmoji = {};
       },
       {"victrimEmoji", "playerEmoji"}},
  };
  for (const Case& c : cases) {
    // Fresh data is built for every case, so the damage done by one cannot reach the next.
    Level1Data data;
    c.spoil(data);
    EXPECT_EQ(test::ProblemFields(data.director), c.fields) << c.what;
  }
}

TEST(LevelCues, UnsetReferencesChangeNothing) {
  Scene scene("bare");
  Level1Script& director = scene.CreateObject("Director").AddComponent<Level1Script>();
  SceneObject& bystander = scene.CreateObject("Bystander");
  LogCapture log;
  scene.Start();
  // None of this object's references are set, so its cues get nothing to act on, just like those
  // of the level-1 director above.
  CueDirector& cues = scene.CreateObject("Cues").AddComponent<CueDirector>();
  director.PlaceEvent("Phone", "Lamp");
  cues.Play();
  director.StartPrankClick();
  director.VictimOnFinish();
  director.VictimStartDefeat();
  director.PrankButtonClick();
  director.ShowFinishMenu();
  // The events are fired without waiting between them, then 300 frames run 5 s, so that cues with
  // a delay also come due while their references are unset.
  for (int i = 0; i < 300; ++i) scene.RunFrame(kDt);
  EXPECT_TRUE(log.Contains("What = Phone, where = Lamp")) << "the placement line is written";
  EXPECT_TRUE(bystander.ActiveSelf()) << "nothing else in the scene is touched";
  ExpectNear(bystander.LocalPosition(), {0, 0, 0}, 1e-6f, "nothing moves");
}

TEST(LevelCues, TimedCuesReachTheirTargetsOnTheDirectorsClock) {
  Scene scene("cues");
  SceneObject& mount = scene.CreateObject("Mount");
  // The mount stands away from the origin so that local and world positions differ. The victim
  // starts at 1 and moves by 2, so its local x must end at 3, whatever the mount's place and scale
  // make of it in the world.
  mount.SetLocalPosition({10, 0, 0});
  SceneObject& victim = scene.CreateObject("Victim", &mount);
  victim.SetLocalPosition({1, 0, 0});
  AnimDriver& victimDriver = victim.AddComponent<AnimDriver>();
  SceneObject& spider = scene.CreateObject("Spider");
  AnimDriver& own = spider.AddComponent<AnimDriver>();
  AnimDriver& waiting = scene.CreateObject("Model", &spider).AddComponent<AnimDriver>();
  CueDirector& director = scene.CreateObject("Director").AddComponent<CueDirector>();
  director.driver = Ref<AnimDriver>(victimDriver);
  director.target = Ref<SceneObject>(spider);
  scene.Start();
  director.Play();
  // The flag and the switched-off drivers are checked before a frame runs, because these cues act
  // at once, unlike the move, turn and scale.
  EXPECT_TRUE(victimDriver.GetBool("defeat")) << "the bool parameter is set at once";
  EXPECT_FALSE(own.enabled) << "the object's own driver is switched off";
  EXPECT_FALSE(waiting.enabled) << "and its first child's";
  EXPECT_TRUE(victimDriver.enabled) << "no other driver is touched";
  // These 45 frames last 0.75 s, which covers cues that take 0.5 s.
  for (int i = 0; i < 45; ++i) scene.RunFrame(kDt);
  ExpectNear(victim.LocalPosition(), {3, 0, 0}, 1e-4f, "moved by the offset in its parent");
  EXPECT_NEAR(victim.LocalEulerAngles().y, 90.0f, 0.1f) << "turned to its local angles";
  ExpectNear(mount.LocalScale(), {2, 2, 2}, 0.02f, "its mount scaled");
  ExpectNear(victim.LocalScale(), {1, 1, 1}, 1e-6f, "the victim's own scale kept");
}

TEST(LevelCues, StageRunsTheSharedRowAndNeedsBothCopyAndSpot) {
  Scene scene("stage");
  SceneObject& spot = scene.CreateObject("Place");
  spot.SetLocalPosition({1, 0, 2});
  SceneObject& copy = scene.CreateObject("Cd");
  AnimDriver& idle = scene.CreateObject("Model", &copy).AddComponent<AnimDriver>();
  SceneObject& glow = scene.CreateObject("CdGlow");
  // The copy starts hidden, so its being active later can only come from the staging.
  copy.SetActive(false);
  CueDirector& director = scene.CreateObject("Director").AddComponent<CueDirector>();
  director.copy = Ref<SceneObject>(copy);
  director.glow = Ref<SceneObject>(glow);
  scene.Start();
  // Levels 7's and 8's row: from (0, 1, 0) above the spot, shrinking from 0.6 to nothing.
  const StagingRow& row = kDropInAndShrink;
  // With the copy set and the spot unset, the staging has to stop before it touches anything. A
  // half-done one would leave the glow off with no copy in its place.
  director.Place(row);
  EXPECT_FALSE(copy.ActiveSelf()) << "without a spot nothing is staged";
  EXPECT_TRUE(glow.ActiveSelf()) << "nor switched off";
  // With the spot at (1, 0, 2) the row starts the copy at (1, 1, 2) and lets it sink to (1, 0, 2).
  director.spot = Ref<SceneObject>(spot);
  director.Place(row);
  EXPECT_TRUE(copy.ActiveSelf()) << "the copy shows";
  EXPECT_FALSE(glow.ActiveSelf()) << "the glow goes; the unset extra is passed over";
  EXPECT_FALSE(idle.enabled) << "the copy's waiting animation stops";
  // About 1.17 s of frames, a little more than a drop of one second needs.
  for (int i = 0; i < 70; ++i) scene.RunFrame(kDt);
  ExpectNear(copy.LocalPosition(), {1, 0, 2}, 1e-4f, "it sinks into the spot");
  EXPECT_LT(copy.LocalScale().x, 0.02f) << "shrunk to nothing";
}

TEST(LevelTable, LevelDirectorOfAnswersTheRegisteredDirectorOfThatLevelOnly) {
  // The types are registered here because the last check looks a director up by its class name in
  // the registry.
  RegisterGameTypes();
  Scene scene("table");
  Level1Script& director = scene.CreateObject("Director").AddComponent<Level1Script>();
  scene.Start();
  EXPECT_EQ(LevelDirectorOf(1), &director) << "level 1's director";
  EXPECT_EQ(InstalledLevels().count, NumberOfLevels()) << "the table installs its count";
  // The numbers cover both sides of the valid range and, within it, levels whose directors are not
  // in this scene. The answer is null in each case, so a caller has to check it before use.
  for (int n : {0, 2, NumberOfLevels(), NumberOfLevels() + 1, -1}) {
    EXPECT_EQ(LevelDirectorOf(n), nullptr) << "no director for level " << n;
  }
  EXPECT_NE(TypeRegistry::Get().Find("Level1Script"), nullptr) << "the scene loader knows it";
}

}  // namespace
}  // namespace prank
