/*
 * Turns the open scene into plain numbers as JSON: AddLevelLayout writes the geometry, items and
 * routes, AddLevelState the cone, the victim's leg and the items left. FootprintOf flattens a
 * collider into a ground polygon with a bottom and a top, and the prankster's own collider gives
 * the Body that floors and pick-up distances are measured against. The characters and the
 * controller come from their Instance() calls, and a missing one leads to nulls, empty lists or
 * defaults.
 */
#include "game/level_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "flow/collectable_object_script.h"
#include "flow/controller_script.h"
#include "flow/placeable_object_script.h"
#include "flow/player_script.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene.h"
#include "victim/enemy_movement_script.h"
#include "victim/field_of_view.h"

namespace prank {

namespace {

using Json = nlohmann::json;

// Anything whose top lies this little above the prankster's feet is walked on, not around.
constexpr float kFloorTop = 0.05f;

Json Triple(Vec3 v) {
  return Json::array({v.x, v.y, v.z});
}

struct Footprint {
  std::vector<Vec2> corners;  // on the ground plane (x, z), counter-clockwise seen from above
  float bottom = 0.0f;
  float top = 0.0f;
};

// Positive when o, a, b turn left, zero when they lie on one line: (0,0), (1,0), (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of the points, counter-clockwise (x to the right, z up).
std::vector<Vec2> Hull(std::vector<Vec2> p) {
  std::sort(p.begin(), p.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vec2> h(2 * p.size());
  std::size_t k = 0;
  // Lower side, left to right: a point that leaves no left turn is popped, which drops inner
  // points, points along an edge and duplicates. An upright box gives each ground corner twice,
  // and four remain.
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // Upper side, on the way back; t keeps the pops out of the finished lower side. The input must
  // not be empty, as size() - 1 would wrap; FootprintOf passes eight points.
  for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  // The way back ends on the starting point, so the last entry repeats the first and is cut.
  h.resize(k > 1 ? k - 1 : k);
  return h;
}

// The sign is dropped for mirrored objects, and the largest axis wins: (1, -3, 2) gives 3.
float LargestScale(const SceneObject& o) {
  const Vec3 s = o.LossyScale();
  return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

// The ground the collider covers and the heights it spans. Round shapes become a 16-sided
// polygon drawn around the circle, so nothing the shape covers lies outside it.
Footprint FootprintOf(const Collider& c) {
  const SceneObject& o = c.Object();
  Footprint f;
  if (c.shape == ColliderShape::Box) {
    std::vector<Vec2> ground;
    f.bottom = INFINITY;
    f.top = -INFINITY;
    // The three bits of i pick the side on x, y and z: 5 is +x, -y, +z. Transforming each corner
    // gives a tilted box its true outline and height range.
    for (int i = 0; i < 8; ++i) {
      const Vec3 local{c.center.x + c.size.x * ((i & 1) ? 0.5f : -0.5f),
                       c.center.y + c.size.y * ((i & 2) ? 0.5f : -0.5f),
                       c.center.z + c.size.z * ((i & 4) ? 0.5f : -0.5f)};
      const Vec3 w = o.TransformPoint(local);
      ground.push_back({w.x, w.z});
      f.bottom = std::min(f.bottom, w.y);
      f.top = std::max(f.top, w.y);
    }
    f.corners = Hull(std::move(ground));
    return f;
  }
  const Vec3 centre = o.TransformPoint(c.center);
  const float scale = LargestScale(o);
  const float r = c.radius * scale;
  // A capsule shorter than its diameter counts as a sphere: at scale 1, height 1 and radius 0.6
  // give 0.6, not 0.5.
  const float half = c.shape == ColliderShape::Capsule ? std::max(c.height * 0.5f * scale, r) : r;
  f.bottom = centre.y - half;
  f.top = centre.y + half;
  constexpr int kSides = 16;
  // With corners at r the sides would cut into the circle. Dividing by the cosine of half a side's
  // angle makes them touch it instead: r = 1 gives about 1.02.
  const float out = r / std::cos(3.1415927f / kSides);
  for (int i = 0; i < kSides; ++i) {
    const float a = 2.0f * 3.1415927f * static_cast<float>(i) / kSides;
    f.corners.push_back({centre.x + out * std::cos(a), centre.z + out * std::sin(a)});
  }
  return f;
}

Json Corners(const Footprint& f) {
  Json j = Json::array();
  for (const Vec2 p : f.corners) j.push_back(Json::array({p.x, p.y}));
  return j;
}

// The object itself counts as under root. A null root matches nothing, so a missing player or
// victim excludes no collider.
bool Under(const SceneObject& o, const SceneObject* root) {
  for (const SceneObject* p = &o; p; p = p->Parent())
    if (p == root) return true;
  return false;
}

// Searches the object's own components, not its children, and returns a disabled collider too, so
// AddLevelState asks Enabled() itself.
const Collider* FirstCollider(const SceneObject* o) {
  if (!o) return nullptr;
  for (const auto& c : o->Components())
    if (const auto* collider = dynamic_cast<const Collider*>(c.get())) return collider;
  return nullptr;
}

// The prankster's body: its capsule (radius, and the heights of the segment inside it).
struct Body {
  float radius = 0.4f;
  float feet = 0.0f;
  float coreLow = 0.4f;
  float coreHigh = 1.3f;
  float height = 1.7f;
};

// The core lies one radius in from each end: bottom 0, top 1.8 and radius 0.3 give 0.3 to 1.5.
// Without a player or collider the defaults above stand.
Body PlayerBody(const SceneObject* player) {
  Body b;
  const Collider* c = FirstCollider(player);
  if (!c) return b;
  const Footprint f = FootprintOf(*c);
  b.radius = c->radius * LargestScale(*player);
  b.feet = player->Position().y;
  b.height = f.top - f.bottom;
  b.coreLow = f.bottom + b.radius;
  b.coreHigh = std::max(b.coreLow, f.top - b.radius);
  return b;
}

// How far from the item's centre, on the ground plane, the prankster's position picks it up:
// where its capsule first touches the item's sphere.
float PickUpRadius(const Collider& trigger, const Body& body) {
  const Footprint f = FootprintOf(trigger);
  const float centreY = (f.bottom + f.top) * 0.5f;
  const float r = trigger.shape == ColliderShape::Box
                      ? 0.5f * std::hypot(trigger.size.x * trigger.Object().LossyScale().x,
                                          trigger.size.z * trigger.Object().LossyScale().z)
                      : trigger.radius * LargestScale(trigger.Object());
  // How far the item's centre lies above or below the core, zero when level with it. With reach as
  // the long side of a right triangle, the ground distance is the other leg: reach 1 and gap 0.6
  // give 0.8. An item too high or low to touch gives 0.
  const float gap = std::max({0.0f, centreY - body.coreHigh, body.coreLow - centreY});
  const float reach = r + body.radius;
  return gap >= reach ? 0.0f : std::sqrt(reach * reach - gap * gap);
}

// numberOfFinishPathPoint counts from 1 but finishFrom is an index into "points", so 3 becomes 2.
Json Patrol(const EnemyMovementScript& v) {
  Json points = Json::array();
  for (const Vec3 p : v.normalPathPoint) points.push_back(Triple(v.RouteToWorld(p)));
  Json finish = Json::array();
  for (const Vec3 p : v.finishPathPoint) finish.push_back(Triple(v.RouteToWorld(p)));
  return {{"moves", !v.dontMove},
          {"points", points},
          {"legTimes", v.timeOfNormalPath},
          {"pause", EnemyMovementScript::kPatrolPause},
          {"turnTime", EnemyMovementScript::kTurnTime},
          {"finishFrom", v.numberOfFinishPathPoint - 1},
          {"finishPath", finish},
          {"finishLegTimes", v.timeOfFinishPath}};
}

}  // namespace

void AddLevelLayout(const Scene& scene, Json& objects) {
  const PlayerScript* player = PlayerScript::Instance();
  const SceneObject* playerObject = player ? &player->Object() : nullptr;
  const EnemyMovementScript* victim = EnemyMovementScript::Instance();
  const SceneObject* victimObject = victim ? &victim->Object() : nullptr;
  const Body body = PlayerBody(playerObject);
  objects["playerBody"] = {
      {"radius", body.radius}, {"height", body.height}, {"walkSpeed", PlayerScript::kWalkSpeed}};

  // The masks are joined before any collider is judged, since a cone may come later in the scene
  // than the walls that block it.
  LayerSet blocking{0u};
  for (const auto& o : scene.Objects())
    if (const FieldOfView* cone = o->GetComponent<FieldOfView>())
      blocking.mask |= cone->obstacleMask.mask;

  Json floors = Json::array();
  Json obstacles = Json::array();
  for (const auto& object : scene.Objects()) {
    const SceneObject& o = *object;
    if (!o.ActiveInHierarchy() || Under(o, playerObject) || Under(o, victimObject)) continue;
    for (const auto& component : o.Components()) {
      const auto* c = dynamic_cast<const Collider*>(component.get());
      if (!c || !c->Enabled()) continue;
      const bool blocksCone = blocking.Contains(o.Layer());
      if (c->isTrigger && !blocksCone) continue;  // items, the finish zone: listed on their own
      const Footprint f = FootprintOf(*c);
      // Only a solid collider can be a floor: with the feet at 0, a top of 0.04 is floor and 0.2
      // an obstacle. A low solid goes to the floors even on a layer that blocks the cone. Triggers
      // that get this far block the cone, not the walk.
      if (!c->isTrigger && f.top <= body.feet + kFloorTop) {
        floors.push_back({{"path", o.Path()}, {"footprint", Corners(f)}, {"top", f.top}});
        continue;
      }
      obstacles.push_back({{"path", o.Path()},
                           {"footprint", Corners(f)},
                           {"bottom", f.bottom},
                           {"top", f.top},
                           {"blocksWalk", !c->isTrigger},
                           {"blocksCone", blocksCone}});
    }
  }
  objects["floors"] = floors;
  objects["obstacles"] = obstacles;

  // Items in the order they are taken (the controller's series), then any other pick-up.
  const ControllerScript* controller = ControllerScript::Instance();
  // Empty references are skipped, so "order" counts what is left: A, nothing, B gives A 0 and B 1.
  std::vector<const SceneObject*> series;
  if (controller)
    for (const auto& ref : controller->collectable)
      if (const SceneObject* item = ref.Get()) series.push_back(item);
  Json items = Json::array();
  auto addItem = [&](const SceneObject& o, Json order) {
    const auto* item = o.GetComponent<CollectableObjectScript>();
    if (!item) return;
    const Collider* trigger = FirstCollider(&o);
    items.push_back({{"path", o.Path()},
                     {"name", item->myName},
                     {"order", std::move(order)},
                     {"at", Triple(o.Position())},
                     {"pickUpRadius", trigger ? Json(PickUpRadius(*trigger, body)) : Json()}});
  };
  for (std::size_t i = 0; i < series.size(); ++i) addItem(*series[i], static_cast<int>(i));
  Json spots = Json::array();
  for (const auto& o : scene.Objects()) {
    // Unlike colliders, items and spots are listed even when inactive. An item outside the series
    // gets a null order.
    if (o->GetComponent<CollectableObjectScript>() &&
        std::find(series.begin(), series.end(), o.get()) == series.end()) {
      addItem(*o, nullptr);
    }
    if (const auto* spot = o->GetComponent<PlaceableObjectScript>()) {
      const Collider* c = FirstCollider(o.get());
      spots.push_back({{"path", o->Path()},
                       {"waitsFor", spot->whatImWaitingFor},
                       {"opensFinish", controller && o->Name() == controller->finishObjectName},
                       {"at", Triple(o->Position())},
                       {"footprint", c ? Corners(FootprintOf(*c)) : Json()}});
    }
  }
  objects["items"] = items;
  objects["spots"] = spots;

  const SceneObject* zone = controller ? controller->finishZone.Get() : nullptr;
  const Collider* zoneCollider = FirstCollider(zone);
  objects["finishArea"] = zoneCollider ? Json{{"at", Triple(zone->Position())},
                                              {"footprint", Corners(FootprintOf(*zoneCollider))}}
                                       : Json();
  objects["patrol"] = victim ? Patrol(*victim) : Json();
}

void AddLevelState(const Scene& scene, Json& state) {
  const double now = scene.Clock().gameTime;
  const EnemyMovementScript* victim = EnemyMovementScript::Instance();
  const SceneObject* coneObject = victim ? victim->fowScript.Get() : nullptr;
  const FieldOfView* cone = coneObject ? coneObject->GetComponent<FieldOfView>() : nullptr;
  if (cone && !cone->RemovalPending()) {
    const SceneObject& o = cone->Object();
    const Vec3 f = o.Forward();
    // Zero is along +z and 90 along +x. Facing -x, atan2 gives -90, which is moved to 270.
    float heading = std::atan2(f.x, f.z) * 180.0f / 3.1415927f;
    if (heading < 0.0f) heading += 360.0f;
    state["cone"] = {{"apex", Triple(o.Position())},
                     {"heading", heading},
                     {"reach", cone->viewRadius},
                     {"halfAngle", cone->viewAngle * 0.5f},
                     {"pulse", cone->Pulsing() ? Json{{"min", cone->minRadius},
                                                      {"max", cone->maxRadius},
                                                      {"growing", cone->PulseGrowing()},
                                                      {"since", now - cone->PulseChangedAt()},
                                                      {"change", FieldOfView::kPulseTime},
                                                      {"hold", FieldOfView::kPulseHold}}
                                               : Json()}};
  } else {
    state["cone"] = nullptr;
  }
  // A leg is reported only on the normal route; a negative start time counts as no leg under way.
  const bool patrolling = victim && !victim->dontMove && !victim->IsFinish() &&
                          !victim->IsGoToFinishPoint() && victim->LegStartedAt() >= 0.0;
  state["victimLeg"] =
      patrolling ? Json{{"to", victim->CurrentPos()}, {"since", now - victim->LegStartedAt()}}
                 : Json();
  Json toCollect = Json::array();
  if (const ControllerScript* controller = ControllerScript::Instance()) {
    const auto& series = controller->collectable;
    // Clamped before the cast, as a negative number would become a huge index and skip the whole
    // list. At 2 of five, entries 2 to 4 are checked.
    for (std::size_t i = static_cast<std::size_t>(std::max(0, controller->currentCollectableNum));
         i < series.size(); ++i) {
      const SceneObject* item = series[i].Get();
      const auto* script = item ? item->GetComponent<CollectableObjectScript>() : nullptr;
      const Collider* trigger = FirstCollider(item);
      // An item being taken has switched its trigger off: it is no longer to collect.
      if (script && trigger && trigger->Enabled()) toCollect.push_back(script->myName);
    }
  }
  state["toCollect"] = toCollect;
}

}  // namespace prank
