/*
 * Fills a type registry with the script types of the game, and then with what the level table adds
 * through RegisterLevels. Both overloads end in the same list, so the shared registry and one
 * owned by a caller get the same types.
 */
#include "game/register_game_types.h"

#include "flow/carried_item_script.h"
#include "flow/collectable_object_script.h"
#include "flow/controller_script.h"
#include "flow/finish_zone_script.h"
#include "flow/game_ui_script.h"
#include "flow/guide_script.h"
#include "flow/placeable_object_script.h"
#include "flow/player_script.h"
#include "flow/stick_ring_script.h"
#include "flow/target_arrow_script.h"
#include "levels/level_table.h"
#include "presentation/camera_script.h"
#include "presentation/color_me_script.h"
#include "presentation/emojis_script.h"
#include "presentation/sound_cue_script.h"
#include "presentation/sound_on_show_script.h"
#include "victim/enemy_movement_script.h"
#include "victim/field_of_view.h"

namespace prank {

// Fills the shared registry; main does this before it runs the scene check.
void RegisterGameTypes() {
  RegisterGameTypes(TypeRegistry::Get());
}

// Adds to a registry the caller owns, such as the local one main builds for the field tables. A
// new script type needs its own line here to be known in either registry.
void RegisterGameTypes(TypeRegistry& r) {
  r.Add(ControllerScript::StaticType());
  r.Add(CollectableObjectScript::StaticType());
  r.Add(PlaceableObjectScript::StaticType());
  r.Add(FinishZoneScript::StaticType());
  r.Add(PlayerScript::StaticType());
  r.Add(CarriedItemScript::StaticType());
  r.Add(GameUIScript::StaticType());
  r.Add(GuideScript::StaticType());
  r.Add(StickRingScript::StaticType());
  r.Add(TargetArrowScript::StaticType());
  r.Add(EnemyMovementScript::StaticType());
  r.Add(FieldOfView::StaticType());
  r.Add(CameraScript::StaticType());
  r.Add(EmojisScript::StaticType());
  r.Add(ColorMeScript::StaticType());
  r.Add(SoundOnShowScript::StaticType());
  r.Add(SoundCueScript::StaticType());
  // The controller finds the director of the stored level through the level table.
  RegisterLevels(r);
}

}  // namespace prank
