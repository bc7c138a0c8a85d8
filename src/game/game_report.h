// The game's side of the run report and of scripted taps: where the prankster and the victim
// are, which screens are shown, and the interface widgets by their GameUIScript field names.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/app/host/game_hooks.h"
#include "platform/services/log.h"

namespace prank {

// How many of the latest log lines and analytics events a report holds; it counts the earlier
// ones ("earlierLog", "earlierAnalytics"), so that a long run's report stays small.
inline constexpr std::size_t kReportLines = 300;

// The report object: open scene, game time, stored prefs, analytics events, log lines (the
// earlier ones counted only), the two characters' world positions, which screens are shown, the
// victim's facing and what it is doing, the item held and the items placed, whether the settings
// are open, and every shown button.
nlohmann::json GameReport(GameHost& host, std::span<const std::string> logLines,
                          std::size_t earlierLines = 0);

// The open level's notable objects and their paths: "player", "victim", "victimBody", "cone",
// "items" (path and name), "spots" (path and the item each waits for), "finishZone",
// "finishPoint", and "widgets" (each GameUIScript widget field and its object's path).
nlohmann::json Notables(GameHost& host);

// Why the stick takes no walk now: no interface, the settings are open, or the attempt's walking
// is over (seen, or in the finish zone). Empty while it takes one.
std::string StickRefusal(GameHost& host);

// What the drivers ask of the game: the start level, the report with the recent log lines capture
// holds (it must outlive the hooks; a run keeps kReportLines of them), widgets by name and the
// notable objects.
GameHooks ShippedGameHooks(const LogCapture& capture);

// An object path of the open scene, or the name of a GameUIScript field that references a widget.
SceneObject* FindWidget(Scene& scene, std::string_view name);

}  // namespace prank
