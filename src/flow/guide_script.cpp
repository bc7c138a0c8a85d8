/*
 * Leads a new player with a finger stroke until the first real drag, then keeps a one-line goal in
 * step with the level. A stored preference carries the hint between runs: creation sets it when
 * absent, the level start reads it into hintShown_, and hiding the hint clears it. While
 * hintShown_ holds, the stroke repeats and no goal is chosen. Afterwards the goal is worked out
 * afresh in every late update from the controller and the player, so no event has to announce a
 * change.
 */
#include "flow/guide_script.h"

#include <algorithm>

#include "flow/controller_script.h"
#include "flow/feedback.h"
#include "flow/game_ui_script.h"
#include "flow/player_script.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs_store.h"
#include "settings/settings_keys.h"
#include "tween/lerp_functions.h"

namespace prank {

void GuideScript::Describe(TypeBuilder<GuideScript>& t) {
  using G = GuideScript;
  t.Field("dragHint", &G::dragHint, "the drag hint, shown until the player first walks")
      .Field("hintFinger", &G::hintFinger, "the hint's finger; strokes right from where it stands")
      .Field("goal", &G::goal, "backing of the goal line, shown while it has a line")
      .Field("goalText", &G::goalText, "the goal line's text")
      .Field("seekLines", &G::seekLines, "goal while the level's item i is sought (none: no line)")
      .Field("placeLine", &G::placeLine, "goal while the last item is carried to its spot")
      .Field("exitLine", &G::exitLine, "goal once the finish zone is open")
      .Method("HintStroke", &G::HintStroke);
}

void GuideScript::OnCreate() {
  // Until the player has walked once, the drag hint waits for them.
  if (PrefsStore* prefs = GetServices().prefs; prefs && !prefs->HasKey(settings::kDragHint))
    prefs->SetInt(settings::kDragHint, 1);
}

void GuideScript::OnLevelStart() {
  // Without a dragHint object the hint counts as not shown, so it cannot hold back the goal line.
  hintShown_ = dragHint && StoredInt(GetServices(), settings::kDragHint) == 1;
  if (SceneObject* hint = dragHint.Get()) hint->SetActive(hintShown_);
  // Each stroke moves the finger away, so the place it starts from is kept here.
  if (SceneObject* finger = hintFinger.Get()) fingerHome_ = finger->LocalPosition();
  if (SceneObject* backing = goal.Get()) backing->SetActive(false);
  // Room for the longest goal line, so that changing the line allocates nothing.
  if (TextLabel* text = goalText.Get()) {
    std::size_t longest = std::max(placeLine.size(), exitLine.size());
    for (const std::string& line : seekLines) longest = std::max(longest, line.size());
    text->text.reserve(longest);
  }
  if (hintShown_) HintStroke();
}

void GuideScript::HintStroke() {
  if (!hintShown_) return;
  SceneObject* finger = hintFinger.Get();
  if (!finger) return;
  finger->SetLocalPosition(fingerHome_);
  StartRoutine(LerpFunctions::Move_Routine(*finger, fingerHome_ + kStroke, 1.0f));
  // A stroke lasts 1 second and the next starts after 1.6, a rest of 0.6. Hiding the hint cancels
  // nothing: the pending call finds hintShown_ false and ends the chain.
  CallLater("HintStroke", 1.6f);
}

void GuideScript::HideHint() {
  hintShown_ = false;
  if (SceneObject* hint = dragHint.Get()) hint->SetActive(false);
  // Stored as 0 and not deleted, because OnCreate sets a missing key back to 1.
  if (PrefsStore* prefs = GetServices().prefs) prefs->SetInt(settings::kDragHint, 0);
}

const std::string* GuideScript::GoalNow() const {
  const GameUIScript* ui = GameUIScript::Instance();
  const ControllerScript* controller = ControllerScript::Instance();
  // Nothing to say over the hint, on the finish zone, during the prank or once seen.
  if (hintShown_ || !ui || !ui->isGame || !controller) return nullptr;
  if (const SceneObject* zone = controller->finishZone.Get(); zone && zone->ActiveSelf())
    return &exitLine;
  if (const PlayerScript* player = PlayerScript::Instance();
      player && !player->whatInMyHand.empty())
    return &placeLine;
  // A negative number turns into a huge index here, so it gives no line, like one past the end.
  const auto i = static_cast<std::size_t>(controller->currentCollectableNum);
  return i < seekLines.size() ? &seekLines[i] : nullptr;
}

void GuideScript::LateUpdate() {
  const GameUIScript* ui = GameUIScript::Instance();
  if (hintShown_ && ui && ui->onClick && Length(ui->currentPos - ui->startPos) >= kDragPixels)
    HideHint();
  const std::string* line = GoalNow();
  const bool shown = line && !line->empty();
  if (SceneObject* backing = goal.Get(); backing && backing->ActiveSelf() != shown)
    backing->SetActive(shown);
  if (TextLabel* text = goalText.Get(); text && shown && text->text != *line) text->text = *line;
}

}  // namespace prank
