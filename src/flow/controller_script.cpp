/*
 * Referees one attempt at a level: items are taken in list order, the last one fills the
 * prankster's hand, a placement on the named spot opens the finish zone, and standing there offers
 * the prank. A pick-up runs in two halves, CollectEvent at once and DisableCollectable a second
 * later, joined by currentCollectableNum and colName. PlayerWasSpotted sets spotted_, which both
 * halves and the finish zone test before they move the attempt forward. The victim, camera,
 * player, UI and level director are looked up at each use, and one that is not there is skipped.
 */
#include "flow/controller_script.h"

#include <algorithm>
#include <cmath>

#include "flow/feedback.h"
#include "flow/game_ui_script.h"
#include "flow/level_director.h"
#include "flow/player_script.h"
#include "platform/services/input_state.h"
#include "presentation/camera_script.h"
#include "settings/settings_keys.h"
#include "tween/lerp_functions.h"
#include "victim/enemy_movement_script.h"

namespace prank {

void ControllerScript::Describe(TypeBuilder<ControllerScript>& t) {
  using C = ControllerScript;
  t.Field("playerTransform", &C::playerTransform,
          "the prankster; turned to finishPlayerRotation when it enters the finish zone")
      .Field("finishPlayerRotation", &C::finishPlayerRotation,
             "local Euler angles (degrees) the prankster turns to on the finish zone")
      .Field("levelContainer", &C::levelContainer,
             "root of the level's geometry, tilted by MoveLevel")
      .Field("finishZone", &C::finishZone,
             "the finish zone (FinishZoneScript and a trigger); its authored scale is the size it "
             "grows to")
      .Field("finishObjectName", &C::finishObjectName,
             "object name of the placement spot whose placement opens the finish zone")
      .Field("slopeRange", &C::slopeRange,
             "tilt in degrees at full deflection: x about the x axis, y about the z axis")
      .Field("collectable", &C::collectable, "the pick-up items in the order they are taken")
      .Field("collectableGlow", &C::collectableGlow,
             "glow marker of each item, same index and length as collectable")
      .Field("currentCollectableNum", &C::currentCollectableNum,
             "index of the current item; 0 when the level starts")
      .Field("colName", &C::colName, "item name reported by the item taken last")
      .Field("placeableGlow", &C::placeableGlow,
             "glow marker of the placement spot; hidden until the last item is taken")
      .Field("radiusForRotateLevel", &C::radiusForRotateLevel,
             "screen width in pixels x 0.25, set when the level starts")
      .Field("finishPoint", &C::finishPoint, "the camera's vantage point for the prank")
      .Method("DisableCollectable", &C::DisableCollectable)
      .Method("PlayerStayOnFinishZone", &C::PlayerStayOnFinishZone)
      .Method("StartPrank", &C::StartPrank)
      .Method("PlayerWasSpotted", &C::PlayerWasSpotted)
      .Method("SendToDirectorThatVictimOnFinish", &C::SendToDirectorThatVictimOnFinish)
      .Validate([](const C& c, std::vector<FieldProblem>& out) {
        if (c.collectable.empty()) {
          out.push_back({"collectable", "is empty; a level needs at least one item"});
        }
        // Items and glows are paired by index alone. With 3 items and 2 glows the third item would
        // light no marker, because At answers null for index 2.
        if (c.collectable.size() != c.collectableGlow.size()) {
          out.push_back({"collectableGlow", "has " + std::to_string(c.collectableGlow.size()) +
                                                " entries but collectable has " +
                                                std::to_string(c.collectable.size()) +
                                                "; each item needs its glow"});
        }
        // Names the exact entry at fault, so an empty second item is reported as "collectable[1]".
        auto checkList = [&out](const char* field, const std::vector<Ref<SceneObject>>& list) {
          for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) {
              out.push_back(
                  {std::string(field) + "[" + std::to_string(i) + "]", "names no object"});
            }
          }
        };
        checkList("collectable", c.collectable);
        checkList("collectableGlow", c.collectableGlow);
      });
}

namespace {

// Gives null both for an index outside the list and for an entry without an object, so callers
// need only one test.
SceneObject* At(const std::vector<Ref<SceneObject>>& list, std::int32_t i) {
  if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(i)].Get();
}

void SetActive(const Ref<SceneObject>& object, bool active) {
  if (SceneObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void ControllerScript::OnCreate() {
  // The victim reaches the referee through its interface; a second controller, refused under
  // its own class, is not its listener either.
  if (RegisterSelf()) VictimListener::RegisterSelf();
}

// placed_ counts the records in use, while placements_ keeps its spare ones. Resetting the count
// empties the log without giving up the strings' memory.
void ControllerScript::OnLevelStart() {
  constexpr std::size_t kPlacementRoom = 8;
  constexpr std::size_t kNameRoom = 48;
  placed_ = 0;
  // Taking the larger size means the list never shrinks here: 8 records at least, or more if an
  // earlier run needed them.
  placements_.resize(std::max(placements_.size(), kPlacementRoom));
  for (Placement& p : placements_) {
    p.thing.reserve(kNameRoom);
    p.place.reserve(kNameRoom);
  }
  SetActive(finishZone, false);
  if (const InputState* input = GetServices().input) {
    // A quarter of the width counts as full deflection: a screen 1080 pixels wide gives 270.
    // Without an input service the field keeps its earlier value.
    radiusForRotateLevel = input->screenSize.x * 0.25f;
  }
}

void ControllerScript::CollectEvent(const std::string& name) {
  // A prankster already seen has lost the attempt: drifting into an item takes nothing.
  if (spotted_) return;
  // The current index, not the reported name, decides which item and glow react. The index moves
  // on only in DisableCollectable, so the delayed half still finds this same item.
  const std::int32_t i = currentCollectableNum;
  if (SceneObject* glow = At(collectableGlow, i)) glow->SetActive(false);
  if (SceneObject* item = At(collectable, i)) {
    // The shrink and the rise each take 1 second, the same as the delay of the call that then
    // hides the item.
    StartRoutine(LerpFunctions::scaleByTime(*item, {0.2f, 0.2f, 0.2f}, 1.0f, 0.01f));
    StartRoutine(LerpFunctions::Move_Routine(*item, item->LocalPosition() + Vec3{0, 2, 0}, 1.0f));
  }
  CallLater("DisableCollectable", 1.0f);
  // Kept for DisableCollectable, which puts it in the hand if this was the last item.
  colName = name;
}

void ControllerScript::DisableCollectable() {
  const std::int32_t i = currentCollectableNum;
  if (SceneObject* item = At(collectable, i)) {
    item->SetActive(false);
    item->SetLocalScale({1.0f, 1.0f, 1.0f});
  }
  // Seen while the item rose: it is gone, but the hand stays empty and nothing new lights up.
  if (spotted_) return;
  // With 3 items, indexes 0 and 1 light up the next one. Index 2 takes the other branch, where the
  // index stays put, the placement spot glows and the hand is filled.
  if (static_cast<std::size_t>(i) + 1 < collectable.size()) {
    currentCollectableNum = i + 1;
    if (SceneObject* next = At(collectable, i + 1)) next->SetActive(true);
    if (SceneObject* glow = At(collectableGlow, i + 1)) glow->SetActive(true);
  } else {
    SetActive(placeableGlow, true);
    if (PlayerScript* player = PlayerScript::Instance()) player->whatInMyHand = colName;
  }
}

void ControllerScript::PlaceEvent(const std::string& thing, const std::string& place) {
  // Grows only when every reserved record is in use; otherwise assign below writes into strings
  // that already have room.
  if (placed_ == placements_.size()) placements_.emplace_back();
  Placement& placement = placements_[placed_++];
  placement.thing.assign(thing);
  placement.place.assign(place);
  if (place == finishObjectName) {
    if (SceneObject* zone = finishZone.Get()) {
      // Read before the scale is zeroed, since it is the goal of the growth; read afterwards, the
      // zone would grow to nothing.
      const Vec3 authored = zone->LocalScale();
      zone->SetLocalScale({0.0f, 0.0f, 0.0f});
      // The routine is the controller's, so it runs while the zone is still hidden.
      StartRoutine(LerpFunctions::scaleByTime(*zone, authored, 1.0f, 0.01f));
      zone->SetActive(true);
    }
    SetActive(placeableGlow, false);
  }
  // The director hears of every placement, not just the one that opens the finish zone.
  if (LevelDirector* director = LevelDirectorOf(StoredInt(GetServices(), settings::kLevel))) {
    director->PlaceEvent(thing, place);
  }
}

void ControllerScript::PlayerStayOnFinishZone() {
  // A prankster already seen has lost this attempt; drifting into the zone afterwards must not
  // bring the start-prank button over the game-over screen.
  if (spotted_) return;
  if (EnemyMovementScript* victim = EnemyMovementScript::Instance()) victim->DisableFOW();
  if (SceneObject* player = playerTransform.Get()) {
    // The turn takes a second, but the UI is told straight away and does not wait for it.
    StartRoutine(LerpFunctions::localEulerByTime(*player, finishPlayerRotation, 1.0f, 0.05f));
  }
  if (GameUIScript* ui = GameUIScript::Instance()) ui->PlayerOnFinishReadyToPrank();
}

void ControllerScript::StartPrank() {
  // The button can be pressed again while it slides away; the prank starts once.
  if (prankStarted_) return;
  prankStarted_ = true;
  // The camera flight needs both a finish point and a camera; the victim is sent off even without
  // them.
  if (SceneObject* point = finishPoint.Get()) {
    if (CameraScript* camera = CameraScript::Instance()) {
      camera->FlyToFinishPoint(point->LocalPosition(), point->EulerAngles());
    }
  }
  if (EnemyMovementScript* victim = EnemyMovementScript::Instance()) victim->GoToFinishPoint();
}

void ControllerScript::PlayerWasSpotted() {
  // One sighting ends the attempt; a second report changes nothing.
  if (spotted_) return;
  // Set before the calls below, so a sighting reported again from inside them stops at the test
  // above.
  spotted_ = true;
  if (EnemyMovementScript* victim = EnemyMovementScript::Instance()) {
    victim->DisableFOW();
    victim->DisableMovement();
    if (const PlayerScript* player = PlayerScript::Instance())
      victim->SeePrankster(player->Object().Position());
  }
  GameUIScript* ui = GameUIScript::Instance();
  if (ui) {
    ui->isGame = false;
    ui->ShowGameOverScreen();
  }
  if (PlayerScript* player = PlayerScript::Instance()) player->StopWalking();
  if (ui) ui->onClick = false;
}

void ControllerScript::SendToDirectorThatVictimOnFinish() {
  if (LevelDirector* director = LevelDirectorOf(StoredInt(GetServices(), settings::kLevel))) {
    director->VictimOnFinish();
  }
}

// Sets the tilt outright from r instead of adding to it, so the same deflection gives the same
// tilt and zero levels the container.
void ControllerScript::MoveLevel(Vec2 r) {
  const float R = radiusForRotateLevel;
  SceneObject* container = levelContainer.Get();
  // Without a radius (no screen known) there is no deflection to measure against.
  if (!container || !(R > 0.0f)) return;
  // Each axis is limited on its own and keeps its sign, so a diagonal can reach full tilt on both.
  if (std::fabs(r.x) > R) r.x = std::copysign(R, r.x);
  if (std::fabs(r.y) > R) r.y = std::copysign(R, r.y);
  // Vertical deflection tilts about x and horizontal about z. With R 270, slopeRange (10, 10) and
  // r (135, -400), r.y is limited to -270 and the angles are (10, 0, -5).
  container->SetEulerAngles({-(r.y / R) * slopeRange.x, 0.0f, -(r.x / R) * slopeRange.y});
}

}  // namespace prank
