/*
 * Plays level 6 as a chain of delayed cues on the scene objects bound in Describe. PlaceEvent
 * stages the toy, then VictimOnFinish starts the scare and books StartRunAway for 2.1 s later,
 * which books StopRun 3.2 s after itself, so the prank button comes 5.3 s after the arrival.
 * PrankButtonClick ends the level with two emojis and the finish menu. The steps share the
 * victim's animator parameters: what one raises, a later one has to lower.
 */
#include "levels/level6_script.h"

#include "levels/level_checks.h"
#include "platform/services/log.h"
#include "presentation/emojis_script.h"

namespace prank {

namespace {

// The spider drops onto the controller from 1 above while it grows from nothing.
const StagingRow kStaging{.childAngles = {0, 0, 0},
                          .copyAngles = Vec3{0, 270, 0},
                          .copyAnglesAfterPosition = false,
                          .startOffset = {0, 1, 0},
                          .endOffset = {0, 0, 0},
                          .startScale = Vec3{0, 0, 0},
                          .endScale = {0.4f, 0.4f, 0.4f}};

// The spider itself, and the victim object's parent, carry what the table asks of them.
void CheckSpiderAndMount(const Level6Script& s, std::vector<FieldProblem>& out) {
  // Both checks pass over an unset reference and report only one that is set but lacks what the
  // steps reach for.
  if (const SceneObject* sp = s.spider.Get(); sp && !sp->GetComponent<AnimDriver>()) {
    out.push_back({"spider", "the spider itself must carry the AnimDriver of its legs"});
  }
  if (const AnimDriver* a = s.victimAnimator.Get(); a && !a->Object().Parent()) {
    out.push_back({"victimAnimator", "the victim object needs a parent, the mount that flees"});
  }
}

}  // namespace

void Level6Script::Describe(TypeBuilder<Level6Script>& t) {
  using L = Level6Script;
  // Later finds a step by the name given to Method, so renaming one here means changing the string
  // passed to Later too.
  t.Field("spider", &L::spider,
          "the spider's copy, inactive until placed; its first child carries an AnimDriver and "
          "the object itself a second AnimDriver, off until the victim arrives",
          Required, CopyWithDriver)
      .Field("spiderGlow", &L::spiderGlow, "the spider's glow; switched off at the placement",
             Required)
      .Field("place", &L::place, "the placement spot", Required)
      .Field("placeGlow", &L::placeGlow, "the spot's glow; switched off at the end of the staging",
             Required)
      .Field("joystick", &L::joystick, "the game controller at the spot; gone at the placement",
             Required)
      .Field("victimAnimator", &L::victimAnimator,
             "the victim's animation driver; its object's parent is the mount that flees", Required)
      .Field("victimEmoji", &L::victimEmoji, "the emoji bubble over the victim",
             ShowsEmojis{"think", "screaming", kVictimLaughs})
      .Field("playerEmoji", &L::playerEmoji, "the emoji bubble over the player",
             ShowsEmojis{kPlayerTeases})
      .Method("PrankButtonClick", &L::PrankButtonClick)
      .Method("StartRunAway", &L::StartRunAway)
      .Method("StopRun", &L::StopRun)
      .Method("ShowFinishMenu", &L::ShowFinishMenu)
      .Validate(CheckSpiderAndMount);
}

void Level6Script::PlaceEvent(const std::string& what, const std::string& where) {
  if (!IsPlacement(what, where, "Spider", "Place")) return;
  Stage(spider, place, {spiderGlow, joystick}, kStaging);
  Deactivate(placeGlow);
}

void Level6Script::VictimOnFinish() {
  Log::Write("Victim on finish");
  SetFloat(victimAnimator, "startprank", 1.0f);
  // DriverOf takes the driver on the spider itself, not the one on its first child that the
  // staging stills.
  SetEnabled(DriverOf(spider), true);
  Later("StartRunAway", 2.1f);
  Show(victimEmoji, "think");
}

void Level6Script::StartRunAway() {
  const Ref<SceneObject> mount = ParentOf(ObjectOf(victimAnimator));
  SetBool(victimAnimator, "run_fear", true);
  SetLocalAngles(mount, {0, 208, 0});
  // The offset is added to the local position held now, in the parent's frame, so the mount's turn
  // does not bend its path: from (1, 0, 2) it ends at (5.75, 0, -0.2). The two moves last 2.5 s
  // and 3.0 s, both shorter than the 3.2 s before StopRun.
  MoveLocalBy(mount, {4.75f, 0, -2.2f}, 2.5f);
  MoveLocalBy(spider, {4.75f, 0, -1.6f}, 3.0f);
  Show(victimEmoji, "screaming");
  Later("StopRun", 3.2f);
}

void Level6Script::StopRun() {
  SetEnabled(DriverOf(spider), false);
  SetBool(victimAnimator, "run_fear", false);
  SetLocalAngles(ParentOf(ObjectOf(victimAnimator)), {0, 23, 0});
  SetFloat(victimAnimator, "victimstopwalk", 0.0f);
  SetFloat(victimAnimator, "victimstartwalk", 0.0f);
  // Lowers what VictimOnFinish raised before stop_prank goes up, so the two are not left at 1
  // together.
  SetFloat(victimAnimator, "startprank", 0.0f);
  SetFloat(victimAnimator, "stop_prank", 1.0f);
  ShowPrankButton();
}

void Level6Script::PrankButtonClick() {
  Show(victimEmoji, kVictimLaughs);
  Show(playerEmoji, kPlayerTeases);
  Later("ShowFinishMenu", 2.0f);
}

}  // namespace prank
