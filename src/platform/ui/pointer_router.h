// Pointer routing: the drivers queue pointer events between frames; at the start of each frame
// the router feeds them to the interface (button presses and clicks, panel down/drag/up).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/math.h"
#include "platform/scene/handle.h"
#include "platform/scene/method_binding.h"
#include "platform/scene/scene.h"
#include "platform/ui/widgets.h"

namespace prank {

class UiCanvas;

// One pointer event in game-viewport pixels: origin at the lower-left corner, y up. Keys and a
// pad send the other kinds: Walk holds the stick with position as its direction (length up to 1,
// zero lets go), Confirm and Back press the shown button with that shortcut.
struct PointerEvent {
  enum class Kind { Down, Move, Up, Walk, Confirm, Back };
  Kind kind = Kind::Down;
  Vec2 position{};
};

// Events waiting for the next frame, oldest first. Its storage is kept between frames. A move
// that follows a move replaces it (a walk that follows a walk too): only the latest position of
// a drag within a frame matters.
class PointerQueue {
 public:
  PointerQueue() { events_.reserve(64); }

  void Push(PointerEvent event);
  // Queues a press and a release at the same point.
  void PushTap(Vec2 position);
  std::size_t Size() const { return events_.size(); }
  bool Empty() const { return events_.empty(); }
  const PointerEvent& operator[](std::size_t i) const { return events_[i]; }
  void Clear() { events_.clear(); }
  // Hands the queued events over (into is emptied first) and leaves the queue empty; the two
  // vectors trade storage, so nothing is allocated once both have grown.
  void TakeAll(std::vector<PointerEvent>& into);

 private:
  std::vector<PointerEvent> events_;
};

// What lies under a point: the top-most button or panel, or neither.
struct PointerTarget {
  ButtonWidget* button = nullptr;
  PointerPanel* panel = nullptr;
  // A visible image that is no button or panel took the press: nothing under it gets it (a
  // settings panel over the stick). Inside a button, the button gets it.
  bool absorbed = false;
  bool Any() const { return button || panel; }
};

// The top-most button or panel under the point, on the game viewport of that size. Canvases are
// tried from the highest sortOrder down (the later one first among equals), and within a canvas
// later siblings before earlier ones and children before their parent. Only objects active in
// the hierarchy count; canvases behind the scene are never hit.
PointerTarget HitTest(const Scene& scene, Vec2 point, Vec2 screenSize);

// Where a scripted tap on this widget lands: the centre of its rectangle as shown now. None when
// the widget is hidden, going away (destroyed, or a button leaving after its press), outside the
// interface or off the screen, or when the press there would reach another button or panel.
std::optional<Vec2> FindTapPoint(const Scene& scene, const SceneObject& widget, Vec2 screenSize);

// Queues a tap on the widget at FindTapPoint. False, queueing nothing, where there is none.
bool QueueTap(const Scene& scene, const SceneObject& widget, Vec2 screenSize, PointerQueue& queue);

// The shown, interactable button with this shortcut that a tap would reach (the one drawn last
// when there are several), or nullptr.
ButtonWidget* FindShortcutButton(const Scene& scene, ButtonShortcut shortcut, Vec2 screenSize);

// Where a walk goes down: the tap point of the top-most panel that a press reaches now, or none
// (no panel, or one covered by another widget).
std::optional<Vec2> FindWalkPoint(const Scene& scene, Vec2 screenSize);

// The first system of each scene: each frame it takes the queued events in order, keeps the
// input service's pointer current and dispatches them. One pointer at a time: a press while
// another is held is ignored until that one is released. A press that went down on a button
// clicks it where the finger lifts on the button, within kPressSlop of it, or within kPressSlop
// of where it went down, so a button sliding in from under a still finger still takes the tap. A
// walk is a press like a finger's: it goes down at the centre of the panel a tap would reach and
// drags stickReach pixels along its direction, so whatever a drag does, keys and a pad do the same.
class PointerRouter : public SceneSystem {
 public:
  // A finger's wobble, as a share of the screen's shorter side (32 pixels on a 1080-wide phone).
  static constexpr float kPressSlop = 0.03f;

  explicit PointerRouter(PointerQueue& queue) : queue_(queue) {
    taken_.reserve(64);
    scratch_.reserve(8);
    canvases_.reserve(16);
  }

  void BeforeUpdate(Scene& scene, float dt) override;

  // Dispatches one event at once (the queue's events go through here).
  void Dispatch(Scene& scene, const PointerEvent& event);

  bool PointerHeld() const { return held_; }

 private:
  void Down(Scene& scene, Vec2 p, Vec2 screenSize);
  void Move(Scene& scene, Vec2 p, Vec2 screenSize);
  void Up(Scene& scene, Vec2 p, Vec2 screenSize);
  void Walk(Scene& scene, Vec2 direction, Vec2 screenSize);
  void PressShortcut(Scene& scene, ButtonShortcut shortcut, Vec2 screenSize);
  void SetPointer(Scene& scene, Vec2 p, bool down);
  // Whether a press that went down on b and is at p now would click it.
  bool Takes(Scene& scene, const ButtonWidget& b, Vec2 p, Vec2 screenSize);
  // Calls the handlers from a copy, so a handler may rewrite the list it was called from.
  void Invoke(const std::vector<MethodBinding>& bindings);

  PointerQueue& queue_;
  std::vector<PointerEvent> taken_;
  std::vector<MethodBinding> scratch_;
  std::vector<const UiCanvas*> canvases_;
  bool held_ = false;
  bool walking_ = false;  // the held press is a walk's, not a finger's or the mouse's
  Vec2 walkFrom_{};       // where the walk's press went down
  Vec2 pressFrom_{};      // where the held press went down
  Ref<ButtonWidget> pressedButton_;
  Ref<PointerPanel> pressedPanel_;
};

}  // namespace prank
