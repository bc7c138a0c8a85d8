// Loading scene files: what a sound scene builds, what each kind of broken input reports, and
// that no damaged file can bring the loader down.
#include "platform/scenefile/scene_loader.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/anim_driver.h"
#include "platform/anim/particle_emitter.h"
#include "platform/audio/sound_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_world.h"
#include "platform/render/view/camera.h"
#include "platform/render/view/mesh_view.h"
#include "platform/render/view/scene_sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"
#include "sample_behaviours.h"
#include "support/temp_dir.h"
#include "support/text_checks.h"

namespace prank {
namespace {

using test::Checked;
using test::Probe;
using test::Sampler;

// The tests write scene and prefab texts into a temporary folder, load them with LoadSceneFile and
// look at the objects built or the problems listed. A sound scene is read from one large text that
// several tests share, while broken input comes from a table in which each entry has one fault. A
// load returns true exactly when it lists no problem. Objects are read first, and references are
// resolved after the whole tree stands, which shows in the order of the problems. This helper
// joins the problems into text for failure messages, with " (none)" for an empty list.
std::string AllErrors(const std::vector<SceneFileError>& errors) {
  std::string text;
  for (const auto& e : errors) text += "\n  " + e.Text();
  return text.empty() ? " (none)" : text;
}

// Keeps the scene and the problems of the latest load. References taken from Get or Comp belong to
// that scene and must not be used after the next Load, which replaces it.
class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override { test::RegisterSampleTypes(); }

  // The file name without .json is the name by which a scene's "prefab" key finds this text.
  // Writing the same name again replaces the prefab for later loads.
  void WritePrefab(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dir_ / "prefabs");
    test::WriteText(dir_ / "prefabs" / (name + ".json"), text);
  }
  // Writes the scene as "<dir>/1.json" and loads it into a fresh scene.
  bool Load(const std::string& text) {
    test::WriteText(dir_ / "1.json", text);
    // The scene is named after its file, and a load starts from an empty one so that objects of an
    // earlier load cannot satisfy a lookup.
    scene_ = std::make_unique<Scene>("1");
    errors_.clear();
    return LoadSceneFile(dir_ / "1.json", *scene_, errors_);
  }
  // Finds an object by its path from the top, such as "Level/Lamp". A miss is recorded as a
  // failure together with the load's problems, and the test goes on with an empty object, so a
  // failed lookup does not crash the run.
  SceneObject& Get(const std::string& path) {
    SceneObject* o = scene_->Find(path);
    if (!o) ADD_FAILURE() << "no object " << path << "; errors:" << AllErrors(errors_);
    // Static, because the returned reference must outlive this call.
    static Scene spare("spare");
    return o ? *o : spare.CreateObject("missing");
  }
  // Finds a component through Get. If the object lacks it, the failure is recorded and a fresh
  // default component is returned, so the checks that follow report differences instead of using a
  // null pointer.
  template <class T>
  T& Comp(const std::string& path) {
    T* c = Get(path).GetComponent<T>();
    if (!c) {
      ADD_FAILURE() << path << " has no " << T::kTypeName;
      static Scene spare("spare");
      return spare.CreateObject("missing").AddComponent<T>();
    }
    return *c;
  }
  // Gives the path in the form the problems use, with forward slashes, so the two can be compared
  // as text.
  std::string File(const std::string& name) const { return (dir_ / name).generic_string(); }

  test::TempDir dir_;
  std::unique_ptr<Scene> scene_;
  std::vector<SceneFileError> errors_;
};

// Several tests read this scene, so a change here has to be matched in their expected values. Some
// references point forward: the button names Director, which is written after it, so references
// can be resolved only when the whole tree exists. "Glow" is both a material and an object, and
// the two do not clash.
const char* kFullScene = R"({
  "scene": "1",
  "layers": {"Player": 8, "Obstacle": 9},
  "materials": {"Glow": {"color": "#ffcc0080", "translucent": true, "pulse": true}},
  "mainCamera": "Main Camera",
  "objects": [
    {"name": "Main Camera", "transform": {"position": [0, 10, -5], "euler": [45, 0, 0]},
     "components": [{"type": "Camera", "fieldOfView": 50},
                    {"type": "SoundSource", "volume": 0.5}]},
    {"name": "Spare Camera", "components": [{"type": "Camera"}]},
    {"name": "Level", "children": [
      {"name": "Lamp", "tag": "Spot", "layer": "Obstacle", "active": false,
       "transform": {"position": [1, 2, 3], "euler": [0, -90, 370], "scale": [2, 2, 2]},
       "components": [
         {"type": "MeshView", "primitive": "cylinder", "material": "Glow", "castShadow": true},
         {"type": "Collider", "shape": "sphere", "radius": 0.75, "isTrigger": true},
         {"type": "Collider", "shape": "box", "size": [1, 2, 1], "center": [0, 1, 0]},
         {"type": "PhysicsBody", "mass": 2, "isKinematic": true, "linearDamping": 0.5}]},
      {"name": "Glow", "layer": 3,
       "components": [{"type": "MeshView", "primitive": "plane", "material": "Glow"},
                      {"type": "SceneSprite", "picture": "think", "size": 0.5, "faceCamera": true},
                      {"type": "ParticleEmitter", "picture": "droplet", "rate": 14, "lifetime": 0.9,
                       "maxParticles": 14, "emitting": false}]},
      {"name": "Door", "components": [
         {"type": "HingeJoint", "connectedBody": "Level/Lamp", "axis": [0, 1, 0]},
         {"type": "MeshView", "material": {"color": [0.2, 0.3, 0.4], "unlit": true}}]},
      {"name": "Victim",
       "components": [{"type": "AnimDriver", "rig": "victim", "speed": 1.5,
                       "parameters": {"victimstartwalk": 1, "sitting": true}}],
       "behaviours": [{"class": "Probe", "fields": {"speed": 4}}]}
    ]},
    {"name": "Interface", "components": [{"type": "UiCanvas", "sortOrder": 2}], "children": [
      {"name": "Label", "components": [
         {"type": "UiRect", "width": 300, "height": 80},
         {"type": "TextLabel", "text": "PRANK #", "alignment": "MiddleLeft", "fontSize": 48,
          "color": [1, 0.5, 0, 1]}]},
      {"name": "Fade", "components": [{"type": "ImageWidget", "fillAmount": 0.25},
                                      {"type": "TextureWidget", "color": "#000000"}]},
      {"name": "Go", "components": [{"type": "ButtonWidget", "interactable": false,
         "onClick": ["Director:Sampler.Click", "Level/Victim:Probe.Ping"]}]},
      {"name": "Stick", "components": [{"type": "PointerPanel",
         "onDown": ["Level/Victim:Probe.Ping"], "onDrag": ["Level/Victim:Probe.Pong"],
         "onUp": ["Director:Sampler.Click", "Director:Sampler.Click"]}]}
    ]},
    {"name": "Director", "behaviours": [
      {"class": "Sampler", "fields": {
        "flag": true, "count": -7, "speed": 2.5, "label": "Lamp", "v2": [1, 2], "v3": [1, 2, 3],
        "tint": "#ff000080", "mask": ["Player", 3], "target": "Level/Lamp",
        "text": "Interface/Label", "probe": "Level/Victim", "clip": "take", "sprite": "think",
        "counts": [1, 2, 3], "speeds": [0.5], "labels": ["a", "b"], "v2s": [[0, 1]],
        "v3s": [[0, 0, 0], [1, 0, 0]], "tints": [[0, 0, 0, 1], [1, 1, 1]],
        "masks": [255, "Obstacle", ["Player", "Obstacle"]],
        "targets": ["Level/Lamp", "Level/Glow"], "texts": ["Interface/Label"],
        "clips": ["a"], "sprites": ["b", "c"]}},
      {"class": "Checked", "fields": {"points": [[0, 0, 0]], "times": [1, 2], "anchor": "Level"}}
    ]}
  ]
})";

TEST_F(SceneFileTest, SoundSceneBuildsObjectsTransformsAndComponents) {
  ASSERT_TRUE(Load(kFullScene)) << "a sound scene loads without problems:" << AllErrors(errors_);
  // A second object also has a camera, so the one named by "mainCamera" must be chosen by its
  // name.
  EXPECT_EQ(scene_->MainCamera(), &Get("Main Camera")) << "mainCamera names the camera";

  SceneObject& lamp = Get("Level/Lamp");
  EXPECT_EQ(lamp.Tag(), "Spot") << "tag";
  EXPECT_EQ(lamp.Layer(), 9) << "layer by name from the layers table";
  EXPECT_FALSE(lamp.ActiveSelf()) << "active false";
  EXPECT_EQ(lamp.LocalPosition(), (Vec3{1, 2, 3})) << "local position";
  // The file gives -90 and 370 degrees. They come back as -90 + 360 = 270 and 370 - 360 = 10, with
  // a tolerance for the rounding on the way.
  EXPECT_NEAR(lamp.LocalEulerAngles().y, 270.0f, 1e-3f) << "euler reported in [0, 360)";
  EXPECT_NEAR(lamp.LocalEulerAngles().z, 10.0f, 1e-3f) << "euler reported in [0, 360)";
  EXPECT_EQ(lamp.LocalScale(), (Vec3{2, 2, 2})) << "scale";
  EXPECT_EQ(Get("Level/Glow").Layer(), 3) << "layer by number";
  EXPECT_TRUE(Get("Level").ActiveSelf()) << "objects are active unless told";
  EXPECT_EQ(Get("Level").Tag(), "Untagged") << "default tag";

  auto& mesh = Comp<MeshView>("Level/Lamp");
  EXPECT_EQ(mesh.primitive, Primitive::Cylinder) << "primitive";
  EXPECT_TRUE(mesh.castShadow) << "castShadow";
  ASSERT_TRUE(mesh.material) << "material set";
  EXPECT_EQ(mesh.material->name, "Glow") << "named material";
  // The last two digits of "#ffcc0080" are the alpha: hex 80 is 128, so it becomes 128 / 255,
  // about 0.502.
  EXPECT_NEAR(mesh.material->color.a, 128.0f / 255.0f, 1e-6f) << "hex colour with alpha";
  EXPECT_TRUE(mesh.material->translucent && mesh.material->pulse) << "material flags";
  // This compares the handles, not the contents, so two equal copies of the material would fail.
  EXPECT_EQ(mesh.material, Comp<MeshView>("Level/Glow").material)
      << "two renderers naming one material share it";
  auto& doorMesh = Comp<MeshView>("Level/Door");
  // The file gives three channels, and the fourth, alpha, is filled in as 1.
  EXPECT_EQ(doorMesh.material->color, (Rgba{0.2f, 0.3f, 0.4f, 1.0f})) << "inline material";
  EXPECT_TRUE(doorMesh.material->unlit) << "inline material flag";
  EXPECT_NE(doorMesh.material, mesh.material) << "an inline material is the renderer's own";

  // GetComponent returns a single component, so the two colliders are gathered from the object's
  // whole list. That list keeps the order of the file, which the checks by index below rely on.
  std::vector<Collider*> colliders;
  for (const auto& c : lamp.Components()) {
    if (auto* col = dynamic_cast<Collider*>(c.get())) colliders.push_back(col);
  }
  ASSERT_EQ(colliders.size(), 2u) << "both colliders of the spot";
  EXPECT_EQ(colliders[0]->shape, ColliderShape::Sphere) << "first collider shape";
  EXPECT_FLOAT_EQ(colliders[0]->radius, 0.75f) << "radius";
  EXPECT_TRUE(colliders[0]->isTrigger) << "trigger volume";
  EXPECT_EQ(colliders[1]->size, (Vec3{1, 2, 1})) << "box size";
  EXPECT_EQ(colliders[1]->center, (Vec3{0, 1, 0})) << "box center";
  EXPECT_FALSE(colliders[1]->isTrigger) << "solid collider";
  auto& body = Comp<PhysicsBody>("Level/Lamp");
  EXPECT_FLOAT_EQ(body.mass, 2.0f) << "mass";
  EXPECT_TRUE(body.isKinematic) << "kinematic";
  EXPECT_FLOAT_EQ(body.linearDamping, 0.5f) << "damping";
  EXPECT_EQ(Comp<HingeJoint>("Level/Door").connectedBody.Get(), &lamp) << "hinge body by path";

  auto& anim = Comp<AnimDriver>("Level/Victim");
  EXPECT_EQ(anim.rig, "victim") << "rig name";
  EXPECT_FLOAT_EQ(anim.speed, 1.5f) << "speed";
  // The kind of a parameter follows from its JSON value: the number 1 sets a float and true sets a
  // bool.
  EXPECT_FLOAT_EQ(anim.GetFloat("victimstartwalk"), 1.0f) << "initial float parameter";
  EXPECT_TRUE(anim.GetBool("sitting")) << "initial bool parameter";
  EXPECT_EQ(Comp<SceneSprite>("Level/Glow").picture.name, "think") << "sprite picture";
  EXPECT_TRUE(Comp<SceneSprite>("Level/Glow").faceCamera) << "sprite turned to the camera";
  auto& spray = Comp<ParticleEmitter>("Level/Glow");
  EXPECT_FLOAT_EQ(spray.rate, 14.0f) << "emitter rate";
  EXPECT_EQ(spray.maxParticles, 14) << "emitter pool";
  EXPECT_FALSE(spray.emitting) << "an emitter written switched off";
  EXPECT_FLOAT_EQ(Comp<Camera>("Main Camera").fieldOfView, 50.0f) << "camera";
  EXPECT_FLOAT_EQ(Comp<SoundSource>("Main Camera").volume, 0.5f) << "sound source";
  EXPECT_EQ(Comp<UiCanvas>("Interface").sortOrder, 2) << "canvas";
  EXPECT_FLOAT_EQ(Comp<UiRect>("Interface/Label").width, 300.0f) << "rect";
  auto& label = Comp<TextLabel>("Interface/Label");
  EXPECT_EQ(label.text, "PRANK #") << "text";
  EXPECT_EQ(label.alignment, TextAlign::MiddleLeft) << "alignment by name";
  EXPECT_FLOAT_EQ(label.fontSize, 48.0f) << "font size";
  EXPECT_EQ(label.color, (Rgba{1, 0.5f, 0, 1})) << "label colour";
  EXPECT_FLOAT_EQ(Comp<ImageWidget>("Interface/Fade").fillAmount, 0.25f) << "fill amount";
  // Six hex digits leave the alpha out, which then is 1.
  EXPECT_EQ(Comp<TextureWidget>("Interface/Fade").color, (Rgba{0, 0, 0, 1})) << "#rrggbb";
  EXPECT_FALSE(Comp<ButtonWidget>("Interface/Go").interactable) << "interactable";
}

TEST_F(SceneFileTest, BehaviourFieldsOfEveryKindAndTheirLists) {
  ASSERT_TRUE(Load(kFullScene)) << AllErrors(errors_);
  auto& s = Comp<Sampler>("Director");
  EXPECT_TRUE(s.flag) << "bool";
  EXPECT_EQ(s.count, -7) << "int";
  EXPECT_FLOAT_EQ(s.speed, 2.5f) << "float";
  EXPECT_EQ(s.label, "Lamp") << "string";
  EXPECT_EQ(s.v2, (Vec2{1, 2})) << "Vec2";
  EXPECT_EQ(s.v3, (Vec3{1, 2, 3})) << "Vec3";
  EXPECT_EQ(s.tint, (Rgba{1, 0, 0, 128.0f / 255.0f})) << "Rgba from hex";
  // Inside a list, a number is a layer index: ["Player", 3] sets bit 8 and bit 3, which is 256 + 8
  // = 264.
  EXPECT_EQ(s.mask.mask, (1u << 8) | (1u << 3)) << "layers by name and number";
  EXPECT_EQ(s.target.Get(), &Get("Level/Lamp")) << "object reference by path";
  EXPECT_EQ(s.text.Get(), &Comp<TextLabel>("Interface/Label")) << "component reference";
  EXPECT_EQ(s.probe.Get(), &Comp<Probe>("Level/Victim")) << "behaviour reference";
  EXPECT_EQ(s.clip.name, "take") << "clip name";
  EXPECT_EQ(s.sprite.name, "think") << "sprite name";

  EXPECT_EQ(s.counts, (std::vector<std::int32_t>{1, 2, 3})) << "int list";
  EXPECT_EQ(s.speeds, (std::vector<float>{0.5f})) << "float list";
  EXPECT_EQ(s.labels, (std::vector<std::string>{"a", "b"})) << "string list";
  EXPECT_EQ(s.v2s, (std::vector<Vec2>{{0, 1}})) << "Vec2 list";
  EXPECT_EQ(s.v3s, (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}})) << "Vec3 list";
  // The second colour is written with three channels and gets alpha 1, as a single colour does.
  EXPECT_EQ(s.tints, (std::vector<Rgba>{{0, 0, 0, 1}, {1, 1, 1, 1}})) << "Rgba list, alpha 1";
  ASSERT_EQ(s.masks.size(), 3u) << "layer-set list";
  // A number standing alone is the whole mask, not a layer index, so 255 sets the layers 0 to 7.
  // The same number inside a list of layers would be out of range.
  EXPECT_EQ(s.masks[0].mask, 255u) << "integer mask";
  EXPECT_EQ(s.masks[1].mask, 1u << 9) << "one layer name";
  EXPECT_EQ(s.masks[2].mask, (1u << 8) | (1u << 9)) << "list of names";
  ASSERT_EQ(s.targets.size(), 2u) << "object list";
  EXPECT_EQ(s.targets[0].Get(), &Get("Level/Lamp")) << "object list element 0";
  EXPECT_EQ(s.targets[1].Get(), &Get("Level/Glow")) << "object list element 1";
  ASSERT_EQ(s.texts.size(), 1u) << "component list";
  EXPECT_EQ(s.texts[0].Get(), &Comp<TextLabel>("Interface/Label")) << "component list element";
  EXPECT_EQ(s.clips.size(), 1u) << "clip list";
  EXPECT_EQ(s.sprites.size(), 2u) << "sprite list";
  EXPECT_FLOAT_EQ(Comp<Probe>("Level/Victim").speed, 4.0f) << "field of the test probe";
  // The class has one point and two times, which is allowed because times may outnumber points.
  // Its check also needs the anchor, so it would have reported a problem had it run before the
  // references were resolved.
  EXPECT_EQ(Comp<Checked>("Director").anchor.Get(), &Get("Level"))
      << "the class check ran with its reference resolved (no problem was reported)";
}

TEST_F(SceneFileTest, BindingsCallTheirMethodsInOrder) {
  ASSERT_TRUE(Load(kFullScene)) << AllErrors(errors_);
  auto& sampler = Comp<Sampler>("Director");
  auto& probe = Comp<Probe>("Level/Victim");
  std::vector<std::string> journal;
  // The probe writes into this local vector, which therefore must outlive the calls below.
  probe.journal = &journal;

  const auto& click = Comp<ButtonWidget>("Interface/Go").onClick;
  ASSERT_EQ(click.size(), 2u) << "two handlers on the button";
  // The check runs inside the second handler, where the count shows whether the first has already
  // run. Looking after InvokeAll would not tell the order.
  probe.onPing = [&sampler](Probe&) {
    EXPECT_EQ(sampler.clicks, 1) << "the first binding ran before the second";
  };
  InvokeAll(click);
  EXPECT_EQ(sampler.clicks, 1) << "Director:Sampler.Click ran";
  EXPECT_EQ(journal, (std::vector<std::string>{"Victim:Ping"})) << "Probe.Ping ran";

  probe.onPing = nullptr;
  auto& panel = Comp<PointerPanel>("Interface/Stick");
  InvokeAll(panel.onDown);
  InvokeAll(panel.onDrag);
  InvokeAll(panel.onUp);
  // The first Ping is still from the button. Pressing the panel adds the second one and dragging
  // adds Pong.
  EXPECT_EQ(journal, (std::vector<std::string>{"Victim:Ping", "Victim:Ping", "Victim:Pong"}))
      << "panel down and drag handlers";
  // One click came from the button and two from the panel. Its up list names the same method
  // twice, and both entries run.
  EXPECT_EQ(sampler.clicks, 3) << "both up handlers ran";
}

TEST_F(SceneFileTest, WithoutMainCameraTheFirstCameraServes) {
  // The first object has no camera, so the choice must skip it, and a later object has one too, so
  // it must stop at the first match.
  ASSERT_TRUE(Load(R"({"objects": [{"name": "A"}, {"name": "Cam", "components": [
      {"type": "Camera"}]}, {"name": "Cam2", "components": [{"type": "Camera"}]}]})"))
      << AllErrors(errors_);
  EXPECT_EQ(scene_->MainCamera(), &Get("Cam")) << "first object with a camera";
}

// This prefab leans on the scene that uses it. The layer name "Player" must be in the scene's own
// table, and "Interface/Label" is a path from the top of the scene, so a scene without that object
// is refused unless an override replaces the reference. Paths starting with "./" and the path "."
// are relative to the instance's root and hold wherever it is placed.
const char* kPlayerPrefab = R"({
  "materials": {"Skin": {"color": [0.9, 0.7, 0.6, 1]}},
  "object": {"name": "Player", "tag": "Player", "layer": "Player",
    "components": [{"type": "PhysicsBody", "freezeRotation": true},
                   {"type": "Collider", "shape": "capsule"}],
    "behaviours": [{"class": "Sampler", "fields": {
        "target": "./Model", "targets": ["./Model/Hand", "."], "label": "prefab",
        "text": "Interface/Label", "speeds": [1, 2, 3]}}],
    "children": [
      {"name": "Model", "components": [{"type": "MeshView", "primitive": "capsule",
                                        "material": "Skin"}],
       "children": [{"name": "Hand"}]}]}
})";

TEST_F(SceneFileTest, PrefabInstancesWithOverrides) {
  WritePrefab("player", kPlayerPrefab);
  // In "overrides", the key "." means the root of the instance and other keys are paths below it.
  // The first instance changes values at three depths and adds a child and a behaviour. The second
  // changes almost nothing, so it shows whether changes to the first leak into the prefab.
  ASSERT_TRUE(Load(R"({
    "layers": {"Player": 8},
    "objects": [
      {"name": "Interface", "children": [{"name": "Label", "components": [{"type": "TextLabel"}]}]},
      {"name": "Level", "children": [
        {"prefab": "player", "name": "Hero", "transform": {"position": [5, 0, 0]},
         "overrides": {
           ".": {"fields": {"Sampler": {"label": "hero", "speed": 3, "target": "./Model/Hand",
                                        "speeds": [9]}}},
           "Model": {"transform": {"scale": [2, 2, 2]},
                     "components": {"MeshView": {"primitive": "box"}}},
           "Model/Hand": {"active": false, "addChildren": [{"name": "Phone"}],
                          "addBehaviours": [{"class": "Probe"}]}}}]},
      {"prefab": "player", "active": false,
       "overrides": {".": {"fields": {"Sampler": {"text": null}}}}}
    ]})"))
      << AllErrors(errors_);

  SceneObject& hero = Get("Level/Hero");
  EXPECT_EQ(hero.LocalPosition(), (Vec3{5, 0, 0})) << "instance transform";
  EXPECT_EQ(hero.Tag(), "Player") << "tag from the prefab";
  EXPECT_EQ(hero.Layer(), 8) << "layer name from the scene's table, used in the prefab";
  EXPECT_TRUE(hero.GetComponent<PhysicsBody>()->freezeRotation) << "prefab component";
  EXPECT_EQ(Get("Level/Hero/Model").LocalScale(), (Vec3{2, 2, 2})) << "child transform override";
  EXPECT_EQ(Comp<MeshView>("Level/Hero/Model").primitive, Primitive::Box)
      << "component key override";
  EXPECT_FALSE(Get("Level/Hero/Model/Hand").ActiveSelf()) << "active override";
  // The result is not needed: Get records a failure by itself if the added child is absent, and
  // the next line does the same for the added behaviour.
  Get("Level/Hero/Model/Hand/Phone");
  Comp<Probe>("Level/Hero/Model/Hand");

  auto& heroSampler = Comp<Sampler>("Level/Hero");
  EXPECT_EQ(heroSampler.label, "hero") << "field override";
  EXPECT_FLOAT_EQ(heroSampler.speed, 3.0f) << "field override";
  // Sampler copies its speed when it joins its object, and the copy starts at -1. The prefab sets
  // no speed, so 0 here would mean that the override came after joining, and -1 that the hook did
  // not run.
  EXPECT_FLOAT_EQ(heroSampler.speedWhenAttached, 3.0f)
      << "a behaviour joins its object with its overrides already in";
  // The prefab has [1, 2, 3]. Merging entry by entry would give [9, 2, 3], so the single 9 shows
  // that the old list is gone.
  EXPECT_EQ(heroSampler.speeds, (std::vector<float>{9})) << "a list override replaces the list";
  EXPECT_EQ(heroSampler.target.Get(), &Get("Level/Hero/Model/Hand"))
      << "the override's reference replaces the prefab's";
  ASSERT_EQ(heroSampler.targets.size(), 2u) << "prefab list kept";
  EXPECT_EQ(heroSampler.targets[0].Get(), &Get("Level/Hero/Model/Hand")) << "./ is the root";
  EXPECT_EQ(heroSampler.targets[1].Get(), &hero) << "\".\" is the prefab root";
  EXPECT_EQ(heroSampler.text.Get(), &Comp<TextLabel>("Interface/Label"))
      << "absolute scene path from inside a prefab";

  // This instance has no name of its own and takes the prefab's, so it stands at the top as
  // "Player".
  SceneObject& second = Get("Player");
  EXPECT_FALSE(second.ActiveSelf()) << "instance active flag";
  auto& plain = Comp<Sampler>("Player");
  EXPECT_EQ(plain.label, "prefab") << "the second instance keeps the prefab's value";
  EXPECT_EQ(plain.target.Get(), &Get("Player/Model")) << "relative to its own root";
  EXPECT_FALSE(plain.text) << "null clears a reference";
  EXPECT_EQ(Comp<MeshView>("Player/Model").primitive, Primitive::Capsule)
      << "overrides of one instance leave the other alone";
  // The material is declared inside the prefab file, yet both instances hold the same one. A
  // change made through one instance's material would show on the other.
  EXPECT_EQ(Comp<MeshView>("Player/Model").material, Comp<MeshView>("Level/Hero/Model").material)
      << "a prefab's named material is shared by its instances";
}

TEST_F(SceneFileTest, OverriddenReferenceIsNotResolvedTwice) {
  // The prefab's own path is dangling in this scene; the override replaces it, so the scene is
  // sound.
  WritePrefab("player", kPlayerPrefab);
  // The scene has no "Interface" object, so the load passes only if the prefab's own path is
  // dropped before references are resolved, and not merely overwritten afterwards.
  EXPECT_TRUE(Load(R"({"layers": {"Player": 8}, "objects": [
      {"prefab": "player", "overrides": {".": {"fields": {"Sampler": {"text": null}}}}}]})"))
      << AllErrors(errors_);
  WritePrefab("player", kPlayerPrefab);
  EXPECT_FALSE(Load(R"({"layers": {"Player": 8}, "objects": [{"prefab": "player"}]})"))
      << "without the override the prefab's absolute path dangles";
  // Stops the test if the list is empty, before its first entry is read.
  ASSERT_EQ(errors_.size(), 1u) << AllErrors(errors_);
  EXPECT_EQ(errors_[0].field, "Sampler.text") << AllErrors(errors_);
}

TEST_F(SceneFileTest, PhysicsWorldSeesOverriddenColliders) {
  WritePrefab("ball", R"({"object": {"name": "Ball", "layer": 2, "components": [
      {"type": "Collider", "shape": "sphere", "radius": 0.5}]}})");
  // The scene is made here and loaded directly, because Load would replace it and the physics
  // world with it. The world is added before the load, so it is present when the colliders join.
  scene_ = std::make_unique<Scene>("1");
  auto& world = scene_->AddSystem<PhysicsWorld>();
  test::WriteText(dir_ / "1.json", R"({"objects": [
      {"prefab": "ball", "name": "Big", "overrides": {".": {"components": {"Collider": {"radius": 3}}}}},
      {"prefab": "ball", "name": "Small", "transform": {"position": [0, 0, 20]}}]})");
  ASSERT_TRUE(LoadSceneFile(dir_ / "1.json", *scene_, errors_)) << AllErrors(errors_);
  scene_->Start();
  scene_->RunFrame(1.0f / 60.0f);
  // The probe sphere spans 2.4 to 2.6 along x. That lies inside a ball of radius 3 and well
  // outside one of radius 0.5, so a hit proves that the overridden radius is in use.
  auto near = world.SphereOverlap({2.5f, 0, 0}, 0.1f, LayerSet::Of(2));
  ASSERT_EQ(near.size(), 1u) << "the world holds the overridden radius 3, not the prefab's 0.5";
  EXPECT_EQ(near[0].object, scene_->Find("Big")) << "the overridden ball";
  // The small ball ends at z = 20 + 0.5 = 20.5. A probe at 20.6 reaches down to 20.55 and misses,
  // while the next one at 20.4 lies inside. Together they pin down both the radius and the
  // position.
  EXPECT_EQ(world.SphereOverlap({0, 0, 20.6f}, 0.05f, LayerSet::Of(2)).size(), 0u)
      << "the other instance keeps radius 0.5";
  EXPECT_EQ(world.SphereOverlap({0, 0, 20.4f}, 0.05f, LayerSet::Of(2)).size(), 1u)
      << "at its own transform";
}

TEST_F(SceneFileTest, NestedPrefabsKeepTheirOwnRoots) {
  // "./Finger" is written for the root of this prefab. It has to stay bound to it when the prefab
  // sits inside another, where "./" means a different object.
  WritePrefab("hand", R"({"object": {"name": "Hand", "behaviours": [
      {"class": "Sampler", "fields": {"target": "./Finger"}}], "children": [{"name": "Finger"}]}})");
  // The outer prefab changes its inner one through an override and also refers into it from its
  // own root, so one file uses both ways of reaching a nested object.
  WritePrefab("arm", R"({"object": {"name": "Arm", "children": [{"prefab": "hand",
      "overrides": {"Finger": {"tag": "Tip"}}}],
      "behaviours": [{"class": "Sampler", "fields": {"target": "./Hand/Finger"}}]}})");
  // The root object of this prefab is itself an instance, so its tag is laid over that of the
  // inner prefab.
  WritePrefab("fist", R"({"object": {"prefab": "hand", "tag": "Fist"}})");
  ASSERT_TRUE(Load(R"({"objects": [{"prefab": "arm", "name": "Left"},
                                    {"prefab": "arm", "name": "Right"},
                                    {"prefab": "fist", "name": "Punch"}]})"))
      << AllErrors(errors_);
  EXPECT_EQ(Comp<Sampler>("Left/Hand").target.Get(), &Get("Left/Hand/Finger"))
      << "inner prefab's ./ is its own root";
  EXPECT_EQ(Comp<Sampler>("Right").target.Get(), &Get("Right/Hand/Finger"))
      << "outer prefab's ./ is its root";
  EXPECT_EQ(Get("Right/Hand/Finger").Tag(), "Tip") << "override written in a prefab";
  EXPECT_EQ(Get("Punch").Tag(), "Fist") << "a prefab made of one instance of another";
  // The root was renamed twice over, from Hand to Punch, and the relative path still finds its
  // finger because it does not contain the root's name.
  EXPECT_EQ(Comp<Sampler>("Punch").target.Get(), &Get("Punch/Finger")) << "renamed, still bound";
}

// One broken input and the one problem it must report.
struct BrokenCase {
  // Names the case in the trace and in the failure messages. It is not part of the input.
  const char* name;
  // The whole text of the scene, which Load writes as 1.json.
  std::string scene;
  // Prefab names without .json, each with its text. They are written before the load, and a case
  // without prefabs leaves this empty.
  std::map<std::string, std::string> prefabs;
  const char* file;  // relative to the test folder
  // The path of the object at fault, such as "A/B". It is empty when the fault lies outside any
  // object or in one that has no usable name yet.
  const char* object;
  // The key at fault, with its class or component in front and an index for a list element, as in
  // "Sampler.speeds[1]". For a syntax error it holds the line and column instead.
  const char* field;
  const char* message;  // a part of the reason
};

// Wraps objects into a scene with the layer "Player" in its table. The argument is one or more
// objects separated by commas, without the surrounding brackets.
std::string Scene1(const std::string& objects) {
  return R"({"layers": {"Player": 8}, "objects": [)" + objects + "]}";
}

// A small sound tree that gives the reference cases something to find and to miss.
const char* kLevel = R"({"name": "Level", "children": [{"name": "Lamp"}, {"name": "Box"}]})";

// Apart from its one fault each input must be sound, because the test accepts exactly one problem.
// Positions count from 1: in the syntax case the second comma of the third line is its 18th
// character, and the truncated text has 25 characters, so its end is column 26. A fault inside a
// prefab names the prefab's file. A failed class check names the scene instead, even for a
// behaviour written in a prefab, as does an override that does not fit. The recursive case is
// reported in b.json, where the circle closes.
std::vector<BrokenCase> BrokenCases() {
  // Made a std::string so that it can be joined with the raw literals below, since two plain
  // character pointers cannot be added.
  const std::string level = kLevel;
  return {
      {"syntax",
       "{\n  \"objects\": [\n    {\"name\": \"A\",,}\n  ]\n}",
       {},
       "1.json",
       "",
       "line 3, column 18",
       "syntax error"},
      {"truncated",
       "{\"objects\": [{\"name\": \"A\"",
       {},
       "1.json",
       "",
       "line 1, column 26",
       "unexpected end of input"},
      {"duplicate key",
       R"({"objects": [{"name": "A", "name": "B"}]})",
       {},
       "1.json",
       "",
       "objects[0]",
       "key \"name\" is written twice"},
      {"unknown top key",
       R"({"objects": [], "mainCmaera": "A"})",
       {},
       "1.json",
       "",
       "mainCmaera",
       "unknown key"},
      {"unknown object key",
       R"({"objects": [{"name": "A", "colour": 1}]})",
       {},
       "1.json",
       "A",
       "colour",
       "unknown key"},
      {"unknown component key",
       R"({"objects": [{"name": "A", "components": [{"type": "MeshView", "colour": 1}]}]})",
       {},
       "1.json",
       "A",
       "MeshView.colour",
       "unknown key"},
      {"unknown transform key",
       R"({"objects": [{"name": "A", "transform": {"rotation": [0, 0, 0]}}]})",
       {},
       "1.json",
       "A",
       "transform.rotation",
       "unknown key"},
      {"wrong type",
       R"({"objects": [{"name": "A", "active": "yes"}]})",
       {},
       "1.json",
       "A",
       "active",
       "expects true or false"},
      {"wrong vector",
       R"({"objects": [{"name": "A", "transform": {"position": [1, 2]}}]})",
       {},
       "1.json",
       "A",
       "transform.position",
       "expects [x, y, z]"},
      {"missing name",
       R"({"objects": [{"name": "A", "children": [{"tag": "x"}]}]})",
       {},
       "1.json",
       "A",
       "children[0].name",
       "missing"},
      {"slash in name",
       R"({"objects": [{"name": "A/B"}]})",
       {},
       "1.json",
       "",
       "objects[0].name",
       "not usable"},
      {"bad layer",
       R"({"objects": [{"name": "A", "layer": 40}]})",
       {},
       "1.json",
       "A",
       "layer",
       "outside 0 to 31"},
      {"unknown layer name",
       R"({"objects": [{"name": "A", "layer": "Ghost"}]})",
       {},
       "1.json",
       "A",
       "layer",
       "unknown layer name"},
      {"wrong field type",
       Scene1(R"({"name": "A", "behaviours": [{"class": "Sampler", "fields": {"count": "3"}}]})"),
       {},
       "1.json",
       "A",
       "Sampler.count",
       "expects a whole number"},
      {"int out of range",
       Scene1(
           R"({"name": "A", "behaviours": [{"class": "Sampler", "fields": {"count": 3000000000}}]})"),
       {},
       "1.json",
       "A",
       "Sampler.count",
       "out of range"},
      {"float out of range",
       Scene1(R"({"name": "A", "behaviours": [{"class": "Sampler", "fields": {"speed": 1e39}}]})"),
       {},
       "1.json",
       "A",
       "Sampler.speed",
       "out of range"},
      {"colour channel",
       Scene1(
           R"({"name": "A", "behaviours": [{"class": "Sampler", "fields": {"tint": [2, 0, 0, 1]}}]})"),
       {},
       "1.json",
       "A",
       "Sampler.tint[0]",
       "outside 0 to 1"},
      {"bad hex colour",
       Scene1(
           R"({"name": "A", "behaviours": [{"class": "Sampler", "fields": {"tint": "#12345"}}]})"),
       {},
       "1.json",
       "A",
       "Sampler.tint",
       "expects a colour"},
      {"list element type",
       Scene1(
           R"({"name": "A", "behaviours": [{"class": "Sampler", "fields": {"speeds": [1, "x"]}}]})"),
       {},
       "1.json",
       "A",
       "Sampler.speeds[1]",
       "expects a number"},
      {"not a list",
       Scene1(R"({"name": "A", "behaviours": [{"class": "Sampler", "fields": {"speeds": 1}}]})"),
       {},
       "1.json",
       "A",
       "Sampler.speeds",
       "expects a list"},
      {"unknown layer in mask",
       Scene1(
           R"({"name": "A", "behaviours": [{"class": "Sampler", "fields": {"mask": ["Player", "Ghost"]}}]})"),
       {},
       "1.json",
       "A",
       "Sampler.mask[1]",
       "unknown layer name"},
      {"dangling path",
       Scene1(
           level +
           R"(, {"name": "A", "behaviours": [{"class": "Sampler", "fields": {"target": "Level/Lamq"}}]})"),
       {},
       "1.json",
       "A",
       "Sampler.target",
       "no object \"Level/Lamq\""},
      {"dangling path in a list",
       Scene1(
           level +
           R"(, {"name": "A", "behaviours": [{"class": "Sampler", "fields": {"targets": ["Level/Lamp", "Lamp"]}}]})"),
       {},
       "1.json",
       "A",
       "Sampler.targets[1]",
       "nothing named \"Lamp\" at the top"},
      {"ambiguous path",
       Scene1(
           R"({"name": "L", "children": [{"name": "X"}, {"name": "X"}]}, {"name": "A", "behaviours": [{"class": "Sampler", "fields": {"target": "L/X"}}]})"),
       {},
       "1.json",
       "A",
       "Sampler.target",
       "ambiguous"},
      {"missing component on target",
       Scene1(
           level +
           R"(, {"name": "A", "behaviours": [{"class": "Sampler", "fields": {"text": "Level"}}]})"),
       {},
       "1.json",
       "A",
       "Sampler.text",
       "\"Level\" has no TextLabel"},
      {"missing behaviour on target",
       Scene1(
           level +
           R"(, {"name": "A", "behaviours": [{"class": "Sampler", "fields": {"probe": "Level/Box"}}]})"),
       {},
       "1.json",
       "A",
       "Sampler.probe",
       "\"Level/Box\" has no Probe"},
      {"dot outside a prefab",
       Scene1(R"({"name": "A", "behaviours": [{"class": "Sampler", "fields": {"target": "."}}]})"),
       {},
       "1.json",
       "A",
       "Sampler.target",
       "not inside one"},
      {"unknown class",
       R"({"objects": [{"name": "A", "behaviours": [{"class": "Ghost"}]}]})",
       {},
       "1.json",
       "A",
       "behaviours[0].class",
       "unknown class \"Ghost\""},
      {"component listed as behaviour",
       R"({"objects": [{"name": "A", "behaviours": [{"class": "MeshView"}]}]})",
       {},
       "1.json",
       "A",
       "behaviours[0].class",
       "is a component type"},
      {"unknown field",
       R"({"objects": [{"name": "A", "behaviours": [{"class": "Sampler", "fields": {"nope": 1}}]}]})",
       {},
       "1.json",
       "A",
       "Sampler.nope",
       "unknown field of Sampler"},
      {"unknown component type",
       R"({"objects": [{"name": "A", "components": [{"type": "Mesh"}]}]})",
       {},
       "1.json",
       "A",
       "components[0].type",
       "unknown component type \"Mesh\""},
      {"behaviour listed as component",
       R"({"objects": [{"name": "A", "components": [{"type": "Sampler"}]}]})",
       {},
       "1.json",
       "A",
       "components[0].type",
       "is a behaviour class"},
      {"unknown enum value",
       R"({"objects": [{"name": "A", "components": [{"type": "MeshView", "primitive": "cube"}]}]})",
       {},
       "1.json",
       "A",
       "MeshView.primitive",
       "unknown value \"cube\""},
      {"fill amount range",
       R"({"objects": [{"name": "A", "components": [{"type": "ImageWidget", "fillAmount": 1.5}]}]})",
       {},
       "1.json",
       "A",
       "ImageWidget.fillAmount",
       "between 0 and 1"},
      {"unknown material",
       R"({"objects": [{"name": "A", "components": [{"type": "MeshView", "material": "Gold"}]}]})",
       {},
       "1.json",
       "A",
       "MeshView.material",
       "unknown material \"Gold\""},
      {"unknown method",
       R"({"objects": [{"name": "A", "behaviours": [{"class": "Sampler"}], "components": [{"type": "ButtonWidget", "onClick": ["A:Sampler.Clik"]}]}]})",
       {},
       "1.json",
       "A",
       "ButtonWidget.onClick[0]",
       "Sampler has no method \"Clik\""},
      {"binding to an unknown class",
       R"({"objects": [{"name": "A", "components": [{"type": "PointerPanel", "onUp": ["A:Ghost.Run"]}]}]})",
       {},
       "1.json",
       "A",
       "PointerPanel.onUp[0]",
       "unknown class \"Ghost\""},
      {"binding to an object without the class",
       R"({"objects": [{"name": "A", "components": [{"type": "ButtonWidget", "onClick": ["A:Sampler.Click"]}]}]})",
       {},
       "1.json",
       "A",
       "ButtonWidget.onClick[0]",
       "\"A\" has no Sampler"},
      {"malformed binding",
       R"({"objects": [{"name": "A", "components": [{"type": "ButtonWidget", "onClick": ["A.Click"]}]}]})",
       {},
       "1.json",
       "A",
       "ButtonWidget.onClick[0]",
       "expects \"Object/Path:Class.Method\""},
      {"dangling binding",
       R"({"objects": [{"name": "A", "components": [{"type": "ButtonWidget", "onClick": ["B:Sampler.Click"]}]}]})",
       {},
       "1.json",
       "A",
       "ButtonWidget.onClick[0]",
       "no object \"B\""},
      {"missing prefab",
       R"({"objects": [{"name": "A", "children": [{"prefab": "ghost"}]}]})",
       {},
       "1.json",
       "A",
       "children[0].prefab",
       "no prefab \"ghost\""},
      {"prefab name with a path",
       R"({"objects": [{"prefab": "../1"}]})",
       {},
       "1.json",
       "",
       "objects[0].prefab",
       "not a plain file name"},
      {"recursive prefab",
       R"({"objects": [{"prefab": "a"}]})",
       {{"a", R"({"object": {"name": "A", "children": [{"prefab": "b"}]}})"},
        {"b", R"({"object": {"name": "B", "children": [{"prefab": "a"}]}})"}},
       "prefabs/b.json",
       "A/B",
       "children[0].prefab",
       "contains itself (a > b > a)"},
      {"broken prefab file",
       R"({"objects": [{"prefab": "a"}]})",
       {{"a", R"({"object": {"name": "A", "colour": 1}})"}},
       "prefabs/a.json",
       "A",
       "colour",
       "unknown key"},
      {"prefab without object",
       R"({"objects": [{"prefab": "a"}]})",
       {{"a", R"({})"}},
       "prefabs/a.json",
       "",
       "object",
       "missing"},
      {"override of a missing child",
       R"({"objects": [{"prefab": "a", "overrides": {"Hand": {"active": false}}}]})",
       {{"a", R"({"object": {"name": "A", "children": [{"name": "Arm"}]}})"}},
       "1.json",
       "A",
       "overrides.Hand",
       "no object \"A/Hand\""},
      {"override of a missing behaviour",
       R"({"objects": [{"prefab": "a", "overrides": {".": {"fields": {"Sampler": {"speed": 1}}}}}]})",
       {{"a", R"({"object": {"name": "A"}})"}},
       "1.json",
       "A",
       "Sampler",
       "no behaviour \"Sampler\""},
      {"override with a wrong value",
       R"({"objects": [{"prefab": "a", "overrides": {"Arm": {"components": {"TextLabel": {"text": 5}}}}}]})",
       {{"a",
         R"({"object": {"name": "A", "children": [{"name": "Arm", "components": [{"type": "TextLabel"}]}]}})"}},
       "1.json",
       "A/Arm",
       "TextLabel.text",
       "expects text"},
      {"scene name mismatch",
       R"({"scene": "2", "objects": []})",
       {},
       "1.json",
       "",
       "scene",
       "does not match the file name \"1.json\""},
      {"no objects", R"({"scene": "1"})", {}, "1.json", "", "objects", "missing"},
      {"not an object at the top", R"([1, 2])", {}, "1.json", "", "", "expects an object"},
      {"class check",
       Scene1(
           R"({"name": "A", "behaviours": [{"class": "Checked", "fields": {"points": [[0,0,0],[1,0,0],[2,0,0]], "times": [1, 2], "anchor": "A"}}]})"),
       {},
       "1.json",
       "A",
       "Checked.times",
       "needs at least as many entries as points (2 < 3)"},
      {"class check in a prefab names the scene",
       R"({"objects": [{"prefab": "a"}]})",
       {{"a", R"({"object": {"name": "A", "behaviours": [{"class": "Checked"}]}})"}},
       "1.json",
       "A",
       "Checked.anchor",
       "must name an object"},
  };
}

TEST_F(SceneFileTest, EachBrokenInputReportsItsOwnProblem) {
  for (const BrokenCase& c : BrokenCases()) {
    SCOPED_TRACE(c.name);
    // Several cases use a prefab called "a" with different contents. Removing the folder keeps the
    // file of one case from changing the result of the next, and lets "missing prefab" find
    // nothing.
    std::filesystem::remove_all(dir_ / "prefabs");
    for (const auto& [name, text] : c.prefabs) WritePrefab(name, text);
    EXPECT_FALSE(Load(c.scene)) << c.name << ": a broken scene is refused";
    // The entry is read by index below, so a wrong count must stop here. That ends the whole test,
    // and the later cases are then not tried.
    ASSERT_EQ(errors_.size(), 1u) << c.name << ": exactly one problem:" << AllErrors(errors_);
    const SceneFileError& e = errors_[0];
    EXPECT_EQ(e.file, File(c.file)) << c.name << ": names the file: " << e.Text();
    EXPECT_EQ(e.object, c.object) << c.name << ": names the object: " << e.Text();
    EXPECT_EQ(e.field, c.field) << c.name << ": names the field: " << e.Text();
    // Only a part of the message is compared, so its wording may grow around the reason without
    // changing the table.
    EXPECT_TRUE(test::Contains(e.message, c.message))
        << c.name << ": gives the reason \"" << c.message << "\": " << e.Text();
  }
}

TEST_F(SceneFileTest, AllProblemsAreCollectedAndWrittenOnOneLineEach) {
  // The five faults are the layer 99, the type "Mesh", the path "Level/Nope", the count 1.5 and
  // the key "junk". Checked is sound here, because no points need no times and its anchor is A
  // itself. That reference resolves, so an object with a bad layer can still be found by name.
  EXPECT_FALSE(Load(Scene1(std::string(kLevel) + R"(,
      {"name": "A", "layer": 99, "components": [{"type": "Mesh"}],
       "behaviours": [{"class": "Sampler", "fields": {"target": "Level/Nope", "count": 1.5}},
                      {"class": "Checked", "fields": {"anchor": "A"}}]},
      {"name": "B", "junk": true})")))
      << "the scene is refused";
  EXPECT_EQ(errors_.size(), 5u) << "every problem, not just the first:" << AllErrors(errors_);
  const std::string file = File("1.json");
  std::vector<std::string> lines;
  for (const auto& e : errors_) lines.push_back(e.Text());
  // In the file "target" stands before "count", yet its problem comes last, even after the one of
  // object B. References are looked up only when the whole tree has been read.
  const std::vector<std::string> expected = {
      file + ": A: layer: layer 99 is outside 0 to 31",
      file + ": A: components[0].type: unknown component type \"Mesh\"",
      file + ": A: Sampler.count: expects a whole number, got the number 1.5",
      file + ": B: junk: unknown key",
      file + ": A: Sampler.target: no object \"Level/Nope\": nothing named \"Nope\" under " +
          "\"Level\"",
  };
  EXPECT_EQ(lines, expected) << "in reading order, references after the tree";
}

TEST_F(SceneFileTest, MissingOrUnreadableFile) {
  // Load would write a file first, so this test makes its own scene and calls the loader directly.
  scene_ = std::make_unique<Scene>("9");
  EXPECT_FALSE(LoadSceneFile(dir_ / "9.json", *scene_, errors_)) << "no file, no scene";
  ASSERT_EQ(errors_.size(), 1u) << AllErrors(errors_);
  EXPECT_EQ(errors_[0].Text(), File("9.json") + ": no such file") << "names the file";

  std::vector<std::string> lines;
  // The same call with a list of strings picks the overload that gives finished lines. It is
  // compared with the same text as above.
  EXPECT_FALSE(LoadSceneFile(dir_ / "9.json", *scene_, lines)) << "text form too";
  EXPECT_EQ(lines, (std::vector<std::string>{File("9.json") + ": no such file"}))
      << "the text lines are the problems' Text()";
}

// A list may hold up to 10000 entries; a longer one stops the read where it stands, before it
// costs memory and time.
TEST_F(SceneFileTest, ListsLongerThanTheLimitAreRefusedWhereTheyStand) {
  // Builds a scene whose Checked behaviour has n points. A comma goes before each entry but the
  // first, so n = 2 gives [0,0,0],[0,0,1]. Times and anchor are left out.
  auto points = [](int n) {
    std::string list;
    for (int i = 0; i < n; ++i) list += (i ? ",[0,0," : "[0,0,") + std::to_string(i) + "]";
    return R"({"objects": [{"name": "A", "behaviours": [{"class": "Checked", "fields": {"points": [)" +
           list + "]}}]}]}";
  };
  EXPECT_FALSE(Load(points(10001))) << "10001 points";
  // The place is given by keys and indexes from the top and not as "A: Checked.points", because
  // the limit stops the reading of the JSON before objects and classes are looked at. It is also
  // the only problem, so the missing times and anchor were not reached.
  EXPECT_EQ(AllErrors(errors_), "\n  " + File("1.json") +
                                    ": objects[0].behaviours[0].fields.points: a list of more "
                                    "than 10000 entries")
      << "names the list";
  // The result of the load is not checked, because the scene is still refused: 10000 points
  // without times or an anchor fail the class check. Only the complaint about the length must be
  // absent.
  Load(points(10000));
  EXPECT_FALSE(test::Contains(AllErrors(errors_), "a list of more than"))
      << "10000 entries are allowed" << AllErrors(errors_);
}

// What stands at a scene's or a prefab's path may be anything; each gets its reason.
TEST_F(SceneFileTest, PathsThatAreNoFileGiveTheirReason) {
  namespace fs = std::filesystem;
  fs::create_directories(dir_ / "prefabs");
  struct Case {
    const char* what;
    // Puts the odd entry at the path it is given. It is called twice for each case, once for a
    // scene and once for a prefab.
    std::function<void(const fs::path&)> make;
    const char* reason;
  };
  // The link to itself uses only the file name, which is looked up from the link's own folder. The
  // large file is one byte over the limit: 4 << 20 is 4194304, and one more makes 4194305.
  const Case cases[] = {
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "a folder, not a file"},
      {"a link to itself", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
       "a loop of symbolic links"},
      {"a link to nothing", [](const fs::path& p) { fs::create_symlink("gone.json", p); },
       "a symbolic link to nothing"},
      {"too large", [](const fs::path& p) { test::WriteText(p, std::string((4u << 20) + 1, ' ')); },
       "4194305 bytes, more than the 4194304 bytes allowed"},
  };
  for (const Case& c : cases) {
    // The entry of the case before must go first, since a link cannot be created over an existing
    // path. remove_all copes with a folder and a file alike, and removes a link without following
    // it.
    fs::remove_all(dir_ / "8.json");
    fs::remove_all(dir_ / "prefabs" / "odd.json");
    c.make(dir_ / "8.json");
    c.make(dir_ / "prefabs" / "odd.json");
    scene_ = std::make_unique<Scene>("8");
    errors_.clear();
    EXPECT_FALSE(LoadSceneFile(dir_ / "8.json", *scene_, errors_)) << c.what;
    EXPECT_EQ(AllErrors(errors_), "\n  " + File("8.json") + ": cannot be read: " + c.reason)
        << c.what << ": the scene file";
    // Load writes a sound 1.json that uses the odd prefab, so the only problem left is the
    // prefab's file.
    EXPECT_FALSE(Load(R"({"objects": [{"prefab": "odd"}]})")) << c.what;
    EXPECT_EQ(AllErrors(errors_),
              "\n  " + File("prefabs/odd.json") + ": cannot be read: " + c.reason)
        << c.what << ": a prefab is named with its reason, not as missing";
  }
}

// Replaces one node of doc, picked by the random source, with a value of another kind.
void MutateOneNode(nlohmann::json& doc, std::mt19937& rng) {
  // The values have valid JSON syntax but rarely suit the place they land in. Some go past a
  // limit: 3000000000 does not fit a 32-bit integer, 1e300 does not fit a float, and 40 is no
  // layer. Others look like paths, bindings, colours or prefab instances, so they pass the first
  // test of kind and reach the checks behind it. An instance of "player" can also land inside that
  // prefab and make it contain itself.
  static const std::vector<nlohmann::json> kValues = {
      nullptr,
      true,
      -1,
      3000000000LL,
      1e300,
      0.5,
      "",
      "x",
      "./",
      ".",
      "Level/Lamp",
      "A:Sampler.Click",
      "#ff00ff",
      nlohmann::json::array(),
      nlohmann::json::object(),
      nlohmann::json::array({1, 2, 3}),
      nlohmann::json::array({"Player", 40}),
      nlohmann::json::object({{"prefab", "player"}}),
      nlohmann::json::object({{"name", "Z"}, {"children", {{{"prefab", "1"}}}}})};
  // Walks down from the root. At each filled object or array it stops with a chance of one in four
  // and otherwise steps into a random child, so a hit may replace a deep number or the whole
  // document.
  nlohmann::json* node = &doc;
  std::uniform_int_distribution<int> coin(0, 3);
  while ((node->is_object() || node->is_array()) && !node->empty() && coin(rng) != 0) {
    // size() - 1 is right only for a filled node. The loop's condition has made sure of that, and
    // an empty one would wrap around to a huge number.
    std::uniform_int_distribution<std::size_t> pick(0, node->size() - 1);
    // Stepping an iterator works for objects as well as arrays. For an object it leads to a value,
    // so keys are not changed by this, though a replaced node loses the keys below it.
    auto it = node->begin();
    std::advance(it, static_cast<long>(pick(rng)));
    node = &*it;
  }
  std::uniform_int_distribution<std::size_t> value(0, kValues.size() - 1);
  *node = kValues[value(rng)];
}

TEST_F(SceneFileTest, DamagedFilesNeverBringTheLoaderDown) {
  WritePrefab("player", kPlayerPrefab);
  nlohmann::json base = nlohmann::json::parse(kFullScene);
  // The full scene uses no prefab, so an instance is put in front to let the damage reach prefabs
  // and overrides too. It can load here because the scene has the layer "Player" and the object
  // "Interface/Label" that the prefab needs.
  base["objects"].insert(base["objects"].begin(), nlohmann::json::parse(R"({
      "prefab": "player", "name": "Hero",
      "overrides": {"Model": {"components": {"MeshView": {"primitive": "box"}}}}})"));
  const std::string good = base.dump(1);
  // Damage to a text that was already refused would prove little, so the test ends here if the
  // base is not sound.
  ASSERT_TRUE(Load(good)) << "the base file is sound" << AllErrors(errors_);

  std::size_t loads = 0;
  // Loads one damaged text and checks what must hold for any input. Damage can leave a text that
  // is still sound, so the result itself is not fixed: it only has to agree with the list of
  // problems, and each problem needs a file and a message.
  const auto check = [&](const std::string& text) {
    const bool ok = Load(text);
    ++loads;
    EXPECT_EQ(ok, errors_.empty()) << "refused exactly when a problem is reported";
    for (const auto& e : errors_) {
      EXPECT_FALSE(e.file.empty() || e.message.empty()) << "every problem names its file";
    }
    // Destroys the scene here, within the same round, whether the load was finished or broke off
    // in the middle.
    scene_.reset();  // a half-built scene tears down cleanly
  };
  // Cuts the text after 0, 7, 14 and so on characters, so breaks fall in names, numbers and
  // brackets throughout the file without loading it once for each length. The first round is an
  // empty file.
  for (std::size_t n = 0; n < good.size(); n += 7) check(good.substr(0, n));

  // The fixed seed gives the same damage on each run with the same standard library, so a failure
  // can be repeated. The two loops below share this generator, so a change to the number of draws
  // in the first also changes the second.
  std::mt19937 rng(20261223);
  // These are JSON's own punctuation, digits and a few letters, so a changed character often
  // leaves text that the parser follows for a while before it fails, or even accepts.
  const std::string noise = "{}[]\",:0123456789.-+eE/#tfn \\x";
  for (int i = 0; i < 1500; ++i) {
    std::string text = good;
    std::uniform_int_distribution<std::size_t> at(0, text.size() - 1);
    std::uniform_int_distribution<std::size_t> ch(0, noise.size() - 1);
    // Makes 1 to 4 changes, as i % 4 runs from 0 to 3. Characters are replaced in place, so the
    // length stays the same, and two changes may hit the same spot.
    for (int edits = 1 + i % 4; edits > 0; --edits) text[at(rng)] = noise[ch(rng)];
    check(text);
  }
  // This loop damages the parsed document and writes it out again. The text is then always valid
  // JSON, so the damage gets past the parser and tests the checks on keys, kinds and references.
  const nlohmann::json doc = nlohmann::json::parse(good);
  const nlohmann::json prefab = nlohmann::json::parse(kPlayerPrefab);
  for (int i = 0; i < 1500; ++i) {
    nlohmann::json mutated = doc;
    for (int edits = 1 + i % 3; edits > 0; --edits) MutateOneNode(mutated, rng);
    // Each fifth round damages the prefab as well, and the round after it writes the sound one
    // back. Rounds 0, 5 and 10 thus use a damaged prefab and the four rounds after each use the
    // sound one.
    if (i % 5 == 0) {
      nlohmann::json p = prefab;
      MutateOneNode(p, rng);
      WritePrefab("player", p.dump());
    } else if (i % 5 == 1) {
      WritePrefab("player", kPlayerPrefab);
    }
    check(mutated.dump());
  }
  // The two loops give 1500 + 1500 = 3000 loads, and the cut texts add more, so the total must lie
  // above 3000.
  EXPECT_GT(loads, 3000u) << "the loop ran";

  // Nesting far beyond any level: refused with a message, not a blown stack.
  const std::string deepValue = std::string(100000, '[') + std::string(100000, ']');
  // The brackets stand where a list of Vec3 belongs. They are balanced, so it is the depth and the
  // kind that are wrong and not the syntax. The test needs the call to return false, without
  // fixing the message.
  EXPECT_FALSE(Load(R"({"objects": [{"name": "A", "behaviours": [{"class": "Sampler",
      "fields": {"v3s": )" +
                    deepValue + "}}]}]}"))
      << "a value nested 100000 deep is a wrong value";
  std::string deepTree = R"({"name": "A"})";
  // Each round wraps the text so far as the only child of a new object, so 200 rounds give 201
  // objects inside each other, far past the limit of 64.
  for (int i = 0; i < 200; ++i) deepTree = R"({"name": "A", "children": [)" + deepTree + "]}";
  EXPECT_FALSE(Load(R"({"objects": [)" + deepTree + "]}")) << "200 levels of objects";
  // The first entry is read next, so an empty list must end the test here.
  ASSERT_FALSE(errors_.empty()) << "the depth is reported";
  EXPECT_TRUE(test::Contains(errors_[0].message, "nested more than 64 levels"))
      << errors_[0].Text();
}

}  // namespace
}  // namespace prank
