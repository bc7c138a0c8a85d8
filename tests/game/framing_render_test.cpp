// Level 1's framing at the two screen shapes the game meets (9:16 phones, 3:4 tablets): the
// whole room shows, the prankster stays on screen whichever wall it is driven into, and both
// characters are drawn tall enough to read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "flow/player_script.h"
#include "game/level_frame.h"
#include "platform/ui/pointer_router.h"

namespace prank {
namespace {

struct Shape {
  const char* name;
  int w, h;
};
constexpr Shape kShapes[] = {{"9:16", 540, 960}, {"3:4", 768, 1024}};
void PrintTo(const Shape& s, std::ostream* os) {
  *os << s.name;
}

class Framing : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    std::string why;
    if (!frame_.Open(why)) GTEST_SKIP() << "no offscreen OpenGL context here: " << why;
  }

  // The rows of the frame where hiding `hide` changes what is drawn, as a share of the height;
  // `keepHidden` is switched off in both frames (what hangs below the object and is not it).
  float DrawnHeight(const char* hide, const char* keepHidden = nullptr) {
    SceneObject* object = frame_.Current().Find(hide);
    EXPECT_NE(object, nullptr) << hide;
    if (!object) return 0.0f;
    SceneObject* aside = keepHidden ? frame_.Current().Find(keepHidden) : nullptr;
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

  test::LevelFrame frame_{GetParam().w, GetParam().h};
};

TEST_P(Framing, TheCharactersStandTallEnoughToRead) {
  frame_.Run(1.5);  // the camera has swept in
  const float prankster = DrawnHeight("PlayerObject/Model");
  const float victim = DrawnHeight("Victim/Body", "Victim/Body/Cone");
  EXPECT_GE(prankster, 0.12f) << GetParam().name << ": the prankster's share of the height";
  EXPECT_GE(victim, 0.12f) << GetParam().name << ": the victim's share of the height";
}

TEST_P(Framing, TheWholeRoomIsOnScreen) {
  frame_.Run(1.5);
  const Vec2 size = frame_.Size();
  auto inside = [&](Vec3 p) {
    const Vec2 s = frame_.ScreenOf(p);
    return s.x >= 0 && s.y >= 0 && s.x <= size.x && s.y <= size.y;
  };
  for (const char* path :
       {"Level/WallBack", "Level/WallFront", "Level/WallLeft", "Level/WallRight"}) {
    const SceneObject* wall = frame_.Current().Find(path);
    ASSERT_NE(wall, nullptr) << path;
    const Vec3 c = wall->Position();
    const Vec3 h = wall->LossyScale() * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 p{c.x + (corner & 1 ? h.x : -h.x), c.y + (corner & 2 ? h.y : -h.y),
                   c.z + (corner & 4 ? h.z : -h.z)};
      EXPECT_TRUE(inside(p)) << GetParam().name << ": " << path << " corner " << corner
                             << " is on screen, so is the floor it closes";
    }
  }
}

TEST_P(Framing, ThePranksterCannotLeaveTheScreenThroughAnyWall) {
  frame_.Run(1.5);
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
      const Vec3 p = at + Vec3{corner & 1 ? 0.45f : -0.45f, corner & 2 ? 1.9f : 0.0f,
                               corner & 4 ? 0.45f : -0.45f};
      const Vec2 s = frame_.ScreenOf(p);
      EXPECT_TRUE(s.x >= 0 && s.y >= 0 && s.x <= frame_.Size().x && s.y <= frame_.Size().y)
          << GetParam().name << ": driven at " << k * 45 << " degrees, the prankster's corner "
          << corner << " is at (" << s.x << ", " << s.y << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Level1, Framing, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                           return std::string(i.param.name[0] == '9' ? "Phone" : "Tablet");
                         });

}  // namespace
}  // namespace prank
