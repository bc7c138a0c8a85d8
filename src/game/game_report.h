// The game's side of the run report and of scripted taps: where the prankster and the victim
// are, which screens are shown, and the interface widgets by their GameUIScript field names.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/app/game_hooks.h"

namespace prank {

// The report object: open scene, game time, stored prefs, analytics events, log lines, the two
// characters' world positions and which screens are shown.
nlohmann::json GameReport(GameHost& host, const std::vector<std::string>& logLines);

// An object path of the open scene, or the name of a GameUIScript field that references a widget.
SceneObject* FindWidget(Scene& scene, std::string_view name);

}  // namespace prank
