// The level camera: opening sweep, flights, shake, background gradient and gated sounds.
#include "presentation/camera_script.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/services/log.h"
#include "platform/services/random_source.h"
#include "platform/store/prefs_store.h"
#include "presentation/flight_aim.h"
#include "settings/settings_keys.h"

namespace prank {
namespace {

// Every frame in this file advances by this one step, so frame counts convert directly to seconds:
// 60 frames are one second.
constexpr float kDt = 1.0f / 60.0f;

// Rounds to the nearest whole frame: 1.2 s gives 72 frames and 0.1 s gives 6. The added 0.5 keeps
// a product that lands just under a whole number from losing a frame.
void RunFor(Scene& scene, float seconds) {
  const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
  for (int i = 0; i < frames; ++i) scene.RunFrame(kDt);
}

class CameraTest : public ::testing::Test {
 protected:
  // Builds the camera but does not start the scene, so a test can still set fields that are read
  // at level start. The sound source goes on before the script, and the three clip names differ so
  // that the sound tests can tell which method played.
  CameraScript& MakeCamera(Vec3 pos, Vec3 angles, const std::string& name = "Main Camera") {
    SceneObject& o = scene.CreateObject(name);
    o.SetPosition(pos);
    o.SetEulerAngles(angles);
    o.AddComponent<SoundSource>();
    CameraScript& cam = o.AddComponent<CameraScript>();
    cam.take = {"take"};
    cam.place = {"place"};
    cam.click = {"click"};
    return cam;
  }
  // A background widget for cam with a red-to-blue gradient.
  TextureWidget& RedBlueBackground(CameraScript& cam) {
    // The widget sits on an object of its own, so it outlives the camera in the test that destroys
    // it.
    TextureWidget& widget = scene.CreateObject("Background").AddComponent<TextureWidget>();
    cam.backgroundImg = Ref<TextureWidget>(widget);
    cam.backgroundGradient = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    return widget;
  }
  // Lets the opening sweep run out, so the camera stands on its placed pose.
  void SettleSweep() { RunFor(scene, 1.2f); }

  // Declaration order matters: services holds the addresses of prefs and random, and the scene
  // holds the address of services. The scene is therefore built last and destroyed first. Tests
  // swap stores or drop the random source by editing services in place.
  MemoryPrefsStore prefs;
  // The fixed seed makes the shake offsets the same on every run.
  RandomSource random{7};
  Services services{.prefs = &prefs, .random = &random};
  Scene scene{"camera", &services};
};

// The sweep comes in from twice as far out, its eye held on the floor point the placed pose
// looks at (a far, narrow play camera turned flat would look past the room into the sky).
TEST_F(CameraTest, OpeningSweepStartsFarLookingAtThePlayViewsFloorAndEndsOnThePlacedPose) {
  CameraScript& cam = MakeCamera({0, 5, -10}, {40, 0, 0});
  SceneObject& o = cam.Object();
  // Taken before Start, which moves the camera to its far pose. At height 5 and pitch 40 the view
  // meets the floor about 5 / tan 40 = 5.96 ahead, near z = -4.04.
  const Vec3 playAim = FloorAimOf(o.Position(), o.Forward());
  scene.Start();
  EXPECT_EQ(cam.cameraStartPos, (Vec3{0, 5, -10})) << "the placed position is kept";
  EXPECT_NEAR(cam.cameraStartRot.x, 40.0f, 1e-3f) << "the placed angles are kept";
  // No frame has run yet, so this is the sweep's very first pose: (0, 5, -10) doubled to (0, 10,
  // -20). The pitch is not compared with 40 here, because looking at the same floor point from
  // there needs only about 32 degrees.
  EXPECT_NEAR(o.Position().y, 10.0f, 1e-4f) << "doubled at creation";
  EXPECT_NEAR(o.Position().z, -20.0f, 1e-4f) << "doubled at creation";
  EXPECT_NEAR(o.EulerAngles().z, 0.0f, 1e-3f) << "no roll the placed pose does not have";

  // Each pass checks before it steps, so i = 0 sees the opening pose and i = 30 sees the pose
  // after half a second. ASSERT stops at the first bad frame instead of repeating the failure for
  // the rest.
  for (int i = 0; i < 59; ++i) {
    const Vec3 aim = FloorAimOf(o.Position(), o.Forward());
    ASSERT_NEAR(aim.x, playAim.x, 1e-3f) << "the middle of the view stays put, frame " << i;
    ASSERT_NEAR(aim.z, playAim.z, 1e-3f) << "the middle of the view stays put, frame " << i;
    if (i == 30) {
      EXPECT_GT(o.Position().y, 5.0f) << "still on the way at half time";
      EXPECT_LT(o.Position().y, 10.0f) << "already moving at half time";
    }
    scene.RunFrame(kDt);
  }
  // 59 frames are about 0.983 s, one step short of the full second. The next 6 frames bring the
  // total to 65, safely past the end.
  EXPECT_TRUE(cam.SweepingIn()) << "the sweep takes its full second";

  RunFor(scene, 0.1f);
  EXPECT_FALSE(cam.SweepingIn()) << "the sweep has ended after 1 s";
  EXPECT_FLOAT_EQ(o.Position().x, 0.0f) << "back on the placed x";
  EXPECT_FLOAT_EQ(o.Position().y, 5.0f) << "back exactly on the placed y after 1 s";
  EXPECT_FLOAT_EQ(o.Position().z, -10.0f) << "back exactly on the placed z after 1 s";
  const Vec3 landed = o.EulerAngles();
  EXPECT_NEAR(landed.x, 40.0f, 1e-3f) << "back exactly on the placed pitch";
  // Yaw wraps at 360, so a landing at 359.9999 is measured as 0.0001 away from zero rather than
  // almost a full turn.
  EXPECT_NEAR(std::min(landed.y, 360.0f - landed.y), 0.0f, 1e-3f) << "on the placed yaw";
  RunFor(scene, 0.5f);
  // Compared exactly, so even a rounding-sized change from a turn still running would fail.
  EXPECT_EQ(o.EulerAngles(), landed) << "the turn has ended and writes nothing more";
}

// A camera standing on the floor at the origin has nowhere to sweep from: it holds its pose.
TEST_F(CameraTest, CameraAtTheOriginHoldsItsPose) {
  // Doubling the origin gives the origin again, so the sweep has no distance to cover. At height 0
  // the floor point is the camera's own position, which gives no direction to turn to. The 70
  // frames outlast a full sweep.
  CameraScript& cam = MakeCamera({0, 0, 0}, {30, 20, 0});
  scene.Start();
  for (int i = 0; i < 70; ++i) {
    scene.RunFrame(kDt);
    ASSERT_EQ(cam.Object().Position(), (Vec3{0, 0, 0}))
        << "an origin camera never moves, frame " << i;
    const Vec3 e = cam.Object().EulerAngles();
    ASSERT_NEAR(e.x, 30.0f, 1e-3f) << "nor turns, frame " << i;
    ASSERT_NEAR(e.y, 20.0f, 1e-3f) << "nor turns, frame " << i;
  }
}

TEST_F(CameraTest, SecondCameraIsWarnedAboutButStillSweeps) {
  // Must exist before Start, since the warning is logged while the cameras start.
  LogCapture log;
  CameraScript& first = MakeCamera({0, 1, 0}, {});
  CameraScript& second = MakeCamera({0, 3, 0}, {}, "Spare Camera");
  scene.Start();
  EXPECT_EQ(CameraScript::Instance(), &first) << "the first camera stays registered";
  EXPECT_TRUE(log.Contains("Warning: multiple Spare Camera (CameraScript) in scene!"))
      << "the second camera is named in the warning";
  // Height 3 doubled to 6 shows that the warning does not cut the second camera's start short; the
  // sound source check below shows the same for the rest of its setup.
  EXPECT_NEAR(second.Object().Position().y, 6.0f, 1e-4f) << "the second still starts its sweep";
  EXPECT_EQ(second.audio.Get(), second.Object().GetComponent<SoundSource>())
      << "the second still takes its own sound source";
}

TEST_F(CameraTest, GradientIsRedAtTheBottomBlueAtTheTopPurpleHalfway) {
  CameraScript& cam = MakeCamera({0, 1, -1}, {});
  TextureWidget& widget = RedBlueBackground(cam);
  scene.Start();
  ASSERT_NE(cam.backgroundTexture, nullptr) << "the texture is built before the first frame";
  const PixelTexture& tex = *cam.backgroundTexture;
  EXPECT_EQ(widget.texture, &tex) << "the background widget shows the camera's texture";
  EXPECT_EQ(tex.Width(), 1) << "one pixel wide";
  EXPECT_EQ(tex.Height(), 2) << "two pixels high";
  EXPECT_EQ(tex.wrap, TextureWrap::Clamp) << "clamped";
  EXPECT_EQ(tex.filter, TextureFilter::Bilinear) << "bilinear";
  EXPECT_GE(tex.Version(), 1u) << "the pixels were marked for upload";

  // The two pixel rows have their centres at heights 0.25 and 0.75. Below the first and above the
  // second, clamping leaves a pure colour, so exact comparison works. With repeat wrapping, a
  // sample at 0.1 would mix in 30% of the blue row.
  EXPECT_EQ(tex.Sample(0.5f, 0.1f), (Rgba{1, 0, 0, 1})) << "red in the lower quarter";
  EXPECT_EQ(tex.Sample(0.5f, 0.9f), (Rgba{0, 0, 1, 1})) << "blue in the upper quarter";
  const Rgba mid = tex.Sample(0.5f, 0.5f);
  EXPECT_NEAR(mid.r, 0.5f, 1e-5f) << "purple halfway: half red";
  EXPECT_NEAR(mid.b, 0.5f, 1e-5f) << "purple halfway: half blue";
  EXPECT_NEAR(mid.g, 0.0f, 1e-5f) << "purple halfway: no green";
}

TEST_F(CameraTest, WidgetForgetsTheTextureWhenTheCameraGoes) {
  CameraScript& cam = MakeCamera({0, 1, -1}, {});
  TextureWidget& widget = RedBlueBackground(cam);
  scene.Start();
  ASSERT_NE(widget.texture, nullptr) << "shown at level start";
  scene.Destroy(cam.Object());
  // The frame after Destroy makes the check hold whether the camera goes at once or at the end of
  // a frame.
  scene.RunFrame(kDt);
  EXPECT_EQ(widget.texture, nullptr) << "no dangling texture once the camera is destroyed";
}

TEST_F(CameraTest, ShortGradientIsReportedAndPaintedWithWhatThereIs) {
  CameraScript& cam = MakeCamera({0, 1, -1}, {});
  cam.backgroundGradient = {{0, 1, 0, 1}};
  std::vector<FieldProblem> problems;
  // The check is called by hand and only reports; the level start below still has to cope with the
  // short list.
  CameraScript::StaticType().validate(cam, problems);
  ASSERT_EQ(problems.size(), 1u) << "the level-data check wants two colours";
  EXPECT_EQ(problems[0].field, "backgroundGradient") << "and names the field";
  scene.Start();
  // Sampled near the top, where the missing second colour would have been used.
  EXPECT_EQ(cam.backgroundTexture->Sample(0.5f, 0.9f), (Rgba{0, 1, 0, 1}))
      << "one colour fills the whole background";
}

TEST_F(CameraTest, ShakeStaysWithinItsAmountAndReturnsExactly) {
  CameraScript& cam = MakeCamera({0, 5, -10}, {40, 0, 0});
  scene.Start();
  SettleSweep();
  // SettleSweep has run 72 frames, past the one-second sweep, so this is the resting position and
  // any later movement comes from the shake alone.
  const Vec3 centre = cam.Object().Position();
  cam.Shaking(0.5f, 0.1f);
  float largest = 0.0f;
  int shakenFrames = 0;
  // The cap of 100 frames turns a shake that never ends into a failed check instead of a hanging
  // test.
  while (cam.isShake && shakenFrames < 100) {
    scene.RunFrame(kDt);
    const float off = Distance(cam.Object().Position(), centre);
    EXPECT_LE(off, 0.1f + 1e-5f) << "the shake stays within its amount";
    largest = std::max(largest, off);
    ++shakenFrames;
  }
  // Without this lower bound, a camera that never moved would pass the limit check above.
  EXPECT_GT(largest, 0.01f) << "the camera really jittered";
  // Counted in frames, the expected value is 31 with a margin of 2.5, so 29 to 33 frames pass.
  EXPECT_NEAR(shakenFrames * kDt, 0.5f + kDt, 2.5f * kDt) << "the shake lasts about 0.5 s";
  // Exact equality demands that the stored position is restored; leftover rounding from added and
  // removed offsets would fail.
  EXPECT_EQ(cam.Object().Position(), centre) << "put back exactly where it stood";
  EXPECT_EQ(cam.shakeDuration, 0.0f) << "idle again";
}

TEST_F(CameraTest, ShakeWithoutRandomnessHoldsStill) {
  // Cleared before the camera is made, so the camera never sees a random source.
  services.random = nullptr;
  CameraScript& cam = MakeCamera({0, 5, -10}, {});
  scene.Start();
  SettleSweep();
  const Vec3 centre = cam.Object().Position();
  cam.Shaking(0.3f, 0.5f);
  // A shake of 0.3 s spans 18 frames, so all 10 checked here fall inside it and the stillness
  // cannot come from the shake having ended.
  for (int i = 0; i < 10; ++i) {
    scene.RunFrame(kDt);
    ASSERT_EQ(cam.Object().Position(), centre) << "no random source, no offset";
  }
}

TEST_F(CameraTest, SoundsPlayOnlyWhileMusicIsExactlyOne) {
  struct Case {
    const char* what;
    bool store;
    int value;
    bool plays;
  };
  // The value 2 is there to tell "equal to 1" apart from "not zero".
  const Case cases[] = {
      {"Music absent", false, 0, false},
      {"Music 0", true, 0, false},
      {"Music 2", true, 2, false},
      {"Music 1", true, 1, true},
  };
  CameraScript& cam = MakeCamera({0, 1, -1}, {});
  scene.Start();
  // One history grows across all the cases, so each case counts only what was added after its own
  // starting size.
  const auto& history = cam.audio->History();
  for (const Case& c : cases) {
    MemoryPrefsStore fresh;
    if (c.store) fresh.SetInt(settings::kMusic, c.value);
    // The store lives for one pass of the loop. The pointer must be set again before the next
    // sound is played, which the next pass, or the null after the loop, does.
    services.prefs = &fresh;
    const std::size_t before = history.size();
    cam.PlayTakeSound();
    cam.PlayPlaceSound();
    cam.PlayClick();
    ASSERT_EQ(history.size() - before, c.plays ? 3u : 0u) << c.what;
    if (c.plays) {
      EXPECT_EQ(history[before].clip, "take") << "PlayTakeSound plays take";
      EXPECT_EQ(history[before + 1].clip, "place") << "PlayPlaceSound plays place";
      EXPECT_EQ(history[before + 2].clip, "click") << "PlayClick plays click";
      EXPECT_EQ(history[before].volume, 1.0f) << "at full volume scale";
    }
  }
  services.prefs = nullptr;
  const std::size_t before = history.size();
  cam.PlayClick();
  EXPECT_EQ(history.size(), before) << "no store at all: silent";
}

TEST_F(CameraTest, MusicSettingIsReadOnEveryCall) {
  prefs.SetInt(settings::kMusic, 1);
  CameraScript& cam = MakeCamera({0, 1, -1}, {});
  scene.Start();
  cam.PlayClick();
  prefs.SetInt(settings::kMusic, 0);
  cam.PlayClick();
  EXPECT_EQ(cam.audio->History().size(), 1u) << "switching sound off silences the next click";
}

TEST_F(CameraTest, FlyToFinishPointReachesThePose) {
  CameraScript& cam = MakeCamera({0, 5, -10}, {40, 0, 0});
  SceneObject& o = cam.Object();
  scene.Start();
  SettleSweep();
  cam.FlyToFinishPoint({1, 2, 3}, {20, 90, 0});
  RunFor(scene, 1.0f);
  // 60 of the flight's 120 frames have run. The 66 that follow make 126, a few past the end.
  EXPECT_NE(o.Position(), (Vec3{1, 2, 3})) << "the flight takes 2 s";
  RunFor(scene, 1.1f);
  EXPECT_EQ(o.Position(), (Vec3{1, 2, 3})) << "the flight ends on the finish point";
  EXPECT_NEAR(o.EulerAngles().y, 90.0f, 0.01f) << "turned to the finish point's yaw";
  EXPECT_NEAR(o.EulerAngles().x, 20.0f, 0.01f) << "turned to the finish point's pitch";
}

// A far camera turned to a vantage off to the side: a turn of its own pace would swing the view
// past the room before the camera got near; the flight keeps the middle of the view on the floor,
// between where the camera looked and where the vantage looks, every frame.
TEST_F(CameraTest, FlightKeepsTheMiddleOfTheViewOnTheFloorBetweenBothViews) {
  CameraScript& cam = MakeCamera({0, 56, -80}, {34, 0, 0});
  SceneObject& o = cam.Object();
  scene.Start();
  SettleSweep();
  const Vec3 fromAim = FloorAimOf(o.Position(), o.Forward());
  const Vec3 to{-27, 34, -29}, angles{37, 43, 0};
  // No object stands at the vantage, so its forward direction is worked out by turning +z with the
  // scene's own Euler conversion. Another rotation order could give a different floor point.
  const glm::vec3 toForward = SceneObject::QuatFromEuler(angles) * glm::vec3(0, 0, 1);
  const Vec3 toAim = FloorAimOf(to, {toForward.x, toForward.y, toForward.z});
  cam.FlyToFinishPoint(to, angles);
  // The flight needs 120 frames; the last 10 check that the view also holds still within bounds
  // after landing.
  for (int frame = 1; frame <= 130; ++frame) {
    scene.RunFrame(kDt);
    const Vec3 aim = FloorAimOf(o.Position(), o.Forward());
    // A forward y of -0.3 is about 17.5 degrees below level. The start, at pitch 34, has about
    // -0.56.
    EXPECT_LT(o.Forward().y, -0.3f) << "frame " << frame << ": the camera looks down";
    EXPECT_GE(aim.x, std::min(fromAim.x, toAim.x) - 0.01f) << "frame " << frame;
    EXPECT_LE(aim.x, std::max(fromAim.x, toAim.x) + 0.01f) << "frame " << frame;
    EXPECT_GE(aim.z, std::min(fromAim.z, toAim.z) - 0.01f) << "frame " << frame;
    EXPECT_LE(aim.z, std::max(fromAim.z, toAim.z) + 0.01f) << "frame " << frame;
  }
  EXPECT_EQ(o.Position(), to) << "the flight ends on the vantage";
  EXPECT_NEAR(o.EulerAngles().x, 37.0f, 1e-3f) << "with the vantage's pitch";
  EXPECT_NEAR(o.EulerAngles().y, 43.0f, 1e-3f) << "and its yaw";
  EXPECT_NEAR(o.EulerAngles().z, 0.0f, 1e-3f) << "and no roll";
}

TEST_F(CameraTest, FinishAnimationPullsBackToTheOpeningPose) {
  CameraScript& cam = MakeCamera({0, 5, -10}, {40, 0, 0});
  SceneObject& o = cam.Object();
  scene.Start();
  // Read between Start and the first frame, because only then does the camera have the opening
  // sweep's angles. They differ from the placed pitch of 40.
  const Vec3 openingAngles = o.EulerAngles();
  SettleSweep();
  const Vec3 playAim = FloorAimOf(o.Position(), o.Forward());
  cam.FinishLevelCameraAnimation(1.0f);
  // One second is 60 frames, and 6 more confirm that the camera stays at the far pose.
  for (int frame = 1; frame <= 66; ++frame) {
    scene.RunFrame(kDt);
    const Vec3 aim = FloorAimOf(o.Position(), o.Forward());
    EXPECT_LT(o.Forward().y, -0.3f) << "frame " << frame << ": the camera keeps looking down";
    EXPECT_NEAR(aim.x, playAim.x, 0.02f) << "frame " << frame << ": its eye stays on the room";
    EXPECT_NEAR(aim.z, playAim.z, 0.02f) << "frame " << frame << ": its eye stays on the room";
  }
  EXPECT_FLOAT_EQ(o.Position().y, 10.0f) << "at twice the placed position after 1 s";
  EXPECT_FLOAT_EQ(o.Position().z, -20.0f) << "at twice the placed position after 1 s";
  EXPECT_NEAR(o.EulerAngles().x, openingAngles.x, 1e-3f) << "with the opening sweep's pitch";
  EXPECT_NEAR(o.EulerAngles().y, openingAngles.y, 1e-3f) << "and its yaw";
}

}  // namespace
}  // namespace prank
