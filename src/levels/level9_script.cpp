/*
 * Plays level 9: PlaceEvent stages the box, and the victim's arrival starts a chain of steps that
 * book each other by name. VictimOnFinish books RoachJump for 2.0 s later, RoachJump books
 * StartToRun after 0.5 s, and StartToRun books GoToIdle after 1.2 s, which brings up the prank
 * button. The victim is handled as two objects: the animated one only turns, while its parent, the
 * mount, does the running.
 */
#include "levels/level9_script.h"

#include "levels/level_checks.h"
#include "platform/services/log.h"
#include "presentation/emojis_script.h"

namespace prank {

namespace {
// The box drops from 2 units above the spot while growing from nothing, and rests 0.3 up.
const StagingRow kStaging{.childAngles = {0, 0, 0},
                          .copyAngles = Vec3{0, 270, 0},
                          .copyAnglesAfterPosition = false,
                          .startOffset = {0, 2, 0},
                          .endOffset = {0, 0.3f, 0},
                          .startScale = Vec3{0, 0, 0},
                          .endScale = {0.4f, 0.4f, 0.4f}};
// Where the victim's mount runs to, in its parent's frame (y is the mount's standing height).
constexpr Vec3 kRunTarget{0.5f, 0.6f, -3.5f};
}  // namespace

void Level9Script::Describe(TypeBuilder<Level9Script>& t) {
  using L = Level9Script;
  t.Field("roach", &L::roach,
          "the cockroach; inactive until it jumps out of the spot, its first child carries an "
          "AnimDriver",
          Required, CopyWithDriver)
      .Field("box", &L::box,
             "the box's copy at the spot; inactive until placed, its first child carries an "
             "AnimDriver",
             Required, CopyWithDriver)
      .Field("boxGlow", &L::boxGlow, "the box's glow; switched off at the placement", Required)
      .Field("place", &L::place, "the placement spot; the cockroach starts its jump there",
             Required)
      .Field("placeGlow", &L::placeGlow, "the spot's glow; switched off at the end of the staging",
             Required)
      .Field("victimAnimator", &L::victimAnimator,
             "the victim's animation driver; its object is turned, that object's parent runs away",
             Required)
      .Field("victimEmoji", &L::victimEmoji, "the emoji bubble over the victim",
             ShowsEmojis{"think", "screaming", kVictimLaughs})
      .Field("playerEmoji", &L::playerEmoji, "the emoji bubble over the player",
             ShowsEmojis{kPlayerTeases})
      .Method("RoachJump", &L::RoachJump)
      .Method("StartToRun", &L::StartToRun)
      .Method("GoToIdle", &L::GoToIdle)
      .Method("PrankButtonClick", &L::PrankButtonClick)
      .Method("ShowFinishMenu", &L::ShowFinishMenu)
      .Validate([](const L& s, std::vector<FieldProblem>& out) {
        // ParentOf and ObjectOf hand back unset references when there is nothing to give, so this
        // reports a set animator whose object has no parent. Without that parent the Walk in
        // StartToRun would do nothing.
        if (s.victimAnimator && !ParentOf(ObjectOf(s.victimAnimator))) {
          out.push_back(
              {"victimAnimator", "the victim object needs a parent: the mount that runs"});
        }
      });
}

void Level9Script::PlaceEvent(const std::string& what, const std::string& where) {
  // The log line is written before box and place are tested; if either is unset, the spot's glow
  // stays on.
  if (!IsPlacement(what, where, "Box", "Place") || !box || !place) return;
  Stage(box, place, {boxGlow}, kStaging);
  Deactivate(placeGlow);
}

void Level9Script::VictimOnFinish() {
  Log::Write("Victim on finish");
  SetSpeed(victimAnimator, 1.0f);
  SetFloat(victimAnimator, "startprank", 1.0f);
  SetLocalAngles(ObjectOf(victimAnimator), {0, 270, 0});
  Later("RoachJump", 2.0f);
  Show(victimEmoji, "think");
}

void Level9Script::RoachJump() {
  Activate(roach);
  // Must come before MoveLocalBy, which reads the position at once: with the spot at y 0.2, the
  // jump aims at 1.2. The value is copied from one local frame to another, so the roach meets the
  // spot only if their parents' frames agree.
  SetLocalPosition(roach, LocalPositionOf(place));
  SetEnabled(FirstChildDriverOf(roach), false);
  SetLocalScale(roach, {0, 0, 0});
  MoveLocalBy(roach, {0, 1, 0}, 0.5f);
  Scale(roach, {0.4f, 0.4f, 0.4f}, 0.5f, 0.01f);
  // Matches the 0.5 s of the jump. Keep it no shorter, since StartToRun measures the roach's fall
  // from wherever it is by then.
  Later("StartToRun", 0.5f);
}

void Level9Script::StartToRun() {
  SetBool(victimAnimator, "run_fear", true);
  const Ref<SceneObject> victim = ObjectOf(victimAnimator);
  SetLocalAngles(victim, {0, 120, 0});
  // The target is a fixed place and not an offset, so the mount heads there from wherever it
  // stands. The 1.0 s run fits within the 1.2 s before GoToIdle.
  Walk(ParentOf(victim), kRunTarget, 1.0f, 0.6f);
  Show(victimEmoji, "screaming");
  MoveLocalBy(roach, {0, -1, 0}, 1.0f);
  // The roach vanishes by shrinking while it sinks back by the same 1 unit; the object itself
  // stays active.
  Scale(roach, {0, 0, 0}, 1.0f, 0.01f);
  Later("GoToIdle", 1.2f);
}

void Level9Script::GoToIdle() {
  SetFloat(victimAnimator, "victimstartwalk", 0.0f);
  SetFloat(victimAnimator, "victimstopwalk", 0.0f);
  // Lowers what VictimOnFinish raised before stop_prank is set, so the two do not stay at 1
  // together.
  SetFloat(victimAnimator, "startprank", 0.0f);
  SetFloat(victimAnimator, "stop_prank", 1.0f);
  SetLocalAngles(ObjectOf(victimAnimator), {0, 250, 0});
  ShowPrankButton();
}

void Level9Script::PrankButtonClick() {
  ClosingEmojis(playerEmoji, victimEmoji);
  Later("ShowFinishMenu", 2.0f);
}

}  // namespace prank
