#include "platform/ui/pointer_router.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/services/input_state.h"
#include "platform/ui/canvas.h"

namespace prank {

void PointerQueue::Push(PointerEvent event) {
  const bool replaces =
      event.kind == PointerEvent::Kind::Move || event.kind == PointerEvent::Kind::Walk;
  // Only the last entry is compared, so order against presses holds: Down, Move A, Move B, Up
  // becomes Down, Move B, Up, while a Move after an Up is kept.
  if (replaces && !events_.empty() && events_.back().kind == event.kind) {
    events_.back().position = event.position;
    return;
  }
  events_.push_back(event);
}

void PointerQueue::PushTap(Vec2 position) {
  Push({PointerEvent::Kind::Down, position});
  Push({PointerEvent::Kind::Up, position});
}

void PointerQueue::TakeAll(std::vector<PointerEvent>& into) {
  into.clear();
  std::swap(into, events_);
}

namespace {

// A component waiting for removal is still attached to its object, so hit tests must treat it as
// absent.
bool Gone(const Component* c) {
  return c == nullptr || c->RemovalPending();
}

bool Covers(const SceneObject& widget, Vec2 point, Vec2 screenSize) {
  ScreenRect rect;
  return WidgetScreenRect(widget, screenSize, rect) && rect.Contains(point);
}

// Depth first from the last child: what is drawn last is hit first. Objects that carry a canvas
// of their own are tried with that canvas, not here.
PointerTarget HitBelow(const SceneObject& object, Vec2 point, Vec2 screenSize) {
  // Returning here skips the whole subtree, so children of a hidden or dying object cannot be hit.
  if (!object.ActiveSelf() || object.DestroyPending()) return {};
  const auto& children = object.Children();
  bool absorbedBelow = false;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const SceneObject& child = **it;
    if (child.GetComponent<UiCanvas>()) continue;
    // Children are tried even where this object's own rectangle misses the point, since they may
    // reach outside it.
    PointerTarget t = HitBelow(child, point, screenSize);
    if (t.Any()) return t;
    if (t.absorbed) {
      absorbedBelow = true;  // a part of this widget; if it is a button, the button gets it
      break;
    }
  }
  PointerTarget self;
  if (auto* b = object.GetComponent<ButtonWidget>(); !Gone(b)) self.button = b;
  if (auto* p = object.GetComponent<PointerPanel>(); !Gone(p)) self.panel = p;
  const bool covers = Covers(object, point, screenSize);
  // An image child that sticks out of its button still presses the button. One object can return
  // both a button and a panel.
  if (self.Any()) return covers || absorbedBelow ? self : PointerTarget{};
  if (absorbedBelow) return {nullptr, nullptr, true};
  const ImageWidget* image = object.GetComponent<ImageWidget>();
  // A fully transparent image lets the press through to what lies below.
  if (!Gone(image) && image->color.a > 0.0f && covers) return {nullptr, nullptr, true};
  return {};
}

// Room for the canvases of a level (its interface has a few).
constexpr std::size_t kCanvasRoom = 16;

// The list HitTest sorts the canvases in. The interface runs on the game's one thread, so it is
// kept from call to call, made with its room at start-up: a tap allocates nothing.
std::vector<const UiCanvas*>& HitCanvases() {
  static std::vector<const UiCanvas*> canvases = [] {
    std::vector<const UiCanvas*> v;
    v.reserve(kCanvasRoom);
    return v;
  }();
  return canvases;
}
const bool kHitCanvasesMade = (HitCanvases(), true);

// The caller lends the canvases vector so that repeated tests reuse its storage; its old contents
// are dropped.
PointerTarget HitTestWith(const Scene& scene, Vec2 point, Vec2 screenSize,
                          std::vector<const UiCanvas*>& canvases) {
  canvases.clear();
  const auto& objects = scene.Objects();
  // Latest first, so that among equal sort orders the canvas drawn last is tried first.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    const SceneObject& o = **it;
    const UiCanvas* c = o.GetComponent<UiCanvas>();
    if (Gone(c) || c->behindScene || o.DestroyPending() || !o.ActiveInHierarchy()) continue;
    canvases.push_back(c);
  }
  // Highest sort order first; an insertion sort keeps equals in order and needs no buffer.
  for (std::size_t i = 1; i < canvases.size(); ++i) {
    const UiCanvas* c = canvases[i];
    std::size_t j = i;
    // The strict comparison keeps equals in place: orders 0 (A), 5 (B), 0 (C) become B, A, C.
    for (; j > 0 && canvases[j - 1]->sortOrder < c->sortOrder; --j) canvases[j] = canvases[j - 1];
    canvases[j] = c;
  }
  for (const UiCanvas* c : canvases) {
    PointerTarget t = HitBelow(c->Object(), point, screenSize);
    // An absorbed press ends the search too, so an image on a high canvas shields the canvases
    // below it.
    if (t.Any() || t.absorbed) return t;
  }
  return {};
}

// Checks the ancestors as well, because a widget whose parent is being destroyed goes with it.
bool GoingAway(const SceneObject& widget) {
  for (const SceneObject* o = &widget; o; o = o->Parent()) {
    if (o->DestroyPending()) return true;
  }
  return false;
}

}  // namespace

PointerTarget HitTest(const Scene& scene, Vec2 point, Vec2 screenSize) {
  return HitTestWith(scene, point, screenSize, HitCanvases());
}

std::optional<Vec2> FindTapPoint(const Scene& scene, const SceneObject& widget, Vec2 screenSize) {
  if (!widget.ActiveInHierarchy() || GoingAway(widget)) return std::nullopt;
  const UiCanvas* canvas = CanvasOf(widget);
  if (!canvas || canvas->behindScene) return std::nullopt;
  ScreenRect rect;
  if (!WidgetScreenRect(widget, screenSize, rect)) return std::nullopt;
  const Vec2 centre = rect.Centre();
  if (centre.x < 0.0f || centre.y < 0.0f || centre.x > screenSize.x || centre.y > screenSize.y)
    return std::nullopt;
  const ButtonWidget* button = widget.GetComponent<ButtonWidget>();
  const PointerPanel* panel = widget.GetComponent<PointerPanel>();
  if (button && button->leaving) return std::nullopt;
  if (button || panel) {
    const PointerTarget hit = HitTest(scene, centre, screenSize);
    const bool reaches = (button && hit.button == button) || (panel && hit.panel == panel);
    if (!reaches) return std::nullopt;
  }
  return centre;
}

bool QueueTap(const Scene& scene, const SceneObject& widget, Vec2 screenSize, PointerQueue& queue) {
  const std::optional<Vec2> at = FindTapPoint(scene, widget, screenSize);
  if (!at) return false;
  // Only queued here: the hit test runs again at dispatch, against the scene as it is then.
  queue.PushTap(*at);
  return true;
}

ButtonWidget* FindShortcutButton(const Scene& scene, ButtonShortcut shortcut, Vec2 screenSize) {
  const auto& objects = scene.Objects();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    ButtonWidget* b = (*it)->GetComponent<ButtonWidget>();
    // The cheap checks come first, as FindTapPoint runs a full hit test for each candidate.
    if (Gone(b) || b->shortcut != shortcut || !b->interactable) continue;
    if (FindTapPoint(scene, **it, screenSize)) return b;
  }
  return nullptr;
}

std::optional<Vec2> FindWalkPoint(const Scene& scene, Vec2 screenSize) {
  std::optional<Vec2> from;
  const auto& objects = scene.Objects();
  for (auto it = objects.rbegin(); it != objects.rend() && !from; ++it) {
    const PointerPanel* panel = (*it)->GetComponent<PointerPanel>();
    if (!Gone(panel)) from = FindTapPoint(scene, **it, screenSize);
  }
  return from;
}

void PointerRouter::BeforeUpdate(Scene& scene, float /*dt*/) {
  // Events queued by a handler during dispatch wait for the next frame.
  queue_.TakeAll(taken_);
  for (const PointerEvent& e : taken_) Dispatch(scene, e);
  taken_.clear();
}

void PointerRouter::Dispatch(Scene& scene, const PointerEvent& event) {
  InputState* input = scene.GetServices().input;
  // Without an input service the reference size stands in, so one reference unit is one pixel.
  const Vec2 screenSize = input ? input->screenSize : Vec2{1080.0f, 1920.0f};
  const Vec2 p = event.position;
  switch (event.kind) {
    case PointerEvent::Kind::Down:
      if (held_) return;  // a second pointer
      // Set before the handlers run, so a Down they dispatch themselves is ignored as a second
      // pointer.
      held_ = true;
      SetPointer(scene, p, true);
      Down(scene, p, screenSize);
      break;
    case PointerEvent::Kind::Move:
      if (walking_) return;  // the keys hold the pointer
      // The position follows the mouse even with nothing held; only a held press goes on to drag.
      if (input) input->pointer = p;
      if (held_) Move(scene, p, screenSize);
      break;
    case PointerEvent::Kind::Up:
      if (walking_) return;
      SetPointer(scene, p, false);
      if (!held_) return;
      // Cleared before Up, so its handlers see the pointer as free and may dispatch a new press.
      held_ = false;
      Up(scene, p, screenSize);
      break;
    case PointerEvent::Kind::Walk:
      Walk(scene, p, screenSize);
      break;
    case PointerEvent::Kind::Confirm:
      PressShortcut(scene, ButtonShortcut::Confirm, screenSize);
      break;
    case PointerEvent::Kind::Back:
      PressShortcut(scene, ButtonShortcut::Back, screenSize);
      break;
  }
}

void PointerRouter::SetPointer(Scene& scene, Vec2 p, bool down) {
  if (InputState* input = scene.GetServices().input) {
    input->pointer = p;
    input->pointerDown = down;
  }
}

void PointerRouter::Walk(Scene& scene, Vec2 direction, Vec2 screenSize) {
  if (held_ && !walking_) return;  // a finger or the mouse has the stick
  const float length = Length(direction);
  if (length < 1e-4f) {
    if (!walking_) return;
    walking_ = false;
    held_ = false;
    const Vec2 at = scene.GetServices().input ? scene.GetServices().input->pointer : walkFrom_;
    SetPointer(scene, at, false);
    Up(scene, at, screenSize);
    return;
  }
  const Vec2 unit = length > 1.0f ? Vec2{direction.x / length, direction.y / length} : direction;
  if (!walking_) {
    const std::optional<Vec2> from = FindWalkPoint(scene, screenSize);
    if (!from) return;  // no panel to walk on takes a press now (a panel over it)
    walking_ = true;
    held_ = true;
    walkFrom_ = *from;
    SetPointer(scene, walkFrom_, true);
    Down(scene, walkFrom_, screenSize);
  }
  const InputState* input = scene.GetServices().input;
  const float reach = input ? input->stickReach : 0.0f;
  const Vec2 to{walkFrom_.x + unit.x * reach, walkFrom_.y + unit.y * reach};
  SetPointer(scene, to, true);
  Move(scene, to, screenSize);
}

void PointerRouter::PressShortcut(Scene& scene, ButtonShortcut shortcut, Vec2 screenSize) {
  // Calls onClick directly, without touching the held press or the button's pressed flag.
  if (ButtonWidget* b = FindShortcutButton(scene, shortcut, screenSize)) Invoke(b->onClick);
}

void PointerRouter::Down(Scene& scene, Vec2 p, Vec2 screenSize) {
  const PointerTarget target = HitTestWith(scene, p, screenSize, canvases_);
  pressFrom_ = p;
  pressedButton_ = Ref<ButtonWidget>(target.button);
  pressedPanel_ = Ref<PointerPanel>(target.panel);
  // A button that is not interactable keeps the press from what lies below, without a look.
  if (target.button && target.button->interactable && !target.button->leaving)
    target.button->pressed = true;
  if (target.panel) Invoke(target.panel->onDown);
}

void PointerRouter::Move(Scene& scene, Vec2 p, Vec2 screenSize) {
  if (ButtonWidget* b = pressedButton_.Get()) {
    b->pressed = Takes(scene, *b, p, screenSize);
  }
  if (PointerPanel* panel = pressedPanel_.Get()) Invoke(panel->onDrag);
}

void PointerRouter::Up(Scene& scene, Vec2 p, Vec2 screenSize) {
  PointerPanel* panel = pressedPanel_.Get();
  pressedPanel_.Reset();
  if (panel) Invoke(panel->onUp);
  // The panel's handlers may have changed the interface: look the button up again.
  ButtonWidget* b = pressedButton_.Get();
  pressedButton_.Reset();
  if (!b) return;
  const bool click = Takes(scene, *b, p, screenSize);
  b->pressed = false;
  if (click) Invoke(b->onClick);
}

bool PointerRouter::Takes(Scene& scene, const ButtonWidget& b, Vec2 p, Vec2 screenSize) {
  const SceneObject& widget = b.Object();
  if (!b.interactable || b.leaving || !widget.ActiveInHierarchy() || GoingAway(widget))
    return false;
  const float slop = kPressSlop * std::min(screenSize.x, screenSize.y);
  if (Length(p - pressFrom_) <= slop) return true;
  const PointerTarget hit = HitTestWith(scene, p, screenSize, canvases_);
  if (hit.button == &b) return true;
  if (hit.button) return false;  // the finger went on to another button
  ScreenRect rect;
  if (!WidgetScreenRect(widget, screenSize, rect)) return false;
  const ScreenRect near{rect.x - slop, rect.y - slop, rect.w + 2.0f * slop, rect.h + 2.0f * slop};
  return near.Contains(p);
}

void PointerRouter::Invoke(const std::vector<MethodBinding>& bindings) {
  // The handlers run from copies at the top of scratch_, so neither a handler that rewrites
  // the list nor one that dispatches a pointer event of its own disturbs the loop.
  const std::size_t start = scratch_.size();
  // With two handlers running from slots 0 and 1, a nested call puts its own at slot 2 and cuts
  // back to size 2 when done.
  scratch_.insert(scratch_.end(), bindings.begin(), bindings.end());
  const std::size_t end = scratch_.size();
  for (std::size_t i = start; i < end; ++i) {
    // Copied out because a nested Invoke may grow scratch_ and move its elements while this
    // handler is still running.
    const MethodBinding binding = scratch_[i];
    binding.Invoke();
  }
  scratch_.resize(start);
}

}  // namespace prank
