// LevelScript: the base of every level's director (the controller calls it as a LevelDirector),
// the steps every level's timeline is written in.
#pragma once

#include <initializer_list>
#include <string>

#include "core/math.h"
#include "flow/level_director.h"
#include "levels/placement_staging.h"
#include "platform/scene/handle.h"

namespace prank {

class AnimDriver;
class EmojisScript;

// PlaceEvent and VictimOnFinish, what the controller calls, come from LevelDirector.
class LevelScript : public LevelDirector {
 public:
  // The step "ShowFinishMenu" of every level: the finish screen comes up.
  void ShowFinishMenu();

  // Closing emojis of every prank button press, shown by ClosingEmojis.
  static constexpr const char* kVictimLaughs = "joytears";
  static constexpr const char* kPlayerTeases = "tongue-eye";

 protected:
  // One line per cue of a level's timeline. Each does nothing when its reference is unset or
  // gone; tweens are owned by this director, as every level's are.

  // Writes the placement line "What = <what>, where = <where>" and answers whether both match.
  static bool IsPlacement(const std::string& what, const std::string& where, const char* levelWhat,
                          const char* levelWhere);

  static void Show(const Ref<EmojisScript>& bubble, const char* emoji);
  // "tongue-eye" on the player's bubble, then "joytears" on the victim's.
  static void ClosingEmojis(const Ref<EmojisScript>& player, const Ref<EmojisScript>& victim);

  static void SetFloat(const Ref<AnimDriver>& driver, const char* parameter, float value);
  static void SetBool(const Ref<AnimDriver>& driver, const char* parameter, bool value);
  static void SetSpeed(const Ref<AnimDriver>& driver, float speed);
  static void SetEnabled(const Ref<AnimDriver>& driver, bool enabled);

  // Neighbours of a reference, unset when it is: "the victim object" is ObjectOf(victimAnimator),
  // "the victim's mount" its ParentOf; an AnimDriver on an object itself or on its first child.
  template <class C>
  static Ref<SceneObject> ObjectOf(const Ref<C>& component) {
    C* c = component.Get();
    return c ? Ref<SceneObject>(c->Object()) : Ref<SceneObject>();
  }
  static Ref<SceneObject> ParentOf(const Ref<SceneObject>& o);
  static Ref<AnimDriver> DriverOf(const Ref<SceneObject>& o);
  static Ref<AnimDriver> FirstChildDriverOf(const Ref<SceneObject>& o);

  // StillFirstChild on o: its first child's AnimDriver off, that child's local angles set.
  static void StillCopy(const Ref<SceneObject>& o, Vec3 childAngles);
  // The shared staging of the placed item (levels 3 to 11): copy and spot must be set; each of
  // switchOff that is set is deactivated.
  void Stage(const Ref<SceneObject>& copy, const Ref<SceneObject>& spot,
             std::initializer_list<Ref<SceneObject>> switchOff, const StagingRow& row);

  static void Activate(const Ref<SceneObject>& o);
  static void Deactivate(const Ref<SceneObject>& o);

  static void SetLocalPosition(const Ref<SceneObject>& o, Vec3 position);
  static void SetWorldPosition(const Ref<SceneObject>& o, Vec3 position);
  static void SetLocalAngles(const Ref<SceneObject>& o, Vec3 angles);
  static void SetLocalScale(const Ref<SceneObject>& o, Vec3 scale);
  // o's position now (zero when o is unset), for cues that aim at "where it is plus ...".
  static Vec3 LocalPositionOf(const Ref<SceneObject>& o);
  static Vec3 WorldPositionOf(const Ref<SceneObject>& o);
  static Vec3 LocalScaleOf(const Ref<SceneObject>& o);

  // Move_Routine: local position to `to` over seconds.
  void MoveLocal(const Ref<SceneObject>& o, Vec3 to, float seconds);
  // Move_Routine to o's local position now plus offset.
  void MoveLocalBy(const Ref<SceneObject>& o, Vec3 offset, float seconds);
  // Move_RoutineNotLocal: world position to `to` over seconds.
  void MoveWorld(const Ref<SceneObject>& o, Vec3 to, float seconds);
  // Move_RoutineNotLocal to o's world position now plus offset.
  void MoveWorldBy(const Ref<SceneObject>& o, Vec3 offset, float seconds);
  // Walking: local position to `to`, ending within accuracy.
  void Walk(const Ref<SceneObject>& o, Vec3 to, float seconds, float accuracy);
  // localEulerByTime: local Euler angles to `angles`, ending within accuracy.
  void Turn(const Ref<SceneObject>& o, Vec3 angles, float seconds, float accuracy);
  // scaleByTime: local scale to `scale`, ending within accuracy.
  void Scale(const Ref<SceneObject>& o, Vec3 scale, float seconds, float accuracy);

  // The level's step of that name (a method of its table) runs after seconds.
  void Later(const char* step, float seconds) { CallLater(step, seconds); }

  static void ShowPrankButton();
};

}  // namespace prank
