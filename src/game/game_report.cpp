#include "game/game_report.h"

#include "flow/game_ui_script.h"
#include "flow/player_script.h"
#include "platform/app/game_host.h"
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
  const Vec2 c = r.Centre();
  return c.x >= 0 && c.x <= screen.x && c.y >= 0 && c.y <= screen.y;
}

}  // namespace

SceneObject* FindWidget(Scene& scene, std::string_view name) {
  if (GameUIScript* ui = GameUIScript::Instance()) {
    if (const FieldInfo* f = GameUIScript::StaticType().FindField(name);
        f && f->kind == FieldKind::Object && !f->isList) {
      return static_cast<Ref<SceneObject>*>(f->address(*ui))->Get();
    }
  }
  return scene.Find(name);
}

nlohmann::json GameReport(GameHost& host, const std::vector<std::string>& logLines) {
  nlohmann::json j;
  Scene* scene = host.Director().Current();
  j["scene"] = scene ? scene->Name() : "";
  j["time"] = host.Director().GameTime();
  j["prefs"] = host.Prefs().All();
  nlohmann::json events = nlohmann::json::array();
  for (const auto& e : host.AnalyticsEvents())
    events.push_back({{"status", ToString(e.status)}, {"label", e.label}});
  j["analytics"] = events;
  j["log"] = logLines;
  j["prankster"] = Position(PlayerScript::Instance());
  j["victim"] = Position(EnemyMovementScript::Instance());
  const Vec2 screen = host.Input().screenSize;
  nlohmann::json screens{
      {"startPrankButton", false}, {"prankButton", false}, {"gameOver", false}, {"finish", false}};
  if (GameUIScript* ui = GameUIScript::Instance()) {
    screens["startPrankButton"] = OnScreen(ui->startPrankButton, screen);
    screens["prankButton"] = OnScreen(ui->prankButton, screen);
    screens["gameOver"] = OnScreen(ui->goButton, screen);
    const SceneObject* panel = ui->finishPanel.Get();
    screens["finish"] = panel && panel->ActiveInHierarchy() && OnScreen(ui->finishButton, screen);
  }
  j["screens"] = screens;
  return j;
}

}  // namespace prank
