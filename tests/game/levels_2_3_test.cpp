// Levels 2 and 3's own checks of their play-through, headless, through the pointer input a player
// gives (stick drags, taps on the buttons): the scripts in tests/game/level2/ and level3/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "flow/player_script.h"
#include "game/game_report.h"
#include "levels/level2_script.h"
#include "levels/level3_script.h"
#include "platform/physics/collider.h"
#include "platform/render/view/camera.h"
#include "platform/render/view/scene_sprite.h"
#include "platform/ui/widgets.h"
#include "presentation/camera_script.h"
#include "presentation/emojis_script.h"
#include "support/counting_allocator.h"
#include "support/level_run.h"
#include "support/level_runs.h"
#include "support/scripted_play.h"
#include "support/shipped_level.h"
#include "support/vec_checks.h"

namespace prank {
namespace {

// Level 2 or 3, with the goal lines its winning player is told while the item is sought, placed,
// and the way out.
struct Levels2And3Case {
  int number;
  const char* seekLine;
  const char* placeLine;
  const char* exitLine;
};

const Levels2And3Case kRuns[] = {
    {2, "Grab the bucket", "Set it on the door", "Hide by the coats!"},
    {3, "Grab the money", "Lay it on the counter", "Duck behind the counter!"},
};

void PrintTo(const Levels2And3Case& run, std::ostream* os) {
  *os << "level " << run.number;
}

// The moment the win script shows the finish screen by.
test::Moment Finished(int level) {
  return test::LevelRunOfLevel(level).finished;
}

using Level2Run = test::LevelRunAt<2>;
using Level3Run = test::LevelRunAt<3>;

TEST_F(Level2Run, TheBucketFallsFromTheDoorAndTheWaterPoursWithOneSplash) {
  const nlohmann::json report = ReplayTo("win.txt", Finished(2));
  EXPECT_TRUE(report["screens"]["finish"]) << "the prank has been played";
  const Level2Script& d = *Level2Script::Instance();
  EXPECT_TRUE(d.water->ActiveSelf()) << "the water poured";
  EXPECT_EQ(d.bucket->Parent(), d.door.Get()) << "the bucket fell from the door";
  int splashes = 0;
  for (const auto& p : CameraScript::Instance()->audio->History()) splashes += p.clip == "splash";
  EXPECT_EQ(splashes, 1) << "the water came down with one splash";
}

// Set on the door, the bucket is lifted onto it from beside the door: from its first frame it is
// never farther from its place on top than an arm's reach, so no bucket shows across the room by
// the coat rack before it lands.
TEST(Level2Placement, TheBucketRisesOntoTheDoorFromBesideIt) {
  test::ShippedLevel level;
  ASSERT_TRUE(level.Open(2));
  test::ScriptedPlay play(level, "win.txt", 2);
  const Level2Script& d = *Level2Script::Instance();
  const Ref<SceneObject> bucket(d.bucket.Get());
  const Ref<SceneObject> leaf(d.door->Child(0));
  ASSERT_TRUE(bucket && leaf) << "the bucket and the door's leaf";
  int shown = 0;
  float farthest = 0.0f;
  while (play.Now() < 6.7) {  // START PRANK follows at 6.75 s
    play.Frame();
    if (!bucket->ActiveInHierarchy()) continue;
    ++shown;
    const Vec3 onTop = leaf->TransformPoint({0, 0.55f, 0});
    const Vec3 at = bucket->Position();
    farthest = std::max(farthest, std::hypot(at.x - onTop.x, at.z - onTop.z));
  }
  ASSERT_GT(shown, 60) << "the bucket was placed over a second before the prank";
  EXPECT_LT(farthest, 1.2f) << "the bucket started this far across the floor from the door";
  EXPECT_TRUE(test::Near(bucket->Position(), leaf->TransformPoint({0, 0.55f, 0}), 0.01f))
      << "and it sits on the door's top";
}

TEST_F(Level3Run, TheMoneyRunsAwayTwiceAndTheVictimGivesUp) {
  const nlohmann::json report = ReplayTo("win.txt", Finished(3));
  EXPECT_TRUE(report["screens"]["finish"]) << "the prank has been played";
  EXPECT_TRUE(log_.Contains("GoToDefeat")) << "the money ran away twice and the victim gave up";
}

using Levels2And3Run = test::LevelRunOf<Levels2And3Case>;

// Once the camera has flown to the prank, the whole gag is in the frame, clear of the screen's
// edges: the victim with its bubble, the prop that did the trick, and the prankster gloating from
// the finish zone with its own bubble. The two bubbles do not cover each other, and level 2's
// victim's bubble leaves the place the water pours from in sight.
TEST_P(Levels2And3Run, ThePrankCameraFramesTheGagAndThePrankster) {
  const Levels2And3Case& run = GetParam();
  const nlohmann::json report = ReplayTo("win.txt", Finished(run.number));
  ASSERT_TRUE(report["screens"]["finish"]) << "the prank has been played";
  const Scene& scene = level_.Current();
  const SceneObject* prankster = scene.Find("PlayerObject");
  ASSERT_NE(prankster, nullptr) << "the level has its prankster";
  struct Sight {
    const char* what;
    Vec3 at;
  };
  std::vector<Sight> sights = {{"the prankster's feet", prankster->Position()},
                               {"the prankster's head", prankster->Position() + Vec3{0, 1.7f, 0}}};
  const SceneObject* victimBubble = nullptr;
  const SceneObject* pranksterBubble = nullptr;
  auto addDirector = [&](const auto& d, const char* prop, const SceneObject& propObject) {
    victimBubble = &d.victimEmoji->Object();
    pranksterBubble = &d.playerEmoji->Object();
    sights.push_back({"the victim's feet", d.victimAnimator->Object().Position()});
    sights.push_back({"the victim's bubble", victimBubble->Position()});
    sights.push_back({"the prankster's bubble", pranksterBubble->Position()});
    sights.push_back({prop, propObject.Position()});
  };
  const SceneObject* water = nullptr;
  if (run.number == 2) {
    const Level2Script& d = *Level2Script::Instance();
    addDirector(d, "the fallen bucket", *d.bucket.Get());
    sights.push_back({"the door", d.door->Position()});
    water = d.water.Get();
  } else {
    const Level3Script& d = *Level3Script::Instance();
    addDirector(d, "the money at the end of its run", *d.money.Get());
  }
  const Vec2 screen{1080, 1920};
  const float margin = screen.x * 0.05f;
  for (const Sight& s : sights) {
    Vec2 p;
    ASSERT_TRUE(WorldToScreen(scene, s.at, screen, p)) << s.what << " is in front of the camera";
    EXPECT_TRUE(p.x >= margin && p.x <= screen.x - margin && p.y >= margin &&
                p.y <= screen.y - margin)
        << s.what << " shows at (" << p.x << ", " << p.y << "), at or past the screen's edge";
  }

  // A bubble on screen, a round face: its centre and radius in pixels.
  struct Disc {
    Vec2 centre;
    float radius = 0;
  };
  auto onScreen = [&](const SceneObject& bubble) {
    const SceneSprite* sprite = bubble.GetComponent<SceneSprite>();
    EXPECT_NE(sprite, nullptr) << bubble.Name() << " is drawn as a sprite";
    Disc disc;
    Vec2 top;
    const float size = sprite ? sprite->size : 0.0f;
    EXPECT_TRUE(WorldToScreen(scene, bubble.Position(), screen, disc.centre) &&
                WorldToScreen(scene, bubble.Position() + Vec3{0, size / 2, 0}, screen, top))
        << bubble.Name() << " is in front of the camera";
    disc.radius = top.y - disc.centre.y;
    return disc;
  };
  const Disc v = onScreen(*victimBubble);
  const Disc p = onScreen(*pranksterBubble);
  EXPECT_GE(std::hypot(v.centre.x - p.centre.x, v.centre.y - p.centre.y), v.radius + p.radius)
      << "the victim's bubble at (" << v.centre.x << ", " << v.centre.y << "), radius " << v.radius
      << ", covers the prankster's at (" << p.centre.x << ", " << p.centre.y << "), radius "
      << p.radius;
  if (water) {
    Vec2 w;
    ASSERT_TRUE(WorldToScreen(scene, water->Position(), screen, w)) << "the water is in sight";
    EXPECT_GE(std::hypot(v.centre.x - w.x, v.centre.y - w.y), v.radius)
        << "the victim's bubble at (" << v.centre.x << ", " << v.centre.y
        << ") hides where the water pours from, at (" << w.x << ", " << w.y << ")";
  }
}

// What the winning player is told and carries: the goal line goes from the item to the spot to
// the way out and away on the finish zone; the item's small copy rides in the prankster's hand
// exactly while it is held.
TEST_P(Levels2And3Run, TheGoalLineAndTheCarriedItemFollowTheWin) {
  const Levels2And3Case& run = GetParam();
  ASSERT_TRUE(level_.Open(run.number)) << "level " << run.number << " opens";
  test::ScriptedPlay play(level_, "win.txt", run.number);
  const Ref<SceneObject> holder(level_.Current().Find("PlayerObject/Model/RightHand"));
  const Ref<SceneObject> goal(level_.Current().Find("Interface/Guide/Goal"));
  ASSERT_TRUE(holder && goal) << "the prankster's hand holder and the goal line";
  ASSERT_FALSE(holder->Children().empty()) << "the hand has the item's look to show";
  const Ref<TextLabel> text(
      level_.Current().Find("Interface/Guide/Goal/Text")->GetComponent<TextLabel>());
  std::vector<std::string> shown{""};
  int heldFrames = 0;
  const double finished = SecondsTo("win.txt", Finished(run.number));
  while (play.Now() < finished) {
    play.Frame();
    const bool holding = !PlayerScript::Instance()->whatInMyHand.empty();
    ASSERT_EQ(holder->ActiveInHierarchy(), holding)
        << "at " << play.Now() << " s the copy shows exactly while the hand holds the item";
    heldFrames += holding;
    const std::string now = goal->ActiveInHierarchy() ? text->text : "";
    if (now != shown.back()) shown.push_back(now);
  }
  EXPECT_GT(heldFrames, 60) << "the item was carried for more than a second";
  EXPECT_EQ(shown, (std::vector<std::string>{"", run.seekLine, run.placeLine, run.exitLine, ""}))
      << "after the drag hint: the item, the spot, the way out, nothing on the finish zone";
}

TEST_P(Levels2And3Run, SteadyFramesOfThePatrolAllocateNothing) {
  const Levels2And3Case& run = GetParam();
  ASSERT_TRUE(level_.Open(run.number)) << "level " << run.number << " opens";
  GameHost& host = level_.Host();
  // The prankster walks left along the front, out of the victim's reach, the whole time.
  host.Pointers().Push({PointerEvent::Kind::Down, {540, 300}});
  host.Pointers().Push({PointerEvent::Kind::Move, {500, 300}});
  for (int i = 0; i < 240; ++i) host.Frame(1.0f / 60.0f);
  long allocations = 0;
  {
    const test::AllocationCount count;
    for (int i = 0; i < 600; ++i) host.Frame(1.0f / 60.0f);  // more than a round of the patrol
    allocations = count.Allocations();
  }
  EXPECT_EQ(allocations, 0) << "heap allocations in 600 steady frames";
  EXPECT_FALSE(GameReport(host, log_.Lines())["screens"]["gameOver"]) << "never seen meanwhile";
}

INSTANTIATE_TEST_SUITE_P(Levels, Levels2And3Run, ::testing::ValuesIn(kRuns), test::LevelName());

// The prankster can walk into every corner of the room, and stays on screen there, feet and head,
// on a phone held upright and on a tablet, once the camera has swept in.
struct ScreenShape {
  int level;
  Vec2 size;
};

const ScreenShape kShapes[] = {
    {2, {1080, 1920}}, {2, {1536, 2048}}, {3, {1080, 1920}}, {3, {1536, 2048}}};

TEST(Levels2And3Screen, ThePranksterShowsInEveryCornerOfTheRoom) {
  for (const ScreenShape& shape : kShapes) {
    SCOPED_TRACE("level " + std::to_string(shape.level) + " on " +
                 std::to_string(static_cast<int>(shape.size.x)) + "x" +
                 std::to_string(static_cast<int>(shape.size.y)));
    test::ShippedLevel level(shape.size);
    ASSERT_TRUE(level.Open(shape.level)) << "the level opens";
    for (int i = 0; i < 90; ++i) level.Host().Frame(1.0f / 60.0f);
    const Scene& scene = level.Current();
    const SceneObject* left = scene.Find("Level/WallLeft");
    const SceneObject* right = scene.Find("Level/WallRight");
    const SceneObject* back = scene.Find("Level/WallBack");
    const SceneObject* front = scene.Find("Level/WallFront");
    ASSERT_TRUE(left && right && back && front) << "the room has its four walls";
    const SceneObject* prankster = scene.Find("PlayerObject");
    ASSERT_NE(prankster, nullptr) << "the level has its prankster";
    const Collider* body = prankster->GetComponent<Collider>();
    ASSERT_NE(body, nullptr) << "the prankster has a body";
    // The walls' inner faces bound the floor; the body's radius keeps its centre off them.
    const float minX = left->Position().x + left->LossyScale().x / 2 + body->radius;
    const float maxX = right->Position().x - right->LossyScale().x / 2 - body->radius;
    const float minZ = front->Position().z + front->LossyScale().z / 2 + body->radius;
    const float maxZ = back->Position().z - back->LossyScale().z / 2 - body->radius;
    for (float x : {minX, maxX}) {
      for (float z : {minZ, maxZ}) {
        for (float y : {0.0f, body->height}) {
          Vec2 at;
          ASSERT_TRUE(WorldToScreen(scene, {x, y, z}, shape.size, at))
              << "the corner (" << x << ", " << z << ") is in front of the camera";
          EXPECT_TRUE(at.x >= 0 && at.x <= shape.size.x && at.y >= 0 && at.y <= shape.size.y)
              << "the prankster at (" << x << ", " << y << ", " << z << ") shows at (" << at.x
              << ", " << at.y << "), off the screen";
        }
      }
    }
  }
}

}  // namespace
}  // namespace prank
