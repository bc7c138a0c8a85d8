// Level 7's director on the shipped level-7 scene: the cone's reach pulsing from creation (also
// for a second, unregistered director), the CD staged in the player, the sleeper tucked in under
// the blanket, and the bedtime music scene that runs from the start-prank press.
#include "levels/level7_script.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "flow/game_ui_script.h"
#include "presentation/camera_script.h"
#include "support/mesh_bounds.h"
#include "support/shipped_director.h"
#include "victim/field_of_view.h"

namespace prank::test {
namespace {

// Plays the shipped level-7 scene on a simulated clock and checks what the director has done to
// the cone, the CD, the sleeper and the screen by set moments. The fixture supplies the registered
// director, and a test calls the director's events by hand instead of clicking or placing things.
// Run takes a length of time, not a moment, so the table-driven tests keep their own running time
// and pass the difference. The helpers read the live scene at each call, and the music count only
// grows, so it is a total for the whole test.
class Level7Director : public ShippedDirector<Level7Script, 7> {
 protected:
  AnimDriver& Victim() { return *director_->victimAnimator.Get(); }
  float Reach() { return director_->fowScript->viewRadius; }
  int MusicPlays() {
    int n = 0;
    // The comparison adds 1 for a matching clip and 0 for another, so other sounds in the history
    // do not disturb the count.
    for (const auto& p : CameraScript::Instance()->audio->History()) n += p.clip == "music";
    return n;
  }
};

// The pulse: grows from 1 to 7 over 3 s, holds 0.3 s, shrinks back over 3 s, holds, again.
TEST_F(Level7Director, TheSleepersReachPulsesFromTheLevelsCreation) {
  EXPECT_FLOAT_EQ(Reach(), 1.0f) << "short at once, before the first frame";
  // One cycle lasts 6.6 s. At 1.5 s half the rise is done, 1 + 6 / 2 = 4; 3.25 s is inside the
  // upper hold; 4.8 s is 1.5 s into the shrink, 7 - 3 = 4; 6.3 s ends it at 1. The last row is 6.6
  // + 1.5 s, half way up again, and shows that the pulse repeats.
  const std::pair<double, float> rows[] = {{1.5, 4.0f}, {3.0, 7.0f}, {3.25, 7.0f},
                                           {4.8, 4.0f}, {6.3, 1.0f}, {8.1, 4.0f}};
  double now = 0.0;
  for (const auto& [t, reach] : rows) {
    // The rows hold moments since the start, so the row at 3.25 runs just the 0.25 s left after
    // the one at 3.0.
    Run(t - now);
    now = t;
    EXPECT_NEAR(Reach(), reach, 0.15f) << "the reach at " << t << " s";
  }
}

TEST_F(Level7Director, ASecondDirectorIsWarnedAboutYetStartsThePulseOfItsOwnCone) {
  // A copy of the shipped scenes whose level 7 holds a spare cone and a second director.
  TempDir scenes;
  // The edits below go to this temporary copy, so the shipped scene files stay as they are for the
  // other tests.
  std::filesystem::copy(ShippedScenes(), scenes.Path(), std::filesystem::copy_options::recursive);
  nlohmann::json scene = nlohmann::json::parse(ReadText(scenes / "7.json"));
  // The spare cone starts at 3, which is neither end of the pulse, so a later reading of 1 or 7
  // can only come from a director. The extra braces around the behaviour make a list with one
  // object in it.
  scene["objects"].push_back(
      {{"name", "SpareCone"},
       {"behaviours", {{{"class", "FieldOfView"}, {"fields", {{"viewRadius", 3}}}}}}});
  // This is a copy that merely gives the variable a value until the loop finds the director. Being
  // a copy, it can be renamed and redirected below without changing the original entry.
  nlohmann::json second = scene["objects"].back();
  for (const auto& o : scene["objects"]) {
    if (o.value("name", "") == "Director") second = o;
  }
  second["name"] = "Director2";
  // This relies on the director script being the first behaviour of its object. Only the cone is
  // redirected; the other references still name the same objects as the first director's.
  second["behaviours"][0]["fields"]["fowScript"] = "SpareCone";
  scene["objects"].push_back(second);
  WriteText(scenes / "7.json", scene.dump(1));
  OpenFrom(scenes.Path());

  EXPECT_TRUE(log_.Contains("Warning: multiple Director2 (Level7Script) in scene!"))
      << "the second director is warned about";
  EXPECT_EQ(&director_->Object(), S().Find("Director")) << "the first stays Instance";
  FieldOfView& spare = *S().Find("SpareCone")->GetComponent<FieldOfView>();
  EXPECT_FLOAT_EQ(spare.viewRadius, 1.0f) << "its cone starts short all the same";
  Run(3.0);
  EXPECT_NEAR(spare.viewRadius, 7.0f, 0.15f) << "and reaches far 3 s later";
  EXPECT_NEAR(Reach(), 7.0f, 0.15f) << "the victim's own cone pulses as ever";
}

TEST_F(Level7Director, TheCdDropsIntoThePlayerAndShrinksToNothing) {
  SceneObject& cd = *director_->cd.Get();
  // The slot is read as a local position and compared with the CD's local position, so the checks
  // need both to have the same parent frame.
  const Vec3 place = director_->place->LocalPosition();
  director_->PlaceEvent("CD", "Place");
  EXPECT_TRUE(log_.Contains("What = CD, where = Place")) << "the placement line";
  EXPECT_TRUE(cd.ActiveSelf()) << "the CD shows";
  EXPECT_FALSE(director_->cdGlow->ActiveSelf()) << "its glow goes";
  EXPECT_FALSE(director_->placeGlow->ActiveSelf()) << "and the spot's";
  ExpectNear(cd.LocalPosition(), place + Vec3{0, 1, 0}, 1e-3f, "one above the slot");
  ExpectNear(cd.LocalScale(), {0.6f, 0.6f, 0.6f}, 1e-4f, "at 0.6");
  EXPECT_NEAR(cd.LocalEulerAngles().y, 270.0f, 1e-3f) << "turned to 270";
  EXPECT_FALSE(cd.Child(0)->GetComponent<AnimDriver>()->enabled) << "its idle float stops";
  // The checks before this line run without a frame in between, so the starting pose must be set
  // within PlaceEvent itself. The extra 0.1 s lets a one-second drop finish.
  Run(1.1);
  ExpectNear(cd.LocalPosition(), place, 1e-3f, "in the slot");
  ExpectNear(cd.LocalScale(), {0, 0, 0}, 0.01f, "shrunk to nothing");

  director_->PlaceEvent("CD", "place");
  EXPECT_TRUE(log_.Contains("What = CD, where = place")) << "a wrong spot is only logged";
}

// Asleep, the sleeper's legs and shoes stay under the blanket through the whole breathing clip.
TEST_F(Level7Director, TheSleepersLegsAndShoesStayUnderTheBlanket) {
  SceneObject* blanket = S().Find("Level/Bed/Blanket");
  ASSERT_NE(blanket, nullptr) << "the bed has its blanket";
  // The point half a unit up in the blanket's own space is the top of a mesh one unit high. Taking
  // it through the transform brings in the blanket's scale and its place in the room.
  const float top = blanket->TransformPoint({0, 0.5f, 0}).y;
  const std::string body = "Victim/Body/Hips/";
  const char* const parts[] = {"LegR/LegRMesh",
                               "LegL/LegLMesh",
                               "LegR/ShinR/ShinRMesh",
                               "LegL/ShinL/ShinLMesh",
                               "LegR/ShinR/ShoeR/ShoeRMesh",
                               "LegL/ShinL/ShoeL/ShoeLMesh"};
  // Eight steps of 0.5 s sample the pose from 0.5 s to 4 s. The state is asserted at each step, so
  // a pose from another clip cannot be measured by mistake.
  for (int step = 0; step < 8; ++step) {
    Run(0.5);
    ASSERT_EQ(StateOf(Victim()), "sleep") << "asleep until the prank";
    for (const char* part : parts) {
      const SceneObject* mesh = S().Find(body + part);
      ASSERT_NE(mesh, nullptr) << part << " is built";
      // The bounds are taken anew at each step because the clip moves the legs. The highest point
      // has to be below the blanket's top, so the whole mesh is.
      const float highest = test::MeshBounds(*mesh).max.y;
      EXPECT_LT(highest, top) << part << " pokes through the blanket at " << (step + 1) * 0.5
                              << " s";
    }
  }
}

TEST_F(Level7Director, TheSceneRunsFromTheStartPrankPressNotFromTheArrival) {
  GameUIScript& ui = *GameUIScript::Instance();
  director_->VictimOnFinish();
  EXPECT_TRUE(log_.Contains("Victim on finish")) << "the arrival is only logged";
  // Six seconds is longer than the 5 s the button needs after a press, so a scene wrongly begun by
  // the arrival would show here.
  Run(6.0);
  EXPECT_FALSE(ui.prankButton->ActiveSelf()) << "the arrival brings no prank button";
  EXPECT_FALSE(director_->notes->ActiveSelf()) << "nor the music";
  EXPECT_FLOAT_EQ(Victim().GetFloat("startwakeup"), 0.0f) << "and the victim sleeps on";
  EXPECT_EQ(MusicPlays(), 0) << "the stereo is silent";

  director_->StartPrankButtonClick();
  struct Row {
    double s;
    bool zzz;
    float wakeup, search, stopPrank;
    bool prankButton;
    const char* state;
  };
  // The rows stand in pairs 0.05 s before and after each change, which pins the wake-up to 2 s,
  // the search to 3.5 s and the stop to 5 s. The row at 0.0 reads the state straight after the
  // press.
  const Row rows[] = {
      {0.0, true, 0, 0, 0, false, "sleep"},      {1.95, true, 0, 0, 0, false, "sleep"},
      {2.05, false, 1, 0, 0, false, "wakeup"},   {3.45, false, 1, 0, 0, false, "wakeup"},
      {3.55, false, 1, 1, 0, false, "search"},   {4.95, false, 1, 1, 0, false, "search"},
      {5.05, false, 1, 1, 1, true, "stop_prank"}};
  double now = 0.0;
  for (const Row& r : rows) {
    Run(r.s - now);
    now = r.s;
    const std::string at = "at " + std::to_string(r.s) + " s";
    EXPECT_TRUE(director_->notes->ActiveSelf()) << at << ": the notes show from the press";
    EXPECT_EQ(director_->zzz->ActiveSelf(), r.zzz) << at << ": the sleep effect";
    EXPECT_FLOAT_EQ(Victim().GetFloat("startwakeup"), r.wakeup) << at << ": startwakeup";
    EXPECT_FLOAT_EQ(Victim().GetFloat("startsearch"), r.search) << at << ": startsearch";
    EXPECT_FLOAT_EQ(Victim().GetFloat("stop_prank"), r.stopPrank) << at << ": stop_prank";
    EXPECT_EQ(ui.prankButton->ActiveSelf(), r.prankButton) << at << ": the prank button";
    EXPECT_EQ(StateOf(Victim()), r.state) << at << ": the victim's clip";
  }
  // The bar starts at 0, 1.7 and 3.4 s. The fourth start would come at 5.1 s, just after the last
  // row at 5.05 s, so adding a later row changes this count.
  EXPECT_EQ(MusicPlays(), 3) << "the tune's bar starts with the notes and again every 1.7 s";
}

TEST_F(Level7Director, ThePrankButtonShowsOnceAndTheFinishScreenFollowsThePress) {
  GameUIScript& ui = *GameUIScript::Instance();
  SceneObject& button = *ui.prankButton.Get();
  director_->StartPrankButtonClick();
  // The button appears 5 s after the press, so this leaves it 1.2 s to reach its resting place
  // before its position is read.
  Run(6.2);
  const Vec3 shown = button.LocalPosition();
  // The test makes both calls itself, one for the screen's side of the press and one for the
  // director's.
  ui.PrankButtonClick();
  director_->PrankButtonClick();
  EXPECT_TRUE(Victim().GetBool("victory")) << "the victim gives in to the music";
  EXPECT_EQ(Shown(director_->victimEmoji), "joytears") << "the victim's closing emoji";
  EXPECT_EQ(Shown(director_->playerEmoji), "tongue-eye") << "the player's";
  Run(1.9);
  EXPECT_FALSE(ui.finishPanel->ActiveSelf()) << "no finish screen before 2 s";
  Run(0.2);
  EXPECT_TRUE(ui.finishPanel->ActiveSelf()) << "the finish screen 2 s after the press";
  // The wait brings the time since the press to 8.1 s, long enough for a second showing of the
  // button to be noticed. Its height is compared with the resting height read earlier, so the
  // check does not depend on the layout.
  Run(6.0);
  EXPECT_LT(button.LocalPosition().y, shown.y - 900.0f) << "the prank button stays away";
  EXPECT_TRUE(director_->notes->ActiveSelf()) << "the music plays on to the end";
  EXPECT_EQ(StateOf(Victim()), "victory") << "dancing to it";
}

}  // namespace
}  // namespace prank::test
