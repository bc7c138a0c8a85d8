/*
 * Sets up the level's interface: which fields and methods are exposed by name, which progress
 * values the store must hold, and where each widget waits before it is needed. OnCreate fills gaps
 * in the store, and OnLevelStart then reads the level, pass and level count from it to write the
 * labels. OnLevelStart also records every home position before moving the widgets off to the side
 * they will later slide in from. The screen methods depend on those recorded homes.
 */
#include "flow/game_ui_script.h"

// The interface's field table, first-run defaults and level start; the stick, the sliding
// screens, the settings panel and the progress each have a file of their own.

#include <cmath>
#include <iterator>
#include <span>

#include "flow/level_director.h"
#include "flow/player_script.h"
#include "platform/scene/scene.h"
#include "platform/services/input_state.h"
#include "platform/services/log.h"
#include "platform/store/prefs_store.h"
#include "settings/settings_keys.h"

namespace prank {

// The strings are lookup names and must stay in step with their users: NextButtonClick, for
// instance, passes "LoadSc" to CallLater as text, so the compiler would not notice a renamed
// entry.
void GameUIScript::Describe(TypeBuilder<GameUIScript>& t) {
  using G = GameUIScript;
  t.Field("isGame", &G::isGame, "the stick is live; false once ready to prank or spotted")
      .Field("goDesc", &G::goDesc, "game-over label")
      .Field("goButton", &G::goButton, "game-over button")
      .Field("prankButton", &G::prankButton, "prank button")
      .Field("startPrankButton", &G::startPrankButton, "start-prank button")
      .Field("finishPanel", &G::finishPanel, "panel of the finish screen; hidden at level start")
      .Field("levelDesc", &G::levelDesc,
             "level label (TextLabel) whose first child is a TextLabel with the same text")
      .Field("finishDesc", &G::finishDesc, "finish label, built like levelDesc")
      .Field("finishButton", &G::finishButton, "next button")
      .Field("finishImage", &G::finishImage,
             "the finish screen's ImageWidget, dimmed in when the level ends")
      .Field("playerScript", &G::playerScript, "the prankster the stick drives")
      .Field("goDescPos", &G::goDescPos, "home local position of goDesc")
      .Field("goButtonPos", &G::goButtonPos, "home local position of goButton")
      .Field("prankButtonPos", &G::prankButtonPos, "home local position of prankButton")
      .Field("startPrankButtonPos", &G::startPrankButtonPos,
             "home local position of startPrankButton")
      .Field("levelDescPos", &G::levelDescPos, "home local position of levelDesc")
      .Field("finishDescPos", &G::finishDescPos, "home local position of finishDesc")
      .Field("finishButtonPos", &G::finishButtonPos, "home local position of finishButton")
      .Field("startPos", &G::startPos, "press point of the stick, screen pixels")
      .Field("currentPos", &G::currentPos, "pointer position of the stick, screen pixels")
      .Field("onClick", &G::onClick, "a stick press is in progress")
      .Field("circleRadius", &G::circleRadius, "stick radius in pixels: screen width x 0.25")
      .Field("settingButton", &G::settingButton, "settings button, with a ButtonWidget")
      .Field("settingPanel", &G::settingPanel, "settings panel")
      .Field("soundCircle", &G::soundCircle, "knob of the sound switch")
      .Field("vibrateCircle", &G::vibrateCircle, "knob of the vibration switch")
      .Field("soundText", &G::soundText, "label of the sound switch")
      .Field("vibrateText", &G::vibrateText, "label of the vibration switch")
      .Field("settingButtonPos", &G::settingButtonPos, "home local position of settingButton")
      .Field("settingPanelPos", &G::settingPanelPos, "home local position of settingPanel")
      .Field("inSettings", &G::inSettings, "the settings panel is open")
      .Field("goBackdrop", &G::goBackdrop,
             "image that dims the scene behind the game-over screen, to its authored alpha")
      .Field("goPanel", &G::goPanel, "card behind the game-over label and button")
      .Field("finishCard", &G::finishCard, "card behind the finish label")
      .Field("switchOnColor", &G::switchOnColor, "knob colour of a switch that is on")
      .Field("switchOffColor", &G::switchOffColor, "knob colour of a switch that is off")
      .Method("SwipePanelDown", &G::SwipePanelDown)
      .Method("SwipePanelDragged", &G::SwipePanelDragged)
      .Method("SwipePanelUp", &G::SwipePanelUp)
      .Method("PlayerOnFinishReadyToPrank", &G::PlayerOnFinishReadyToPrank)
      .Method("ShowGameOverScreen", &G::ShowGameOverScreen)
      .Method("ShowStartPrankButton", &G::ShowStartPrankButton)
      .Method("StartPrankButtonClick", &G::StartPrankButtonClick)
      .Method("ShowPrankButton", &G::ShowPrankButton)
      .Method("PrankButtonClick", &G::PrankButtonClick)
      .Method("GameOverButtonClick", &G::GameOverButtonClick)
      .Method("ShowFinishUI", &G::ShowFinishUI)
      .Method("NextButtonClick", &G::NextButtonClick)
      .Method("SettingButtonClick", &G::SettingButtonClick)
      .Method("CloseSettingsClick", &G::CloseSettingsClick)
      .Method("ChangeSoundClick", &G::ChangeSoundClick)
      .Method("ChangeVibrateClick", &G::ChangeVibrateClick)
      .Method("UpdateSettingsScreen", &G::UpdateSettingsScreen)
      .Method("LoadSc", &G::LoadSc)
      .Method("RetryClick", &G::RetryClick);
}

void GameUIScript::OnCreate() {
  // Registration comes ahead of the store check, so it also happens when there is no store and the
  // rest of this method is skipped.
  RegisterSelf();
  // Every key the game reads gets its default when it is missing (all five on the first run; a
  // store that lost one keeps the others, and a level chosen before the first run with --level
  // stays), so later reads always find it.
  PrefsStore* prefs = GetServices().prefs;
  if (!prefs) return;
  // The missing ones are stored in one write: a crash part way through the first run's defaults
  // would otherwise leave "LevelCount" without the others.
  const std::int32_t levels = InstalledLevels().count;
  const PrefsEntry defaults[] = {{settings::kLevelCount, levels},
                                 {settings::kKrug, 0},
                                 {settings::kLevel, 1},
                                 {settings::kMusic, 1},
                                 {settings::kVibrate, 1}};
  // Sized like defaults, so count cannot run past the end even when every key is missing. If only
  // kKrug and kVibrate are absent, they land in slots 0 and 1, count ends at 2 and the span passes
  // just those two; the unused slots are never handed over.
  PrefsEntry missing[std::size(defaults)];
  std::size_t count = 0;
  for (const PrefsEntry& e : defaults) {
    if (!prefs->HasKey(e.key)) missing[count++] = e;
  }
  if (count > 0) prefs->SetInts(std::span<const PrefsEntry>(missing, count));
  // The number of levels is the game's own; a stored one that disagrees (a damaged or edited
  // store) would send NEXT back to level 1 early, or never.
  if (const std::int32_t stored = prefs->GetInt(settings::kLevelCount); stored != levels) {
    Log::Write("PREFS: the stored LevelCount " + std::to_string(stored) + " is not the game's " +
               std::to_string(levels) + " levels; it is set to " + std::to_string(levels));
    // A LevelCount that was missing has just been written with this same value, so this second
    // write happens only for a key that was already there with another number.
    prefs->SetInt(settings::kLevelCount, levels);
  }
}

void GameUIScript::OnLevelStart() {
  Services& services = GetServices();
  if (services.analytics) services.analytics->Initialize();
  if (services.input) {
    // A quarter of the screen width: 1080 pixels give a radius of 270. Without the input service
    // the radius keeps its earlier value.
    circleRadius = services.input->screenSize.x * 0.25f;
    // Keys and a pad's stick drag the pointer a full stick radius: full deflection.
    services.input->stickReach = circleRadius;
  }

  // Homes must be read before the Place calls below. A label authored at y 300 is parked at 2300;
  // if its home were read after that, its later slide would aim at 2300 and it would never come
  // into view. A widget that is absent gets a zero home, which is harmless because Place and Slide
  // skip it too.
  goDescPos = HomeOf(goDesc);
  goButtonPos = HomeOf(goButton);
  prankButtonPos = HomeOf(prankButton);
  startPrankButtonPos = HomeOf(startPrankButton);
  levelDescPos = HomeOf(levelDesc);
  finishDescPos = HomeOf(finishDesc);
  finishButtonPos = HomeOf(finishButton);

  Show(finishPanel, false);

  Place(goDesc, goDescPos + kUp2000);
  Place(goButton, goButtonPos + kDown1000);
  Place(prankButton, prankButtonPos + kDown1000);
  Place(startPrankButton, startPrankButtonPos + kDown1000);
  Place(levelDesc, levelDescPos + kUp1000);
  Place(finishDesc, finishDescPos + kUp2000);
  Place(finishButton, finishButtonPos + kDown2000);

  // The finish veil keeps its authored colour and starts clear.
  if (ImageWidget* veil = ImageOf(finishImage)) veil->color.a = 0.0f;
  if (ImageWidget* backdrop = ImageOf(goBackdrop)) {
    // The authored alpha has to be saved before it is cleared, since ShowGameOverScreen fades back
    // up to the saved value; in the other order the backdrop would stay invisible.
    goBackdropAlpha_ = backdrop->color.a;
    backdrop->color.a = 0.0f;
  }
  Show(goBackdrop, false);
  goPanelPos_ = HomeOf(goPanel);
  Place(goPanel, goPanelPos_ + kUp2000);
  finishCardPos_ = HomeOf(finishCard);
  Place(finishCard, finishCardPos_ + kUp2000);

  // The number keeps rising across passes: level 3 of 11 with a stored pass count of 1 shows 3 +
  // 11 x 1 = 14. Without a store the labels show 0.
  const std::int32_t shown = services.prefs ? ShownPrankNumber(*services.prefs) : 0;
  const std::string number = std::to_string(shown);
  SetLabelText(levelDesc, "PRANK #" + number);
  // The finish label is written now, while still parked off its home, so ShowFinishUI only has to
  // slide it in. NextSceneFailed replaces this text if the next scene cannot open.
  SetLabelText(finishDesc, "PRANK #" + number + "\nCOMPLETED");

  isGame = true;
  Show(levelDesc, true);

  // Same order as for the other widgets: home first, then the move away.
  settingButtonPos = HomeOf(settingButton);
  settingPanelPos = HomeOf(settingPanel);
  Place(settingPanel, settingPanelPos + kUp2000);
  Place(settingButton, settingButtonPos + kUp1000);
  // Only the distance is kept, so a knob authored at x -40 and one at x 40 both give a travel of
  // 40.
  if (const SceneObject* knob = soundCircle.Get())
    soundTravel_ = std::fabs(knob->LocalPosition().x);
  if (const SceneObject* knob = vibrateCircle.Get()) {
    vibrateTravel_ = std::fabs(knob->LocalPosition().x);
  }

  // Of the widgets parked above, only these two come in at once; the settings panel and the
  // game-over, prank and finish parts stay away until their own handlers bring them in.
  Slide(levelDesc, levelDescPos, 1.0f);
  Slide(settingButton, settingButtonPos, 1.0f);

  inSettings = false;
  // Sent after Initialize has been called on the analytics service, and after OnCreate has given a
  // missing level its default of 1, so a first run with a store reports level 1 as started.
  SendProgression(ProgressionStatus::Start);
}

}  // namespace prank
