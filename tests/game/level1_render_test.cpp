// Level 1 drawn offscreen: the background gradient, the floor, both characters and the view cone
// show where the scene puts them (checked by colour at known places, not against a golden image).
#include <gtest/gtest.h>

#include "flow/player_script.h"
#include "game/game_report.h"
#include "platform/render/camera.h"
#include "platform/render/offscreen_context.h"
#include "platform/render/renderer.h"
#include "support/shipped_level.h"
#include "victim/enemy_movement_script.h"

namespace prank {
namespace {

struct Pixel {
  int r, g, b;
};

class Level1Frame : public ::testing::Test {
 protected:
  static constexpr int kW = 540;
  static constexpr int kH = 960;

  void SetUp() override {
    std::string error;
    context_ = OffscreenContext::Create(kW, kH, error);
    if (!context_) GTEST_SKIP() << "no offscreen OpenGL context here: " << error;
    ASSERT_TRUE(level_.Open(1));
    renderer_ = std::make_unique<Renderer>();
  }
  void TearDown() override {
    renderer_.reset();
    level_.Close();
    context_.reset();
  }

  void Draw(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) level_.Host().Frame(1.0f / 60.0f);
    context_->Bind();
    renderer_->Render(level_.Current(), Viewport{0, 0, kW, kH});
    context_->ReadPixels(rgba_);
  }
  Pixel At(int x, int y) const {  // y up from the bottom, as GL reads
    const std::size_t i = (static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)) * 4;
    return {rgba_[i], rgba_[i + 1], rgba_[i + 2]};
  }
  Vec2 ScreenOf(Vec3 world) const {
    Vec2 s;
    EXPECT_TRUE(WorldToScreen(level_.Current(), world, {kW, kH}, s)) << "in front of the camera";
    return s;
  }
  // How many pixels in a box around p satisfy pred.
  template <class Pred>
  int CountNear(Vec2 p, int half, Pred pred) const {
    int n = 0;
    for (int y = static_cast<int>(p.y) - half; y <= static_cast<int>(p.y) + half; ++y) {
      for (int x = static_cast<int>(p.x) - half; x <= static_cast<int>(p.x) + half; ++x) {
        if (x >= 0 && y >= 0 && x < kW && y < kH && pred(At(x, y))) ++n;
      }
    }
    return n;
  }

  std::unique_ptr<OffscreenContext> context_;
  test::ShippedLevel level_{{static_cast<float>(kW), static_cast<float>(kH)}};
  std::unique_ptr<Renderer> renderer_;
  std::vector<std::uint8_t> rgba_;
};

TEST_F(Level1Frame, ShowsGradientFloorCharactersAndCone) {
  Draw(1.5);
  const Pixel top = At(10, kH - 10);
  const Pixel bottom = At(10, 10);
  EXPECT_GT(top.b, top.r + 40) << "the top of the background is the sky-blue end of the gradient";
  EXPECT_GT(bottom.r, bottom.b + 20) << "the bottom of the background is the warm end";

  const Vec2 floor = ScreenOf({-1.5f, 0.0f, -4.0f});
  const Pixel f = At(static_cast<int>(floor.x), static_cast<int>(floor.y));
  EXPECT_GT(f.r, 200) << "the floor is light beige";
  EXPECT_GT(f.r, f.b + 20) << "and warm";

  const SceneObject& player = PlayerScript::Instance()->Object();
  const Vec2 p = ScreenOf(player.Position() + Vec3{0, 0.9f, 0});
  const int orange =
      CountNear(p, 14, [](Pixel c) { return c.r > 180 && c.g > 60 && c.g < 170 && c.b < 90; });
  EXPECT_GT(orange, 10) << "the prankster's orange hoodie is drawn where the prankster stands";

  const SceneObject& victim = EnemyMovementScript::Instance()->Object();
  const Vec2 v = ScreenOf(victim.Position() + Vec3{0, 1.0f, 0});
  const int shirt = CountNear(v, 14, [f](Pixel c) {
    return std::abs(c.r - f.r) + std::abs(c.g - f.g) + std::abs(c.b - f.b) > 60;
  });
  EXPECT_GT(shirt, 20) << "the victim stands out from the floor where it walks";

  // A point inside the cone, one unit ahead of its apex on the floor.
  const SceneObject* cone = level_.Current().Find("Victim/Body/Cone");
  ASSERT_NE(cone, nullptr) << "the cone object";
  const Vec2 c = ScreenOf(cone->Position() + cone->Forward() * 1.5f);
  const Pixel inCone = At(static_cast<int>(c.x), static_cast<int>(c.y));
  EXPECT_GT(inCone.r + inCone.g - 2 * inCone.b, f.r + f.g - 2 * f.b + 40)
      << "the cone tints the floor yellow (" << inCone.r << "," << inCone.g << "," << inCone.b
      << ")";
}

}  // namespace
}  // namespace prank
