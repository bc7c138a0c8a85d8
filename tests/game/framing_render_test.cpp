// Every level's framing at the two screen shapes the game meets (9:16 phones, 3:4 tablets): the
// whole room shows, the prankster stays on screen whichever wall it is driven into, both
// characters are drawn tall enough to read wherever they stand in play, and the prank's close-up
// shows them larger still.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "flow/controller_script.h"
#include "flow/player_script.h"
#include "platform/ui/pointer_router.h"
#include "support/level_frame.h"
#include "victim/enemy_movement_script.h"

namespace prank {
namespace {

struct Shape {
  const char* name;
  int w, h;
  float playShare;  // the least share of the height a character takes while playing
};
constexpr Shape kShapes[] = {{"Phone", 540, 960, 0.12f}, {"Tablet", 768, 1024, 0.10f}};
// The least share of the height of either character once the camera has flown in for the prank.
constexpr float kCloseUpShare = 0.15f;

void PrintTo(const Shape& s, std::ostream* os) {
  *os << s.name;
}

using Param = std::tuple<int, Shape>;

class Framing : public ::testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    std::string why;
    if (!frame_.Open(why)) GTEST_SKIP() << "no offscreen OpenGL context here: " << why;
    frame_.Run(SettleSeconds());
  }
  // How long the level runs before each test: by default until the camera has swept in.
  virtual double SettleSeconds() const { return 1.5; }
  int Level() const { return std::get<0>(GetParam()); }
  const Shape& ScreenShape() const { return std::get<1>(GetParam()); }
  std::string Where() const {
    return "level " + std::to_string(Level()) + " at " + ScreenShape().name + ": ";
  }

  // The rows of the frame where hiding `hide` changes what is drawn, as a share of the height;
  // `keepHidden` is switched off in both frames (what hangs below the object and is not it).
  float DrawnHeight(SceneObject* object, SceneObject* aside = nullptr) {
    EXPECT_NE(object, nullptr) << Where() << "the object measured";
    if (!object) return 0.0f;
    if (aside) aside->SetActive(false);
    frame_.Draw(0);
    std::vector<test::Pixel> shown;
    for (int y = 0; y < frame_.Height(); ++y) {
      for (int x = 0; x < frame_.Width(); ++x) shown.push_back(frame_.At(x, y));
    }
    object->SetActive(false);
    frame_.Draw(0);
    object->SetActive(true);
    if (aside) aside->SetActive(true);
    int low = frame_.Height(), high = -1;
    for (int y = 0; y < frame_.Height(); ++y) {
      for (int x = 0; x < frame_.Width(); ++x) {
        const test::Pixel a = shown[static_cast<std::size_t>(y * frame_.Width() + x)];
        const test::Pixel b = frame_.At(x, y);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40) {
          low = std::min(low, y);
          high = std::max(high, y);
        }
      }
    }
    return high < low ? 0.0f : static_cast<float>(high - low + 1) / frame_.Height();
  }
  float PranksterHeight() { return DrawnHeight(frame_.Current().Find("PlayerObject/Model")); }
  // The victim's body, its drawn cone left out.
  float VictimHeight() {
    EnemyMovementScript* victim = EnemyMovementScript::Instance();
    EXPECT_NE(victim, nullptr) << Where();
    if (!victim) return 0.0f;
    return DrawnHeight(victim->victimTransform.Get(), victim->fowVisual.Get());
  }

  // Every third pixel of every third row of the frame last drawn.
  std::vector<test::Pixel> Sample() const {
    std::vector<test::Pixel> into;
    for (int y = 0; y < frame_.Height(); y += 3) {
      for (int x = 0; x < frame_.Width(); x += 3) into.push_back(frame_.At(x, y));
    }
    return into;
  }
  // For each sampled frame, the share of it that shows the empty background beyond the room: the
  // pixels that are as the frame draws with the room and the characters switched off (which this
  // does, and leaves them so).
  std::vector<float> BackgroundShares(const std::vector<std::vector<test::Pixel>>& frames) {
    EnemyMovementScript* victim = EnemyMovementScript::Instance();
    EXPECT_NE(victim, nullptr) << Where();
    if (!victim) return {};
    for (SceneObject* o : {&Find("Level"), &Find("PlayerObject"), &victim->Object()}) {
      o->SetActive(false);
    }
    frame_.Draw(0);
    const std::vector<test::Pixel> bare = Sample();
    std::vector<float> empty;
    for (const std::vector<test::Pixel>& shown : frames) {
      std::size_t n = 0;
      for (std::size_t i = 0; i < bare.size(); ++i) {
        const test::Pixel a = shown[i], b = bare[i];
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 40) ++n;
      }
      empty.push_back(static_cast<float>(n) / static_cast<float>(bare.size()));
    }
    return empty;
  }

  SceneObject& Find(const char* path) {
    SceneObject* o = frame_.Current().Find(path);
    EXPECT_NE(o, nullptr) << Where() << path;
    return *o;
  }

  test::LevelFrame frame_{ScreenShape().w, ScreenShape().h, Level()};
};

// Where the characters are measured while playing: both where the level starts them, the victim
// at each point of its round (the farthest from the camera is drawn smallest) and the prankster
// in the finish zone, where every win takes it.
TEST_P(Framing, TheCharactersStandTallEnoughToReadWhilePlaying) {
  const float least = ScreenShape().playShare;
  EXPECT_GE(PranksterHeight(), least) << Where() << "the prankster at its start";
  EXPECT_GE(VictimHeight(), least) << Where() << "the victim at its start";

  EnemyMovementScript* victim = EnemyMovementScript::Instance();
  ASSERT_NE(victim, nullptr) << Where();
  const std::vector<Vec3> route = victim->normalPathPoint;
  for (std::size_t i = 0; i < route.size(); ++i) {
    victim->Object().SetLocalPosition(route[i]);
    EXPECT_GE(VictimHeight(), least) << Where() << "the victim at its route point " << i + 1;
  }
  SceneObject& player = Find("PlayerObject");
  const Vec3 zone = Find("Level/FinishZone").Position();
  player.SetPosition({zone.x, player.Position().y, zone.z});
  EXPECT_GE(PranksterHeight(), least) << Where() << "the prankster in the finish zone";
}

// The prank's vantage as the camera's flight leaves it: the victim on its finish spot, the
// prankster in the finish zone.
TEST_P(Framing, ThePrankCloseUpShowsBothCharactersLarger) {
  EnemyMovementScript* victim = EnemyMovementScript::Instance();
  ASSERT_NE(victim, nullptr) << Where();
  const Vec3 arrival = victim->finishPathPoint.empty() ? victim->normalPathPoint.back()
                                                       : victim->finishPathPoint.back();
  victim->Object().SetLocalPosition(arrival);
  SceneObject& player = Find("PlayerObject");
  const Vec3 zone = Find("Level/FinishZone").Position();
  player.SetPosition({zone.x, player.Position().y, zone.z});
  SceneObject* camera = frame_.Current().MainCamera();
  ASSERT_NE(camera, nullptr) << Where();
  const SceneObject& vantage = Find("FinishPoint");
  camera->SetPosition(vantage.Position());
  camera->SetEulerAngles(vantage.EulerAngles());
  EXPECT_GE(VictimHeight(), kCloseUpShare) << Where() << "the victim on its finish spot";
  EXPECT_GE(PranksterHeight(), kCloseUpShare) << Where() << "the prankster in the finish zone";
}

// The camera's flight from the room to the prank's vantage never swings off the room: no frame
// of it shows more of the empty background beyond the room than the play view it leaves or the
// vantage it reaches. A pixel counts as background where it is as the frame draws it with the
// room and the characters switched off.
TEST_P(Framing, TheFlightToThePrankKeepsTheRoomInView) {
  ControllerScript* controller = ControllerScript::Instance();
  ASSERT_NE(controller, nullptr) << Where();
  std::vector<std::vector<test::Pixel>> frames;  // the play view, then every 0.1 s of flight
  frame_.Draw(0);
  frames.push_back(Sample());
  controller->StartPrank();
  for (int k = 0; k < 24; ++k) {  // the 2 s flight, and the vantage after it
    frame_.Draw(0.1);
    frames.push_back(Sample());
  }
  const std::vector<float> empty = BackgroundShares(frames);
  ASSERT_EQ(empty.size(), frames.size()) << Where();
  const auto worst = std::max_element(empty.begin() + 1, empty.end() - 1);
  EXPECT_LE(*worst, std::max(empty.front(), empty.back()) + 0.08f)
      << Where() << "the background fills " << *worst * 100.0f << " % of the screen "
      << static_cast<double>(worst - empty.begin()) * 0.1 << " s into the flight ("
      << empty.front() * 100.0f << " % in play, " << empty.back() * 100.0f << " % at the vantage)";
}

// The level as it opens, its camera still far out before the sweep in.
class OpeningSweep : public Framing {
 protected:
  double SettleSeconds() const override { return 0.0; }
};

// A player's first look at a level is its opening sweep: from its very first frame it shows the
// room, never an empty screen. From twice as far out the room is drawn at half its size, a quarter
// of the screen it fills in play; no frame of the sweep may show less than a fifth of that.
TEST_P(OpeningSweep, TheSweepInKeepsTheRoomInView) {
  std::vector<std::vector<test::Pixel>> frames;  // every 0.1 s of the 1 s sweep, then play
  for (int k = 0; k < 10; ++k) {
    frame_.Draw(k == 0 ? 0.0 : 0.1);
    frames.push_back(Sample());
  }
  frame_.Draw(0.5);
  frames.push_back(Sample());
  const std::vector<float> empty = BackgroundShares(frames);
  ASSERT_EQ(empty.size(), frames.size()) << Where();
  const float playRoom = 1.0f - empty.back();
  ASSERT_GT(playRoom, 0.2f) << Where() << "the room fills the play view";
  const auto worst = std::max_element(empty.begin(), empty.end() - 1);
  EXPECT_GE(1.0f - *worst, playRoom / 5.0f)
      << Where() << "the room fills " << (1.0f - *worst) * 100.0f << " % of the screen "
      << static_cast<double>(worst - empty.begin()) * 0.1 << " s into the sweep ("
      << playRoom * 100.0f << " % in play)";
}

// A glow marks what to take and where to put it: even at the low of its pulse it must stand out
// from the floor it lies on. Measured beside the item it marks (which stands over its middle),
// as the colour the glow adds to that pixel of the frame, the characters out of the way.
TEST_P(Framing, TheGlowsStandOutFromTheirFloor) {
  const ControllerScript* controller = ControllerScript::Instance();
  ASSERT_NE(controller, nullptr) << Where();
  ASSERT_FALSE(controller->collectableGlow.empty()) << Where();
  SceneObject* itemGlow = controller->collectableGlow.front().Get();
  SceneObject* spotGlow = controller->placeableGlow.Get();
  ASSERT_TRUE(itemGlow && spotGlow) << Where() << "the first item's glow and the spot's";
  spotGlow->SetActive(true);  // as the last pick-up lights it
  // The characters walk on; only the floor under the glow is compared.
  EnemyMovementScript* victim = EnemyMovementScript::Instance();
  ASSERT_TRUE(victim && victim->victimTransform) << Where();
  victim->victimTransform->SetActive(false);
  Find("PlayerObject/Model").SetActive(false);
  for (SceneObject* glow : {itemGlow, spotGlow}) {
    const Vec3 c = glow->Position();
    const float r = glow->LossyScale().x * 0.42f;
    int weakest = 1 << 30;
    for (int k = 0; k < 6; ++k) {  // through one breath of the pulse
      frame_.Draw(0.3);
      std::vector<test::Pixel> shown;
      const Vec3 around[] = {{r, 0, 0}, {-r, 0, 0}, {0, 0, r}, {0, 0, -r}};
      for (const Vec3& d : around) shown.push_back(frame_.At(frame_.ScreenOf(c + d)));
      glow->SetActive(false);
      frame_.Draw(0);
      glow->SetActive(true);
      int best = 0;
      for (std::size_t i = 0; i < shown.size(); ++i) {
        const test::Pixel bare = frame_.At(frame_.ScreenOf(c + around[i]));
        best = std::max(best, std::abs(shown[i].r - bare.r) + std::abs(shown[i].g - bare.g) +
                                  std::abs(shown[i].b - bare.b));
      }
      weakest = std::min(weakest, best);
    }
    EXPECT_GE(weakest, 90) << Where() << glow->Name()
                           << " changes its floor's colour this much at its faintest";
  }
}

TEST_P(Framing, TheWholeRoomIsOnScreen) {
  const Vec2 size = frame_.Size();
  auto inside = [&](Vec3 p) {
    const Vec2 s = frame_.ScreenOf(p);
    return s.x >= 0 && s.y >= 0 && s.x <= size.x && s.y <= size.y;
  };
  for (const char* path :
       {"Level/WallBack", "Level/WallFront", "Level/WallLeft", "Level/WallRight"}) {
    const SceneObject* wall = frame_.Current().Find(path);
    ASSERT_NE(wall, nullptr) << Where() << path;
    const Vec3 c = wall->Position();
    const Vec3 h = wall->LossyScale() * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 p{c.x + (corner & 1 ? h.x : -h.x), c.y + (corner & 2 ? h.y : -h.y),
                   c.z + (corner & 4 ? h.z : -h.z)};
      EXPECT_TRUE(inside(p)) << Where() << path << " corner " << corner
                             << " is on screen, so is the floor it closes";
    }
  }
}

TEST_P(Framing, ThePranksterCannotLeaveTheScreenThroughAnyWall) {
  PointerQueue& pointer = frame_.Level().Host().Pointers();
  const SceneObject& player = PlayerScript::Instance()->Object();
  const Vec2 press = frame_.Size() * 0.5f;
  const float reach = frame_.Size().x * 0.4f;  // beyond the stick's quarter-screen cap
  for (int k = 0; k < 8; ++k) {
    const float a = static_cast<float>(k) * 3.14159265f / 4.0f;
    pointer.Push({PointerEvent::Kind::Down, press});
    pointer.Push({PointerEvent::Kind::Move, press + Vec2{std::cos(a), std::sin(a)} * reach});
    frame_.Run(3.0);  // at 5 units a second, well into the wall on that side
    pointer.Push({PointerEvent::Kind::Up, press});
    frame_.Run(0.3);
    const Vec3 at = player.Position();
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 p = at + Vec3{corner & 1 ? 0.45f : -0.45f, corner & 2 ? 3.1f : 0.0f,
                               corner & 4 ? 0.45f : -0.45f};
      const Vec2 s = frame_.ScreenOf(p);
      EXPECT_TRUE(s.x >= 0 && s.y >= 0 && s.x <= frame_.Size().x && s.y <= frame_.Size().y)
          << Where() << "driven at " << k * 45 << " degrees, the prankster's corner " << corner
          << " is at (" << s.x << ", " << s.y << ")";
    }
  }
}

std::string NameOf(const ::testing::TestParamInfo<Param>& i) {
  return "Level" + std::to_string(std::get<0>(i.param)) + std::get<1>(i.param).name;
}
INSTANTIATE_TEST_SUITE_P(EveryLevel, Framing,
                         ::testing::Combine(::testing::Range(1, 12), ::testing::ValuesIn(kShapes)),
                         NameOf);
INSTANTIATE_TEST_SUITE_P(EveryLevel, OpeningSweep,
                         ::testing::Combine(::testing::Range(1, 12), ::testing::ValuesIn(kShapes)),
                         NameOf);

}  // namespace
}  // namespace prank
