/*
 * Builds a small level from code and plays it by queued finger events and fixed time steps. The
 * constructor registers one builder with the scene director under several names, and opening a
 * name has the director create the objects, wire their scripts together and run the level. Input
 * methods put events into the shared pointer queue, which takes effect only when frames run, so a
 * press or move must be followed by a frame. The walking helpers close the loop: they read the
 * prankster's position, place the finger to steer towards the target, run one frame and read
 * again. Accessors look up the open scene or a registered script at the time of the call, so they
 * work only once a level is open.
 */
#include "support/level_fixture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "flow/collectable_object_script.h"
#include "flow/controller_script.h"
#include "flow/finish_zone_script.h"
#include "flow/game_ui_script.h"
#include "flow/placeable_object_script.h"
#include "flow/player_script.h"
#include "platform/anim/anim_driver.h"
#include "platform/audio/sound_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_world.h"
#include "platform/render/view/mesh_view.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"
#include "presentation/camera_script.h"
#include "victim/enemy_movement_script.h"
#include "victim/field_of_view.h"

namespace prank::test {

namespace {

// Looks a handler up by name in T's own type information and pairs it with the target as a
// Behaviour, the form the widgets store. A misspelt or renamed handler throws while the level is
// being built, instead of leaving a button that does nothing.
template <class T>
MethodBinding Bind(T& target, std::string_view method) {
  const MethodInfo* info = T::StaticType().FindMethod(method);
  if (!info) throw std::logic_error("no method " + std::string(method));
  return {Ref<Behaviour>(static_cast<Behaviour&>(target)), info};
}

// The position is relative to the parent; with a null parent the object is a root of the scene.
SceneObject& Make(Scene& scene, std::string name, SceneObject* parent, Vec3 localPosition) {
  SceneObject& o = scene.CreateObject(std::move(name), parent);
  o.SetLocalPosition(localPosition);
  return o;
}

void SolidBox(SceneObject& o, Vec3 size) {
  auto& c = o.AddComponent<Collider>();
  c.shape = ColliderShape::Box;
  c.size = size;
}

void TriggerSphere(SceneObject& o, float radius) {
  auto& c = o.AddComponent<Collider>();
  c.shape = ColliderShape::Sphere;
  c.radius = radius;
  c.isTrigger = true;
}

// A label whose first child carries the same text (the drop shadow).
SceneObject& Label(Scene& scene, std::string name, SceneObject& parent, Vec3 at) {
  SceneObject& o = Make(scene, std::move(name), &parent, at);
  o.AddComponent<TextLabel>();
  Make(scene, "Shadow", &o, {4.0f, -4.0f, 0.0f}).AddComponent<TextLabel>();
  return o;
}

// Takes the handlers as ready bindings, so the script they point to must exist before the button
// is made. The rectangle keeps its default size.
SceneObject& Button(Scene& scene, std::string name, SceneObject& parent, Vec3 at,
                    std::vector<MethodBinding> handlers) {
  SceneObject& o = Make(scene, std::move(name), &parent, at);
  o.AddComponent<ButtonWidget>().onClick = std::move(handlers);
  o.AddComponent<UiRect>();
  return o;
}

}  // namespace

// The services hold pointers to this fixture's own members and the callbacks below capture this,
// so the fixture must stay at one address while the director lives.
LevelFixture::LevelFixture(LevelOptions opts)
    : options(std::move(opts)),
      services{&prefs, &analytics, &haptics, &input, nullptr, &audio, &random},
      director(services) {
  // kPressPoint is the centre of exactly this size; change the two together.
  input.screenSize = {1080.0f, 1920.0f};
  RecordingDirector::StandInForEveryLevel();
  // Each name leads to the same builder, so a script that moves on to another number gets a fresh
  // copy of this level. Build reads options when it runs, so a change to them shows from the next
  // load on.
  for (int n = 1; n <= 11; ++n) {
    director.Register(std::to_string(n), [this](Scene& scene) { return Build(scene); });
  }
  // The router is tied to the fixture's own queue, so events pushed through the fixture reach
  // whichever scene was prepared last.
  director.SetPreparer([this](Scene& scene) {
    scene.AddSystem<PointerRouter>(pointer);
    scene.AddSystem<PhysicsWorld>();
  });
}

LevelFixture::~LevelFixture() = default;

bool LevelFixture::Open(std::string_view name) {
  return director.Open(name);
}

Scene& LevelFixture::CurrentScene() const {
  Scene* scene = director.Current();
  if (!scene) throw std::runtime_error("no scene is open");
  return *scene;
}

SceneObject& LevelFixture::Obj(std::string_view path) const {
  SceneObject* o = CurrentScene().Find(path);
  if (!o) throw std::runtime_error("the level has no object at " + std::string(path));
  return *o;
}

namespace {
// Turns a missing instance into an exception that names it, so a test fails with a readable
// message and not on a null pointer. This is what a test meets if it asks for the victim after
// switching withVictim off and nothing else has registered one.
template <class T>
T& Registered(const char* what) {
  T* t = T::Instance();
  if (!t) throw std::runtime_error(std::string("the level has no registered ") + what);
  return *t;
}
}  // namespace

ControllerScript& LevelFixture::Controller() const {
  return Registered<ControllerScript>("ControllerScript");
}
GameUIScript& LevelFixture::Ui() const {
  return Registered<GameUIScript>("GameUIScript");
}
PlayerScript& LevelFixture::Player() const {
  return Registered<PlayerScript>("PlayerScript");
}
RecordingDirector& LevelFixture::Director() const {
  return Registered<RecordingDirector>("level director");
}
CameraScript& LevelFixture::Camera() const {
  return Registered<CameraScript>("CameraScript");
}
EnemyMovementScript& LevelFixture::Victim() const {
  return Registered<EnemyMovementScript>("EnemyMovementScript");
}

void LevelFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) director.RunFrame(kDt);
}

// Rounds to the nearest whole frame: 1.05 s gives 63 frames, and 0.005 s gives none. Truncating
// could lose a frame when the division lands just under a whole number.
void LevelFixture::Seconds(float s) {
  Frames(static_cast<int>(std::lround(s / kDt)));
}

// Keeps the press point apart from the moving finger position, because WalkUntil measures its
// stick offsets from where the press began.
void LevelFixture::Press(Vec2 px) {
  pointer.Push({PointerEvent::Kind::Down, px});
  fingerDown_ = true;
  finger_ = px;
  pressPoint_ = px;
}

void LevelFixture::MoveFinger(Vec2 px) {
  pointer.Push({PointerEvent::Kind::Move, px});
  finger_ = px;
}

// Lifts the finger where it last was, so no extra movement comes with the release.
void LevelFixture::Release() {
  pointer.Push({PointerEvent::Kind::Up, finger_});
  fingerDown_ = false;
}

// Throws through Obj when nothing is at path; false means that the widget exists but has no tap
// point.
bool LevelFixture::Click(std::string_view path) {
  const SceneObject& widget = Obj(path);
  // Tested before anything is queued, so a failed click leaves a held finger down and the queue as
  // it was.
  if (!FindTapPoint(CurrentScene(), widget, input.screenSize)) return false;
  // The lift has to enter the queue ahead of the tap, or the tap's press would arrive while the
  // first one is still held. The next walk then starts with a new press.
  if (fingerDown_) Release();
  QueueTap(CurrentScene(), widget, input.screenSize, pointer);
  Frames(1);
  return true;
}

Vec3 LevelFixture::PlayerPosition() const {
  return Obj("PlayerObject").Position();
}

// Four items fit in the room: k = 3 gives x = 12, while k = 4 gives x = 15, where the east wall
// stands.
Vec3 LevelFixture::ItemPosition(int k) const {
  return {3.0f + 3.0f * static_cast<float>(k), 1.0f, 0.0f};
}

// Height is left out of the distance, so a target above or below the prankster can still be
// reached.
bool LevelFixture::WalkTo(Vec3 target, float reach, float maxSeconds) {
  return WalkUntil(
      target,
      [this, target, reach] {
        const Vec3 p = PlayerPosition();
        return std::hypot(target.x - p.x, target.z - p.z) <= reach;
      },
      maxSeconds);
}

// The condition is tested before each frame and once more after the last. If it already holds, no
// frame is run, and the centring move stays queued until the caller runs one.
bool LevelFixture::WalkUntil(Vec3 target, const std::function<bool()>& done, float maxSeconds) {
  if (!fingerDown_) Press(kPressPoint);
  // A finger that is already down may have been pressed anywhere, so the steering uses its own
  // press point and not kPressPoint.
  const Vec2 press = pressPoint_;
  const float radius = input.screenSize.x * 0.25f;
  const int frames = static_cast<int>(std::lround(maxSeconds / kDt));
  for (int i = 0; i < frames; ++i) {
    if (done()) {
      MoveFinger(press);
      return true;
    }
    const Vec3 p = PlayerPosition();
    const float dx = target.x - p.x;
    const float dz = target.z - p.z;
    // The small floor keeps the divisions below from dividing by zero when the prankster stands
    // exactly on the target.
    const float d = std::max(std::hypot(dx, dz), 1e-4f);
    // Screen right walks world +x, screen up walks world +z; ease off over the last unit.
    const float pull = radius * 0.6f * std::clamp(d, 0.2f, 1.0f);
    // On a 1080 wide screen radius is 270, so the pull is 162 px from one unit away, 81 at half a
    // unit and never under 32.4. A target 3 to the right and 4 ahead is 5 away, which puts the
    // finger 97.2 px right of and 129.6 px above the press point.
    MoveFinger({press.x + dx / d * pull, press.y + dz / d * pull});
    Frames(1);
  }
  // Out of time: the finger is centred here too, and the state left by the last frame still gets
  // its check.
  MoveFinger(press);
  return done();
}

// The default reach of 0.25 ends the walk well inside the item's 0.5 trigger sphere. The wait runs
// even if the walk failed, and the result tells only whether the prankster arrived, not whether
// the item was taken.
bool LevelFixture::TakeItem(int k) {
  const bool reached = WalkTo(ItemPosition(k));
  Seconds(1.05f);
  return reached;
}

// Creates targets before the things that refer to them: the prankster before the controller, and
// both before the interface. It reports no failure by its result; a handler name that is not found
// throws out of Bind.
bool LevelFixture::Build(Scene& scene) const {
  // The room: floor and four walls under the level container.
  SceneObject& room = Make(scene, "Room", nullptr, {});
  // A box one unit thick centred at -0.5 puts the walking surface at y = 0.
  SolidBox(Make(scene, "Floor", &room, {0.0f, -0.5f, 0.0f}), {40.0f, 1.0f, 40.0f});
  // The walls rise from the floor to y = 2, and their inner faces lie 14.5 from the centre.
  const struct {
    const char* name;
    Vec3 at;
    Vec3 size;
  } walls[] = {{"WallNorth", {0.0f, 1.0f, 15.0f}, {30.0f, 2.0f, 1.0f}},
               {"WallSouth", {0.0f, 1.0f, -15.0f}, {30.0f, 2.0f, 1.0f}},
               {"WallEast", {15.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 30.0f}},
               {"WallWest", {-15.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 30.0f}}};
  for (const auto& w : walls) {
    SceneObject& wall = Make(scene, w.name, &room, w.at);
    // The victim's obstacle mask selects this layer, so walls count as obstacles to its view and
    // the floor does not.
    wall.SetLayer(kWallLayer);
    SolidBox(wall, w.size);
  }

  // The prankster: a body tagged "Player" with a capsule, and its model below.
  SceneObject& player = Make(scene, "PlayerObject", nullptr, {0.0f, 1.0f, 0.0f});
  player.SetTag("Player");
  // Must match the target mask of the victim's field of view, or the prankster would not be among
  // its targets.
  player.SetLayer(kPlayerLayer);
  auto& body = player.AddComponent<PhysicsBody>();
  // Keeps contacts from tipping the capsule over.
  body.freezeRotation = true;
  body.linearDamping = 0.5f;
  auto& capsule = player.AddComponent<Collider>();
  capsule.shape = ColliderShape::Capsule;
  capsule.radius = 0.4f;
  capsule.height = 2.0f;
  // One unit below the body's centre, which starts at y = 1, so the model's origin is at floor
  // level.
  SceneObject& model = Make(scene, "Model", &player, {0.0f, -1.0f, 0.0f});
  auto& anim = model.AddComponent<AnimDriver>();
  // Stays null without the script, and the interface is then left with no player reference.
  PlayerScript* playerScript = nullptr;
  if (options.withPlayerScript) {
    playerScript = &player.AddComponent<PlayerScript>();
    playerScript->playerModel = Ref<SceneObject>(model);
    playerScript->playerRB = Ref<PhysicsBody>(body);
    playerScript->playerAn = Ref<AnimDriver>(anim);
  }

  // The level's controller and its triggers.
  SceneObject& level = Make(scene, "Level", nullptr, {});
  auto& controller = level.AddComponent<ControllerScript>();
  controller.playerTransform = Ref<SceneObject>(player);
  controller.finishPlayerRotation = options.finishPlayerRotation;
  controller.levelContainer = Ref<SceneObject>(room);
  controller.finishObjectName = options.finishObjectName;
  controller.slopeRange = {10.0f, 20.0f};
  // The item and glow lists run in parallel: entry k of each belongs to the same item, so both
  // must grow together.
  for (std::size_t k = 0; k < options.items.size(); ++k) {
    const Vec3 at = ItemPosition(static_cast<int>(k));
    SceneObject& item = Make(scene, "Item" + std::to_string(k), &level, at);
    TriggerSphere(item, 0.5f);
    item.AddComponent<CollectableObjectScript>().myName = options.items[k];
    // A sibling of the item and not its child, so either can be switched off without hiding the
    // other.
    SceneObject& glow = Make(scene, "Item" + std::to_string(k) + "Glow", &level, at);
    // Only the first item and its glow start active, which fixes the order of taking; the later
    // ones wait to be switched on.
    item.SetActive(k == 0);
    glow.SetActive(k == 0);
    controller.collectable.emplace_back(item);
    controller.collectableGlow.emplace_back(glow);
  }
  for (const SpotSetup& desc : options.spots) {
    SceneObject& spot = Make(scene, desc.name, &level, desc.position);
    // A spot may have both volumes. The sphere of radius 1 reaches past the box, whose half width
    // is 0.3, so the prankster can enter the trigger while the box blocks the way.
    if (desc.trigger) TriggerSphere(spot, 1.0f);
    if (desc.solid) SolidBox(spot, {0.6f, 2.0f, 0.6f});
    spot.AddComponent<PlaceableObjectScript>().whatImWaitingFor = desc.waitingFor;
  }
  // Placed where the default spot stands; it does not follow the positions given in options.spots.
  SceneObject& placeGlow = Make(scene, "PlaceGlow", &level, {0.0f, 1.0f, 6.0f});
  placeGlow.SetActive(false);
  controller.placeableGlow = Ref<SceneObject>(placeGlow);

  SceneObject& zone = Make(scene, "FinishZone", &level, options.finishZonePosition);
  zone.SetLocalScale(options.finishZoneScale);
  auto& zoneVolume = zone.AddComponent<Collider>();
  zoneVolume.shape = ColliderShape::Box;
  // Size in the zone's own units; the options change its extent through the object's scale
  // instead.
  zoneVolume.size = {1.0f, 2.0f, 1.0f};
  zoneVolume.isTrigger = true;
  zone.AddComponent<FinishZoneScript>();
  controller.finishZone = Ref<SceneObject>(zone);

  // The vantage point sits under a turned, shifted rig, so its local and world poses differ.
  SceneObject& rig = Make(scene, "FinishRig", nullptr, {20.0f, 0.0f, 0.0f});
  rig.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  SceneObject& point = Make(scene, "FinishPoint", &rig, {1.0f, 6.0f, -4.0f});
  point.SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
  controller.finishPoint = Ref<SceneObject>(point);

  if (options.withDirector) Make(scene, "Director", nullptr, {}).AddComponent<RecordingDirector>();

  if (options.withCamera) {
    SceneObject& camera = Make(scene, "Main Camera", nullptr, {0.0f, 12.0f, -10.0f});
    camera.SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
    camera.AddComponent<SoundSource>();
    auto& script = camera.AddComponent<CameraScript>();
    script.backgroundGradient = {Rgba{0.2f, 0.2f, 0.3f, 1.0f}, Rgba{0.6f, 0.7f, 0.9f, 1.0f}};
    // The recording audio output keeps clip names, so distinct names let a test tell which of the
    // three sounds was played.
    script.take = {"take"};
    script.place = {"place"};
    script.click = {"click"};
    scene.SetMainCamera(&camera);
  }

  if (options.withVictim) {
    // The victim stands in the far corner looking along -z; its cone reaches 4 units.
    SceneObject& victim = Make(scene, "Victim", nullptr, {8.0f, 1.0f, 10.0f});
    victim.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    auto& victimAnim = victim.AddComponent<AnimDriver>();
    SceneObject& cone = Make(scene, "ViewCone", &victim, {});
    auto& fov = cone.AddComponent<FieldOfView>();
    // Short enough to leave the default route alone: the default spot at x = 0, z = 6 is about 8.9
    // units from the victim.
    fov.viewRadius = 4.0f;
    fov.viewAngle = 60.0f;
    fov.targetMask = LayerSet::Of(kPlayerLayer);
    fov.obstacleMask = LayerSet::Of(kWallLayer);
    // Comes to y = 0.1 in the world, just above the floor's surface, so that the two do not
    // coincide.
    SceneObject& coneVisual = Make(scene, "ConeVisual", &victim, {0.0f, -0.9f, 0.0f});
    fov.viewMeshFilter = Ref<MeshView>(coneVisual.AddComponent<MeshView>());
    auto& movement = victim.AddComponent<EnemyMovementScript>();
    movement.dontMove = true;
    movement.victimTransform = Ref<SceneObject>(victim);
    movement.victimAnimator = Ref<AnimDriver>(victimAnim);
    movement.fowScript = Ref<SceneObject>(cone);
    movement.fowVisual = Ref<SceneObject>(coneVisual);
    // The only path point is the victim's own starting place, with one matching time, so the path
    // leads nowhere else.
    movement.normalPathPoint = {{8.0f, 1.0f, 10.0f}};
    movement.timeOfNormalPath = {1.0f};
    movement.numberOfFinishPathPoint = 1;
    movement.timeBeforeFinishEvent = 0.5f;
  }

  // The level interface.
  SceneObject& ui = Make(scene, "Interface", nullptr, {});
  ui.AddComponent<UiCanvas>();
  auto& gui = ui.AddComponent<GameUIScript>();
  if (playerScript) gui.playerScript = Ref<PlayerScript>(*playerScript);
  // Has the same width and height as the screen size set in the constructor, leaving room for the
  // finger offsets of WalkUntil around the centre.
  SceneObject& stick = Make(scene, "StickPanel", &ui, {});
  auto& stickRect = stick.AddComponent<UiRect>();
  stickRect.width = 1080.0f;
  stickRect.height = 1920.0f;
  auto& panel = stick.AddComponent<PointerPanel>();
  // These three bindings carry the fixture's Press, MoveFinger and Release to the interface
  // script; without them the walking helpers would move nothing.
  panel.onDown = {Bind(gui, "SwipePanelDown")};
  panel.onDrag = {Bind(gui, "SwipePanelDragged")};
  panel.onUp = {Bind(gui, "SwipePanelUp")};

  gui.levelDesc = Ref<SceneObject>(Label(scene, "LevelDesc", ui, {0.0f, 800.0f, 0.0f}));
  gui.finishDesc = Ref<SceneObject>(Label(scene, "FinishDesc", ui, {0.0f, 300.0f, 0.0f}));
  // Made without Label, so this text has no shadow child.
  SceneObject& goDesc = Make(scene, "GoDesc", &ui, {0.0f, 300.0f, 0.0f});
  goDesc.AddComponent<TextLabel>().text = "GAME OVER";
  gui.goDesc = Ref<SceneObject>(goDesc);
  gui.goButton = Ref<SceneObject>(
      Button(scene, "GoButton", ui, {0.0f, -300.0f, 0.0f}, {Bind(gui, "GameOverButtonClick")}));
  SceneObject& startPrank = Button(scene, "StartPrankButton", ui, {0.0f, -600.0f, 0.0f},
                                   {Bind(gui, "StartPrankButtonClick")});
  // Both prank buttons start hidden, and nothing in the builder shows them; that is left to the
  // level's scripts.
  startPrank.SetActive(false);
  gui.startPrankButton = Ref<SceneObject>(startPrank);
  SceneObject& prank =
      Button(scene, "PrankButton", ui, {0.0f, -750.0f, 0.0f}, {Bind(gui, "PrankButtonClick")});
  prank.SetActive(false);
  gui.prankButton = Ref<SceneObject>(prank);
  gui.finishPanel = Ref<SceneObject>(Make(scene, "FinishPanel", &ui, {}));
  SceneObject& image = Make(scene, "FinishImage", &ui, {});
  image.AddComponent<ImageWidget>().color = {0.1f, 0.2f, 0.3f, 1.0f};
  gui.finishImage = Ref<SceneObject>(image);
  gui.finishButton = Ref<SceneObject>(
      Button(scene, "FinishButton", ui, {0.0f, -400.0f, 0.0f}, {Bind(gui, "NextButtonClick")}));

  gui.settingButton = Ref<SceneObject>(Button(scene, "SettingButton", ui, {450.0f, 850.0f, 0.0f},
                                              {Bind(gui, "SettingButtonClick")}));
  SceneObject& settings = Make(scene, "SettingPanel", &ui, {0.0f, 100.0f, 0.0f});
  gui.settingPanel = Ref<SceneObject>(settings);
  // Both switches have children named Knob and Text, so a lookup has to go through the switch to
  // tell them apart.
  SceneObject& sound =
      Button(scene, "SoundSwitch", settings, {0.0f, 100.0f, 0.0f}, {Bind(gui, "ChangeSoundClick")});
  gui.soundCircle = Ref<SceneObject>(Make(scene, "Knob", &sound, {-40.0f, 0.0f, 0.0f}));
  gui.soundText = Ref<TextLabel>(Make(scene, "Text", &sound, {}).AddComponent<TextLabel>());
  SceneObject& vibrate = Button(scene, "VibrateSwitch", settings, {0.0f, -100.0f, 0.0f},
                                {Bind(gui, "ChangeVibrateClick")});
  gui.vibrateCircle = Ref<SceneObject>(Make(scene, "Knob", &vibrate, {-40.0f, 0.0f, 0.0f}));
  gui.vibrateText = Ref<TextLabel>(Make(scene, "Text", &vibrate, {}).AddComponent<TextLabel>());
  // Offsets here are from the panel, itself 100 above the canvas centre, so this button lies at
  // (300, 400) on the canvas. It and the retry button are not handed to the interface script; they
  // act through their handlers alone.
  Button(scene, "CloseButton", settings, {300.0f, 300.0f, 0.0f}, {Bind(gui, "CloseSettingsClick")});
  Button(scene, "RetryButton", settings, {0.0f, -300.0f, 0.0f}, {Bind(gui, "RetryClick")});
  return true;
}

}  // namespace prank::test
