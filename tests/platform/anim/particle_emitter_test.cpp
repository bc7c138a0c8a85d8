// Particle emitters run by the rig animator: sprites rise and fade while the emitter's object is
// active, nothing shows while it is inactive, and the sprites are a pool that is reused.
#include "platform/anim/particle_emitter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/anim/rig_animation_system.h"
#include "platform/render/scene_sprite.h"

namespace prank {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class EmitterTest : public ::testing::Test {
 protected:
  EmitterTest() {
    scene.AddSystem<RigAnimationSystem>(std::filesystem::path(PRANK_SOURCE_DIR) / "assets/rigs");
    notes.SetLocalPosition({2.0f, 1.0f, 0.0f});
    emitter.picture = {"note"};
    emitter.rate = 4.0f;
    emitter.lifetime = 1.0f;
    emitter.velocity = {0.0f, 1.0f, 0.0f};
    emitter.spread = 0.0f;
    emitter.maxParticles = 6;
  }
  int Shown() const {
    int n = 0;
    for (const SceneObject* c : notes.Children()) n += c->ActiveInHierarchy() ? 1 : 0;
    return n;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scene.RunFrame(kDt);
  }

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
  for (int i = 0; i < 50 && sprite->ActiveInHierarchy(); ++i) {
    heights.push_back(sprite->Position().y);
    alphas.push_back(look->color.a);
    scene.RunFrame(kDt);
  }
  ASSERT_GT(heights.size(), 40u) << "the sprite lives about its lifetime";
  EXPECT_GT(heights.back(), heights.front() + 0.6f) << "it rises at about 1 unit a second";
  for (std::size_t i = 1; i < heights.size(); ++i)
    ASSERT_GT(heights[i], heights[i - 1]) << "it rises every frame, frame " << i;
  EXPECT_GT(alphas[10], alphas.back() + 0.5f) << "and fades out towards its end";
  EXPECT_LT(alphas.back(), 0.15f) << "nearly clear just before it goes";
}

TEST_F(EmitterTest, InactiveEmitterShowsAndSpawnsNothing) {
  notes.SetActive(false);
  Run(120);
  EXPECT_EQ(Shown(), 0) << "nothing while the emitter's object is inactive";
  notes.SetActive(true);
  Run(60);
  EXPECT_GE(Shown(), 3) << "activated, it emits";
  notes.SetActive(false);
  scene.RunFrame(kDt);
  EXPECT_EQ(Shown(), 0) << "deactivated, its sprites vanish with it";
}

TEST_F(EmitterTest, PoolIsReusedAndTheObjectCountStaysPut) {
  Run(120);  // warm-up: the pool exists
  const std::size_t objects = scene.Objects().size();
  int spawned = 0;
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
