#include "flow/game_ui_script.h"

// The settings panel: sound and vibration switches over the stored settings.

#include "flow/feedback.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs_store.h"
#include "settings/settings_keys.h"
#include "tween/lerp_functions.h"

namespace prank {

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
    prefs->SetInt(settings::kMusic, prefs->GetInt(settings::kMusic) == 1 ? 0 : 1);
  UpdateSettingsScreen();
}

void GameUIScript::ChangeVibrateClick() {
  if (PrefsStore* prefs = GetServices().prefs) {
    prefs->SetInt(settings::kVibrate, prefs->GetInt(settings::kVibrate) == 1 ? 0 : 1);
  }
  UpdateSettingsScreen();
}

void GameUIScript::UpdateSettingsScreen() {
  UpdateSwitch(settings::kMusic, soundCircle, soundText, soundTravel_, soundSlide_);
  UpdateSwitch(settings::kVibrate, vibrateCircle, vibrateText, vibrateTravel_, vibrateSlide_);
}

void GameUIScript::UpdateSwitch(std::string_view key, const Ref<SceneObject>& knob,
                                const Ref<TextLabel>& label, float travel, RoutineHandle& slide) {
  const bool on = StoredInt(GetServices(), key) == 1;
  if (SceneObject* k = knob.Get()) {
    // The travel is the knob's authored distance from the track's centre, so a toggle during a
    // slide still sends the knob all the way; the slide it replaces stops.
    StopRoutine(slide);
    slide =
        StartRoutine(LerpFunctions::Move_Routine(*k, {on ? travel : -travel, 0.0f, 0.0f}, 0.3f));
    // Green when on, grey when off: the knob in full, its track in a light wash of the same.
    const Rgba colour = on ? switchOnColor : switchOffColor;
    if (auto* look = k->GetComponent<ImageWidget>()) look->color = colour;
    if (SceneObject* track = k->Parent()) {
      if (auto* look = track->GetComponent<ImageWidget>())
        look->color = {colour.r, colour.g, colour.b, 0.35f};
    }
  }
  if (TextLabel* text = label.Get()) {
    text->text = on ? "ON" : "OFF";
    text->alignment = on ? TextAlign::MiddleLeft : TextAlign::MiddleRight;
  }
}

}  // namespace prank
