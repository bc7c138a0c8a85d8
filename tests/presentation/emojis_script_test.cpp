// Emoji bubbles: shown by name, turned to the camera, hidden two seconds after the latest show.
#include "presentation/emojis_script.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/scene.h"
#include "platform/services/log.h"

namespace prank {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A bubble over a character with two emojis, and the main camera it turns to.
struct BubbleScene {
  BubbleScene() {
    SceneObject& cam = scene.CreateObject("Main Camera");
    cam.SetPosition({0, 2, 10});
    scene.SetMainCamera(&cam);
    SceneObject& o = scene.CreateObject("VictimBubble");
    o.SetLocalPosition({1, 3, 0});
    sprite = &o.AddComponent<SceneSprite>();
    bubble = &o.AddComponent<EmojisScript>();
    bubble->emojis = {{"think.png"}, {"shocked.png"}};
    bubble->emojisName = {"think", "shocked"};
  }
  void RunUntil(double t) {
    while (scene.Clock().gameTime < t - 1e-6) scene.RunFrame(kDt);
  }

  Scene scene{"emoji"};
  SceneSprite* sprite = nullptr;
  EmojisScript* bubble = nullptr;
};

class EmojiTest : public ::testing::Test, public BubbleScene {};

TEST_F(EmojiTest, ShowsByNameFacesTheCameraAndHidesAfterTwoSeconds) {
  scene.Start();
  EXPECT_EQ(bubble->me.Get(), sprite) << "the bubble takes its own sprite";
  bubble->SetSpriteByName("think");
  EXPECT_EQ(sprite->picture.name, "think.png") << "the picture of the matching name";
  const Vec3 toCamera = Normalized(Vec3{0, 2, 10} - Vec3{1, 3, 0});
  const Vec3 forward = bubble->Object().Forward();
  EXPECT_NEAR(Dot(forward, toCamera), 1.0f, 1e-5f) << "the bubble faces the main camera";
  EXPECT_NEAR(bubble->Object().Right().y, 0.0f, 1e-5f) << "with world up as its up (no roll)";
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
    LogCapture log;
    bubble->emojisName = c.names;
    bubble->emojis = c.pictures;
    sprite->picture = {"before.png"};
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

TEST(EmojiTimings, TheLatestShowKeepsItsTwoSecondsWhateverWasShownBefore) {
  // Emojis asked for at game times; what the bubble shows at later times ("" hidden).
  struct Ask {
    double t;
    const char* emoji;
  };
  struct Look {
    double t;
    const char* shown;
  };
  struct Case {
    const char* what;
    std::vector<Ask> asks;
    std::vector<Look> looks;
  };
  const Case cases[] = {
      {"one emoji", {{0, "think"}}, {{1.95, "think.png"}, {2.02, ""}}},
      {"a second one 1.5 s after the first",
       {{0, "think"}, {1.5, "shocked"}},
       {{1.95, "shocked.png"}, {2.02, "shocked.png"}, {3.45, "shocked.png"}, {3.52, ""}}},
      {"a second one 0.2 s before the first would go",
       {{0, "think"}, {1.8, "shocked"}},
       {{2.02, "shocked.png"}, {3.75, "shocked.png"}, {3.82, ""}}},
      {"two in one frame", {{0, "think"}, {0, "shocked"}}, {{1.95, "shocked.png"}, {2.02, ""}}},
      {"the same emoji again",
       {{0, "think"}, {1, "think"}},
       {{2.02, "think.png"}, {2.95, "think.png"}, {3.02, ""}}},
      {"a second one after the first has gone",
       {{0, "think"}, {2.5, "shocked"}},
       {{2.02, ""}, {2.52, "shocked.png"}, {4.45, "shocked.png"}, {4.52, ""}}},
      {"three in a row",
       {{0, "think"}, {1, "shocked"}, {1.9, "think"}},
       {{2.02, "think.png"}, {3.02, "think.png"}, {3.85, "think.png"}, {3.92, ""}}},
      {"an unknown name between two shows",
       {{0, "think"}, {1, "overheat"}},
       {{1.95, "think.png"}, {2.02, ""}}},
  };
  for (const Case& c : cases) {
    BubbleScene room;
    room.scene.Start();
    std::size_t next = 0;
    for (const Look& look : c.looks) {
      // Ask for each emoji on the frame its time falls on, then run on to the look.
      while (next < c.asks.size() && c.asks[next].t <= look.t) {
        room.RunUntil(c.asks[next].t);
        room.bubble->SetSpriteByName(c.asks[next].emoji);
        ++next;
      }
      room.RunUntil(look.t);
      EXPECT_EQ(room.sprite->picture.name, look.shown)
          << c.what << ": at " << look.t << " s the bubble shows \"" << look.shown << "\"";
    }
    room.RunUntil(c.looks.back().t + 2.1);
    EXPECT_TRUE(room.sprite->picture.Empty()) << c.what << ": hidden in the end";
    EXPECT_EQ(room.scene.PendingDelayedCalls(), 0u) << c.what << ": every scheduled hide has run";
  }
}

TEST_F(EmojiTest, AHideAtOnceStillLeavesALaterShowItsTwoSeconds) {
  scene.Start();
  bubble->SetSpriteByName("think");
  RunUntil(1.0);
  bubble->DisableEmoji();
  EXPECT_TRUE(sprite->picture.Empty()) << "hidden at once";
  RunUntil(1.5);
  bubble->SetSpriteByName("shocked");
  RunUntil(2.02);
  EXPECT_EQ(sprite->picture.name, "shocked.png") << "the first show's end passes the second by";
  RunUntil(3.52);
  EXPECT_TRUE(sprite->picture.Empty()) << "hidden 2 s after the second show";
}

TEST_F(EmojiTest, HidingPutsTheBubbleBackOnItsStartPosition) {
  scene.Start();
  EXPECT_EQ(bubble->startPos, (Vec3{1, 3, 0})) << "the start position is taken at level start";
  bubble->SetSpriteByName("think");
  bubble->Object().SetLocalPosition({4, 4, 4});
  RunUntil(2.02);
  EXPECT_EQ(bubble->Object().LocalPosition(), (Vec3{1, 3, 0})) << "back at startPos on hide";
}

TEST_F(EmojiTest, ABubbleAskedBeforeItsOwnLevelStartStillShows) {
  bubble->SetSpriteByName("shocked");
  EXPECT_EQ(sprite->picture.name, "shocked.png") << "the bubble finds its sprite when first asked";
}

TEST(EmojisScriptTable, ValidationWantsParallelLists) {
  Scene scene("check");
  EmojisScript& e = scene.CreateObject("B").AddComponent<EmojisScript>();
  e.emojis = {{"a.png"}};
  e.emojisName = {"a", "b"};
  std::vector<FieldProblem> problems;
  EmojisScript::StaticType().validate(e, problems);
  ASSERT_EQ(problems.size(), 1u) << "uneven lists are one problem";
  EXPECT_EQ(problems[0].field, "emojisName") << "the problem names the field";
  e.emojisName = {"a"};
  problems.clear();
  EmojisScript::StaticType().validate(e, problems);
  EXPECT_TRUE(problems.empty()) << "even lists pass";
}

}  // namespace
}  // namespace prank
