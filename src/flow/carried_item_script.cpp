#include "flow/carried_item_script.h"

#include "flow/player_script.h"

namespace prank {

namespace {

SceneObject* FindBelow(SceneObject& root, const std::string& name) {
  for (SceneObject* child : root.Children()) {
    if (child->Name() == name) return child;
    if (SceneObject* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void CarriedItemScript::Describe(TypeBuilder<CarriedItemScript>& t) {
  using C = CarriedItemScript;
  t.Field("player", &C::player, "the prankster whose hand is watched")
      .Field("holder", &C::holder,
             "object holding the item's look, shown while the hand holds an item; its pose is kept "
             "relative to the hand part")
      .Field("handPart", &C::handPart,
             "rig part under the holder's parent that the holder follows (empty: stays put)");
}

void CarriedItemScript::OnLevelStart() {
  if (SceneObject* h = holder.Get()) h->SetActive(false);
}

void CarriedItemScript::LateUpdate() {
  SceneObject* h = holder.Get();
  const PlayerScript* p = player.Get();
  if (!h || !p) return;
  // The rig's parts are built after the scene loads; once the hand is there, the holder rides
  // in it with its authored pose as the offset from the hand.
  if (!inHand_ && !handPart.empty() && h->Parent()) {
    if (SceneObject* hand = FindBelow(*h->Parent(), handPart)) {
      h->SetParent(hand, false);
      inHand_ = true;
    }
  }
  const bool holding = !p->whatInMyHand.empty();
  if (h->ActiveSelf() != holding) h->SetActive(holding);
}

}  // namespace prank
