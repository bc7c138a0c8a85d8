/*
 * Slides the level's game-over, start-prank, prank and finish widgets between their home positions
 * and points 1000 or 2000 units above or below. OnLevelStart has to run first, because it records
 * those homes and the backdrop alpha that serve as targets here. The widget helpers skip an empty
 * reference, so a missing part does not stop the rest of a screen. The finish screen can come
 * round again: NextButtonClick sends it away and schedules LoadSc, and a failed load returns
 * through NextSceneFailed.
 */
#include "flow/game_ui_script.h"

// The screens and buttons that slide in and out: game over, start-prank, prank, finish.

#include "flow/controller_script.h"
#include "flow/feedback.h"
#include "platform/scene/scene.h"
#include "platform/services/scene_loader.h"
#include "presentation/camera_script.h"
#include "tween/lerp_functions.h"

namespace prank {

Vec3 GameUIScript::HomeOf(const Ref<SceneObject>& widget) {
  const SceneObject* o = widget.Get();
  return o ? o->LocalPosition() : Vec3{};
}

void GameUIScript::Place(const Ref<SceneObject>& widget, Vec3 at) {
  if (SceneObject* o = widget.Get()) o->SetLocalPosition(at);
}

void GameUIScript::Show(const Ref<SceneObject>& widget, bool shown) {
  if (SceneObject* o = widget.Get()) o->SetActive(shown);
}

void GameUIScript::SetLeaving(const Ref<SceneObject>& button, bool leaving) {
  if (SceneObject* o = button.Get()) {
    if (auto* widget = o->GetComponent<ButtonWidget>()) widget->leaving = leaving;
  }
}

ImageWidget* GameUIScript::ImageOf(const Ref<SceneObject>& widget) {
  SceneObject* o = widget.Get();
  return o ? o->GetComponent<ImageWidget>() : nullptr;
}

void GameUIScript::PlayClick() {
  if (CameraScript* camera = CameraScript::Instance()) camera->PlayClick();
}

void GameUIScript::ShowGameOverScreen() {
  SendProgression(ProgressionStatus::Fail);
  Slide(goDesc, goDescPos, 1.0f);
  Slide(goButton, goButtonPos, 1.0f);
  // Behind them the scene dims, and a card comes down with the label to hold both.
  Show(goBackdrop, true);
  // The fade climbs from the zero alpha set at level start to the authored one, so a backdrop
  // authored at 0.6 ends at 0.6 and not fully opaque.
  FadeImage(goBackdrop, goBackdropAlpha_, 0.5f);
  Slide(goPanel, goPanelPos_, 1.0f);
}

void GameUIScript::ShowStartPrankButton() {
  Show(startPrankButton, true);
  SetLeaving(startPrankButton, false);
  Slide(startPrankButton, startPrankButtonPos, 0.5f);
}

void GameUIScript::StartPrankButtonClick() {
  HapticIfEnabled(GetServices(), HapticImpulse::Medium);
  PlayClick();
  if (ControllerScript* controller = ControllerScript::Instance()) controller->StartPrank();
  SetLeaving(startPrankButton, true);
  Slide(startPrankButton, startPrankButtonPos + kDown1000, 0.5f);
}

void GameUIScript::ShowPrankButton() {
  Show(prankButton, true);
  SetLeaving(prankButton, false);
  Slide(prankButton, prankButtonPos, 1.0f);
}

void GameUIScript::PrankButtonClick() {
  HapticIfEnabled(GetServices(), HapticImpulse::Light);
  PlayClick();
  SetLeaving(prankButton, true);
  Slide(prankButton, prankButtonPos + kDown1000, 1.0f);
}

void GameUIScript::GameOverButtonClick() {
  HapticIfEnabled(GetServices(), HapticImpulse::Light);
  PlayClick();
  // Replays the scene that is running now, whereas RetryClick goes by the stored level number.
  if (SceneLoader* scenes = GetServices().scenes) scenes->LoadScene(scenes->ActiveSceneName());
}

// Completion is reported here and not in SlideFinishScreenIn, which also runs after a failed load
// and would otherwise report the same level twice.
void GameUIScript::ShowFinishUI() {
  SendProgression(ProgressionStatus::Complete);
  Slide(levelDesc, levelDescPos + kUp2000, 1.0f);
  SlideFinishScreenIn();
}

void GameUIScript::SlideFinishScreenIn() {
  Show(finishPanel, true);
  FadeImage(finishImage, 0.7f, 0.5f);
  SetLeaving(finishButton, false);
  Slide(finishButton, finishButtonPos, 0.5f);
  Slide(finishDesc, finishDescPos, 0.5f);
  Slide(finishCard, finishCardPos_, 0.5f);
}

void GameUIScript::NextSceneFailed() {
  // LoadSc returns at once while this flag is set, so without the reset another press of NEXT
  // would do nothing.
  loadRequested_ = false;
  SetLabelText(finishDesc, "NEXT PRANK\nWILL NOT OPEN");
  SlideFinishScreenIn();
}

void GameUIScript::NextButtonClick() {
  if (SceneObject* camera = GetScene().MainCamera()) {
    if (auto* script = camera->GetComponent<CameraScript>())
      script->FinishLevelCameraAnimation(1.0f);
  }
  FadeImage(finishImage, 0.0f, 0.3f);
  SetLeaving(finishButton, true);
  Slide(finishButton, finishButtonPos + kDown2000, 0.5f);
  Slide(finishDesc, finishDescPos + kUp2000, 0.5f);
  Slide(finishCard, finishCardPos_ + kUp2000, 0.5f);
  // The delay outlasts the 0.5 slides and the 1.0 passed to the camera animation, so the load is
  // not requested while they are still under way.
  CallLater("LoadSc", 1.1f);
  HapticIfEnabled(GetServices(), HapticImpulse::Light);
  PlayClick();
}

void GameUIScript::Slide(const Ref<SceneObject>& widget, Vec3 to, float time) {
  if (SceneObject* o = widget.Get()) StartRoutine(LerpFunctions::Move_Routine(*o, to, time));
}

void GameUIScript::FadeImage(const Ref<SceneObject>& image, float to, float time) {
  // Starting from the present alpha lets a new fade take over at whatever level the image has
  // reached, without a jump.
  if (ImageWidget* widget = ImageOf(image))
    StartRoutine(LerpFunctions::fromAlphaToAlpha(*widget, widget->color.a, to, time));
}

void GameUIScript::SetLabelText(const Ref<SceneObject>& label, const std::string& text) {
  SceneObject* o = label.Get();
  if (!o) return;
  if (auto* main = o->GetComponent<TextLabel>()) main->text = text;
  if (SceneObject* child = o->Child(0)) {
    if (auto* shadow = child->GetComponent<TextLabel>()) shadow->text = text;
  }
}

}  // namespace prank
