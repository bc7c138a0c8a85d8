/*
 * Lets the money escape the victim twice before the prank button appears. After PlaceEvent has
 * staged the money, VictimOnFinish starts a fixed timetable of named Later calls, in which the
 * money's steps and the victim's steps are booked side by side. The two meet in FirstGoToNext,
 * which reads where the money has come to rest, so the first run must be over by then. Changing
 * one delay shifts each step booked after it.
 */
#include "levels/level3_script.h"

#include "levels/level_checks.h"
#include "platform/services/log.h"
#include "presentation/emojis_script.h"

namespace prank {

namespace {
// The money lies turned on the spot, one unit behind it, and slides in at its full size.
const StagingRow kStaging{.childAngles = {-90, 0, 0},
                          .copyAngles = Vec3{140, 160, 0},
                          .copyAnglesAfterPosition = true,
                          .startOffset = {0, 0, 1},
                          .endOffset = {0, 0, 0},
                          .startScale = std::nullopt,
                          .endScale = {1, 1, 1}};
// Each run of the money: along its parent's x axis.
constexpr Vec3 kRun{2.5f, 0, 0};
}  // namespace

void Level3Script::Describe(TypeBuilder<Level3Script>& t) {
  using L = Level3Script;
  t.Field("money", &L::money,
          "the banknote's copy, inactive until placed; its first child carries an AnimDriver",
          Required, CopyWithDriver)
      .Field("place", &L::place, "the placement spot; deactivated after the staging", Required)
      .Field("victimAnimator", &L::victimAnimator,
             "the victim's animation driver; its object is the one this level turns and moves",
             Required)
      .Field("victimEmoji", &L::victimEmoji, "the emoji bubble over the victim",
             ShowsEmojis{"think", "astonished", "screaming", kVictimLaughs})
      .Field("playerEmoji", &L::playerEmoji, "the emoji bubble over the player",
             ShowsEmojis{kPlayerTeases})
      .Method("MoneyRanAwayFirst", &L::MoneyRanAwayFirst)
      .Method("FirstSearching", &L::FirstSearching)
      .Method("FirstGoToNext", &L::FirstGoToNext)
      .Method("SecondPickUp", &L::SecondPickUp)
      .Method("MoneyRanAwaySecond", &L::MoneyRanAwaySecond)
      .Method("GoToDefeat", &L::GoToDefeat)
      .Method("PrankButtonClick", &L::PrankButtonClick)
      .Method("ShowFinishMenu", &L::ShowFinishMenu);
}

void Level3Script::PlaceEvent(const std::string& what, const std::string& where) {
  if (!IsPlacement(what, where, "Money", "Place")) return;
  Stage(money, place, {}, kStaging);
  // Comes after Stage, which is still given the spot to place the money by.
  Deactivate(place);
}

void Level3Script::VictimOnFinish() {
  Log::Write("VictimOnFinish");
  Show(victimEmoji, "think");
  SetFloat(victimAnimator, "startpickup", 1.0f);
  SetFloat(victimAnimator, "victimstopwalk", 0.0f);
  // Both delays count from now, so the money's run does not hold up the search. The run starts at
  // 1.2 s and takes 0.5 s, so it is over at 1.7 s, before the search at 2.0 s.
  Later("MoneyRanAwayFirst", 1.2f);
  Later("FirstSearching", 2.0f);
}

void Level3Script::MoneyRanAwayFirst() {
  Log::Write("MoneyRanAwayFirst");
  Show(victimEmoji, "astonished");
  // The move is relative, so the second run carries on from where this one ends: 2.5 units each, 5
  // in all.
  MoveLocalBy(money, kRun, 0.5f);
}

void Level3Script::FirstSearching() {
  Log::Write("FirstSearching");
  Turn(ObjectOf(victimAnimator), {0, 90, 0}, 1.0f, 0.05f);
  // Back to 0 so that SecondPickUp can raise it again; setting 1 over 1 would change nothing.
  SetFloat(victimAnimator, "startpickup", 0.0f);
  SetFloat(victimAnimator, "searching", 1.0f);
  Later("FirstGoToNext", 1.0f);
}

void Level3Script::FirstGoToNext() {
  Log::Write("FirstGoToNext");
  SetFloat(victimAnimator, "searching", 0.0f);
  SetBool(victimAnimator, "stopsearching", true);
  // Stops the victim one unit short of the money on x and one below it: money at (4, 1, 2) sends
  // the victim to (3, 0, 2). With no money there is no position to read, so the victim stays put
  // and the steps still go on.
  if (money) MoveWorld(ObjectOf(victimAnimator), WorldPositionOf(money) - Vec3{1, 1, 0}, 1.0f);
  Later("SecondPickUp", 1.0f);
}

void Level3Script::SecondPickUp() {
  Log::Write("SecondPickUp");
  SetFloat(victimAnimator, "startpickup", 1.0f);
  Later("MoneyRanAwaySecond", 1.5f);
  // Booked from here and not from MoneyRanAwaySecond, so it comes 2.5 s after that run starts and
  // 8.0 s after VictimOnFinish: 2.0 + 1.0 + 1.0 + 4.0.
  Later("GoToDefeat", 4.0f);
}

void Level3Script::MoneyRanAwaySecond() {
  Log::Write("MoneyRanAwaySecond");
  Show(victimEmoji, "screaming");
  MoveLocalBy(money, kRun, 0.5f);
}

void Level3Script::GoToDefeat() {
  Log::Write("GoToDefeat");
  SetBool(victimAnimator, "defeat", true);
  ShowPrankButton();
}

// GoToDefeat, the last step of the timetable, brings in the button, so no earlier step is still
// waiting to change the bubbles set here.
void Level3Script::PrankButtonClick() {
  Show(victimEmoji, kVictimLaughs);
  Show(playerEmoji, kPlayerTeases);
  Later("ShowFinishMenu", 2.0f);
}

}  // namespace prank
