/*
 * Plays the hot sauce prank: the victim eats, is shocked, runs about on fire and calms down.
 * PlaceEvent prepares the food, and VictimOnFinish starts a chain in which each step books the
 * next through Later, by the name registered in Describe, until ReturnToIdle shows the prank
 * button. The run has two legs, each a sudden change of facing followed by a move to a fixed
 * place. The fire outlasts the chain and goes out only at the button press.
 */
#include "levels/level5_script.h"

#include "levels/level_checks.h"
#include "platform/services/log.h"
#include "presentation/emojis_script.h"

namespace prank {

namespace {
// The bottle tips over one unit behind the plate and pours itself into it while it shrinks away.
const StagingRow& kStaging = kTipOverAndSinkIn;
// The two legs of the run: fixed places in the frame of the victim's mount.
constexpr Vec3 kFirstRunTarget{-2.56f, 0.599f, -2.6f};
// Has the same y and z as the first target, so the second leg is a straight run of 3.56 units
// along x, from -2.56 to 1.0.
constexpr Vec3 kSecondRunTarget{1.0f, 0.599f, -2.6f};
}  // namespace

void Level5Script::Describe(TypeBuilder<Level5Script>& t) {
  using L = Level5Script;
  // The names in ShowsEmojis match those the steps pass to Show, so a step that shows a new emoji
  // needs it added to the list.
  t.Field("sauce", &L::sauce,
          "the sauce bottle's copy at the food; inactive until placed, its first child carries an "
          "AnimDriver",
          Required, CopyWithDriver)
      .Field("sauceGlow", &L::sauceGlow, "the bottle's glow; switched off at the placement",
             Required)
      .Field("food", &L::food,
             "the placement spot, the victim's food; switched off when the victim eats", Required)
      .Field("foodGlow", &L::foodGlow, "the food's glow; switched off at the placement", Required)
      .Field("sauceOnFood", &L::sauceOnFood,
             "the sauce lying on the food, shown 0.8 s after the placement until the victim eats",
             Required)
      .Field("fire", &L::fire, "the fire effect, shown from the run until the prank button press",
             Required)
      .Field("victimAnimator", &L::victimAnimator, "the victim's animation driver", Required)
      .Field("victimEmoji", &L::victimEmoji, "the emoji bubble over the victim",
             ShowsEmojis{"think", "shocked", "overheat", kVictimLaughs})
      .Field("playerEmoji", &L::playerEmoji, "the emoji bubble over the player",
             ShowsEmojis{kPlayerTeases})
      .Method("EnableSauceOnFood", &L::EnableSauceOnFood)
      .Method("StartEating", &L::StartEating)
      .Method("StartSurprise", &L::StartSurprise)
      .Method("StartRun", &L::StartRun)
      .Method("StartRun2", &L::StartRun2)
      .Method("ReturnToIdle", &L::ReturnToIdle)
      .Method("PrankButtonClick", &L::PrankButtonClick)
      .Method("ShowFinishMenu", &L::ShowFinishMenu);
}

void Level5Script::PlaceEvent(const std::string& what, const std::string& where) {
  if (!IsPlacement(what, where, "Sauce", "Food") || !sauce || !food) return;
  Stage(sauce, food, {sauceGlow}, kStaging);
  // The sauce appears before it can be eaten: even if the victim arrived at this very moment,
  // StartEating would come 1.0 s later, after these 0.8 s.
  Later("EnableSauceOnFood", 0.8f);
  Deactivate(foodGlow);
}

void Level5Script::EnableSauceOnFood() {
  Activate(sauceOnFood);
  Show(victimEmoji, "think");
}

void Level5Script::VictimOnFinish() {
  Log::Write("Victim on finish");
  SetFloat(victimAnimator, "startpickup", 1.0f);
  Later("StartEating", 1.0f);
}

void Level5Script::StartEating() {
  SetFloat(victimAnimator, "starteat", 1.0f);
  Deactivate(food);
  // Goes together with the food, so that no sauce is left hanging where the meal was.
  Deactivate(sauceOnFood);
  Later("StartSurprise", 1.0f);
}

void Level5Script::StartSurprise() {
  Show(victimEmoji, "shocked");
  SetFloat(victimAnimator, "startsearching", 1.0f);
  Later("StartRun", 1.0f);
}

void Level5Script::StartRun() {
  Activate(fire);
  SetFloat(victimAnimator, "startrunhot", 1.0f);
  Show(victimEmoji, "overheat");
  const Ref<SceneObject> victim = ObjectOf(victimAnimator);
  SetLocalAngles(victim, {0, -145, 0});
  // The target is a place and not an offset, so the leg ends at the same spot wherever the victim
  // was eating. The move takes 2.0 s and the next leg is booked at 2.3 s, which leaves 0.3 s at
  // rest before the victim turns.
  MoveLocal(victim, kFirstRunTarget, 2.0f);
  Later("StartRun2", 2.3f);
}

void Level5Script::StartRun2() {
  const Ref<SceneObject> victim = ObjectOf(victimAnimator);
  // Faces the victim along the second leg at once, with no turning motion.
  SetLocalAngles(victim, {0, 90, 0});
  MoveLocal(victim, kSecondRunTarget, 2.0f);
  Later("ReturnToIdle", 2.3f);
}

// Runs 7.6 s after VictimOnFinish: 1.0 + 1.0 + 1.0 + 2.3 + 2.3. The pickup value goes back to 0,
// while starteat, startsearching and startrunhot stay at 1.
void Level5Script::ReturnToIdle() {
  SetFloat(victimAnimator, "victimstartwalk", 0.0f);
  SetFloat(victimAnimator, "victimstopwalk", 0.0f);
  SetFloat(victimAnimator, "startpickup", 0.0f);
  SetFloat(victimAnimator, "finishidle", 1.0f);
  ShowPrankButton();
}

void Level5Script::PrankButtonClick() {
  ClosingEmojis(playerEmoji, victimEmoji);
  // StartRun lit the fire, and it burns for as long as the player waits to press.
  Deactivate(fire);
  Later("ShowFinishMenu", 2.0f);
}

}  // namespace prank
