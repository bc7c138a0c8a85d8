// Particle emitters run by the rig animator: sprites rise and fade while the emitter's object is
// active, nothing shows while it is inactive, a switched-off emitter lets its sprites fade, and the
// sprites are a pool that is reused.
#include "platform/anim/particle_emitter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/anim/rig_animation_system.h"
#include "platform/render/view/scene_sprite.h"

namespace prank {
namespace {

// Runs one ParticleEmitter through whole scene frames and judges it from outside, by the child
// objects under the emitter's object: an active child is a sprite in the air, and its SceneSprite
// gives the picture and the fade. The fixture uses round numbers, 4 sprites a second that live 1 s
// and rise 1 unit a second without spread, so the tests can work out from a frame count what
// should be showing. Frames have a fixed length, so results do not depend on real time.
constexpr float kDt = 1.0f / 60.0f;

class EmitterTest : public ::testing::Test {
 protected:
  EmitterTest() {
    scene.AddSystem<RigAnimationSystem>(std::filesystem::path(PRANK_SOURCE_DIR) / "assets/rigs");
    notes.SetLocalPosition({2.0f, 1.0f, 0.0f});
    emitter.picture = {"note"};
    emitter.rate = 4.0f;
    // At 4 a second and a life of 1 s about four sprites are out at once, below the limit of 6, so
    // the limit does not hold spawning back.
    emitter.lifetime = 1.0f;
    emitter.velocity = {0.0f, 1.0f, 0.0f};
    emitter.spread = 0.0f;
    emitter.maxParticles = 6;
  }
  int Shown() const {
    int n = 0;
    // ActiveInHierarchy also looks at the parents, so children of an inactive emitter count as not
    // shown whatever their own flag says.
    for (const SceneObject* c : notes.Children()) n += c->ActiveInHierarchy() ? 1 : 0;
    return n;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scene.RunFrame(kDt);
  }

  // The order of these three matters: notes is made from scene and emitter from notes. They exist
  // before the constructor's body sets them up.
  Scene scene{"notes"};
  SceneObject& notes = scene.CreateObject("PhoneNotes");
  ParticleEmitter& emitter = notes.AddComponent<ParticleEmitter>();
};

TEST_F(EmitterTest, SpritesRiseFromTheEmitterAndFadeOut) {
  Run(18);  // 0.3 s: the first sprite is out (4 a second)
  ASSERT_EQ(Shown(), 1) << "one sprite after 0.3 s at 4 a second";
  const SceneObject* sprite = nullptr;
  for (const SceneObject* c : notes.Children()) {
    if (c->ActiveInHierarchy()) sprite = c;
  }
  ASSERT_NE(sprite, nullptr) << "the shown sprite";
  const auto* look = sprite->GetComponent<SceneSprite>();
  ASSERT_NE(look, nullptr) << "each particle is a scene sprite";
  EXPECT_EQ(look->picture.name, "note") << "drawn with the emitter's picture";
  EXPECT_NEAR(sprite->Position().x, 2.0f, 1e-4f) << "it starts at the emitter, without spread";
  std::vector<float> heights;
  std::vector<float> alphas;
  // The sprite is about 3 frames old here, having started near 0.25 s. Up to 50 more frames take
  // it to about 0.88 s, close to the end of its life but not past it.
  for (int i = 0; i < 50 && sprite->ActiveInHierarchy(); ++i) {
    heights.push_back(sprite->Position().y);
    alphas.push_back(look->color.a);
    scene.RunFrame(kDt);
  }
  ASSERT_GT(heights.size(), 40u) << "the sprite lives about its lifetime";
  EXPECT_GT(heights.back(), heights.front() + 0.6f) << "it rises at about 1 unit a second";
  for (std::size_t i = 1; i < heights.size(); ++i)
    ASSERT_GT(heights[i], heights[i - 1]) << "it rises every frame, frame " << i;
  // Index 10 exists because the assertion above stops the test unless there are more than 40
  // samples.
  EXPECT_GT(alphas[10], alphas.back() + 0.5f) << "and fades out towards its end";
  EXPECT_LT(alphas.back(), 0.15f) << "nearly clear just before it goes";
}

TEST_F(EmitterTest, InactiveEmitterShowsAndSpawnsNothing) {
  notes.SetActive(false);
  Run(120);
  EXPECT_EQ(Shown(), 0) << "nothing while the emitter's object is inactive";
  notes.SetActive(true);
  // In 60 frames sprites are due at 0.25, 0.5, 0.75 and 1.0 s. The last falls right on the end of
  // the run, so the check asks for three.
  Run(60);
  EXPECT_GE(Shown(), 3) << "activated, it emits";
  notes.SetActive(false);
  scene.RunFrame(kDt);
  EXPECT_EQ(Shown(), 0) << "deactivated, its sprites vanish with it";
}

TEST_F(EmitterTest, SwitchedOffItStartsNoSpriteAndLetsTheOnesOutFade) {
  Run(60);
  const int out = Shown();
  ASSERT_GE(out, 3) << "emitting at 4 a second";
  emitter.emitting = false;
  scene.RunFrame(kDt);
  EXPECT_GE(Shown(), out - 1) << "the sprites in the air stay (one may reach its end)";
  // Over the next second none starts, and each goes only at the end of its life, nearly clear.
  std::vector<bool> wasShown;
  // Holds each sprite's alpha from the frame before, so when a sprite vanishes the loop can still
  // check how clear it was when last shown.
  std::vector<float> alpha;
  for (const SceneObject* c : notes.Children()) {
    wasShown.push_back(c->ActiveInHierarchy());
    alpha.push_back(c->GetComponent<SceneSprite>()->color.a);
  }
  int faded = 0;
  for (int i = 0; i < 60; ++i) {
    scene.RunFrame(kDt);
    for (std::size_t k = 0; k < notes.Children().size(); ++k) {
      const SceneObject& c = *notes.Children()[k];
      const bool shown = c.ActiveInHierarchy();
      ASSERT_FALSE(shown && !wasShown[k]) << "no sprite starts while off, frame " << i;
      if (wasShown[k] && !shown) {
        EXPECT_LT(alpha[k], 0.15f) << "a sprite goes once it has faded, frame " << i;
        ++faded;
      }
      alpha[k] = c.GetComponent<SceneSprite>()->color.a;
      wasShown[k] = shown;
    }
  }
  EXPECT_GE(faded, out - 1) << "the sprites out when it stopped faded away one by one";
  EXPECT_EQ(Shown(), 0) << "a lifetime after it stopped, every sprite is gone";
  Run(120);
  EXPECT_EQ(Shown(), 0) << "and none comes while it stays off";
  emitter.emitting = true;
  // 14 frames are 0.233 s, just short of the 0.25 s between sprites; the 4 frames after them reach
  // 0.3 s. A spawn timer that kept counting while off would show a sprite too early.
  Run(14);
  EXPECT_EQ(Shown(), 0) << "switched on again, it saved up nothing while off";
  Run(4);
  EXPECT_EQ(Shown(), 1) << "its first sprite comes after a quarter second at 4 a second";
}

TEST_F(EmitterTest, PoolIsReusedAndTheObjectCountStaysPut) {
  Run(120);  // warm-up: the pool exists
  const std::size_t objects = scene.Objects().size();
  int spawned = 0;
  // All false at first, so sprites already out after the warm-up count as spawned in the first
  // frame. A sprite reused in the very frame it ended would not be counted; with 20 due in 5 s,
  // the bound of 18 leaves some room.
  std::vector<bool> wasShown(notes.Children().size(), false);
  for (int i = 0; i < 300; ++i) {
    scene.RunFrame(kDt);
    ASSERT_EQ(scene.Objects().size(), objects) << "no object is created after warm-up";
    for (std::size_t k = 0; k < notes.Children().size(); ++k) {
      const bool shown = notes.Children()[k]->ActiveInHierarchy();
      if (shown && !wasShown[k]) ++spawned;
      wasShown[k] = shown;
    }
  }
  EXPECT_EQ(notes.Children().size(), 6u) << "the pool holds maxParticles sprites";
  EXPECT_GE(spawned, 18) << "5 s at 4 a second: the six sprites are reused again and again";
}

TEST_F(EmitterTest, SpritesFaceTheMainCamera) {
  SceneObject& camera = scene.CreateObject("Camera");
  // Placed above and behind the emitter, so facing the camera means pointing up and towards -z,
  // which a sprite left unturned would not do.
  camera.SetLocalPosition({2.0f, 5.0f, -10.0f});
  scene.SetMainCamera(&camera);
  Run(30);
  int checked = 0;
  for (const SceneObject* c : notes.Children()) {
    if (!c->ActiveInHierarchy()) continue;
    const Vec3 toCamera = Normalized(camera.Position() - c->Position());
    EXPECT_GT(Dot(c->Forward(), toCamera), 0.999f) << "a sprite turns its face to the camera";
    ++checked;
  }
  EXPECT_GT(checked, 0) << "some sprite was out to check";
}

}  // namespace
}  // namespace prank
