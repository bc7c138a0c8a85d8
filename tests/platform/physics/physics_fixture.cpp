/*
 * Builds the shared test room from static boxes and a dynamic capsule, and advances it by whole
 * frames. The add functions go through one helper that creates an object with a collider; the
 * caller then sets the size before the next frame runs. Contacts end up as text entries in the
 * logs, which is what the tests read back.
 */
#include "platform/physics/physics_fixture.h"

#include <algorithm>

namespace prank::test {

int ContactLog::Count(std::string_view entry) const {
  return static_cast<int>(std::count(events.begin(), events.end(), entry));
}

// The entry is stored before the hook runs, so a hook finds it in the list and may destroy the
// other object: its name and tag have already been copied.
void ContactLog::Record(const char* kind, const Contact& c) {
  events.push_back(std::string(kind) + " " + c.other->Name() + " " + c.other->Tag());
  if (onEnter) onEnter(*this, c);
}

// Members are built in the order they are declared, so the scene has to stay above the references
// that are made from it here.
Room::Room()
    : world(scene.AddSystem<PhysicsWorld>()),
      floor(AddBox("Floor", {0, -0.5f, 0}, {20, 1, 20})),
      wall(AddBox("Wall", {4.5f, 1.5f, 0}, {1, 3, 20})),
      player(scene.CreateObject("PlayerObject")) {
  player.SetTag("Player");
  // Starts the feet 0.01 above the floor's top so that the capsule does not begin inside it.
  player.SetPosition({0, 0.01f, 0});
  body = &player.AddComponent<PhysicsBody>();
  body->freezeRotation = true;
  capsule = &player.AddComponent<Collider>();
  capsule->shape = ColliderShape::Capsule;
  capsule->radius = 0.5f;
  capsule->height = 2.0f;
  capsule->center = {0, 1, 0};
  playerLog = &player.AddComponent<ContactLog>();
}

void Room::Run(int frames) {
  for (int i = 0; i < frames; ++i) scene.RunFrame(kFrame);
}

void Room::Walk(Vec3 velocity, int frames) {
  for (int i = 0; i < frames; ++i) {
    // Set again before each frame, since friction, gravity and contacts change the velocity during
    // the step.
    body->SetVelocity(velocity);
    scene.RunFrame(kFrame);
  }
}

namespace {

Collider& PlaceCollider(Scene& scene, const std::string& name, Vec3 position, ColliderShape shape,
                        bool trigger) {
  SceneObject& o = scene.CreateObject(name);
  o.SetPosition(position);
  auto& c = o.AddComponent<Collider>();
  c.shape = shape;
  c.isTrigger = trigger;
  return c;
}

}  // namespace

SceneObject& Room::AddBox(const std::string& name, Vec3 position, Vec3 size, bool trigger) {
  Collider& c = PlaceCollider(scene, name, position, ColliderShape::Box, trigger);
  c.size = size;
  return c.Object();
}

SceneObject& Room::AddSphere(const std::string& name, Vec3 position, float radius, bool trigger) {
  Collider& c = PlaceCollider(scene, name, position, ColliderShape::Sphere, trigger);
  c.radius = radius;
  return c.Object();
}

SceneObject& Room::AddBoxBody(const std::string& name, Vec3 position, Vec3 size) {
  SceneObject& o = AddBox(name, position, size);
  o.AddComponent<PhysicsBody>();
  return o;
}

}  // namespace prank::test
