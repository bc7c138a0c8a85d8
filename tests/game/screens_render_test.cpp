// The screens of level 1 drawn offscreen: the game-over screen dims the scene around its card,
// a switch of the settings panel shows off in grey and on in green, and the arrow to a target
// off screen shows its glyph.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "flow/controller_script.h"
#include "support/level_frame.h"

namespace prank {
namespace {

using test::Pixel;

class ScreensFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!frame_.Open(why)) GTEST_SKIP() << "no offscreen OpenGL context here: " << why;
  }
  test::LevelFrame frame_{540, 960};
};

// How far a colour is from grey: the spread of its channels.
int Saturation(Pixel c) {
  return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

TEST_F(ScreensFrame, GameOverDimsTheSceneAroundItsCard) {
  // A column beside the card, left of it, as the room shows it before the victim looks.
  frame_.Draw(1.5);
  std::vector<int> before(static_cast<std::size_t>(frame_.Height()));
  for (int y = 0; y < frame_.Height(); ++y)
    before[static_cast<std::size_t>(y)] = frame_.At(8, y).Sum();

  ControllerScript::Instance()->PlayerWasSpotted();
  frame_.Draw(1.2);
  const Vec2 label = frame_.WidgetCentre("Interface/Canvas/GoDesc");
  const int y = static_cast<int>(label.y);
  ASSERT_TRUE(y > 0 && y < frame_.Height()) << "the game-over label has come in";
  EXPECT_LT(frame_.At(8, y).Sum(), before[static_cast<std::size_t>(y)] * 6 / 10)
      << "at the label's height the scene beside the card is dimmed";
  EXPECT_LT(frame_.At(8, 100).Sum(), before[100] * 6 / 10) << "and so is the rest of the screen";

  const Vec2 card = frame_.WidgetCentre("Interface/Canvas/GoPanel");
  EXPECT_GT(frame_.At({card.x - 200.0f, label.y + 40.0f}).Sum(), 700)
      << "a light card stands behind the label";
  EXPECT_GT(frame_.At({card.x + 200.0f, card.y - 60.0f}).Sum(), 700)
      << "and reaches down towards the button";
}

TEST_F(ScreensFrame, ASwitchSetOffIsGreyAndOnIsGreen) {
  frame_.Run(1.1);  // the settings button slides in
  ASSERT_TRUE(frame_.Tap("Interface/Canvas/SettingButton")) << "the settings button";
  frame_.Run(0.6);
  ASSERT_TRUE(frame_.Tap("Interface/Canvas/SettingPanel/SoundTrack")) << "the music switch";
  frame_.Draw(0.5);
  const char* offKnob = "Interface/Canvas/SettingPanel/SoundTrack/SoundCircle";
  const char* onKnob = "Interface/Canvas/SettingPanel/VibrateTrack/VibrateCircle";
  const Pixel off = frame_.At(frame_.WidgetCentre(offKnob));
  const Pixel on = frame_.At(frame_.WidgetCentre(onKnob));
  EXPECT_LT(Saturation(off), 40) << "the knob of the switch set off is grey (" << off.r << ","
                                 << off.g << "," << off.b << ")";
  EXPECT_GT(on.g, on.r + 60) << "the knob of the switch that is on is green";
  const Vec2 offTrack = frame_.WidgetCentre("Interface/Canvas/SettingPanel/SoundTrack");
  const Vec2 onTrack = frame_.WidgetCentre("Interface/Canvas/SettingPanel/VibrateTrack");
  EXPECT_LT(frame_.WidgetCentre(offKnob).x, offTrack.x) << "off: the knob sits on the left";
  EXPECT_GT(frame_.WidgetCentre(onKnob).x, onTrack.x) << "on: the knob sits on the right";
  // The track's free half, away from knob and label.
  const Pixel offWash = frame_.At({offTrack.x - 2.0f, offTrack.y + 20.0f});
  const Pixel onWash = frame_.At({onTrack.x + 2.0f, onTrack.y + 20.0f});
  EXPECT_LT(Saturation(offWash), 30) << "the off track is a grey wash";
  EXPECT_GT(onWash.g, onWash.r + 25) << "the on track is a green wash";
}

TEST_F(ScreensFrame, TheArrowToAnOffScreenTargetIsDrawnWithItsGlyph) {
  frame_.Run(1.5);
  SceneObject& camera = *frame_.Current().MainCamera();
  camera.SetPosition(camera.Position() + Vec3{9, 0, 0});  // the phone drops off the left edge
  frame_.Draw(1.0 / 60.0);
  const Vec2 at = frame_.WidgetCentre("Interface/Guide/TargetArrow");
  const int badge = frame_.CountNear(at, 25, [](Pixel c) { return c.r > 200 && c.b < 120; });
  const int glyph = frame_.CountNear(at, 18, [](Pixel c) { return c.Sum() < 300; });
  EXPECT_GT(badge, 200) << "a yellow badge at the edge";
  EXPECT_GT(glyph, 40) << "with the dark arrow drawn on it";
}

}  // namespace
}  // namespace prank
