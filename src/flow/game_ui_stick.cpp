/*
 * Turns a press into movement. SwipePanelDown stores the press point and sets onClick, Update then
 * polls the pointer and drives the player each frame, and SwipePanelUp ends it.
 * PlayerOnFinishReadyToPrank clears isGame, after which presses and lifts are ignored.
 */
#include "flow/game_ui_script.h"

// The virtual stick: a press on the stick panel drives the prankster until it lifts.

#include "flow/player_script.h"
#include "platform/scene/scene.h"
#include "platform/services/input_state.h"

namespace prank {

void GameUIScript::Update() {
  if (!onClick) return;
  if (const InputState* input = GetServices().input) currentPos = input->pointer;
  // The offset is start minus current, the reverse of the drag: from x 100 to 170 it is -70.
  // MovePlayer's negative factors turn it back.
  if (PlayerScript* player = playerScript.Get())
    player->MovePlayer(startPos - currentPos, circleRadius);
}

void GameUIScript::SwipePanelDown() {
  if (!isGame) return;
  if (const InputState* input = GetServices().input) startPos = input->pointer;
  onClick = true;
}

// Nothing to do on a drag event, because Update reads the pointer itself.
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

}  // namespace prank
