#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/scene/object_path.h"
#include "platform/services/log.h"

namespace prank {

namespace {
bool Later(const auto& a, const auto& b) {  // heap order: earliest due, then first scheduled
  return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}
// The clock is a sum of frame deltas; a call due "at" a frame must not slip a frame late.
constexpr double kClockSlack = 1e-6;
}  // namespace

Scene::Scene(std::string name, Services* services, double startTime)
    : name_(std::move(name)), services_(services ? services : &ownServices_) {
  clock_.gameTime = startTime;
}

Scene::~Scene() {
  tearingDown_ = true;
  // Children before parents is not needed: objects only point at each other, and each object's
  // components are detached in its own destructor. Objects go before the systems they use.
  objects_.clear();
  behaviours_.clear();
  systems_.clear();
}

RoutineOwner Scene::OwnerId(const Behaviour& b) {
  const auto id = b.HandleId();
  return (static_cast<RoutineOwner>(id.generation) << 32) | id.index;
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  ++componentsVersion_;
  SceneObject& o = *objects_.back();
  if (parent) o.SetParent(parent, false);
  return o;
}

void Scene::Destroy(SceneObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyQueue_.emplace_back(object);
}

void Scene::RemoveComponent(Component& component) {
  if (component.removalPending_) return;
  component.removalPending_ = true;
  removeQueue_.emplace_back(component);
}

SceneObject* Scene::Find(std::string_view path) const {
  return ResolveObjectPath(*this, nullptr, path, PathMatch::First).object;
}

SceneObject* Scene::FindByName(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o->Name() == name) return o.get();
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::Roots() const {
  std::vector<SceneObject*> roots;
  for (const auto& o : objects_) {
    if (!o->Parent()) roots.push_back(o.get());
  }
  return roots;
}

void Scene::Enlist(Behaviour& behaviour) {
  behaviours_.push_back(&behaviour);
  if (started_) {
    behaviour.created_ = true;
    behaviour.OnCreate();
    startQueue_.emplace_back(behaviour);
  }
}

void Scene::Start() {
  if (started_) return;
  started_ = true;
  // Hooks may add behaviours; those get their hooks through Enlist and the start queue.
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    b->created_ = true;
    b->OnCreate();
  }
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    b->levelStarted_ = true;
    b->OnLevelStart();
  }
  for (auto& entry : systems_) entry.system->AfterLevelStart(*this);
  ReserveForPlay();
}

void Scene::ReserveForPlay() {
  // Room for what a level's events add while it plays (tweens and delayed calls by the dozen,
  // objects handed from parent to parent, removals at the end of a frame), so that its frames
  // allocate nothing; a level that needs more grows once.
  constexpr std::size_t kRoutines = 256;
  constexpr std::size_t kDelayedCalls = 64;
  constexpr std::size_t kQueued = 64;
  constexpr std::size_t kChildRoom = 4;
  routines_.Reserve(kRoutines);
  delayed_.reserve(kDelayedCalls);
  for (auto* queue : {&destroyQueue_, &destroying_}) queue->reserve(kQueued);
  for (auto* queue : {&removeQueue_, &removing_}) queue->reserve(kQueued);
  for (auto* queue : {&startQueue_, &starting_}) queue->reserve(kQueued);
  for (const auto& o : objects_) o->children_.reserve(o->children_.size() + kChildRoom);
}

void Scene::StartPendingBehaviours() {
  if (startQueue_.empty()) return;
  starting_.swap(startQueue_);
  for (auto& ref : starting_) {
    if (Behaviour* b = ref.Get(); b && !b->levelStarted_) {
      b->levelStarted_ = true;
      b->OnLevelStart();
    }
  }
  starting_.clear();
}

void Scene::RunFrame(float dt) {
  if (!started_) Start();
  ++clock_.frameIndex;
  clock_.deltaTime = dt;
  clock_.gameTime += static_cast<double>(dt);

  for (auto& entry : systems_) entry.system->BeforeUpdate(*this, dt);

  StartPendingBehaviours();
  // Behaviours added during this pass start next frame; removal waits for the end of frame, so
  // the list is stable apart from appends.
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (b->levelStarted_ && b->Object().ActiveInHierarchy()) b->Update();
  }

  routines_.StepAll(clock_);
  RunDueDelayedCalls();

  const std::size_t lateCount = behaviours_.size();
  for (std::size_t i = 0; i < lateCount; ++i) {
    Behaviour* b = behaviours_[i];
    if (b->levelStarted_ && b->Object().ActiveInHierarchy()) b->LateUpdate();
  }

  for (auto& entry : systems_) entry.system->AfterLateUpdate(*this);
  EndOfFrame();
}

RoutineHandle Scene::StartRoutine(Behaviour& owner, RoutinePtr routine) {
  if (tearingDown_) return {};
  return routines_.Start(OwnerId(owner), std::move(routine), clock_);
}

void Scene::StopRoutinesOf(const Behaviour& owner) {
  routines_.StopAllOf(OwnerId(owner));
}

void Scene::CallLater(Behaviour& owner, const MethodInfo& method, float seconds) {
  delayed_.push_back(
      {clock_.gameTime + static_cast<double>(seconds), nextSeq_++, Ref<Behaviour>(owner), &method});
  std::push_heap(delayed_.begin(), delayed_.end(),
                 [](const auto& a, const auto& b) { return Later(a, b); });
}

void Scene::RunDueDelayedCalls() {
  // Calls scheduled by the calls of this pass wait for a later frame, even with a delay of 0.
  const std::uint64_t seqLimit = nextSeq_;
  auto later = [](const auto& a, const auto& b) { return Later(a, b); };
  while (!delayed_.empty()) {
    const DelayedCall& top = delayed_.front();
    if (top.due > clock_.gameTime + kClockSlack || top.seq >= seqLimit) break;
    std::pop_heap(delayed_.begin(), delayed_.end(), later);
    const DelayedCall call = delayed_.back();
    delayed_.pop_back();
    if (Behaviour* b = call.target.Get(); b && !b->removalPending_) call.method->call(*b);
  }
}

void Scene::EndOfFrame() {
  // Removals first, then destruction; a hook run by either may queue more, handled in the loop.
  while (!removeQueue_.empty() || !destroyQueue_.empty()) {
    removing_.swap(removeQueue_);
    for (auto& ref : removing_) {
      Component* c = ref.Get();
      if (!c) continue;
      if (auto* b = dynamic_cast<Behaviour*>(c)) {
        StopRoutinesOf(*b);
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), b),
                          behaviours_.end());
      }
      c->Object().DetachComponent(*c);
    }
    removing_.clear();
    destroying_.swap(destroyQueue_);
    for (auto& ref : destroying_) {
      if (SceneObject* o = ref.Get()) DestroyNow(*o);
    }
    destroying_.clear();
  }
}

void Scene::DestroyNow(SceneObject& object) {
  // Children first, in order; destroying a child takes it off the list.
  while (!object.children_.empty()) DestroyNow(*object.children_.front());
  for (const auto& c : object.components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
      StopRoutinesOf(*b);
      behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), b), behaviours_.end());
    }
  }
  if (object.parent_) {
    auto& siblings = object.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
    object.parent_ = nullptr;
  }
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [&object](const auto& o) { return o.get() == &object; });
  if (it != objects_.end()) objects_.erase(it);
  ++componentsVersion_;
}

}  // namespace prank
