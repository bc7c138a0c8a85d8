// GameUIScript: the interface of one level: the virtual stick, the screens that slide in and out,
// the button handlers, the settings panel, the stored progress and the move to the next level.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance.h"
#include "platform/services/analytics.h"
#include "platform/ui/widgets.h"

namespace prank {

class PlayerScript;
class PrefsStore;

class GameUIScript : public Behaviour {
 public:
  PRANK_BEHAVIOUR(GameUIScript)
  PRANK_INSTANCE(GameUIScript)
  static void Describe(TypeBuilder<GameUIScript>& t);

  void OnCreate() override;
  void OnLevelStart() override;
  // The stick step: drives the prankster while a press is in progress.
  void Update() override;

  // Stick panel events
  void SwipePanelDown();
  void SwipePanelDragged();
  void SwipePanelUp();
  // The prankster stands in the finish zone: the stick stops for good.
  void PlayerOnFinishReadyToPrank();

  // Screens and buttons
  void ShowGameOverScreen();
  void ShowStartPrankButton();
  void StartPrankButtonClick();
  void ShowPrankButton();
  void PrankButtonClick();
  void GameOverButtonClick();
  void ShowFinishUI();
  void NextButtonClick();

  // Settings panel
  void SettingButtonClick();
  void CloseSettingsClick();
  void ChangeSoundClick();
  void ChangeVibrateClick();
  void UpdateSettingsScreen();

  // Progress: the next level (reached through CallLater("LoadSc")), and the stored level again.
  // The next level's progress is stored only once its scene has been built; when it cannot be
  // opened the finish screen comes back saying so, the progress stays as it was and NEXT tries
  // again.
  void LoadSc();
  void RetryClick();

  // "Level" + "LevelCount" x "Krug": the prank number the labels show.
  static std::int32_t ShownPrankNumber(const PrefsStore& prefs);

  bool isGame = true;
  Ref<SceneObject> goDesc;
  Ref<SceneObject> goButton;
  Ref<SceneObject> prankButton;
  Ref<SceneObject> startPrankButton;
  Ref<SceneObject> finishPanel;
  Ref<SceneObject> levelDesc;
  Ref<SceneObject> finishDesc;
  Ref<SceneObject> finishButton;
  Ref<SceneObject> finishImage;
  Ref<PlayerScript> playerScript;
  Vec3 goDescPos{};
  Vec3 goButtonPos{};
  Vec3 prankButtonPos{};
  Vec3 startPrankButtonPos{};
  Vec3 levelDescPos{};
  Vec3 finishDescPos{};
  Vec3 finishButtonPos{};
  Vec2 startPos{};
  Vec2 currentPos{};
  bool onClick = false;
  float circleRadius = 0.0f;
  Ref<SceneObject> settingButton;
  Ref<SceneObject> settingPanel;
  Ref<SceneObject> soundCircle;
  Ref<SceneObject> vibrateCircle;
  Ref<TextLabel> soundText;
  Ref<TextLabel> vibrateText;
  Vec3 settingButtonPos{};
  Vec3 settingPanelPos{};
  bool inSettings = false;

  // The look around the screens: a dimming backdrop and a card behind the game-over label and
  // button, a card behind the finish label, and the colours of a switch that is on or off.
  Ref<SceneObject> goBackdrop;
  Ref<SceneObject> goPanel;
  Ref<SceneObject> finishCard;
  Rgba switchOnColor{0.21f, 0.76f, 0.46f, 1.0f};
  Rgba switchOffColor{0.56f, 0.62f, 0.66f, 1.0f};

 private:
  static constexpr Vec3 kUp1000{0.0f, 1000.0f, 0.0f};
  static constexpr Vec3 kUp2000{0.0f, 2000.0f, 0.0f};
  static constexpr Vec3 kDown1000{0.0f, -1000.0f, 0.0f};
  static constexpr Vec3 kDown2000{0.0f, -2000.0f, 0.0f};

  // A widget's local position (zero without one), and moves or shows it when it is there.
  static Vec3 HomeOf(const Ref<SceneObject>& widget);
  static void Place(const Ref<SceneObject>& widget, Vec3 at);
  static void Show(const Ref<SceneObject>& widget, bool shown);
  // A button sent away after its press takes no second press while it slides off (one PRANK!
  // must not open the finish screen twice); brought in again, it takes presses.
  static void SetLeaving(const Ref<SceneObject>& button, bool leaving);
  static ImageWidget* ImageOf(const Ref<SceneObject>& widget);
  static void PlayClick();
  void Slide(const Ref<SceneObject>& widget, Vec3 to, float time);
  void FadeImage(const Ref<SceneObject>& image, float to, float time);
  void SetLabelText(const Ref<SceneObject>& label, const std::string& text);
  void UpdateSwitch(std::string_view key, const Ref<SceneObject>& knob, const Ref<TextLabel>& label,
                    float travel, RoutineHandle& slide);
  void SendProgression(ProgressionStatus status);
  void SlideFinishScreenIn();
  void NextSceneFailed();

  float soundTravel_ = 0.0f;      // authored distance of the sound knob from its track's centre
  float vibrateTravel_ = 0.0f;    // the same for the vibration knob
  float goBackdropAlpha_ = 0.0f;  // how dark the game-over backdrop is authored
  Vec3 goPanelPos_{};
  Vec3 finishCardPos_{};
  RoutineHandle soundSlide_;
  RoutineHandle vibrateSlide_;
  bool loadRequested_ = false;  // LoadSc has asked for the next scene
};

}  // namespace prank
