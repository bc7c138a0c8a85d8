// Emoji bubbles: shown by name, turned to the camera, hidden two seconds later; the face under
// the bubble wearing the latest picture's mood.
#include "presentation/emojis_script.h"

#include <gtest/gtest.h>

#include "platform/anim/anim_driver.h"
#include "platform/scene/scene.h"
#include "platform/services/log.h"
#include "support/counting_allocator.h"

namespace prank {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The scene is left unstarted so that each test can attach a face, or ask for a picture, before
// level start. The raw pointers refer to components owned by the scene's objects.
class EmojiTest : public ::testing::Test {
 protected:
  EmojiTest() {
    SceneObject& cam = scene.CreateObject("Main Camera");
    cam.SetPosition({0, 2, 10});
    scene.SetMainCamera(&cam);
    SceneObject& o = scene.CreateObject("VictimBubble");
    o.SetLocalPosition({1, 3, 0});
    sprite = &o.AddComponent<SceneSprite>();
    bubble = &o.AddComponent<EmojisScript>();
    // The two lists are matched by position: the name at an index belongs to the picture at the
    // same index.
    bubble->emojis = {{"think.png"}, {"shocked.png"}};
    bubble->emojisName = {"think", "shocked"};
  }
  // Takes an absolute game time, not a duration, and may stop up to one frame late: 2.02 s ends
  // after 122 frames, near 2.033 s. The small tolerance avoids an extra frame when the summed
  // steps fall a hair short of t.
  void RunUntil(double t) {
    while (scene.Clock().gameTime < t - 1e-6) scene.RunFrame(kDt);
  }

  Scene scene{"emoji"};
  SceneSprite* sprite = nullptr;
  EmojisScript* bubble = nullptr;
};

TEST_F(EmojiTest, ShowsByNameFacesTheCameraAndHidesAfterTwoSeconds) {
  scene.Start();
  EXPECT_EQ(bubble->me.Get(), sprite) << "the bubble takes its own sprite";
  bubble->SetSpriteByName("think");
  EXPECT_EQ(sprite->picture.name, "think.png") << "the picture of the matching name";
  // From the bubble at (1, 3, 0) to the camera at (0, 2, 10) the direction is (-1, -1, 10) scaled
  // to length 1. A dot product of 1 with the forward vector means the two agree.
  const Vec3 toCamera = Normalized(Vec3{0, 2, 10} - Vec3{1, 3, 0});
  const Vec3 forward = bubble->Object().Forward();
  EXPECT_NEAR(Dot(forward, toCamera), 1.0f, 1e-5f) << "the bubble faces the main camera";
  EXPECT_NEAR(bubble->Object().Right().y, 0.0f, 1e-5f) << "with world up as its up (no roll)";
  // The picture was shown at time 0, before any frame, so its hide is due at 2.0 s. The two checks
  // sit just either side of that.
  RunUntil(1.95);
  EXPECT_EQ(sprite->picture.name, "think.png") << "still shown before 2 s";
  RunUntil(2.02);
  EXPECT_TRUE(sprite->picture.Empty()) << "hidden 2 s after it was shown";
}

TEST_F(EmojiTest, LookupIsExactFirstMatchAndUnknownNamesChangeNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::vector<SpritePicture> pictures;
    std::string ask;
    std::string shown;  // "" when nothing may change
  };
  // The lookup must check the picture list as well as the name: in the fifth case "shocked" is
  // found at index 1 while there is only one picture.
  const Case cases[] = {
      {"first of two equal names wins",
       {"think", "think"},
       {{"a.png"}, {"b.png"}},
       "think",
       "a.png"},
      {"a later name is found", {"think", "shocked"}, {{"a.png"}, {"b.png"}}, "shocked", "b.png"},
      {"letter case matters", {"think"}, {{"a.png"}}, "Think", ""},
      {"a missing name", {"think"}, {{"a.png"}}, "overheat", ""},
      {"a name without a picture", {"think", "shocked"}, {{"a.png"}}, "shocked", ""},
      {"a name with an empty picture", {"think"}, {{""}}, "think", ""},
  };
  scene.Start();
  for (const Case& c : cases) {
    // A capture per case, so the line count below covers this case alone.
    LogCapture log;
    bubble->emojisName = c.names;
    bubble->emojis = c.pictures;
    // A marker that no case asks for, so an untouched bubble can be told from one that was cleared
    // or changed.
    sprite->picture = {"before.png"};
    // No frame runs in this loop, so hides scheduled by earlier cases stay pending. Only the
    // difference from this count says what the current call did.
    const std::size_t pending = scene.PendingDelayedCalls();
    bubble->SetSpriteByName(c.ask);
    if (c.shown.empty()) {
      EXPECT_EQ(sprite->picture.name, "before.png") << c.what << ": the bubble is unchanged";
      EXPECT_EQ(scene.PendingDelayedCalls(), pending) << c.what << ": no hide is scheduled";
      ASSERT_EQ(log.Lines().size(), 1u) << c.what << ": one log line";
      EXPECT_TRUE(log.Lines()[0].starts_with("EMOJI: ")) << c.what << ": the line is tagged";
      EXPECT_NE(log.Lines()[0].find("VictimBubble (EmojisScript)"), std::string::npos)
          << c.what << ": the line names the bubble";
      EXPECT_NE(log.Lines()[0].find("\"" + c.ask + "\""), std::string::npos)
          << c.what << ": the line names the emoji";
    } else {
      EXPECT_EQ(sprite->picture.name, c.shown) << c.what;
      EXPECT_EQ(scene.PendingDelayedCalls(), pending + 1) << c.what << ": a hide is scheduled";
    }
  }
}

TEST_F(EmojiTest, ALaterPictureKeepsItsFullTwoSeconds) {
  scene.Start();
  bubble->SetSpriteByName("think");
  RunUntil(1.5);
  bubble->SetSpriteByName("shocked");
  EXPECT_EQ(sprite->picture.name, "shocked.png") << "shown at 1.5 s";
  RunUntil(2.02);
  EXPECT_EQ(sprite->picture.name, "shocked.png")
      << "the first picture's hide at 2 s does not take the second one down";
  // A hide is not cancelled when a newer picture arrives. The first one still runs at 2 s but must
  // notice that it is outdated and leave the bubble alone.
  EXPECT_EQ(scene.PendingDelayedCalls(), 1u) << "the first hide has run, the second is pending";
  RunUntil(3.45);
  EXPECT_EQ(sprite->picture.name, "shocked.png") << "still shown just before 3.5 s";
  RunUntil(3.52);
  EXPECT_TRUE(sprite->picture.Empty()) << "hidden 2 s after it was shown";
  EXPECT_EQ(scene.PendingDelayedCalls(), 0u) << "no hide is left";

  // The bubble counts afresh: a picture shown after all that still hides 2 s later.
  bubble->SetSpriteByName("think");
  // The previous wait ended on a whole frame near 3.533 s, so this hide is due near 5.533 s,
  // between the two times checked here.
  RunUntil(5.45);
  EXPECT_EQ(sprite->picture.name, "think.png") << "shown again at 3.52 s, still up at 5.45 s";
  RunUntil(5.55);
  EXPECT_TRUE(sprite->picture.Empty()) << "and hidden 2 s after it was shown";
}

TEST_F(EmojiTest, ThreePicturesInQuickSuccessionHideOnceTwoSecondsAfterTheLast) {
  scene.Start();
  bubble->SetSpriteByName("think");
  RunUntil(0.5);
  bubble->SetSpriteByName("shocked");
  RunUntil(1.0);
  bubble->SetSpriteByName("think");
  // The hides are due at 2.0, 2.5 and 3.0 s. The first and third pictures share a name, so a hide
  // that only compared names would take the third down at 2.0 s.
  RunUntil(2.95);
  EXPECT_EQ(sprite->picture.name, "think.png") << "the third picture is up past both early hides";
  RunUntil(3.02);
  EXPECT_TRUE(sprite->picture.Empty()) << "hidden 2 s after the third";
}

TEST_F(EmojiTest, HidingPutsTheBubbleBackOnItsStartPosition) {
  scene.Start();
  EXPECT_EQ(bubble->startPos, (Vec3{1, 3, 0})) << "the start position is taken at level start";
  bubble->SetSpriteByName("think");
  // Moves the bubble while it is shown, so the hide has a real displacement to undo.
  bubble->Object().SetLocalPosition({4, 4, 4});
  RunUntil(2.02);
  EXPECT_EQ(bubble->Object().LocalPosition(), (Vec3{1, 3, 0})) << "back at startPos on hide";
}

TEST_F(EmojiTest, ABubbleAskedBeforeItsOwnLevelStartStillShows) {
  // Start has not run, so the sprite reference it normally fills in must be found by this call.
  bubble->SetSpriteByName("shocked");
  EXPECT_EQ(sprite->picture.name, "shocked.png") << "the bubble finds its sprite when first asked";
}

TEST_F(EmojiTest, TheFaceWearsTheLatestPicturesMoodAfterTheBubbleHasGone) {
  AnimDriver& face = scene.CreateObject("Body").AddComponent<AnimDriver>();
  // Set before Start, because that is when the mood parameters, "mood-" plus each emoji name, are
  // declared on the face.
  bubble->face = Ref<AnimDriver>(face);
  scene.Start();
  EXPECT_TRUE(face.HasParameter("mood-think") && face.HasParameter("mood-shocked"))
      << "every picture's mood is declared at level start";
  // Reads both moods together, so each check also proves that the other mood is off.
  const auto moods = [&] {
    return std::pair{face.GetBool("mood-think"), face.GetBool("mood-shocked")};
  };
  EXPECT_EQ(moods(), std::pair(false, false)) << "no mood before the first picture";
  bubble->SetSpriteByName("think");
  EXPECT_EQ(moods(), std::pair(true, false)) << "the first picture's mood";
  RunUntil(2.5);
  ASSERT_TRUE(sprite->picture.Empty()) << "the bubble has hidden";
  EXPECT_EQ(moods(), std::pair(true, false)) << "the face keeps the mood";
  bubble->SetSpriteByName("overheat");
  EXPECT_EQ(moods(), std::pair(true, false)) << "an unknown picture changes no mood";
  {
    // The counter covers the whole call, not just the mood: swapping the picture and scheduling
    // its hide must not use operator new either. The block keeps later lines out of the count.
    test::AllocationCount count;
    bubble->SetSpriteByName("shocked");
    EXPECT_EQ(count.Allocations(), 0) << "a mood change allocates nothing";
  }
  EXPECT_EQ(moods(), std::pair(false, true)) << "the next picture's mood replaces the first";
  // Replacing a mood means turning the old one off; when old and new are the same, that must not
  // leave the face without one.
  bubble->SetSpriteByName("shocked");
  EXPECT_EQ(moods(), std::pair(false, true)) << "the same picture again keeps its mood";
}

TEST_F(EmojiTest, ABubbleAskedBeforeItsLevelStartPutsTheMoodOnTooAndABubbleWithoutAFaceNone) {
  AnimDriver& face = scene.CreateObject("Body").AddComponent<AnimDriver>();
  bubble->face = Ref<AnimDriver>(face);
  // The level start has not declared any mood yet, so this call must make the parameter usable by
  // itself.
  bubble->SetSpriteByName("shocked");
  EXPECT_TRUE(face.GetBool("mood-shocked")) << "the face wears it before the level start";
  scene.Start();
  // Declaring the moods at level start must not reset one that is already on.
  EXPECT_TRUE(face.GetBool("mood-shocked")) << "and the level start takes nothing off";
  bubble->face = {};
  bubble->SetSpriteByName("think");
  EXPECT_EQ(sprite->picture.name, "think.png") << "a bubble without a face still shows";
  EXPECT_FALSE(face.GetBool("mood-think")) << "and puts on no face";
}

TEST(EmojisScriptTable, ValidationWantsParallelLists) {
  Scene scene("check");
  EmojisScript& e = scene.CreateObject("B").AddComponent<EmojisScript>();
  // One picture against two names, so the second name has nothing to show.
  e.emojis = {{"a.png"}};
  e.emojisName = {"a", "b"};
  std::vector<FieldProblem> problems;
  EmojisScript::StaticType().validate(e, problems);
  ASSERT_EQ(problems.size(), 1u) << "uneven lists are one problem";
  EXPECT_EQ(problems[0].field, "emojisName") << "the problem names the field";
  e.emojisName = {"a"};
  // Emptied so that the second check is judged only by what it reports itself.
  problems.clear();
  EmojisScript::StaticType().validate(e, problems);
  EXPECT_TRUE(problems.empty()) << "even lists pass";
}

}  // namespace
}  // namespace prank
