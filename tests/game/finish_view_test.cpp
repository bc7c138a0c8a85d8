// The prank camera of levels 4 to 11: once it has flown to the level's finish point, every piece of
// the gag shows on a tall phone (9:16) and on a tablet (3:4), with room around it for what stands
// there (an emoji bubble, a prop), wherever the victim stands when it plays.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/render/view/camera.h"
#include "presentation/camera_script.h"
#include "support/shipped_level.h"
#include "support/vec_checks.h"
#include "victim/enemy_movement_script.h"

namespace prank {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Where a mark is measured from.
enum class From {
  Object,   // the world position of the object at path
  Arrival,  // the victim's last route point (where it stands when the prank starts), in world
  Frame,    // the origin of the frame the victim walks in (its mount's parent)
};

struct Mark {
  int level;
  const char* what;
  From from;
  const char* path;  // for From::Object
  Vec3 offset;       // world offset from there (in the victim's frame for From::Frame)
  float radius;      // how much around the point must show as well
};

// A bubble floats this high over the character's feet (the victim and player prefabs).
constexpr float kVictimBubble = 3.7f;
constexpr float kPlayerBubble = 3.7f;

// Level 4's victim slides this far on the balls, along its own frame, from its last route point.
constexpr float kLevel4Slide = -1.5f;
// Level 5's victim walks 0.599 below the floor, its body raised back onto it; the run's two fixed
// targets are the body's places in the victim's frame, which does not turn (the body does).
constexpr float kLevel5Body = 0.599f;
constexpr Vec3 kLevel5FirstRun{-2.56f, kLevel5Body, -2.6f};
constexpr Vec3 kLevel5SecondRun{1.0f, kLevel5Body, -2.6f};

const Mark kMarks[] = {
    {4, "the balls spread over the spot", From::Object, "Level/DropBalls", {0, 0, 0}, 0.8f},
    {4,
     "the victim's bubble where it steps on the balls",
     From::Arrival,
     "",
     {0, kVictimBubble, 0},
     0.5f},
    {4, "the victim where its slide ends", From::Arrival, "", {0, 0.4f, kLevel4Slide}, 0.8f},
    {4,
     "the victim's bubble where its slide ends",
     From::Arrival,
     "",
     {0, kVictimBubble, kLevel4Slide},
     0.5f},
    {4, "the prankster in the finish zone", From::Object, "Level/FinishZone", {0, 0.9f, 0}, 0.8f},
    {4,
     "the prankster's bubble in the finish zone",
     From::Object,
     "Level/FinishZone",
     {0, kPlayerBubble, 0},
     0.5f},

    {5, "the food on the table", From::Object, "Level/Food", {0, 0, 0}, 0.4f},
    {5,
     "the victim's bubble where it eats",
     From::Arrival,
     "",
     {0, kLevel5Body + kVictimBubble, 0},
     0.5f},
    {5, "the victim where its first run ends", From::Arrival, "",
     kLevel5FirstRun + Vec3{0, 0.9f, 0}, 0.8f},
    {5, "the victim's bubble where its first run ends", From::Arrival, "",
     kLevel5FirstRun + Vec3{0, kVictimBubble, 0}, 0.5f},
    {5, "the victim where its second run ends", From::Arrival, "",
     kLevel5SecondRun + Vec3{0, 0.9f, 0}, 0.8f},
    {5, "the victim's bubble where its second run ends", From::Arrival, "",
     kLevel5SecondRun + Vec3{0, kVictimBubble, 0}, 0.5f},
    {5, "the prankster in the finish zone", From::Object, "Level/FinishZone", {0, 0.9f, 0}, 0.8f},
    {5,
     "the prankster's bubble in the finish zone",
     From::Object,
     "Level/FinishZone",
     {0, kPlayerBubble, 0},
     0.5f},

    {6, "the spider set down on the controller", From::Object, "Level/Place", {0, 0, 0}, 0.4f},
    {6, "the spider where its chase ends", From::Object, "Level/Place", {4.75f, 0, -1.6f}, 0.4f},
    {6,
     "the victim's bubble where it meets the spider",
     From::Arrival,
     "",
     {0, kVictimBubble, 0},
     0.5f},
    {6,
     "the victim's bubble where its run ends",
     From::Arrival,
     "",
     {4.75f, kVictimBubble, -2.2f},
     0.5f},
    {6,
     "the prankster's bubble in the finish zone",
     From::Object,
     "Level/FinishZone",
     {0, kPlayerBubble, 0},
     0.5f},

    {7, "the stereo with the CD in it", From::Object, "Level/Place", {0, 0, 0}, 0.3f},
    {7,
     "the notes drifting up from the stereo",
     From::Object,
     "Level/Stereo/Notes",
     {0.6f, 1.2f, 0},
     0.4f},
    {7, "the sleeper's bubble", From::Object, "Victim/Bubble", {0, 0, 0}, 0.5f},
    {7, "the foot of the bed, left corner", From::Object, "Level/Bed", {-1.3f, 0.3f, -1.75f}, 0},
    {7, "the foot of the bed, right corner", From::Object, "Level/Bed", {1.3f, 0.3f, -1.75f}, 0},
    {7,
     "the prankster's bubble in the finish zone",
     From::Object,
     "Level/FinishZone",
     {0, kPlayerBubble, 0},
     0.5f},

    {8, "the glue spread before the armchair", From::Object, "Level/GlueParticle", {0, 0, 0}, 0.8f},
    {8, "the sleeper's bubble", From::Object, "Victim/Bubble", {0, 0, 0}, 0.5f},
    {8, "the armchair he wakes in", From::Object, "Level/Armchair", {0, 0.5f, 0}, 0.6f},
    {8,
     "the prankster's bubble in the finish zone",
     From::Object,
     "Level/FinishZone",
     {0, kPlayerBubble, 0},
     0.5f},

    {9, "the box at the spot", From::Object, "Level/Place", {0, 0.3f, 0}, 0.4f},
    {9, "the cockroach at the top of its jump", From::Object, "Level/Place", {0, 1.0f, 0}, 0.3f},
    {9,
     "the victim's bubble where it meets the box",
     From::Arrival,
     "",
     {0, kVictimBubble, 0},
     0.5f},
    {9,
     "the victim's bubble where its run ends",
     From::Frame,
     "",
     {0.5f, 0.6f + kVictimBubble, -3.5f},
     0.5f},
    {9,
     "the prankster's bubble in the finish zone",
     From::Object,
     "Level/FinishZone",
     {0, kPlayerBubble, 0},
     0.5f},

    {10, "the coffee at the spot", From::Object, "Level/Coffee", {0, 0.3f, 0}, 0.4f},
    {10, "the spit leaving the drinker's mouth", From::Object, "Level/Spit", {0, 0, 0}, 0.3f},
    {10, "the spit landing on the table", From::Object, "Level/Spit", {1.8f, -0.6f, 0}, 0.3f},
    {10, "the far end of the table", From::Object, "Level/Table", {1.3f, 0.45f, 0}, 0},
    {10, "the drinker's bubble", From::Arrival, "", {0, kVictimBubble, 0}, 0.5f},
    {10,
     "the prankster's bubble in the finish zone",
     From::Object,
     "Level/FinishZone",
     {0, kPlayerBubble, 0},
     0.5f},

    {11,
     "the fridge door, wherever it swings",
     From::Object,
     "Level/Kitchen/Fridge/Hinge",
     {0, 1.5f, 0},
     1.4f},
    {11, "the horn on the top shelf", From::Object, "Level/Kitchen/Fridge", {-1.0f, 2.4f, 0}, 0.5f},
    {11, "the notes rising from the fridge", From::Object, "Level/Notes", {0, 0.8f, 0}, 0.5f},
    {11, "the victim's bubble at the fridge", From::Arrival, "", {0, kVictimBubble, 0}, 0.5f},
    {11,
     "the prankster's bubble in the finish zone",
     From::Object,
     "Level/FinishZone",
     {0, kPlayerBubble, 0},
     0.5f},
};

struct Screen {
  const char* name;
  Vec2 size;
};

const Screen kScreens[] = {{"Phone", {1080.0f, 1920.0f}}, {"Tablet", {1536.0f, 2048.0f}}};

class FinishView : public ::testing::TestWithParam<std::tuple<int, Screen>> {
 protected:
  FinishView() : level_(std::get<1>(GetParam()).size) {}

  // Opens the level, lets its opening settle and flies the camera to the finish point as the
  // start-prank press does.
  void SetUp() override {
    ASSERT_TRUE(level_.Open(std::get<0>(GetParam())));
    Run(3.0);
    SceneObject* point = level_.Current().Find("FinishPoint");
    ASSERT_NE(point, nullptr) << "the level has a finish point";
    ASSERT_NE(CameraScript::Instance(), nullptr) << "the level camera is up";
    CameraScript::Instance()->FlyToFinishPoint(point->LocalPosition(), point->EulerAngles());
    Run(4.0);
    camera_ = level_.Current().MainCamera();
    ASSERT_NE(camera_, nullptr) << "the scene has a main camera";
    ASSERT_TRUE(test::Near(camera_->Position(), point->Position(), 0.01f))
        << "the camera stands on the finish point";
  }
  void Run(double seconds) {
    const double end = level_.Current().Clock().gameTime + seconds;
    while (level_.Current().Clock().gameTime < end - 1e-6) level_.Host().Frame(kDt);
  }

  // The world point a mark names, or false with the reason in why.
  bool Locate(const Mark& m, Vec3& out, std::string& why) const {
    const EnemyMovementScript* victim = EnemyMovementScript::Instance();
    const SceneObject* frame = victim ? victim->Object().Parent() : nullptr;
    auto inFrame = [frame](Vec3 p) { return frame ? frame->TransformPoint(p) : p; };
    switch (m.from) {
      case From::Object:
        if (const SceneObject* o = level_.Current().Find(m.path)) {
          out = o->Position() + m.offset;
          return true;
        }
        why = std::string("no object ") + m.path;
        return false;
      case From::Arrival:
        // A victim without a finish path stays on the first point of its round.
        if (!victim) break;
        if (!victim->finishPathPoint.empty()) {
          out = inFrame(victim->finishPathPoint.back()) + m.offset;
          return true;
        }
        if (!victim->normalPathPoint.empty()) {
          out = inFrame(victim->normalPathPoint.front()) + m.offset;
          return true;
        }
        break;
      case From::Frame:
        if (!victim) break;
        out = inFrame(m.offset);
        return true;
    }
    why = "no victim route";
    return false;
  }

  // Every point of the mark's disc across the view shows on the screen.
  ::testing::AssertionResult Shows(Vec3 centre, float radius) const {
    const Vec2 size = std::get<1>(GetParam()).size;
    const Vec3 right = camera_->Right() * radius;
    const Vec3 up = camera_->Up() * radius;
    for (const Vec3 p : {centre, centre + right, centre - right, centre + up, centre - up}) {
      Vec2 s;
      if (!WorldToScreen(level_.Current(), p, size, s)) {
        return ::testing::AssertionFailure() << "behind the camera";
      }
      if (s.x < 0 || s.x > size.x || s.y < 0 || s.y > size.y) {
        return ::testing::AssertionFailure()
               << "(" << p.x << ", " << p.y << ", " << p.z << ") lands at pixel (" << s.x << ", "
               << s.y << ") of " << size.x << "x" << size.y;
      }
    }
    return ::testing::AssertionSuccess();
  }

  test::ShippedLevel level_;
  SceneObject* camera_ = nullptr;
};

TEST_P(FinishView, TheWholeGagIsInTheFrame) {
  int checked = 0;
  for (const Mark& m : kMarks) {
    if (m.level != std::get<0>(GetParam())) continue;
    Vec3 p;
    std::string why;
    ASSERT_TRUE(Locate(m, p, why)) << m.what << ": " << why;
    EXPECT_TRUE(Shows(p, m.radius)) << m.what;
    ++checked;
  }
  EXPECT_GE(checked, 4) << "the level has its marks in the table";
}

INSTANTIATE_TEST_SUITE_P(Levels, FinishView,
                         ::testing::Combine(::testing::Values(4, 5, 6, 7, 8, 9, 10, 11),
                                            ::testing::ValuesIn(kScreens)),
                         [](const auto& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace prank
