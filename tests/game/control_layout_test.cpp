// What a bot learns from --control on every shipped level, checked against the level itself: the
// layout `list` reports, the cone and progress `state` reports, that the reported route and timing
// foretell where the victim walks, and the answers that say when nothing took a command.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "flow/collectable_object_script.h"
#include "flow/controller_script.h"
#include "game/game_report.h"
#include "game/playtest_bot.h"
#include "platform/app/host/control_session.h"
#include "platform/physics/collider.h"
#include "platform/services/log.h"
#include "support/shipped_level.h"
#include "victim/enemy_movement_script.h"
#include "victim/field_of_view.h"

namespace prank {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::vector<int> ShippedLevels() {
  std::vector<int> levels;
  for (const auto& entry : fs::directory_iterator(test::ShippedScenes())) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".json" && !stem.empty() && std::isdigit(stem[0]))
      levels.push_back(std::stoi(stem));
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

std::set<std::string> Keys(const Json& j) {
  std::set<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.insert(it.key());
  return keys;
}

// A control session on a fresh level that stays open, so the test can look at the scene too.
class Session {
 public:
  explicit Session(int level) {
    EXPECT_TRUE(shipped_.Open(level)) << "level " << level << " opens";
    options_.headless = options_.control = true;
    session_ = std::make_unique<ControlSession>(shipped_.Host(), options_, hooks_);
  }
  Json operator()(const std::string& line) { return session_->Answer(line); }
  Scene& Current() { return shipped_.Current(); }

 private:
  LogCapture log_;
  GameHooks hooks_ = ShippedGameHooks(log_);
  Options options_;
  test::ShippedLevel shipped_;
  std::unique_ptr<ControlSession> session_;
};

TEST(ControlLayout, ListAndStateTellEveryLevelsRouteConeItemsAndObstaclesWithTheSameFields) {
  std::set<std::string> listKeys, stateKeys;
  for (const int level : ShippedLevels()) {
    SCOPED_TRACE("level " + std::to_string(level));
    Session s(level);
    const Json list = s("list")["objects"];
    s("step 1");
    const Json state = s("state")["state"];
    if (listKeys.empty()) {
      listKeys = Keys(list);
      stateKeys = Keys(state);
    }
    EXPECT_EQ(Keys(list), listKeys) << "list answers the same fields on every level";
    EXPECT_EQ(Keys(state), stateKeys) << "state answers the same fields on every level";

    // Items in the order the controller takes them, with a reach to pick them up.
    const ControllerScript* controller = ControllerScript::Instance();
    ASSERT_NE(controller, nullptr);
    std::vector<std::string> series;
    for (const auto& ref : controller->collectable)
      series.push_back(ref.Get()->GetComponent<CollectableObjectScript>()->myName);
    std::vector<std::string> listed;
    for (const auto& item : list["items"]) {
      if (item["order"].is_number()) listed.push_back(item["name"]);
      EXPECT_GT(item["pickUpRadius"].get<float>(), list["playerBody"]["radius"].get<float>())
          << "an item is picked up before the body's edge reaches its centre: " << item.dump();
    }
    EXPECT_EQ(listed, series) << "items in collection order";
    EXPECT_EQ(state["toCollect"].get<std::vector<std::string>>(), series)
        << "a second in, every item is still to collect";

    // The route and its times as the victim walks them, in world space.
    const EnemyMovementScript* victim = EnemyMovementScript::Instance();
    ASSERT_NE(victim, nullptr);
    const Json& patrol = list["patrol"];
    EXPECT_EQ(patrol["moves"], !victim->dontMove);
    ASSERT_EQ(patrol["points"].size(), victim->normalPathPoint.size());
    for (std::size_t i = 0; i < victim->normalPathPoint.size(); ++i) {
      const Vec3 p = victim->RouteToWorld(victim->normalPathPoint[i]);
      EXPECT_NEAR(patrol["points"][i][0].get<float>(), p.x, 1e-4f) << "route point " << i;
      EXPECT_NEAR(patrol["points"][i][2].get<float>(), p.z, 1e-4f) << "route point " << i;
    }
    EXPECT_EQ(patrol["legTimes"].get<std::vector<float>>(), victim->timeOfNormalPath);
    EXPECT_EQ(patrol["finishPath"].size(), victim->finishPathPoint.size());
    EXPECT_EQ(patrol["finishFrom"], victim->numberOfFinishPathPoint - 1);

    // The cone as the search uses it now.
    const FieldOfView* cone = victim->fowScript.Get()->GetComponent<FieldOfView>();
    ASSERT_TRUE(state["cone"].is_object()) << state["cone"].dump();
    EXPECT_FLOAT_EQ(state["cone"]["reach"].get<float>(), cone->viewRadius);
    EXPECT_FLOAT_EQ(state["cone"]["halfAngle"].get<float>(), cone->viewAngle * 0.5f);
    EXPECT_EQ(state["cone"]["pulse"].is_object(), cone->Pulsing());

    // Every solid or sight-blocking collider of the room is an obstacle or a floor, by its path.
    std::set<std::string> paths;
    for (const auto& o : list["obstacles"]) paths.insert(o["path"]);
    for (const auto& o : list["floors"]) paths.insert(o["path"]);
    for (const auto& object : s.Current().Objects()) {
      const Collider* c = object->GetComponent<Collider>();
      if (!c || !c->Enabled() || !object->ActiveInHierarchy()) continue;
      if (object->Path().rfind("Level/", 0) != 0) continue;  // the room, not the characters
      if (c->isTrigger && !cone->obstacleMask.Contains(object->Layer())) continue;
      EXPECT_TRUE(paths.count(object->Path())) << object->Path() << " is reported";
    }
    for (const auto& o : list["obstacles"]) {
      if (!o["blocksCone"].get<bool>()) continue;
      const SceneObject* object = s.Current().Find(o["path"].get<std::string>());
      ASSERT_NE(object, nullptr) << o.dump();
      EXPECT_TRUE(cone->obstacleMask.Contains(object->Layer())) << o.dump();
    }
  }
}

TEST(ControlLayout, TheReportedRouteAndTimingForetellWhereTheVictimWalks) {
  int foretold = 0;
  for (const int level : ShippedLevels()) {
    SCOPED_TRACE("level " + std::to_string(level));
    Session s(level);
    const Json list = s("list")["objects"];
    if (!list["patrol"]["moves"].get<bool>()) continue;
    s("step 1.3");
    const VictimForecast forecast(list, s("state")["state"]);
    // Step in stages and compare each with the forecast made at 1.3 s.
    double done = 0.0;
    for (const double ahead : {0.7, 2.5, 6.0}) {
      s("step " + std::to_string(ahead - done));
      done = ahead;
      const Json now = s("state")["state"];
      const VictimForecast::Pose pose = forecast.At(ahead, 0.0);
      const float dx = now["victim"][0].get<float>() - pose.position.x;
      const float dz = now["victim"][2].get<float>() - pose.position.y;
      EXPECT_LT(std::hypot(dx, dz), 0.2f) << ahead << " s ahead: " << now["victim"].dump();
    }
    ++foretold;
  }
  EXPECT_GT(foretold, 5) << "most levels have a patrolling victim";
}

TEST(ControlLayout, ACommandNothingTakesSaysSoAndTryAgainStartsTheNextAttempt) {
  Session s(1);
  const Json atStart = s("locate startPrankButton");
  EXPECT_TRUE(atStart["centre"].is_null()) << "a button below the screen has no centre on it";
  EXPECT_TRUE(atStart["rect"].is_null()) << "nor a rectangle: " << atStart.dump();
  const struct {
    const char* command;
    bool ok;
    const char* says;
  } cases[] = {
      {"confirm", false, "no button"},
      {"walk 0.924 -0.384", true, ""},
      {"walk nan 0", false, "direction"},
      {"walk 0 0", true, ""},
  };
  for (const auto& c : cases) {
    s("step 0.6");
    const Json a = s(c.command);
    EXPECT_EQ(a["ok"], c.ok) << c.command << ": " << a.dump();
    if (!c.ok) {
      EXPECT_NE(a["error"].get<std::string>().find(c.says), std::string::npos) << a.dump();
    }
  }
  // Into the victim's face: seen, and then the stick takes nothing.
  Json state;
  for (int i = 0; i < 200; ++i) {
    state = s("state")["state"];
    if (state["cone"].is_null()) break;  // it has seen, and goes
    const Json& apex = state["cone"]["apex"];
    const Json& me = state["prankster"];
    const float dx = apex[0].get<float>() - me[0].get<float>();
    const float dz = apex[2].get<float>() - me[2].get<float>();
    const float length = std::max(0.01f, std::hypot(dx, dz));
    s("walk " + std::to_string(dx / length) + " " + std::to_string(dz / length));
    s("step 0.1");
  }
  ASSERT_TRUE(state["cone"].is_null()) << "the victim saw the prankster";
  EXPECT_TRUE(state["victimLeg"].is_null()) << "and stopped walking its route";
  const Json walk = s("walk 1 0");
  EXPECT_FALSE(walk["ok"]) << walk.dump();
  EXPECT_NE(walk["error"].get<std::string>().find("stick is off"), std::string::npos)
      << walk.dump();
  EXPECT_EQ(state["attempt"], 1);
  for (int i = 0; i < 40 && !s("confirm")["ok"].get<bool>(); ++i) s("step 0.1");
  s("step 0.5");
  const Json again = s("state")["state"];
  EXPECT_EQ(again["attempt"], 2) << "TRY AGAIN starts the second attempt";
  EXPECT_LT(again["attemptTime"].get<double>(), 1.0) << "its time starts again";
  EXPECT_GT(again["time"].get<double>(), state["time"].get<double>()) << "the game time runs on";
}

TEST(ControlLayout, LocateAnswersNullForAnObjectTheCameraDoesNotShow) {
  Session s(7);
  s("step 0.3");
  // The camera's own place is not in front of it.
  const Json eye = s("locate Main Camera");
  EXPECT_TRUE(eye["screen"].is_null()) << eye.dump();
  EXPECT_TRUE(eye["world"].is_array()) << "its place in the world is still told";
  // The prankster is on screen while the camera still sweeps in.
  const Json player = s("locate PlayerObject");
  ASSERT_TRUE(player["screen"].is_array()) << player.dump();
  EXPECT_GE(player["screen"][1].get<float>(), 0.0f) << player.dump();
}

}  // namespace
}  // namespace prank
