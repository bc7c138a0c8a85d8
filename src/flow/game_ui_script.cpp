#include "flow/game_ui_script.h"

#include <cmath>

#include "core/lerp_functions.h"
#include "flow/controller_script.h"
#include "flow/feedback.h"
#include "flow/player_script.h"
#include "platform/scene/scene.h"
#include "platform/services/input_state.h"
#include "platform/services/log.h"
#include "platform/services/scene_loader.h"
#include "platform/store/prefs_store.h"
#include "presentation/camera_script.h"

namespace prank {

void GameUIScript::Describe(TypeBuilder<GameUIScript>& t) {
  using G = GameUIScript;
  t.Field("isGame", &G::isGame, "the stick is live; false once ready to prank or spotted", "true")
      .Field("goDesc", &G::goDesc, "game-over label", "null")
      .Field("goButton", &G::goButton, "game-over button", "null")
      .Field("prankButton", &G::prankButton, "prank button", "null")
      .Field("startPrankButton", &G::startPrankButton, "start-prank button", "null")
      .Field("finishPanel", &G::finishPanel, "panel of the finish screen; hidden at level start",
             "null")
      .Field("levelDesc", &G::levelDesc,
             "level label (TextLabel) whose first child is a TextLabel with the same text", "null")
      .Field("finishDesc", &G::finishDesc, "finish label, built like levelDesc", "null")
      .Field("finishButton", &G::finishButton, "next button", "null")
      .Field("finishImage", &G::finishImage,
             "the finish screen's ImageWidget, dimmed in when the level ends", "null")
      .Field("playerScript", &G::playerScript, "the prankster the stick drives", "null")
      .Field("goDescPos", &G::goDescPos, "home local position of goDesc", "[0, 0, 0]")
      .Field("goButtonPos", &G::goButtonPos, "home local position of goButton", "[0, 0, 0]")
      .Field("prankButtonPos", &G::prankButtonPos, "home local position of prankButton",
             "[0, 0, 0]")
      .Field("startPrankButtonPos", &G::startPrankButtonPos,
             "home local position of startPrankButton", "[0, 0, 0]")
      .Field("levelDescPos", &G::levelDescPos, "home local position of levelDesc", "[0, 0, 0]")
      .Field("finishDescPos", &G::finishDescPos, "home local position of finishDesc", "[0, 0, 0]")
      .Field("finishButtonPos", &G::finishButtonPos, "home local position of finishButton",
             "[0, 0, 0]")
      .Field("startPos", &G::startPos, "press point of the stick, screen pixels", "[0, 0]")
      .Field("currentPos", &G::currentPos, "pointer position of the stick, screen pixels", "[0, 0]")
      .Field("onClick", &G::onClick, "a stick press is in progress", "false")
      .Field("circleRadius", &G::circleRadius, "stick radius in pixels: screen width x 0.25", "0")
      .Field("settingButton", &G::settingButton, "settings button, with a ButtonWidget", "null")
      .Field("settingPanel", &G::settingPanel, "settings panel", "null")
      .Field("soundCircle", &G::soundCircle, "knob of the sound switch", "null")
      .Field("vibrateCircle", &G::vibrateCircle, "knob of the vibration switch", "null")
      .Field("soundText", &G::soundText, "label of the sound switch", "null")
      .Field("vibrateText", &G::vibrateText, "label of the vibration switch", "null")
      .Field("settingButtonPos", &G::settingButtonPos, "home local position of settingButton",
             "[0, 0, 0]")
      .Field("settingPanelPos", &G::settingPanelPos, "home local position of settingPanel",
             "[0, 0, 0]")
      .Field("inSettings", &G::inSettings, "the settings panel is open", "false")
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

namespace {

constexpr Vec3 kUp1000{0.0f, 1000.0f, 0.0f};
constexpr Vec3 kUp2000{0.0f, 2000.0f, 0.0f};
constexpr Vec3 kDown1000{0.0f, -1000.0f, 0.0f};
constexpr Vec3 kDown2000{0.0f, -2000.0f, 0.0f};

Vec3 HomeOf(const Ref<SceneObject>& widget) {
  const SceneObject* o = widget.Get();
  return o ? o->LocalPosition() : Vec3{};
}

void Place(const Ref<SceneObject>& widget, Vec3 at) {
  if (SceneObject* o = widget.Get()) o->SetLocalPosition(at);
}

void Show(const Ref<SceneObject>& widget, bool shown) {
  if (SceneObject* o = widget.Get()) o->SetActive(shown);
}

void PlayClick() {
  if (CameraScript* camera = CameraScript::Instance()) camera->PlayClick();
}

}  // namespace

std::int32_t GameUIScript::ShownPrankNumber(const PrefsStore& prefs) {
  return prefs.GetInt("Level") + prefs.GetInt("LevelCount") * prefs.GetInt("Krug");
}

void GameUIScript::OnCreate() {
  RegisterSelf();
  // First run: every key the game reads gets its default, so later reads always find it.
  if (PrefsStore* prefs = GetServices().prefs; prefs && !prefs->HasKey("LevelCount")) {
    prefs->SetInt("LevelCount", 11);
    prefs->SetInt("Krug", 0);
    prefs->SetInt("Level", 1);
    prefs->SetInt("Music", 1);
    prefs->SetInt("Vibrate", 1);
  }
}

void GameUIScript::OnLevelStart() {
  Services& services = GetServices();
  if (services.analytics) services.analytics->Initialize();
  if (services.input) circleRadius = services.input->screenSize.x * 0.25f;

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

  if (SceneObject* image = finishImage.Get()) {
    if (auto* widget = image->GetComponent<ImageWidget>()) widget->color = {1.0f, 1.0f, 1.0f, 0.0f};
  }

  const std::int32_t shown = services.prefs ? ShownPrankNumber(*services.prefs) : 0;
  const std::string number = std::to_string(shown);
  SetLabelText(levelDesc, "PRANK #" + number);
  SetLabelText(finishDesc, "PRANK #" + number + "\nCOMPLETED");

  isGame = true;
  Show(levelDesc, true);

  settingButtonPos = HomeOf(settingButton);
  settingPanelPos = HomeOf(settingPanel);
  Place(settingPanel, settingPanelPos + kUp2000);
  Place(settingButton, settingButtonPos + kUp1000);
  if (const SceneObject* knob = soundCircle.Get())
    soundTravel_ = std::fabs(knob->LocalPosition().x);
  if (const SceneObject* knob = vibrateCircle.Get()) {
    vibrateTravel_ = std::fabs(knob->LocalPosition().x);
  }

  Slide(levelDesc, levelDescPos, 1.0f);
  Slide(settingButton, settingButtonPos, 1.0f);

  inSettings = false;
  SendProgression(ProgressionStatus::Start);
}

void GameUIScript::Update() {
  if (!onClick) return;
  if (const InputState* input = GetServices().input) currentPos = input->pointer;
  if (PlayerScript* player = playerScript.Get())
    player->MovePlayer(startPos - currentPos, circleRadius);
}

void GameUIScript::SwipePanelDown() {
  if (!isGame) return;
  if (const InputState* input = GetServices().input) startPos = input->pointer;
  onClick = true;
}

void GameUIScript::SwipePanelDragged() {}

void GameUIScript::SwipePanelUp() {
  if (!isGame) return;
  onClick = false;
  if (PlayerScript* player = PlayerScript::Instance()) player->StopWalking();
}

void GameUIScript::PlayerOnFinishReadyToPrank() {
  onClick = false;
  isGame = false;
  startPos = currentPos;
  if (PlayerScript* player = PlayerScript::Instance()) player->StopWalking();
  ShowStartPrankButton();
}

void GameUIScript::ShowGameOverScreen() {
  SendProgression(ProgressionStatus::Fail);
  Slide(goDesc, goDescPos, 1.0f);
  Slide(goButton, goButtonPos, 1.0f);
}

void GameUIScript::ShowStartPrankButton() {
  Show(startPrankButton, true);
  Slide(startPrankButton, startPrankButtonPos, 0.5f);
}

void GameUIScript::StartPrankButtonClick() {
  HapticIfEnabled(GetServices(), HapticImpulse::Medium);
  PlayClick();
  if (ControllerScript* controller = ControllerScript::Instance()) controller->StartPrank();
  Slide(startPrankButton, startPrankButtonPos + kDown1000, 0.5f);
}

void GameUIScript::ShowPrankButton() {
  Show(prankButton, true);
  Slide(prankButton, prankButtonPos, 1.0f);
}

void GameUIScript::PrankButtonClick() {
  HapticIfEnabled(GetServices(), HapticImpulse::Light);
  PlayClick();
  Slide(prankButton, prankButtonPos + kDown1000, 1.0f);
}

void GameUIScript::GameOverButtonClick() {
  HapticIfEnabled(GetServices(), HapticImpulse::Light);
  PlayClick();
  if (SceneLoader* scenes = GetServices().scenes) scenes->LoadScene(scenes->ActiveSceneName());
}

void GameUIScript::ShowFinishUI() {
  SendProgression(ProgressionStatus::Complete);
  Slide(levelDesc, levelDescPos + kUp2000, 1.0f);
  Show(finishPanel, true);
  FadeFinishImage(0.7f, 0.5f);
  Slide(finishButton, finishButtonPos, 0.5f);
  Slide(finishDesc, finishDescPos, 0.5f);
}

void GameUIScript::NextButtonClick() {
  if (SceneObject* camera = GetScene().MainCamera()) {
    if (auto* script = camera->GetComponent<CameraScript>())
      script->FinishLevelCameraAnimation(1.0f);
  }
  FadeFinishImage(0.0f, 0.3f);
  Slide(finishButton, finishButtonPos + kDown2000, 0.5f);
  Slide(finishDesc, finishDescPos + kUp2000, 0.5f);
  CallLater("LoadSc", 1.1f);
  HapticIfEnabled(GetServices(), HapticImpulse::Light);
  PlayClick();
}

void GameUIScript::SettingButtonClick() {
  if (inSettings) return;
  inSettings = true;
  if (SceneObject* button = settingButton.Get()) {
    if (auto* widget = button->GetComponent<ButtonWidget>()) widget->interactable = false;
  }
  Place(settingPanel, settingPanelPos + kUp1000);
  Show(settingPanel, true);
  UpdateSettingsScreen();
  Slide(settingPanel, settingPanelPos, 0.5f);
}

void GameUIScript::CloseSettingsClick() {
  if (!inSettings) return;
  inSettings = false;
  if (SceneObject* button = settingButton.Get()) {
    if (auto* widget = button->GetComponent<ButtonWidget>()) widget->interactable = true;
  }
  Slide(settingPanel, settingPanelPos + kUp2000, 0.5f);
}

void GameUIScript::ChangeSoundClick() {
  if (PrefsStore* prefs = GetServices().prefs)
    prefs->SetInt("Music", prefs->GetInt("Music") == 1 ? 0 : 1);
  UpdateSettingsScreen();
}

void GameUIScript::ChangeVibrateClick() {
  if (PrefsStore* prefs = GetServices().prefs) {
    prefs->SetInt("Vibrate", prefs->GetInt("Vibrate") == 1 ? 0 : 1);
  }
  UpdateSettingsScreen();
}

void GameUIScript::UpdateSettingsScreen() {
  UpdateSwitch("Music", soundCircle, soundText, soundTravel_, soundSlide_);
  UpdateSwitch("Vibrate", vibrateCircle, vibrateText, vibrateTravel_, vibrateSlide_);
}

void GameUIScript::UpdateSwitch(const char* key, const Ref<SceneObject>& knob,
                                const Ref<TextLabel>& label, float travel, RoutineHandle& slide) {
  const bool on = StoredInt(GetServices(), key) == 1;
  if (SceneObject* k = knob.Get()) {
    // The travel is the knob's authored distance from the track's centre, so a toggle during a
    // slide still sends the knob all the way; the slide it replaces stops.
    StopRoutine(slide);
    slide =
        StartRoutine(LerpFunctions::Move_Routine(*k, {on ? travel : -travel, 0.0f, 0.0f}, 0.3f));
  }
  if (TextLabel* text = label.Get()) {
    text->text = on ? "ON" : "OFF";
    text->alignment = on ? TextAlign::MiddleLeft : TextAlign::MiddleRight;
  }
}

void GameUIScript::LoadSc() {
  Services& services = GetServices();
  PrefsStore* prefs = services.prefs;
  // Two presses of the next button in one frame must not skip a level.
  if (!prefs || loadRequested_) return;
  loadRequested_ = true;
  const std::int32_t level = prefs->GetInt("Level");
  const std::int32_t count = prefs->GetInt("LevelCount");
  Log::Write("LoadSc() level " + std::to_string(level) + " < " + std::to_string(count));
  std::string next;
  if (level < count) {
    Log::Write("Try to load next scene #" + std::to_string(level + 1));
    prefs->SetInt("Level", level + 1);
    next = std::to_string(level + 1);
  } else {
    Log::Write("Level is set back to 1");
    prefs->SetInt("Level", 1);
    prefs->SetInt("Krug", prefs->GetInt("Krug") + 1);
    next = "1";
  }
  if (services.scenes) services.scenes->LoadScene(next);
}

void GameUIScript::RetryClick() {
  if (SceneLoader* scenes = GetServices().scenes) {
    scenes->LoadScene(std::to_string(StoredInt(GetServices(), "Level")));
  }
}

void GameUIScript::Slide(const Ref<SceneObject>& widget, Vec3 to, float time) {
  if (SceneObject* o = widget.Get()) StartRoutine(LerpFunctions::Move_Routine(*o, to, time));
}

void GameUIScript::FadeFinishImage(float to, float time) {
  SceneObject* image = finishImage.Get();
  if (!image) return;
  if (auto* widget = image->GetComponent<ImageWidget>()) {
    StartRoutine(LerpFunctions::fromAlphaToAlpha(*widget, widget->color.a, to, time));
  }
}

void GameUIScript::SetLabelText(const Ref<SceneObject>& label, const std::string& text) {
  SceneObject* o = label.Get();
  if (!o) return;
  if (auto* main = o->GetComponent<TextLabel>()) main->text = text;
  if (SceneObject* child = o->Child(0)) {
    if (auto* shadow = child->GetComponent<TextLabel>()) shadow->text = text;
  }
}

void GameUIScript::SendProgression(ProgressionStatus status) {
  const Services& services = GetServices();
  if (!services.analytics) return;
  services.analytics->ProgressionEvent(status, std::to_string(StoredInt(services, "Level")));
}

}  // namespace prank
