// Level 1 drawn offscreen: the background gradient, the floor, both characters and the view cone
// show where the scene puts them (checked by colour at known places, not against a golden image).
#include <gtest/gtest.h>

#include "flow/player_script.h"
#include "game/game_report.h"
#include "game/level_overlay.h"
#include "support/level_frame.h"
#include "victim/enemy_movement_script.h"

namespace prank {
namespace {

using test::Pixel;

class Level1Frame : public ::testing::Test {
 protected:
  static constexpr int kW = 540;
  static constexpr int kH = 960;

  void SetUp() override {
    std::string why;
    if (!frame_.Open(why)) GTEST_SKIP() << "no offscreen OpenGL context here: " << why;
  }

  void Draw(double seconds) { frame_.Draw(seconds); }
  Pixel At(int x, int y) const { return frame_.At(x, y); }
  Vec2 ScreenOf(Vec3 world) const { return frame_.ScreenOf(world); }
  template <class Pred>
  int CountNear(Vec2 p, int half, Pred pred) const {
    return frame_.CountNear(p, half, pred);
  }

  test::LevelFrame frame_{kW, kH};
};

TEST_F(Level1Frame, ShowsGradientFloorCharactersAndCone) {
  Draw(2.5);  // the victim walks back across the room, its cone open over the floor
  const Pixel top = At(10, kH - 10);
  const Pixel bottom = At(10, 10);
  EXPECT_GT(top.b, top.r + 40) << "the top of the background is the sky-blue end of the gradient";
  EXPECT_GT(bottom.r, bottom.b + 20) << "the bottom of the background is the warm end";

  const Vec2 floor = ScreenOf({-0.4f, 0.0f, -2.9f});  // bare floor in front of the table
  const Pixel f = At(static_cast<int>(floor.x), static_cast<int>(floor.y));
  EXPECT_GT(f.r, 200) << "the floor is light beige";
  EXPECT_GT(f.r, f.b + 20) << "and warm";

  const SceneObject& player = PlayerScript::Instance()->Object();
  // The hoodie sits 1.25 up the rig, which the model's scale stretches.
  const SceneObject* model = frame_.Current().Find("PlayerObject/Model");
  ASSERT_NE(model, nullptr) << "the prankster's model";
  const Vec2 p = ScreenOf(player.Position() + Vec3{0, 1.25f * model->LossyScale().y, 0});
  const int orange =
      CountNear(p, 14, [](Pixel c) { return c.r > 180 && c.g > 60 && c.g < 170 && c.b < 90; });
  EXPECT_GT(orange, 10) << "the prankster's orange hoodie is drawn where the prankster stands";

  const SceneObject& victim = EnemyMovementScript::Instance()->Object();
  const Vec2 v = ScreenOf(victim.Position() + Vec3{0, 1.0f, 0});
  const int shirt = CountNear(v, 14, [f](Pixel c) {
    return std::abs(c.r - f.r) + std::abs(c.g - f.g) + std::abs(c.b - f.b) > 60;
  });
  EXPECT_GT(shirt, 20) << "the victim stands out from the floor where it walks";

  // A point inside the cone on the bare floor, past the rug, two units ahead of its apex.
  const SceneObject* cone = frame_.Current().Find("Victim/Body/Cone");
  ASSERT_NE(cone, nullptr) << "the cone object";
  const Vec2 c = ScreenOf(cone->Position() + cone->Forward() * 2.2f);
  const Pixel inCone = At(static_cast<int>(c.x), static_cast<int>(c.y));
  EXPECT_GT(inCone.r + inCone.g - 2 * inCone.b, f.r + f.g - 2 * f.b + 40)
      << "the cone tints the floor yellow (" << inCone.r << "," << inCone.g << "," << inCone.b
      << ")";
}

TEST_F(Level1Frame, TheOverlayPassDrawsNothingWhenOffAndItsLinesWhenOn) {
  Draw(1.5);
  const std::vector<std::uint8_t> plain = frame_.Pixels();
  DebugOverlay overlay;
  DescribeLevelOverlay(frame_.Current(), overlay);
  ASSERT_GT(overlay.Lines().size(), 50u) << "level 1 has a route, a cone and colliders to show";

  overlay.enabled = false;
  frame_.DrawWithOverlay(overlay);
  EXPECT_EQ(frame_.Pixels(), plain) << "an overlay that is off changes no pixel";
  overlay.enabled = true;
  frame_.DrawWithOverlay(overlay);
  int changed = 0;
  for (std::size_t i = 0; i < plain.size(); i += 4) changed += frame_.Pixels()[i] != plain[i];
  EXPECT_GT(changed, kW * kH / 100) << "the overlay's lines and labels cover part of the frame";
  // The patrol leg between the victim's first two route points is drawn in its colour, cyan.
  const auto* victim = EnemyMovementScript::Instance();
  ASSERT_NE(victim, nullptr) << "level 1 has a victim";
  const Vec3 a = victim->normalPathPoint[0], b = victim->normalPathPoint[1];
  const Vec2 leg = ScreenOf(a + (b - a) * 0.25f + Vec3{0.0f, 0.05f, 0.0f});
  EXPECT_GT(CountNear(leg, 4, [](Pixel p) { return p.b > 200 && p.g > 180 && p.r < 120; }), 0)
      << "cyan route line at a quarter of the leg";
}

}  // namespace
}  // namespace prank
