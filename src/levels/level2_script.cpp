/*
 * Plays the bucket-on-the-door prank by moving objects between parents. Placement hangs the bucket
 * on the door's first child; the victim's arrival moves it to the door itself, removes the hinge,
 * frees the water and starts the fall and the door's turn together. The water shows 0.1 seconds
 * later, and the prank button is called in during the arrival step itself. Two field rules check
 * the hierarchy these steps rely on.
 */
#include "levels/level2_script.h"

#include "levels/level_checks.h"
#include "platform/physics/hinge_joint.h"
#include "platform/scene/scene.h"
#include "presentation/emojis_script.h"

namespace prank {

namespace {
// The door's first child carries the hinge the arrival removes, and the bucket rides on it.
struct HingedFirstChildRule {
  void operator()(const Ref<SceneObject>& door, const std::string& field,
                  std::vector<FieldProblem>& out) const {
    // An unset door is not reported here, as Required covers it; a door without a child and a
    // child without a hinge give the same problem.
    const SceneObject* d = door.Get();
    if (!d) return;
    const SceneObject* child = d->Child(0);
    if (!child || !child->GetComponent<HingeJoint>())
      out.push_back({field, "the door's first child must carry a HingeJoint"});
  }
};
constexpr HingedFirstChildRule HingedFirstChild{};

// The water hangs under a parent until the arrival frees it.
struct UnderAParentRule {
  void operator()(const Ref<SceneObject>& o, const std::string& field,
                  std::vector<FieldProblem>& out) const {
    // Only the lack of a parent is reported; an unset reference passes.
    if (const SceneObject* w = o.Get(); w && !w->Parent())
      out.push_back({field, "must hang under a parent until the victim's arrival"});
  }
};
constexpr UnderAParentRule UnderAParent{};
}  // namespace

void Level2Script::Describe(TypeBuilder<Level2Script>& t) {
  using L = Level2Script;
  t.Field("bucket", &L::bucket,
          "the bucket's copy, inactive until placed; its first child carries an AnimDriver",
          Required, CopyWithDriver)
      .Field("door", &L::door,
             "the placement spot; its first child carries a hinge joint and the bucket sits on it",
             Required, HingedFirstChild)
      .Field("water", &L::water,
             "the water effect, inactive and under a parent until the victim's arrival", Required,
             UnderAParent)
      .Field("victimAnimator", &L::victimAnimator, "the victim's animation driver", Required)
      .Field("victimEmoji", &L::victimEmoji, "the emoji bubble over the victim",
             ShowsEmojis{"screaming", kVictimLaughs})
      .Field("playerEmoji", &L::playerEmoji, "the emoji bubble over the player",
             ShowsEmojis{kPlayerTeases})
      .Method("WaterOn", &L::WaterOn)
      .Method("PrankButtonClick", &L::PrankButtonClick)
      .Method("ShowFinishMenu", &L::ShowFinishMenu);
}

// The bucket rides on the door's first child, in that child's frame.
void Level2Script::PlaceEvent(const std::string& what, const std::string& where) {
  if (!IsPlacement(what, where, "Bucket", "Door") || !bucket || !door || !door->Child(0)) return;
  Activate(bucket);
  StillCopy(bucket, {-90, 0, 0});
  // The parent has to change before the position is set, because the local numbers below are meant
  // in the frame of the door's first child.
  bucket->SetParent(door->Child(0), true);
  SetLocalPosition(bucket, {-4, 0.2f, 0});
  // From {-4, 0.2, 0} the bucket slides 4 along x and rises 0.35 in one second.
  MoveLocal(bucket, {0, 0.55f, 0}, 1.0f);
}

void Level2Script::VictimOnFinish() {
  SetSpeed(victimAnimator, 1.0f);
  Show(victimEmoji, "screaming");
  SetFloat(victimAnimator, "victimsearching", 1.0f);
  SetFloat(victimAnimator, "victimdefeat", 1.0f);
  // Taken off the first child and put under the door itself, so the local angles and the move
  // below are in the door's frame.
  if (bucket && door) bucket->SetParent(door.Get(), true);
  // Zeroed first so that the half turn about x starts from a known pose and not from whatever
  // angles the new parent left.
  SetLocalAngles(bucket, {0, 0, 0});
  Turn(bucket, {180, 0, 0}, 0.5f, 0.05f);
  RemoveHinge();
  // A null parent puts the water at the top of the scene, so the turn of the door that follows
  // cannot carry it along.
  if (water) water->SetParent(nullptr, true);
  Turn(door, {0, 90, 0}, 0.5f, 0.05f);
  MoveLocal(bucket, LocalPositionOf(door) + Vec3{-1.5f, -3.4f, -2.6f}, 1.0f);
  Later("WaterOn", 0.1f);
  ShowPrankButton();
}

void Level2Script::RemoveHinge() {
  SceneObject* leaf = door ? door->Child(0) : nullptr;
  // RemoveComponent takes a reference, so the hinge must be found first. With no door, child or
  // hinge this does nothing, which also makes a second call harmless.
  if (auto* hinge = leaf ? leaf->GetComponent<HingeJoint>() : nullptr)
    GetScene().RemoveComponent(*hinge);
}

void Level2Script::WaterOn() {
  Activate(water);
}

void Level2Script::PrankButtonClick() {
  ClosingEmojis(playerEmoji, victimEmoji);
  SetFloat(victimAnimator, "victimjustaprankbutton", 1.0f);
  Later("ShowFinishMenu", 2.0f);
}

}  // namespace prank
