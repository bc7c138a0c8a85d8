// A small room for the physics tests: a floor, a wall and a capsule prankster, driven by frames
// of 1/60 s, and a behaviour that writes down every enter event it hears.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"

namespace prank::test {

class ContactLog : public Behaviour {
 public:
  PRANK_BEHAVIOUR(ContactLog)
  static void Describe(TypeBuilder<ContactLog>&) {}

  void OnTriggerEnter(const Contact& c) override { Record("trigger", c); }
  void OnCollisionEnter(const Contact& c) override { Record("collision", c); }

  // How many entries read exactly "kind name tag" ("trigger PlayerObject Player").
  int Count(std::string_view entry) const;

  std::vector<std::string> events;
  std::function<void(ContactLog&, const Contact&)> onEnter;  // runs inside the hook

 private:
  void Record(const char* kind, const Contact& c);
};

inline constexpr float kFrame = 1.0f / 60.0f;

// Floor: top face at y = 0, 20 × 20. Wall: its near face at x = 4. The prankster "PlayerObject"
// (tag "Player") stands at the origin on a capsule of radius 0.5 and height 2 whose centre is
// 1 unit up, so its object's position is its feet.
struct Room {
  Room();

  void Run(int frames);
  // Sets the prankster's velocity before each frame, as the stick does.
  void Walk(Vec3 velocity, int frames);

  SceneObject& AddBox(const std::string& name, Vec3 position, Vec3 size, bool trigger = false);
  SceneObject& AddSphere(const std::string& name, Vec3 position, float radius,
                         bool trigger = false);
  // A dynamic body with a box collider.
  SceneObject& AddBoxBody(const std::string& name, Vec3 position, Vec3 size);

  Scene scene{"physics"};
  PhysicsWorld& world;
  SceneObject& floor;
  SceneObject& wall;
  SceneObject& player;
  PhysicsBody* body = nullptr;
  Collider* capsule = nullptr;
  ContactLog* playerLog = nullptr;
};

}  // namespace prank::test
