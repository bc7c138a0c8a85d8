// The rig animator in a scene: building parts under the driver's object, choosing states from
// the parameters, playback speed, holding a pose while disabled, props that move themselves,
// surviving destroyed drivers and allocating nothing per frame once running.
#include "platform/anim/rig_animation_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/render/view/mesh_view.h"
#include "platform/services/log.h"
#include "support/counting_allocator.h"
#include "support/glb_file.h"
#include "support/temp_dir.h"
#include "support/text_checks.h"

namespace prank {
namespace {

// Plays rig files through a RigAnimationSystem in a scene and reads the outcome from the objects:
// local poses, the state name the system reports, the meshes on the leaves and the log. The
// RigSystemTest tests use the rigs in assets/rigs, while the layer, rest scale and model tests
// write small files to a temporary folder, so their expected numbers can be worked out by hand. A
// test names a driver's rig, sets its parameters and runs frames; the parts are built by the next
// frame, or earlier by scene.Start or BuildRigs. Steps of 1/60 s keep the runs repeatable.
constexpr float kDt = 1.0f / 60.0f;

std::filesystem::path RigDir() {
  return std::filesystem::path(PRANK_SOURCE_DIR) / "assets" / "rigs";
}

// An angle in (-180, 180].
float Signed(float degrees) {
  // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough: 270
  // becomes -90 and -190 becomes 170. The tests need this because a turn of -90 degrees is
  // reported as 270, and a swing across zero would otherwise look like a jump of nearly a full
  // turn.
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

// Compared exactly, with no tolerance, so a pose counts as held only if not even a rounding
// difference crept in.
struct Pose {
  Vec3 position;
  glm::quat rotation;
  Vec3 scale;
  friend bool operator==(const Pose& a, const Pose& b) {
    return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
  }
};

// The local pose of every object below root, in a fixed order.
std::vector<Pose> PoseBelow(const SceneObject& root) {
  std::vector<Pose> out;
  std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
    // The root's own pose is the first entry, then each child's followed by those of its
    // descendants. Since vectors of different length are unequal, comparing two results also
    // notices parts that were added or removed.
    out.push_back({o.LocalPosition(), o.LocalRotation(), o.LocalScale()});
    for (const SceneObject* c : o.Children()) walk(*c);
  };
  walk(root);
  return out;
}

// The object reached from root by a "/"-separated path of child names.
SceneObject* Below(SceneObject& root, const std::string& path) {
  SceneObject* o = &root;
  std::size_t start = 0;
  while (o && start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    // For the last name slash is npos, and the count passed to substr is then larger than what
    // remains, so it takes the rest of the path. A name that is not found gives null, which ends
    // the loop and is returned.
    o = o->FindChild(path.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return o;
}

class RigSystemTest : public ::testing::Test {
 protected:
  // Gives the driver its rig name but builds nothing: the parts appear when a frame runs or when
  // the system is told to build. Until then a lookup below the object finds no part.
  AnimDriver& Character(const std::string& name, const std::string& rig, Vec3 at = {}) {
    SceneObject& o = scene.CreateObject(name);
    o.SetLocalPosition(at);
    auto& d = o.AddComponent<AnimDriver>();
    d.rig = rig;
    return d;
  }
  void Run(float seconds) {
    // Rounded rather than cut off, because a division such as 0.3 / kDt may land just under 18 and
    // would then lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / kDt));
    for (int i = 0; i < frames; ++i) scene.RunFrame(kDt);
  }

  // Must stay above system, whose initialiser adds the animator to this scene.
  Scene scene{"rigs"};
  RigAnimationSystem& system = scene.AddSystem<RigAnimationSystem>(RigDir());
};

// Parts are listed parents first, so each part's path is its parent's path plus its name.
std::map<std::string, std::string> PartPaths(const RigDefinition& rig) {
  std::map<std::string, std::string> paths;
  for (const RigPart& p : rig.parts) {
    if (p.name == ".") continue;
    // Looks up the parent's finished path, so with Torso under Hips and Head under Torso the entry
    // for Head becomes "Hips/Torso/Head". If a parent came after its child, paths[p.parent] would
    // create an empty entry and the child's path would start with a slash.
    paths[p.name] = p.parent.empty() || p.parent == "." ? p.name : paths[p.parent] + "/" + p.name;
  }
  return paths;
}

TEST_F(RigSystemTest, BuildsEveryPartAndMeshLeafUnderTheDriverOnce) {
  for (const std::string file : {"prankster", "victim"}) {
    std::string error;
    // The test reads the rig file itself and compares the built objects with it, so changing a
    // size or colour in the file needs no change here.
    const auto rig = LoadRigFile(RigDir() / (file + ".json"), error);
    ASSERT_TRUE(rig) << error;
    AnimDriver& d = Character(file, file);
    scene.RunFrame(kDt);
    SceneObject& root = d.Object();
    const auto paths = PartPaths(*rig);
    for (const RigPart& part : rig->parts) {
      // PartPaths leaves this part out, so paths.at below would throw for it.
      if (part.name == ".") continue;
      SceneObject* o = Below(root, paths.at(part.name));
      ASSERT_NE(o, nullptr) << file << ": part " << paths.at(part.name) << " is built";
      EXPECT_EQ(o->Layer(), root.Layer()) << "parts draw on their character's layer";
      SceneObject* leaf = o->FindChild(part.name + "Mesh");
      ASSERT_EQ(leaf != nullptr, part.mesh.has_value())
          << file << ": " << part.name << " has a mesh leaf exactly when the file gives a mesh";
      if (!leaf) continue;
      const auto* view = leaf->GetComponent<MeshView>();
      ASSERT_NE(view, nullptr) << part.name << "Mesh draws through a MeshView";
      EXPECT_EQ(leaf->LocalScale(), part.mesh->scale) << part.name << ": the leaf carries size";
      // A part that shows a model takes its colour from the model's mesh, so the primitive and
      // colour in the rig file are not compared for it.
      if (!part.mesh->model.empty()) {
        ASSERT_NE(view->modelMesh, nullptr) << part.name << ": the model's node is shown";
        EXPECT_EQ(view->material->color, view->modelMesh->color) << part.name << ": its colour";
        continue;
      }
      EXPECT_EQ(view->primitive, part.mesh->primitive) << part.name << ": the file's primitive";
      EXPECT_EQ(view->material->color, part.mesh->color) << part.name << ": the file's colour";
    }
    // Counted after the frame that built the parts. If they were built again in any of the next 30
    // frames, the count would grow.
    const std::size_t objects = scene.Objects().size();
    Run(0.5f);
    EXPECT_EQ(scene.Objects().size(), objects) << file << " is built once, not every frame";
  }
}

// World-space height range of the mesh leaves below root, treating each primitive by its box.
std::pair<float, float> HeightRange(const SceneObject& root) {
  // The limits start the wrong way round so that the first corner replaces both. With no mesh
  // below root they stay that way and the height checks fail.
  float lo = 1e9f;
  float hi = -1e9f;
  std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
    if (const auto* v = o.GetComponent<MeshView>()) {
      // A primitive's unit bounds, or a model mesh's own.
      const float h = v->primitive == Primitive::Capsule ? 1.0f : 0.5f;
      Vec3 min{-0.5f, -h, -0.5f}, max{0.5f, h, 0.5f};
      if (v->modelMesh) min = v->modelMesh->boundsMin, max = v->modelMesh->boundsMax;
      // All eight corners go through the object's transform, because after a rotation any of them
      // can be the lowest or the highest. For a rounded primitive this measures its box, which may
      // reach a little further than the shape.
      for (float x : {min.x, max.x}) {
        for (float y : {min.y, max.y}) {
          for (float z : {min.z, max.z}) {
            const float wy = o.TransformPoint({x, y, z}).y;
            lo = std::min(lo, wy);
            hi = std::max(hi, wy);
          }
        }
      }
    }
    for (const SceneObject* c : o.Children()) walk(*c);
  };
  walk(root);
  return {lo, hi};
}

TEST_F(RigSystemTest, CharactersStandOnTheirOriginAboutOnePointEightTallFacingForward) {
  for (const std::string file : {"prankster", "victim"}) {
    // Standing at height 1 instead of 0 means that the soles are expected at 1, which a rig built
    // around the world's origin would miss.
    AnimDriver& d = Character(file, file, {3.0f, 1.0f, -2.0f});
    system.BuildRigs(scene);  // the rest pose, before any frame
    const auto [lo, hi] = HeightRange(d.Object());
    EXPECT_NEAR(lo, 1.0f, 0.03f) << file << ": the soles touch the object's origin";
    EXPECT_NEAR(hi - lo, 1.8f, 0.12f) << file << ": about 1.8 units tall";
    SceneObject* head = d.Object().FindChild("Hips")->FindChild("Torso")->FindChild("Head");
    ASSERT_NE(head, nullptr) << file << " has a head";
    int eyes = 0;
    int eyesAhead = 0;
    for (const SceneObject* feature : head->Children()) {
      // rfind with position 0 asks whether the name begins with the given text, so other features
      // of the head are passed over.
      if (feature->Name().rfind("Eye", 0) != 0 && feature->Name().rfind("Glass", 0) != 0) continue;
      ++eyes;
      // World positions can be compared along z because the character has not been turned, so its
      // forward is the world's +z.
      if (feature->Position().z > head->Position().z + 0.1f) ++eyesAhead;
    }
    EXPECT_EQ(eyes, 2) << file << " has two eyes (or two glasses)";
    EXPECT_EQ(eyesAhead, eyes) << file << ": the face looks along +z, the object's forward";
  }
}

TEST_F(RigSystemTest, PrankstersWalkFollowsStartwalkAndSwingsTheLegs) {
  AnimDriver& d = Character("Prankster", "prankster");
  scene.RunFrame(kDt);
  EXPECT_EQ(system.StateOf(d), "idle") << "no parameter set: the fallback";
  SceneObject* leg = Below(d.Object(), "Hips/LegL");
  ASSERT_NE(leg, nullptr) << "the prankster has a left leg";
  // Runs frames and returns the distance between the smallest and the largest pitch of the leg.
  // The angles go through Signed because the leg crosses zero: readings of 350 and 10 degrees are
  // a swing of 20, not 340. The frame count is cut off here, since one frame less hardly matters
  // to a range.
  auto swing = [&](float seconds) {
    float lo = 1e9f;
    float hi = -1e9f;
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      scene.RunFrame(kDt);
      const float x = Signed(leg->LocalEulerAngles().x);
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    return hi - lo;
  };
  EXPECT_LT(swing(1.0f), 5.0f) << "idle: the legs stay nearly still";

  d.SetFloat("startwalk", 1.0f);
  d.SetFloat("stopwalk", 0.0f);
  // A speed of 1.65, so the one second measured below plays 1.65 s of the walk clip.
  d.speed = 0.33f * 5.0f;
  scene.RunFrame(kDt);
  EXPECT_EQ(system.StateOf(d), "walk") << "startwalk 1 walks";
  EXPECT_GT(swing(1.0f), 40.0f) << "walking swings the legs back and forth";

  d.SetFloat("stopwalk", 1.0f);
  d.SetFloat("startwalk", 0.0f);
  scene.RunFrame(kDt);
  EXPECT_EQ(system.StateOf(d), "idle") << "stopwalk with startwalk 0 rests";
}

TEST_F(RigSystemTest, VictimStatesFollowTheirPriority) {
  struct Case {
    std::map<std::string, float> params;
    std::string state;
  };
  // Read together, the rows fix the order pranked, defeat, searching, walk, idle: where two or
  // three conditions hold at once, the earlier state in that order must win. The last row sets a
  // parameter to 0.4, which is not enough to count, so the rig falls back to idle although the
  // parameter has been set.
  const std::vector<Case> cases = {
      {{}, "idle"},
      {{{"victimstopwalk", 1}}, "idle"},
      {{{"victimstartwalk", 1}}, "walk"},
      {{{"victimstartwalk", 1}, {"victimsearching", 1}}, "searching"},
      {{{"victimsearching", 1}, {"victimdefeat", 1}}, "defeat"},
      {{{"victimsearching", 1}, {"victimdefeat", 1}, {"victimjustaprankbutton", 1}}, "pranked"},
      {{{"victimjustaprankbutton", 1}, {"victimstartwalk", 1}}, "pranked"},
      {{{"victimdefeat", 0.4f}}, "idle"},
  };
  for (const Case& c : cases) {
    // A new scene for each row, so no parameter or running blend is left over from the row before.
    Scene s("victim");
    s.AddSystem<RigAnimationSystem>(RigDir());
    auto& d = s.CreateObject("Victim").AddComponent<AnimDriver>();
    d.rig = "victim";
    std::string label;
    for (const auto& [name, value] : c.params) {
      d.SetFloat(name, value);
      label += name + "=" + std::to_string(value) + " ";
    }
    s.RunFrame(kDt);
    EXPECT_EQ(s.GetSystem<RigAnimationSystem>()->StateOf(d), c.state) << label;
  }
}

TEST(RigLayers, ALayerAddsOverTheStateWhileItsConditionHoldsAndFadesOut) {
  test::TempDir dir;
  // Each track has a single key, so the clips are constant poses and the sums are simple: the
  // state turns the head 20 degrees about x, and the layer adds 30 about y and -5 about x, which
  // gives 15 about x in full.
  test::WriteText(dir / "layered.json", R"({"blend": 0.2, "parts": [{"name": "Head"}],
    "clips": {"slump": {"tracks": [{"part": "Head", "channel": "rotation.x", "keys": [[0, 20]]}]},
              "look": {"tracks": [{"part": "Head", "channel": "rotation.y", "keys": [[0, 30]]},
                                  {"part": "Head", "channel": "rotation.x", "keys": [[0, -5]]}]}},
    "states": [{"name": "slump", "clip": "slump"}],
    "layers": [{"clip": "look", "when": {"param": "looking", "above": 0.5}}]})");
  Scene scene("layers");
  RigAnimationSystem& system = scene.AddSystem<RigAnimationSystem>(dir.Path());
  auto& d = scene.CreateObject("Victim").AddComponent<AnimDriver>();
  d.rig = "layered";
  auto run = [&](float s) {
    for (int i = 0; i < static_cast<int>(std::lround(s / kDt)); ++i) scene.RunFrame(kDt);
  };
  // Longer than the blend of 0.2 s, so nothing is still fading when the state's pose is measured.
  run(0.5f);
  SceneObject& head = *d.Object().FindChild("Head");
  const auto angles = [&] {
    return Vec3{Signed(head.LocalEulerAngles().x), Signed(head.LocalEulerAngles().y), 0};
  };
  EXPECT_NEAR(angles().x, 20.0f, 0.1f) << "the state's pose alone";
  EXPECT_NEAR(angles().y, 0.0f, 0.1f) << "no layer yet";
  d.SetFloat("looking", 1.0f);
  // Half the blend time, so the turn should be somewhere around the middle of 0 and 30. The bounds
  // of 5 and 25 leave room for the shape of the fade.
  run(0.1f);
  EXPECT_GT(angles().y, 5.0f) << "the layer fades in";
  EXPECT_LT(angles().y, 25.0f) << "over the blend time";
  // The layer has now been on for 0.4 s, twice the blend time, so it must count in full.
  run(0.3f);
  EXPECT_EQ(system.StateOf(d), "slump") << "the state is unchanged";
  EXPECT_NEAR(angles().y, 30.0f, 0.1f) << "the layer's turn, in full";
  EXPECT_NEAR(angles().x, 15.0f, 0.1f) << "added to the state's own offsets";
  d.SetFloat("looking", 0.0f);
  run(0.3f);
  EXPECT_NEAR(angles().y, 0.0f, 0.1f) << "gone again once its condition fails";
  EXPECT_NEAR(angles().x, 20.0f, 0.1f) << "back to the state's pose";
}

TEST(RigLayers, ALayersScaleShowsAPartHiddenAtRestAndHidesAShownOneOverWhateverStatePlays) {
  // A face: open eyes shown and laughing eyes hidden at rest; the laugh layer swaps them, the
  // walk state under it scales the body as it likes.
  test::TempDir dir;
  // The laugh layer has no track for Body, so the body's 1.2 can come only from the walk state.
  // EyeLaugh rests at scale 0, and a layer that multiplied the rest scale could never make it
  // appear, since zero times anything is zero. The layer therefore has to lead the scale towards
  // its own value.
  test::WriteText(dir / "face.json", R"({"blend": 0.2,
    "parts": [{"name": "Body"}, {"name": "EyeOpen", "parent": "Body"},
              {"name": "EyeLaugh", "parent": "Body", "scale": 0}],
    "clips": {"walk": {"tracks": [{"part": "Body", "channel": "scale", "keys": [[0, 1.2]]}]},
              "laugh": {"tracks": [{"part": "EyeOpen", "channel": "scale", "keys": [[0, 0]]},
                                   {"part": "EyeLaugh", "channel": "scale", "keys": [[0, 1]]}]}},
    "states": [{"name": "walk", "clip": "walk"}],
    "layers": [{"clip": "laugh", "when": {"param": "laughing", "is": true}}]})");
  Scene scene("face");
  scene.AddSystem<RigAnimationSystem>(dir.Path());
  auto& d = scene.CreateObject("Victim").AddComponent<AnimDriver>();
  d.rig = "face";
  auto run = [&](float s) {
    for (int i = 0; i < static_cast<int>(std::lround(s / kDt)); ++i) scene.RunFrame(kDt);
  };
  run(0.5f);
  // The checks read local scales, so the body's 1.2 does not enter into the numbers for the eyes.
  SceneObject* open = Below(d.Object(), "Body/EyeOpen");
  SceneObject* laugh = Below(d.Object(), "Body/EyeLaugh");
  SceneObject* body = Below(d.Object(), "Body");
  ASSERT_TRUE(open && laugh && body) << "the face's parts are built";
  EXPECT_NEAR(open->LocalScale().x, 1.0f, 1e-4f) << "open eyes at rest";
  EXPECT_NEAR(laugh->LocalScale().x, 0.0f, 1e-4f) << "laughing eyes hidden at rest";
  d.SetBool("laughing", true);
  // Half of the 0.2 s blend, so both sets of eyes are caught part way.
  run(0.1f);
  EXPECT_GT(laugh->LocalScale().x, 0.2f) << "the laughing eyes grow in";
  EXPECT_LT(laugh->LocalScale().x, 0.8f) << "over the blend time";
  // With the layer's weight w, the open eyes go from 1 to 0 as 1 - w and the laughing eyes from 0
  // to 1 as w, so the sum stays 1 at any point of the fade.
  EXPECT_NEAR(open->LocalScale().x + laugh->LocalScale().x, 1.0f, 1e-3f)
      << "one set of eyes shrinks as the other grows";
  run(0.3f);
  EXPECT_NEAR(laugh->LocalScale().x, 1.0f, 1e-4f) << "the layer's scale in full";
  EXPECT_NEAR(open->LocalScale().x, 0.0f, 1e-4f) << "the open eyes hidden";
  EXPECT_NEAR(body->LocalScale().x, 1.2f, 1e-4f) << "the state still scales what the layer leaves";
  d.SetBool("laughing", false);
  run(0.3f);
  EXPECT_NEAR(open->LocalScale().x, 1.0f, 1e-4f) << "open again once the condition fails";
  EXPECT_NEAR(laugh->LocalScale().x, 0.0f, 1e-4f) << "and the laugh hidden again";
}

TEST_F(RigSystemTest, LevelOneSequenceMovesThroughTheVictimStates) {
  AnimDriver& d = Character("Victim", "victim");
  d.SetFloat("victimstartwalk", 1.0f);
  Run(0.5f);
  EXPECT_EQ(system.StateOf(d), "walk") << "walking to the finish spot";
  d.SetFloat("victimstartwalk", 0.0f);
  d.SetFloat("victimstopwalk", 1.0f);
  // Stays set for the rest of the test, so the states checked after this have to win by priority
  // and not because searching was cleared.
  d.SetFloat("victimsearching", 1.0f);
  SceneObject* head = Below(d.Object(), "Hips/Torso/Head");
  ASSERT_NE(head, nullptr) << "the victim has a head";
  float lo = 1e9f;
  float hi = -1e9f;
  // 200 frames are about 3.3 s, which gives the head time to turn to both sides; the widest angles
  // seen are kept rather than the pose at one moment.
  for (int i = 0; i < 200; ++i) {
    scene.RunFrame(kDt);
    lo = std::min(lo, Signed(head->LocalEulerAngles().y));
    hi = std::max(hi, Signed(head->LocalEulerAngles().y));
  }
  EXPECT_EQ(system.StateOf(d), "searching") << "on arrival the victim searches";
  EXPECT_LT(lo, -30.0f) << "searching looks to one side";
  EXPECT_GT(hi, 30.0f) << "and to the other";
  d.SetFloat("victimdefeat", 1.0f);
  Run(0.5f);
  EXPECT_EQ(system.StateOf(d), "defeat") << "defeat wins over searching, which stays set";
  SceneObject* arm = Below(d.Object(), "Hips/Torso/ArmL");
  SceneObject* hand = Below(d.Object(), "Hips/Torso/ArmL/ForearmL/HandL");
  ASSERT_NE(hand, nullptr) << "the victim has a left hand";
  EXPECT_GT(hand->Position().y, head->Position().y) << "hands to the head: above the neck";
  EXPECT_LT(std::abs(hand->Position().x - head->Position().x), 0.35f)
      << "and close to the head, not out to the side";
  d.SetFloat("victimjustaprankbutton", 1.0f);
  // Read before the next frame runs, so this is still the arm's angle from the defeat pose.
  const float armBefore = arm->LocalEulerAngles().x;
  Run(0.5f);
  EXPECT_EQ(system.StateOf(d), "pranked") << "the prank button's reaction wins over everything";
  EXPECT_NE(arm->LocalEulerAngles().x, armBefore) << "the arms move to the new pose";
}

// Runs a walking prankster at the given speed for the given frames; the left leg's local pose.
glm::quat LegAfter(float speed, int frames) {
  // A scene of its own for each call, so that the clip starts from the beginning and the results
  // differ only by speed and frame count.
  Scene s("speed");
  s.AddSystem<RigAnimationSystem>(RigDir());
  auto& d = s.CreateObject("Prankster").AddComponent<AnimDriver>();
  d.rig = "prankster";
  d.speed = speed;
  d.SetFloat("startwalk", 1.0f);
  for (int i = 0; i < frames; ++i) s.RunFrame(kDt);
  return d.Object().FindChild("Hips")->FindChild("LegL")->LocalRotation();
}

TEST(RigPlaybackSpeed, DoubleSpeedAdvancesTheClipTwiceAsFast) {
  // 30 frames at speed 2 and 60 at speed 1 both reach clip time 1.0 (after the 0.15 s blend).
  const glm::quat fast = LegAfter(2.0f, 30);
  const glm::quat slow = LegAfter(1.0f, 60);
  const glm::quat sameFrames = LegAfter(1.0f, 30);
  // The absolute value is needed because a quaternion and its negative are the same rotation. A
  // dot product of 0.99999 allows about half a degree between the two poses, and the 0.999 below
  // asks for more than about 5 degrees.
  EXPECT_GT(std::abs(glm::dot(fast, slow)), 0.99999f)
      << "speed 2 for 0.5 s poses the leg as speed 1 for 1 s";
  EXPECT_LT(std::abs(glm::dot(fast, sameFrames)), 0.999f)
      << "and not as speed 1 for the same 0.5 s: the pose does depend on the clip time";
}

TEST_F(RigSystemTest, DisabledDriverHoldsItsPoseExactlyAndResumesWhenEnabled) {
  AnimDriver& d = Character("Prankster", "prankster");
  d.SetFloat("startwalk", 1.0f);
  d.speed = 1.6f;
  Run(0.3f);
  d.enabled = false;
  // One frame passes with the driver off before the pose is recorded, so the comparison covers
  // only frames in which it was disabled from start to end.
  scene.RunFrame(kDt);
  const std::vector<Pose> held = PoseBelow(d.Object());
  d.SetFloat("startwalk", 0.0f);  // a parameter change while disabled changes nothing either
  Run(1.0f);
  EXPECT_TRUE(PoseBelow(d.Object()) == held) << "a disabled driver holds every part still";
  d.enabled = true;
  // 18 frames, longer than the 0.15 s blend, so the change from walk to idle is complete.
  Run(0.3f);
  EXPECT_FALSE(PoseBelow(d.Object()) == held) << "enabled again, it animates on";
  EXPECT_EQ(system.StateOf(d), "idle") << "and picks up the parameters set meanwhile";
}

TEST_F(RigSystemTest, InactiveCharacterIsNotPosed) {
  AnimDriver& d = Character("Prankster", "prankster");
  d.SetFloat("startwalk", 1.0f);
  Run(0.3f);
  d.Object().SetActive(false);
  // Recorded with no frame in between, so even the first frame after the switch must leave the
  // pose alone.
  const std::vector<Pose> held = PoseBelow(d.Object());
  Run(0.5f);
  EXPECT_TRUE(PoseBelow(d.Object()) == held) << "an inactive character keeps its pose";
}

TEST_F(RigSystemTest, DestroyedDriversAndPartsMidRunAreSkipped) {
  AnimDriver& gone = Character("Gone", "prankster");
  AnimDriver& stays = Character("Stays", "victim", {2, 0, 0});
  AnimDriver& stripped = Character("Stripped", "prankster", {4, 0, 0});
  for (AnimDriver* d : {&gone, &stays, &stripped}) d->SetFloat("startwalk", 1.0f);
  // The victim's rig does not walk on startwalk, which the loop above set on all three drivers;
  // its walk state reads this parameter. Without it the leg compared below would not be walking.
  stays.SetFloat("victimstartwalk", 1.0f);
  Run(0.2f);
  // The object is kept by reference because the driver is about to be removed: stripped must not
  // be used after that, while its object and the built parts live on.
  SceneObject& strippedObject = stripped.Object();
  // Three kinds of removal in one frame: a whole character, the driver alone with its parts left
  // behind, and a single built part whose driver goes on playing.
  scene.Destroy(gone.Object());
  scene.RemoveComponent(stripped);
  scene.Destroy(*Below(stays.Object(), "Hips/Torso/Head"));
  scene.RunFrame(kDt);  // the removals take effect at the end of this frame
  const std::vector<Pose> strippedPose = PoseBelow(strippedObject);
  SceneObject* leg = Below(stays.Object(), "Hips/LegL");
  ASSERT_NE(leg, nullptr) << "the victim keeps its legs";
  const glm::quat before = leg->LocalRotation();
  Run(0.5f);
  EXPECT_EQ(scene.FindByName("Gone"), nullptr) << "the destroyed character is gone";
  EXPECT_NE(leg->LocalRotation(), before) << "the other character walks on";
  EXPECT_TRUE(PoseBelow(strippedObject) == strippedPose)
      << "parts whose driver was removed stay as they were";
}

TEST_F(RigSystemTest, DriversAddedLaterAreBuiltAndBrokenRigsAreReportedOnce) {
  LogCapture log;
  // Runs the animator with no driver in the scene, so the characters that follow are added to a
  // system already at work.
  Run(0.1f);
  AnimDriver& late = Character("Late", "prankster");
  AnimDriver& broken = Character("Broken", "no-such-rig");
  SceneObject& other = scene.CreateObject("Other");
  scene.RunFrame(kDt);
  EXPECT_NE(Below(late.Object(), "Hips/Torso/Head"), nullptr) << "built in its first frame";
  auto& lateToo = other.AddComponent<AnimDriver>();  // on an object that already existed
  lateToo.rig = "item-idle";
  scene.RunFrame(kDt);
  EXPECT_EQ(system.StateOf(lateToo), "float") << "a driver added to an existing object plays";
  AnimDriver& unnamed = Character("Unnamed", "");
  Run(0.1f);
  EXPECT_EQ(system.StateOf(unnamed), "") << "a driver without a rig name has nothing to play";
  unnamed.rig = "item-idle";  // named while nothing else in the scene changes
  scene.RunFrame(kDt);
  EXPECT_EQ(system.StateOf(unnamed), "float") << "a driver plays from the frame it is named";
  Run(0.5f);
  // The broken driver has been through 39 frames by now (1 + 1 + 6 + 1 + 30), so a message
  // repeated each time the rig was tried would show up as many lines.
  const auto lines = test::TaggedLines(log, "ANIM:");
  ASSERT_EQ(lines.size(), 1u) << "one line for the rig that cannot be read, not one a frame";
  EXPECT_TRUE(test::Contains(lines[0], "no-such-rig.json")) << lines[0];
  EXPECT_TRUE(test::Contains(lines[0], "cannot be read")) << lines[0];
  EXPECT_TRUE(broken.Object().Children().empty()) << "a rig that failed builds nothing";
}

TEST(RigRestScale, APartHiddenAtRestShowsOnlyInTheClipThatScalesIt) {
  // A cup in the hand: scale 0 at rest, shown by the "hold" clip, hidden again in the others.
  test::TempDir dir;
  // A blend of 0 makes a state change complete in one frame, which lets the checks run a single
  // frame and compare scales exactly. The hold state is listed first and has a condition; idle has
  // none and plays when that condition fails.
  std::ofstream(dir / "holder.json") << R"({"blend": 0,
    "parts": [{"name": "Hand"}, {"name": "Cup", "parent": "Hand", "scale": 0,
               "mesh": {"primitive": "cylinder"}}],
    "clips": {"idle": {"length": 1, "tracks": [{"part": "Hand", "channel": "rotation.x",
                                                 "keys": [[0, 0], [1, 10]]}]},
              "hold": {"length": 1, "tracks": [{"part": "Cup", "channel": "scale",
                                                 "keys": [[0, 1.5]]}]}},
    "states": [{"name": "hold", "clip": "hold", "when": {"param": "holding", "above": 0.5}},
               {"name": "idle", "clip": "idle"}]})";
  Scene scene{"rest-scale"};
  scene.AddSystem<RigAnimationSystem>(dir.Path());
  SceneObject& holder = scene.CreateObject("Holder");
  auto& d = holder.AddComponent<AnimDriver>();
  d.rig = "holder";
  scene.RunFrame(kDt);
  SceneObject* cup = Below(holder, "Hand/Cup");
  ASSERT_NE(cup, nullptr) << "the cup is built";
  EXPECT_EQ(cup->LocalScale(), Vec3(0, 0, 0)) << "hidden while the idle clip has no scale track";
  d.SetFloat("holding", 1.0f);
  scene.RunFrame(kDt);
  EXPECT_EQ(cup->LocalScale(), Vec3(1.5f, 1.5f, 1.5f)) << "the hold clip's track sets the scale";
  d.SetFloat("holding", 0.0f);
  scene.RunFrame(kDt);
  EXPECT_EQ(cup->LocalScale(), Vec3(0, 0, 0)) << "back to its rest scale when the clip ends";
}

TEST_F(RigSystemTest, ItemBobsAndSpinsItsOwnObject) {
  AnimDriver& d = Character("Phone", "item-idle", {1.0f, 2.0f, 3.0f});
  SceneObject& item = d.Object();
  float lo = 1e9f;
  // The lowest and highest offset from the starting height of 2, not absolute heights.
  float hi = -1e9f;
  float turned = 0.0f;
  float lastYaw = item.LocalEulerAngles().y;
  for (int i = 0; i < 360; ++i) {  // 6 s
    scene.RunFrame(kDt);
    const Vec3 p = item.LocalPosition();
    EXPECT_FLOAT_EQ(p.x, 1.0f) << "the bob is vertical only";
    EXPECT_FLOAT_EQ(p.z, 3.0f) << "the bob is vertical only";
    lo = std::min(lo, p.y - 2.0f);
    hi = std::max(hi, p.y - 2.0f);
    const float yaw = item.LocalEulerAngles().y;
    // Adding up the signed steps counts through full turns: going from 359 to 0 gives -359, which
    // Signed turns into 1. Comparing only the first and last angle would lose whole turns.
    turned += Signed(yaw - lastYaw);
    lastYaw = yaw;
    // The loop counts from 0, so at 59 exactly 60 frames, one second, have run.
    if (i == 59) {
      EXPECT_NEAR(turned, 60.0f, 3.0f) << "an even turn of about 60 degrees a second";
    }
  }
  EXPECT_GE(lo, -0.2f) << "the bob stays within 0.2 of where the item was put";
  EXPECT_LE(hi, 0.2f) << "the bob stays within 0.2 of where the item was put";
  EXPECT_GT(hi - lo, 0.1f) << "the item does bob";
  // An even 60 degrees a second gives 360 in six seconds; the bound of 300 leaves a margin.
  EXPECT_GT(turned, 300.0f) << "and turns about once in six seconds";
  EXPECT_TRUE(item.Children().empty()) << "a prop rig adds no objects";
}

TEST_F(RigSystemTest, ItemAnimationKeepsMovesMadeByTheGame) {
  AnimDriver& d = Character("Money", "item-idle");
  SceneObject& item = d.Object();
  item.SetLocalScale({0.5f, 0.5f, 0.5f});
  Run(0.5f);
  // The item began at the origin, so an animator that wrote the position from a remembered start
  // would pull x back to 0. The bob has to be applied as a change to wherever the object is now.
  item.SetLocalPosition({5.0f, 1.0f, 0.0f});  // as a tween of the game would move it
  Run(1.0f);
  EXPECT_FLOAT_EQ(item.LocalPosition().x, 5.0f) << "the game's move is kept";
  EXPECT_NEAR(item.LocalPosition().y, 1.0f, 0.2f) << "the bob goes on around the new place";
  EXPECT_EQ(item.LocalScale(), (Vec3{0.5f, 0.5f, 0.5f})) << "no scale track, no scale change";

  // The placement: the driver is disabled and the angles set; they stay as set.
  d.enabled = false;
  item.SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  // Includes whatever offset the bob had when the driver stopped. That offset stays, so the
  // position is compared with this value and not with a height of 1.
  const Vec3 at = item.LocalPosition();
  Run(1.0f);
  EXPECT_EQ(item.LocalPosition(), at) << "a disabled item rig leaves the position alone";
  EXPECT_NEAR(item.LocalEulerAngles().x, 270.0f, 1e-3f) << "and the angles the game set";
  EXPECT_NEAR(item.LocalEulerAngles().y, 0.0f, 1e-3f) << "and the angles the game set";
}

// What a level's first frames would build on first use is built at its start: the rigs with
// every parameter their conditions read, and the particles of every emitter, shown or not.
TEST_F(RigSystemTest, ALevelStartBuildsRigsParametersAndParticlesBeforeTheFirstFrame) {
  AnimDriver& adult = Character("Victim", "victim");
  SceneObject& shelf = scene.CreateObject("Shelf");
  auto& notes = scene.CreateObject("Notes", &shelf).AddComponent<ParticleEmitter>();
  notes.maxParticles = 6;
  // The emitter's own object stays switched on and is hidden only through its parent, so building
  // at the start must not depend on an emitter being active in the scene.
  shelf.SetActive(false);
  // No frame is run in this test, so whatever the checks find was made by this call.
  scene.Start();
  EXPECT_FALSE(adult.Object().Children().empty()) << "the victim's parts are built";
  EXPECT_EQ(notes.particles.size(), 6u) << "a hidden emitter's particles are made too";
  // Room for the parameter has already been made, as the allocation count below shows, but that
  // must not make it look set.
  EXPECT_FALSE(adult.HasParameter("victimsearching")) << "a parameter reads as unset until set";
  long allocations = 0;
  {
    test::AllocationCount count;
    adult.SetFloat("victimsearching", 1.0f);
    adult.SetFloat("victimdefeat", 1.0f);
    // Copied out before the checks run, since the test macros may allocate and would spoil the
    // count.
    allocations = count.Allocations();
  }
  EXPECT_EQ(allocations, 0) << "the parameters the rig reads were made at the start";
  EXPECT_TRUE(adult.HasParameter("victimsearching")) << "and count as set once set";
  EXPECT_FLOAT_EQ(adult.GetFloat("victimsearching"), 1.0f) << "holding what was set";
}

TEST_F(RigSystemTest, PosingAllocatesNothingOnceRunning) {
  AnimDriver& kid = Character("Prankster", "prankster");
  AnimDriver& adult = Character("Victim", "victim", {3, 0, 0});
  AnimDriver& item = Character("Phone", "item-idle", {0, 1, 2});
  auto& notes = scene.CreateObject("Notes").AddComponent<ParticleEmitter>();
  notes.rate = 8.0f;
  // Every parameter the game sets exists once it has been set the first time.
  for (const char* p : {"startwalk", "stopwalk"}) kid.SetFloat(p, 0.0f);
  for (const char* p : {"victimstartwalk", "victimstopwalk", "victimsearching", "victimdefeat",
                        "victimjustaprankbutton"}) {
    adult.SetFloat(p, 0.0f);
  }
  // A second of warm-up before counting, so that building the rigs, making the particles and the
  // first frames fall outside the measured part.
  Run(1.0f);
  long allocations = 0;
  {
    test::AllocationCount count;
    for (int i = 0; i < 240; ++i) {
      // Changes every 40 frames, about 0.67 s, which gives three walking and three resting
      // stretches in 240 frames. Each is longer than a blend, so both the blending and the settled
      // poses are measured.
      const bool walking = (i / 40) % 2 == 0;  // state changes and blends on the way
      kid.SetFloat("startwalk", walking ? 1.0f : 0.0f);
      kid.SetFloat("stopwalk", walking ? 0.0f : 1.0f);
      kid.speed = 1.6f;
      // The victim's flags are added one after another and stay on: searching from frame 61,
      // defeat from 121 and pranked from 181. Each new state has to win over those already set,
      // and each change goes through a blend.
      adult.SetFloat("victimsearching", i > 60 ? 1.0f : 0.0f);
      adult.SetFloat("victimdefeat", i > 120 ? 1.0f : 0.0f);
      adult.SetFloat("victimjustaprankbutton", i > 180 ? 1.0f : 0.0f);
      // The item plays for the first 200 frames and is held for the last 40, so running and
      // disabled drivers both fall inside the count.
      item.enabled = i < 200;
      scene.RunFrame(kDt);
    }
    allocations = count.Allocations();
  }
  EXPECT_EQ(allocations, 0) << "posing rigs and running an emitter allocate nothing per frame";
  EXPECT_EQ(system.StateOf(adult), "pranked") << "the run did go through the victim's states";
}

// A model in a folder beside the rigs: a Body node with a triangle of two colours and a Lid
// node under it, placed by its parent.
class ModelPiecesTest : public ::testing::Test {
 protected:
  ModelPiecesTest() {
    std::filesystem::create_directories(root / "rigs");
    std::filesystem::create_directories(root / "models");
    std::vector<std::uint8_t> bin;
    // Two triangles of three points with three floats each: 18 floats, 72 bytes. The first lies at
    // z = 0 and the second at z = 1, starting at byte 36 after 9 floats of 4 bytes. These sizes
    // must agree with byteLength and byteOffset in the JSON below.
    test::PutValues<float>(bin, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1});
    // Body's mesh has two primitives, red then blue, and uses both triangles. Lid reuses the
    // second triangle in blue, so its mesh and colour can be told from Body's first.
    const std::vector<std::uint8_t> glb = test::GlbFile(
        R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}],
            "nodes": [{"name": "Body", "mesh": 0, "children": [1]},
                      {"name": "Lid", "mesh": 1, "translation": [0, 2, 0]}],
            "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "material": 0},
                                       {"attributes": {"POSITION": 1}, "material": 1}]},
                       {"primitives": [{"attributes": {"POSITION": 1}, "material": 1}]}],
            "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}},
                          {"pbrMetallicRoughness": {"baseColorFactor": [0, 0, 1, 1]}}],
            "buffers": [{"byteLength": 72}],
            "bufferViews": [{"buffer": 0, "byteLength": 72}],
            "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                           "min": [0, 0, 0], "max": [1, 1, 0]},
                          {"bufferView": 0, "byteOffset": 36, "componentType": 5126,
                           "count": 3, "type": "VEC3", "min": [0, 0, 1], "max": [1, 1, 1]}]})",
        bin);
    // The string is made from the whole byte range and not from a C string, so zero bytes in the
    // binary do not cut it short.
    test::WriteText(root / "models" / "crate.glb", std::string(glb.begin(), glb.end()));
    // The first part shows one named node of the model and the second asks for a model that is not
    // in the folder, which gives the tests a part that works and one that fails in the same rig.
    test::WriteText(root / "rigs" / "crate.json",
                    R"({"parts": [{"name": "Top", "position": [0, 1, 0],
                                   "mesh": {"model": "crate", "node": "Lid", "castShadow": true}},
                                  {"name": "Gone", "mesh": {"model": "ghost"}}]})");
  }
  // The members are made before the constructor's body writes the files, so the animator is given
  // a folder that does not exist yet. That works because rigs and models are read later, when
  // something in the scene uses them.
  test::TempDir root;
  Scene scene{"models"};
  RigAnimationSystem& system = scene.AddSystem<RigAnimationSystem>(root / "rigs");
};

TEST_F(ModelPiecesTest, AViewBuildsTheModelsNodesAsChildrenWithTheirColours) {
  SceneObject& owner = scene.CreateObject("Crate");
  // Set before the frame that builds the pieces, so they can take it over as they are made.
  owner.SetLayer(9);
  owner.AddComponent<MeshView>().model = "crate";
  scene.RunFrame(kDt);
  SceneObject* body = owner.FindChild("Body");
  ASSERT_NE(body, nullptr) << "the root node under the view's object";
  SceneObject* lid = body->FindChild("Lid");
  ASSERT_NE(lid, nullptr) << "Lid under Body, as in the file";
  EXPECT_EQ(lid->LocalPosition(), (Vec3{0, 2, 0})) << "placed by its node";
  EXPECT_EQ(lid->Layer(), 9) << "pieces take the owner's layer";
  const auto* red = body->GetComponent<MeshView>();
  // A MeshView shows one mesh in one colour, so a node with two primitives needs a second object:
  // the extra one hangs under the node and is named after it with "~1". Lid is a child of Body as
  // well, but comes from the model's own tree.
  const SceneObject* blueLeaf = body->FindChild("Body~1");
  ASSERT_NE(red, nullptr) << "the node's first colour on the node";
  ASSERT_NE(blueLeaf, nullptr) << "its second on a child";
  EXPECT_EQ(red->material->color, (Rgba{1, 0, 0, 1})) << "the first primitive's base colour";
  EXPECT_EQ(blueLeaf->GetComponent<MeshView>()->material->color, (Rgba{0, 0, 1, 1}))
      << "the second's";
  EXPECT_NE(red->modelMesh, blueLeaf->GetComponent<MeshView>()->modelMesh) << "two meshes";
  const std::size_t objects = scene.Objects().size();
  for (int i = 0; i < 10; ++i) scene.RunFrame(kDt);
  EXPECT_EQ(scene.Objects().size(), objects) << "built once, not every frame";
}

TEST_F(ModelPiecesTest, ARigPartShowsOneNodeAndAMissingModelIsLoggedNotFatal) {
  const LogCapture log;
  SceneObject& o = scene.CreateObject("Thing");
  o.AddComponent<AnimDriver>().rig = "crate";
  scene.RunFrame(kDt);
  SceneObject* leaf = Below(o, "Top/TopMesh");
  ASSERT_NE(leaf, nullptr) << "the part's mesh leaf";
  const auto* view = leaf->GetComponent<MeshView>();
  ASSERT_NE(view, nullptr) << "the node's mesh on the leaf";
  ASSERT_NE(view->modelMesh, nullptr) << "a model mesh";
  EXPECT_EQ(view->material->color, (Rgba{0, 0, 1, 1})) << "Lid's colour";
  EXPECT_TRUE(view->castShadow) << "the part's shadow on the node's mesh";
  // In the model Lid is moved up by 2, yet the leaf stays at zero and the rig's part Top, at
  // height 1, decides where the mesh goes. A view that shows the whole model keeps the 2, as the
  // test above checks.
  EXPECT_EQ(leaf->LocalPosition(), (Vec3{})) << "the node's own placement is the rig's to give";
  EXPECT_EQ(leaf->Children().size(), 0u) << "Lid has nothing under it";
  EXPECT_NE(Below(o, "Gone/GoneMesh"), nullptr) << "a part whose model is missing is still built";
  std::string all;
  // Joined into one text so that the checks do not depend on how many lines were logged or in what
  // order, and a failure prints the whole log.
  for (const std::string& line : log.Lines()) all += line + "\n";
  EXPECT_TRUE(test::Contains(all, "ANIM: ")) << all;
  EXPECT_TRUE(test::Contains(all, "ghost.glb: file: missing")) << all;
}

}  // namespace
}  // namespace prank
