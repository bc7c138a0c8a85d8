// What a bot needs to play a level without seeing it: the room's floors and obstacles, the items
// in the order they are taken, the spots, the finish zone and the victim's route (for `list`), and
// the cone, the attempt and the items still to collect as they stand now (for `state`).
#pragma once

#include <nlohmann/json.hpp>

namespace prank {

class Scene;

// Adds to a `list` answer's objects: "playerBody", "floors", "obstacles", "finishArea" and
// "patrol", and gives each entry of "items" its "order", "at" and "pickUpRadius" and each entry
// of "spots" its "at" and "footprint" (docs/control.md). Positions are world metres.
void AddLevelLayout(const Scene& scene, nlohmann::json& objects);

// Adds to a `state` answer: "cone", "victimLeg", "toCollect" (every key on every level, null where
// there is nothing to tell).
void AddLevelState(const Scene& scene, nlohmann::json& state);

}  // namespace prank
