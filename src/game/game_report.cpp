/*
 * Describes the running game as JSON for whoever drives it from outside. GameReport gathers the
 * changing state, Notables gives the paths of the objects worth naming, and ShippedGameHooks hands
 * both to the host together with the widget lookup and the stick check. Everything is read at call
 * time from the current scene and the script instances, and a missing one shows up as null, false
 * or an empty list. Widget names come from the interface's described fields, so a name found in an
 * answer can be passed to FindWidget.
 */
#include "game/game_report.h"

#include <cmath>

#include "flow/collectable_object_script.h"
#include "flow/controller_script.h"
#include "flow/game_ui_script.h"
#include "flow/placeable_object_script.h"
#include "flow/player_script.h"
#include "game/level_layout.h"
#include "game/level_overlay.h"
#include "game/register_game_types.h"
#include "game/start_level.h"
#include "platform/app/cli/control_answers.h"
#include "platform/app/host/game_host.h"
#include "platform/services/analytics.h"
#include "platform/ui/canvas.h"
#include "victim/enemy_movement_script.h"

namespace prank {

namespace {

nlohmann::json Position(const Behaviour* b) {
  if (!b) return nullptr;
  const Vec3 p = b->Object().Position();
  return nlohmann::json::array({p.x, p.y, p.z});
}

// Shown: active, and slid onto the screen (its centre inside the viewport).
bool OnScreen(const Ref<SceneObject>& ref, Vec2 screen) {
  const SceneObject* o = ref.Get();
  ScreenRect r;
  if (!o || !o->ActiveInHierarchy() || !WidgetScreenRect(*o, screen, r)) return false;
  // The centre decides, so a panel that is active but parked off screen does not count as shown.
  // The screen's edges count as inside.
  const Vec2 c = r.Centre();
  return c.x >= 0 && c.x <= screen.x && c.y >= 0 && c.y <= screen.y;
}

nlohmann::json PathOf(const SceneObject* o) {
  return o ? nlohmann::json(o->Path()) : nlohmann::json(nullptr);
}

const char* VictimDoing(const EnemyMovementScript& victim) {
  // Tested first, so a victim held still on its way to the finish reads as standing, not as
  // walking.
  if (victim.ImOnFinish() || victim.dontMove) return "standing";
  if (victim.IsGoToFinishPoint()) return "walkingToFinish";
  return victim.IsFinish() ? "standing" : "patrolling";
}

// The compass heading the victim's body faces: degrees from +z towards +x, 0 to 360.
nlohmann::json VictimFacing(const EnemyMovementScript& victim) {
  const SceneObject* body = victim.victimTransform.Get();
  const Vec3 f = (body ? *body : victim.Object()).Forward();
  // x goes first so that zero lies along +z: forward (1, 0, 0) gives 90, and (-1, 0, 0) gives -90,
  // which becomes 270.
  float degrees = std::atan2(f.x, f.z) * 180.0f / 3.1415927f;
  if (degrees < 0.0f) degrees += 360.0f;
  return {{"heading", degrees}, {"forward", nlohmann::json::array({f.x, f.y, f.z})}};
}

// Calls fn(name, object) for each GameUIScript field that references a widget object.
template <class Fn>
void ForEachWidgetField(GameUIScript& ui, Fn fn) {
  for (const FieldInfo& f : GameUIScript::StaticType().fields) {
    // The cast below holds only for a single object reference, so other kinds and lists are
    // skipped. The object passed to fn may be null when the field refers to nothing.
    if (f.kind != FieldKind::Object || f.isList) continue;
    fn(f.name, static_cast<Ref<SceneObject>*>(f.address(ui))->Get());
  }
}

// Every button shown now: its path, the interface field naming it, its rectangle and whether
// a press reaches it.
nlohmann::json ShownButtons(const Scene& scene, Vec2 screen) {
  nlohmann::json out = nlohmann::json::array();
  GameUIScript* ui = GameUIScript::Instance();
  for (const auto& o : scene.Objects()) {
    if (!o->GetComponent<ButtonWidget>()) continue;
    nlohmann::json j = WidgetAnswer(scene, *o, screen);
    if (j.is_null() || !j["shown"]) continue;
    // Only shown buttons get this far, so the flag would say nothing.
    j.erase("shown");
    j["path"] = o->Path();
    if (ui) {
      ForEachWidgetField(*ui, [&](const std::string& name, const SceneObject* w) {
        // If several fields refer to the same object, the last one described gives the name.
        if (w == o.get()) j["widget"] = name;
      });
    }
    out.push_back(std::move(j));
  }
  return out;
}

}  // namespace

// Keys for single objects are written even when the object is absent, with null as the path, so a
// reader need not test for them. The widgets map differs: it leaves out fields that refer to
// nothing.
nlohmann::json Notables(GameHost& host) {
  nlohmann::json j;
  const Scene* scene = host.Director().Current();
  const PlayerScript* player = PlayerScript::Instance();
  j["player"] = PathOf(player ? &player->Object() : nullptr);
  const EnemyMovementScript* victim = EnemyMovementScript::Instance();
  j["victim"] = PathOf(victim ? &victim->Object() : nullptr);
  j["victimBody"] = PathOf(victim ? victim->victimTransform.Get() : nullptr);
  j["cone"] = PathOf(victim ? victim->fowScript.Get() : nullptr);
  nlohmann::json items = nlohmann::json::array();
  nlohmann::json spots = nlohmann::json::array();
  if (scene) {
    for (const auto& o : scene->Objects()) {
      if (const auto* item = o->GetComponent<CollectableObjectScript>())
        items.push_back({{"path", o->Path()}, {"name", item->myName}});
      if (const auto* spot = o->GetComponent<PlaceableObjectScript>())
        spots.push_back({{"path", o->Path()}, {"waitsFor", spot->whatImWaitingFor}});
    }
  }
  j["items"] = items;
  j["spots"] = spots;
  const ControllerScript* controller = ControllerScript::Instance();
  j["finishZone"] = PathOf(controller ? controller->finishZone.Get() : nullptr);
  j["finishPoint"] = PathOf(controller ? controller->finishPoint.Get() : nullptr);
  nlohmann::json widgets = nlohmann::json::object();
  if (GameUIScript* ui = GameUIScript::Instance()) {
    ForEachWidgetField(*ui, [&](const std::string& name, const SceneObject* o) {
      if (o) widgets[name] = o->Path();
    });
  }
  j["widgets"] = widgets;
  if (scene) AddLevelLayout(*scene, j);
  return j;
}

// An empty answer means the stick can be used. The open panel is tested before isGame, so it is
// the reason given when both apply.
std::string StickRefusal(GameHost&) {
  const GameUIScript* ui = GameUIScript::Instance();
  if (!ui) return "this scene has no stick";
  if (ui->inSettings) return "the settings panel is open";
  if (!ui->isGame) return "the stick is off (the prankster was seen, or stands in the finish zone)";
  return "";
}

SceneObject* FindWidget(Scene& scene, std::string_view name) {
  if (GameUIScript* ui = GameUIScript::Instance()) {
    // An interface field takes precedence over a scene object of the same name. A matching field
    // ends the search even when its reference is empty, so the result is then nullptr and not some
    // other object.
    if (const FieldInfo* f = GameUIScript::StaticType().FindField(name);
        f && f->kind == FieldKind::Object && !f->isList) {
      return static_cast<Ref<SceneObject>*>(f->address(*ui))->Get();
    }
  }
  return scene.Find(name);
}

nlohmann::json GameReport(GameHost& host, std::span<const std::string> logLines,
                          std::size_t earlierLines) {
  nlohmann::json j;
  Scene* scene = host.Director().Current();
  j["scene"] = scene ? scene->Name() : "";
  j["time"] = host.Director().GameTime();
  // TRY AGAIN reopens the level: a new attempt, while the game time runs on.
  j["attempt"] = host.Director().Attempt();
  j["attemptTime"] = host.Director().GameTime() - host.Director().OpenedAt();
  j["prefs"] = host.Prefs().All();
  nlohmann::json events = nlohmann::json::array();
  const std::span<const RecordingAnalytics::Event> held(host.AnalyticsEvents());
  // The size test comes first because last() must not ask for more than the span holds.
  const std::span<const RecordingAnalytics::Event> recent =
      held.size() > kReportLines ? held.last(kReportLines) : held;
  for (const auto& e : recent)
    events.push_back({{"status", ToString(e.status)}, {"label", e.label}});
  j["analytics"] = events;
  // Adds what the host already counts as earlier to what is cut off here: with 70 events held, a
  // limit of 50 and 5 earlier ones, the answer is 5 + 20 = 25. The log lines below are counted the
  // same way.
  j["earlierAnalytics"] = host.EarlierAnalyticsEvents() + (held.size() - recent.size());
  const std::span<const std::string> lines =
      logLines.size() > kReportLines ? logLines.last(kReportLines) : logLines;
  j["log"] = nlohmann::json::array();
  for (const std::string& line : lines) j["log"].push_back(line);
  j["earlierLog"] = earlierLines + (logLines.size() - lines.size());
  j["prankster"] = Position(PlayerScript::Instance());
  j["victim"] = Position(EnemyMovementScript::Instance());
  const Vec2 screen = host.Input().screenSize;
  // All four start as false, so a scene without the interface still reports each of them.
  nlohmann::json screens{
      {"startPrankButton", false}, {"prankButton", false}, {"gameOver", false}, {"finish", false}};
  if (GameUIScript* ui = GameUIScript::Instance()) {
    screens["startPrankButton"] = OnScreen(ui->startPrankButton, screen);
    screens["prankButton"] = OnScreen(ui->prankButton, screen);
    screens["gameOver"] = OnScreen(ui->goButton, screen);
    const SceneObject* panel = ui->finishPanel.Get();
    // The finish needs its panel active as well as its button on screen.
    screens["finish"] = panel && panel->ActiveInHierarchy() && OnScreen(ui->finishButton, screen);
  }
  j["screens"] = screens;
  const EnemyMovementScript* victim = EnemyMovementScript::Instance();
  j["victimFacing"] = victim ? VictimFacing(*victim) : nullptr;
  j["victimDoing"] = victim ? VictimDoing(*victim) : nullptr;
  const PlayerScript* player = PlayerScript::Instance();
  // An empty hand and a missing player both read as null, so the empty string is not reported as
  // an item.
  j["held"] = player && !player->whatInMyHand.empty() ? nlohmann::json(player->whatInMyHand)
                                                      : nlohmann::json(nullptr);
  nlohmann::json placed = nlohmann::json::array();
  if (const ControllerScript* controller = ControllerScript::Instance()) {
    for (const auto& p : controller->Placements())
      placed.push_back({{"item", p.thing}, {"spot", p.place}});
  }
  j["placed"] = placed;
  const GameUIScript* ui = GameUIScript::Instance();
  j["settingsOpen"] = ui && ui->inSettings;
  j["buttons"] = scene ? ShownButtons(*scene, screen) : nlohmann::json::array();
  if (scene) {
    AddLevelState(*scene, j);
  } else {
    // Without a scene these keys are written here, so a reader finds them either way.
    j["cone"] = j["victimLeg"] = nullptr;
    j["toCollect"] = nlohmann::json::array();
  }
  return j;
}

}  // namespace prank

namespace prank {

GameHooks ShippedGameHooks(const LogCapture& capture) {
  GameHooks hooks;
  hooks.prepareScenes = [] { RegisterGameTypes(); };
  hooks.openStartScene = OpenStartLevel;
  // The capture is held by reference, so it must outlive the returned hooks; its lines are read
  // afresh for each report.
  hooks.report = [&capture](GameHost& host) {
    return GameReport(host, capture.Recent(), capture.Earlier());
  };
  hooks.findWidget = [](Scene& scene, std::string_view name) { return FindWidget(scene, name); };
  hooks.notables = Notables;
  hooks.stickRefusal = StickRefusal;
  hooks.describeOverlay = DescribeLevelOverlay;
  return hooks;
}

}  // namespace prank
