// Pointer routing into the interface: which widget a press reaches, when a button clicks, the
// panel's down/drag/up, one pointer at a time, layout on other screen shapes, and handlers that
// tear down the widget they were called from.
#include "platform/ui/pointer_router.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/services/input_state.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"

namespace prank {
namespace {

// Each Frame() call advances the scene by this step, 1/60 of a second. Events pushed before the
// same Frame() call are handled together, which is why the tests choose with care where a frame
// falls between two pushes.
constexpr float kDt = 1.0f / 60.0f;

// Writes "Object:event" into a shared journal, with the pointer as the input service had it.
class Handlers : public Behaviour {
 public:
  PRANK_BEHAVIOUR(Handlers)
  static void Describe(TypeBuilder<Handlers>& t) {
    // These strings are the keys that Bind passes to FindMethod, so a method renamed here needs
    // the same change in the Bind calls of Button, Panel and the teardown test.
    t.Method("Down", &Handlers::Down)
        .Method("Drag", &Handlers::Drag)
        .Method("Up", &Handlers::Up)
        .Method("Click", &Handlers::Click);
  }
  void Down() { Note("down"); }
  void Drag() { Note("drag"); }
  void Up() { Note("up"); }
  void Click() { Note("click"); }

  // The pointer state is copied at the moment the handler runs. Several handlers can run in one
  // frame with different points, so reading the input service after the frame would show only the
  // last of them.
  struct Entry {
    std::string what;
    Vec2 pointer;
    bool pointerDown;
  };
  // Not owned. UiScene::Widget sets it, and Note dereferences it unchecked, so a Handlers added by
  // any other route needs a journal before its first event.
  std::vector<Entry>* journal = nullptr;
  // Optional hook for tests that change the scene from inside a handler. It gets the Handlers it
  // was called from, and it runs on every event of that object, not just the first.
  std::function<void(Handlers&)> after;

 private:
  // The entry is recorded before the hook runs, so an event is in the journal even when the hook
  // destroys the object it came from.
  void Note(const std::string& event) {
    const InputState* in = GetServices().input;
    journal->push_back({Object().Name() + ":" + event, in->pointer, in->pointerDown});
    if (after) after(*this);
  }
};

// Pairs a reference to the component with a method looked up by name. One Handlers can be bound
// several times under different methods, as the teardown test does with "Click" and "Up".
MethodBinding Bind(Handlers& h, std::string_view method) {
  return {Ref<Behaviour>(static_cast<Behaviour&>(h)), Handlers::StaticType().FindMethod(method)};
}

// A scene with the router as its first system and one canvas; widget positions are in reference
// units (1080 x 1920, origin at the centre).
class UiScene {
 public:
  // The screen size and the input pointer are filled in before the scene is built on the services.
  // The scene starts with just a canvas; tests add their widgets afterwards, so routing has to
  // work for widgets created in a running scene.
  explicit UiScene(Vec2 screen = {1080.0f, 1920.0f}) {
    input.screenSize = screen;
    services.input = &input;
    scene = std::make_unique<Scene>("ui", &services);
    router = &scene->AddSystem<PointerRouter>(queue);
    canvas = &NewCanvas("Canvas", 0);
    scene->Start();
  }

  SceneObject& NewCanvas(const std::string& name, int sortOrder, bool behindScene = false) {
    SceneObject& c = scene->CreateObject(name);
    auto& ui = c.AddComponent<UiCanvas>();
    ui.sortOrder = sortOrder;
    ui.behindScene = behindScene;
    return c;
  }

  // The position is local to the parent: a child at (100, 0) under a parent at (0, 600) sits at
  // (100, 600) on the canvas. Every widget gets a Handlers, but it stays silent until something is
  // bound to it, so a plain image adds nothing to the journal.
  SceneObject& Widget(const std::string& name, SceneObject& parent, Vec3 at, float w, float h) {
    SceneObject& o = scene->CreateObject(name, &parent);
    o.SetLocalPosition(at);
    auto& rect = o.AddComponent<UiRect>();
    rect.width = w;
    rect.height = h;
    auto& handlers = o.AddComponent<Handlers>();
    handlers.journal = &journal;
    return o;
  }

  // The default size reaches 200 units left and right of the centre and 100 above and below.
  // Without a parent the button goes on the main canvas, over the siblings made before it.
  ButtonWidget& Button(const std::string& name, Vec3 at, float w = 400.0f, float h = 200.0f,
                       SceneObject* parent = nullptr) {
    SceneObject& o = Widget(name, parent ? *parent : *canvas, at, w, h);
    auto& b = o.AddComponent<ButtonWidget>();
    // Only "Click" is bound, so a button that takes a press without clicking leaves no trace in
    // the journal. Tests check the pressed flag to see that half.
    b.onClick = {Bind(*o.GetComponent<Handlers>(), "Click")};
    return b;
  }

  // A panel reports the press, the movement and the release separately, so the journal shows
  // whether a press reached it even if no click follows.
  PointerPanel& Panel(const std::string& name, Vec3 at, float w, float h) {
    SceneObject& o = Widget(name, *canvas, at, w, h);
    auto& p = o.AddComponent<PointerPanel>();
    Handlers& hd = *o.GetComponent<Handlers>();
    p.onDown = {Bind(hd, "Down")};
    p.onDrag = {Bind(hd, "Drag")};
    p.onUp = {Bind(hd, "Up")};
    return p;
  }

  // Coordinates are screen pixels, not reference units; X() and Y() convert them. Pushing only
  // queues the event, and no handler runs before the next Frame().
  void Push(PointerEvent::Kind kind, float x, float y) { queue.Push({kind, {x, y}}); }
  // Queues the press and the release at one point together, so a single Frame() is enough to see
  // both.
  void Tap(float x, float y) { queue.PushTap({x, y}); }
  void Frame() { scene->RunFrame(kDt); }

  // The list grows over the whole test unless the journal is cleared, so a later expectation may
  // include events from earlier steps.
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (const auto& e : journal) out.push_back(e.what);
    return out;
  }

  // Input and services are declared ahead of the scene so that they are destroyed after it:
  // services points to input, and the scene was given the address of services.
  InputState input;
  Services services;
  std::unique_ptr<Scene> scene;
  PointerQueue queue;
  PointerRouter* router = nullptr;
  SceneObject* canvas = nullptr;
  // Each widget's Handlers keeps the address of this vector, so a UiScene has to stay where it was
  // built.
  std::vector<Handlers::Entry> journal;
};

using Kind = PointerEvent::Kind;
using Events = std::vector<std::string>;

// Screen pixels of a reference point on the 1080 x 1920 screen.
constexpr float X(float refX) {
  // Holds only for the 1080 x 1920 screen, where one unit is one pixel: X(100) is 640. The test on
  // another screen shape passes raw pixels instead.
  return 540.0f + refX;
}
// Y grows upwards, so Y(-600) is 360, in the lower part of the screen.
constexpr float Y(float refY) {
  return 960.0f + refY;
}

TEST(PointerRouterHitTest, ThePressGoesToTheTopMostButtonOrPanel) {
  UiScene ui;
  // A canvas with a higher sort order, made before the main one's widgets.
  SceneObject& top = ui.NewCanvas("TopCanvas", 5);
  SceneObject& back = ui.NewCanvas("BackCanvas", 10, /*behindScene=*/true);
  ui.Panel("Stick", {0, 0, 0}, 1080, 1920);
  ui.Button("A", {0, 0, 0});
  ui.Button("B", {150, 0, 0});  // later sibling overlapping A on x -50..200
  // P covers x -200..200 and y 500..700. Its child C is centred at (100, 600) and covers x 0..200,
  // y 550..650, so a tap at x 150 meets both and one at x -150 meets P alone.
  ButtonWidget& parent = ui.Button("P", {0, 600, 0});
  ui.Button("C", {100, 0, 0}, 200, 100, &parent.Object());
  ui.Button("H", {0, -600, 0}).Object().SetActive(false);
  // M and T cover the same square on canvases of order 0 and 5. T's canvas was made before M, so
  // creation order alone would favour M.
  ui.Button("M", {-400, -600, 0}, 200, 200);
  ui.Button("T", {-400, -600, 0}, 200, 200, &top);
  // This canvas has the highest order of the three, 10, so only the behind-scene flag can keep Bk
  // from taking the press.
  ui.Button("Bk", {400, -600, 0}, 200, 200, &back);

  struct Case {
    const char* why;
    Vec2 at;
    Events expected;
  };
  const std::vector<Case> cases = {
      {"where two buttons overlap the later sibling wins", {X(100), Y(0)}, {"B:click"}},
      {"outside the overlap the earlier button is reached", {X(-150), Y(0)}, {"A:click"}},
      {"a child button is over its parent", {X(150), Y(600)}, {"C:click"}},
      {"the parent outside its child", {X(-150), Y(600)}, {"P:click"}},
      {"a hidden button lets the press through", {X(0), Y(-600)}, {"Stick:down", "Stick:up"}},
      {"a higher sort order wins though made first", {X(-400), Y(-600)}, {"T:click"}},
      {"a canvas behind the scene is never hit", {X(400), Y(-600)}, {"Stick:down", "Stick:up"}},
      {"an empty spot reaches the panel", {X(0), Y(900)}, {"Stick:down", "Stick:up"}},
      {"outside every widget nothing is reached", {-50.0f, 100.0f}, {}},
  };
  for (const Case& c : cases) {
    // The cases share one scene, so the journal is emptied to keep one case's events out of the
    // next.
    ui.journal.clear();
    ui.Tap(c.at.x, c.at.y);
    ui.Frame();
    EXPECT_EQ(ui.Events(), c.expected) << c.why;
    EXPECT_FALSE(ui.router->PointerHeld()) << c.why << ": the release ends the press";
  }
}

TEST(PointerRouterClick, NeedsThePressAndTheReleaseOnTheSameButton) {
  UiScene ui;
  ui.Panel("Stick", {0, 0, 0}, 1080, 1920);
  ButtonWidget& a = ui.Button("A", {0, 300, 0});
  ui.Button("B", {0, -300, 0});

  ui.Push(Kind::Down, X(0), Y(300));
  ui.Push(Kind::Up, X(0), Y(-300));
  ui.Frame();
  EXPECT_EQ(ui.Events(), Events{}) << "pressed on A, released on B: neither clicks";
  EXPECT_FALSE(a.pressed) << "the release clears the pressed look";

  // A covers y 200..400 and B covers -400..-200, so a press at y 0 lies between them and reaches
  // the panel.
  ui.Push(Kind::Down, X(0), Y(0));
  ui.Push(Kind::Up, X(0), Y(300));
  ui.Frame();
  // The release is 300 away from the press, yet no drag is expected, because no Move was queued
  // between the two.
  EXPECT_EQ(ui.Events(), (Events{"Stick:down", "Stick:up"}))
      << "a press that began on the panel does not click the button it ends on";

  ui.journal.clear();
  ui.Push(Kind::Down, X(0), Y(300));
  ui.Frame();
  EXPECT_TRUE(a.pressed) << "the button under the press looks pressed";
  ui.Push(Kind::Move, X(0), Y(0));
  ui.Frame();
  EXPECT_FALSE(a.pressed) << "sliding off the button lifts the pressed look";
  // The point need not be the one first pressed: (10, 310) is about 14 pixels from it and inside
  // A, so the press counts again.
  ui.Push(Kind::Move, X(10), Y(310));
  ui.Frame();
  EXPECT_TRUE(a.pressed) << "coming back presses it again";
  ui.Push(Kind::Up, X(10), Y(310));
  ui.Frame();
  EXPECT_EQ(ui.Events(), Events{"A:click"}) << "press and release on A clicks A once";
  EXPECT_FALSE(a.pressed) << "the click clears the pressed look";
}

TEST(PointerRouterClick, ALiftWithinTheSlopClicksAlsoWhileTheButtonSlides) {
  // A is 400 x 200 around (0, 300); the slop is 0.03 x 1080 = 32.4 pixels. B sits 300 below it.
  const float slop = PointerRouter::kPressSlop * 1080.0f;
  struct Case {
    const char* why;
    float slideBy;  // how far A slides up (reference units) while the finger is down
    // Measured from the old centre, so it does not follow the slide. After a slide of 150, A
    // covers y 350..550, and a finger still at 300 is 50 below its edge, which is more than the
    // slop.
    Vec2 lift;      // where the finger lifts, from A's centre as it was at the press
    bool clicks;
  };
  // Two distances can save a click. In the third case the finger is off the moved button but only
  // 30.4 pixels from its press point. In the fifth it is about 238 from the press point but only
  // 30.4 past the edge at 200. The fourth fails both: about 94 from the press and 110 below the
  // button's new lower edge. The last lands on B, 200 below A.
  const Case cases[] = {
      {"a still finger on a still button", 0, {0, 0}, true},
      {"a still finger, the button slid 150 away from under it", 150, {0, 0}, true},
      {"a wobble within the slop, the button slid away", 150, {slop - 2, 0}, true},
      {"beyond the slop of the press and off the moved button", 150, {slop + 40, -60}, false},
      {"just off the button's edge, within the slop", 0, {200 + slop - 2, 60}, true},
      {"off the button's edge by more than the slop", 0, {200 + slop + 10, 60}, false},
      {"dragged onto another button", 0, {0, -300}, false},
  };
  for (const Case& c : cases) {
    // A fresh scene for each case, since the slide leaves A in a different place.
    UiScene ui;
    ui.Panel("Stick", {0, 0, 0}, 1080, 1920);
    ButtonWidget& a = ui.Button("A", {0, 300, 0});
    ui.Button("B", {0, 0, 0});
    ui.Push(Kind::Down, X(0), Y(300));
    ui.Frame();
    // Slides in steps over six frames, the finger still down.
    for (int f = 1; f <= 6; ++f) {
      // A slide of 150 moves 25 units per frame and ends exactly at 450. Each step gets its own
      // frame, so the router sees the button move under a held finger.
      a.Object().SetLocalPosition({0, 300 + c.slideBy * static_cast<float>(f) / 6.0f, 0});
      ui.Frame();
    }
    // The move gets a frame of its own so that the pressed look can be checked at the lift point
    // before the release clears it.
    ui.Push(Kind::Move, X(c.lift.x), Y(300 + c.lift.y));
    ui.Frame();
    EXPECT_EQ(a.pressed, c.clicks) << c.why << ": the pressed look shows whether it will click";
    ui.Push(Kind::Up, X(c.lift.x), Y(300 + c.lift.y));
    ui.Frame();
    EXPECT_EQ(ui.Events(), c.clicks ? Events{"A:click"} : Events{}) << c.why;
    EXPECT_FALSE(a.pressed) << c.why << ": the release clears the pressed look";
  }
}

TEST(PointerRouterClick, AButtonLeavingAfterItsPressTakesNoOther) {
  UiScene ui;
  ui.Panel("Stick", {0, 0, 0}, 1080, 1920);
  ButtonWidget& a = ui.Button("A", {0, 0, 0});
  a.shortcut = ButtonShortcut::Confirm;
  // The button stays active and interactable, so this flag alone must turn away the tap search,
  // the shortcut search, the press and the key.
  a.leaving = true;
  EXPECT_FALSE(FindTapPoint(*ui.scene, a.Object(), {1080, 1920})) << "no tap is offered";
  EXPECT_EQ(FindShortcutButton(*ui.scene, ButtonShortcut::Confirm, {1080, 1920}), nullptr)
      << "nor is it the button the shortcut presses";
  // A covers the centre of the panel. The press has to stop at A, or the journal would show
  // "Stick:down".
  ui.Push(Kind::Down, X(0), Y(0));
  ui.Frame();
  EXPECT_FALSE(a.pressed) << "it shows no pressed look";
  ui.Push(Kind::Up, X(0), Y(0));
  // The point given with a Confirm does not choose the button; the shortcut does. Queued after the
  // release, it checks the key route in the same frame as the pointer route.
  ui.Push(Kind::Confirm, 0, 0);
  ui.Frame();
  EXPECT_EQ(ui.Events(), Events{}) << "no click, and the stick below does not get the press";
  a.leaving = false;
  ui.Tap(X(0), Y(0));
  ui.Frame();
  EXPECT_EQ(ui.Events(), Events{"A:click"}) << "brought back, it takes presses again";
}

TEST(PointerRouterClick, AButtonHiddenWhileHeldDoesNotClick) {
  UiScene ui;
  ButtonWidget& a = ui.Button("A", {0, 0, 0});
  ui.Push(Kind::Down, X(0), Y(0));
  ui.Frame();
  // The finger lifts exactly where it pressed, so the distance rule alone would allow the click.
  // Being hidden has to overrule it.
  a.Object().SetActive(false);
  ui.Push(Kind::Up, X(0), Y(0));
  ui.Frame();
  EXPECT_EQ(ui.Events(), Events{}) << "a button no longer shown takes no click, slop or not";
}

TEST(PointerRouterClick, AButtonThatIsNotInteractableAbsorbsThePressWithoutClicking) {
  UiScene ui;
  ui.Panel("Stick", {0, 0, 0}, 1080, 1920);
  ButtonWidget& a = ui.Button("A", {0, 0, 0});
  a.interactable = false;

  ui.Push(Kind::Down, X(0), Y(0));
  ui.Frame();
  EXPECT_FALSE(a.pressed) << "a button that cannot be used shows no pressed look";
  ui.Push(Kind::Up, X(0), Y(0));
  ui.Frame();
  EXPECT_EQ(ui.Events(), Events{}) << "no click, and the panel below never hears of the press";

  // The reverse of the first half: usable at the press, switched off before the release. The
  // journal was not cleared, so the empty list below covers both halves.
  a.interactable = true;
  ui.Push(Kind::Down, X(0), Y(0));
  ui.Frame();
  a.interactable = false;  // switched off while held
  ui.Push(Kind::Up, X(0), Y(0));
  ui.Frame();
  EXPECT_EQ(ui.Events(), Events{}) << "what counts is the flag at the release";
  EXPECT_FALSE(a.pressed) << "the release clears the pressed look all the same";
}

TEST(PointerRouterPanel, GetsDownDragAndUpInOrderWithThePointerCurrent) {
  UiScene ui;
  ui.Panel("Stick", {0, 0, 0}, 1080, 1920);
  ui.Push(Kind::Move, 50, 60);  // a move with nothing held only moves the pointer
  ui.Push(Kind::Down, 100, 100);
  ui.Push(Kind::Move, 200, 150);
  ui.Push(Kind::Move, 300, 200);  // same frame: only the latest position matters
  // The Down is handled with its own point before the moves are applied, so the press handler sees
  // (100, 100) although (300, 200) was already queued.
  ui.Frame();
  ui.Push(Kind::Move, 1500, -40);  // off the screen: the drag still reaches the panel
  ui.Frame();
  ui.Push(Kind::Up, 1400, -30);
  ui.Frame();

  const std::vector<Handlers::Entry>& j = ui.journal;
  // Stops the test on a wrong count, because the checks below index the journal up to j[3].
  ASSERT_EQ(ui.Events(), (Events{"Stick:down", "Stick:drag", "Stick:drag", "Stick:up"}))
      << "down, one drag per frame of movement, up";
  EXPECT_EQ(j[0].pointer, (Vec2{100, 100})) << "the handler reads the press point";
  EXPECT_TRUE(j[0].pointerDown) << "the pointer is down during the press handler";
  EXPECT_EQ(j[1].pointer, (Vec2{300, 200})) << "the first drag sees the latest move of its frame";
  EXPECT_EQ(j[2].pointer, (Vec2{1500, -40})) << "the second drag sees the off-screen point";
  EXPECT_EQ(j[3].pointer, (Vec2{1400, -30})) << "the release handler reads the release point";
  EXPECT_FALSE(j[3].pointerDown) << "the pointer is up during the release handler";
  EXPECT_EQ(ui.input.pointer, (Vec2{1400, -30})) << "the input service keeps the last point";
}

TEST(PointerRouterPanel, AVisibleImageOverThePanelTakesThePressButItsButtonsStillClick) {
  UiScene ui;
  ui.Panel("Stick", {0, 0, 0}, 1080, 1920);
  // A settings panel over the stick: an image with a switch (a button with a knob image on it).
  SceneObject& sheet = ui.Widget("Sheet", *ui.canvas, {0, 200, 0}, 800, 700);
  sheet.AddComponent<ImageWidget>();
  // Positions add up through the parents: the track is centred at (200, 300) and its knob at (140,
  // 300), which is where the second tap lands.
  ButtonWidget& track = ui.Button("Track", {200, 100, 0}, 220, 100, &sheet);
  SceneObject& knob = ui.Widget("Knob", track.Object(), {-60, 0, 0}, 90, 90);
  knob.AddComponent<ImageWidget>();
  SceneObject& ghost = ui.Widget("Ghost", *ui.canvas, {0, -600, 0}, 400, 200);
  // Zero alpha is the only thing that sets this image apart from the sheet; it is active and has a
  // full-sized rectangle.
  ghost.AddComponent<ImageWidget>().color.a = 0.0f;

  ui.Tap(X(-300), Y(-100));  // on the sheet, away from its switch
  ui.Frame();
  EXPECT_EQ(ui.Events(), Events{}) << "the sheet takes the press: the stick does not start";
  ui.Tap(X(200 - 60), Y(200 + 100));  // on the knob, which is part of the switch
  ui.Frame();
  EXPECT_EQ(ui.Events(), Events{"Track:click"}) << "a press on the knob clicks the switch under it";
  ui.Tap(X(0), Y(-600));  // on a fully transparent image
  ui.Frame();
  EXPECT_EQ(ui.Events(), (Events{"Track:click", "Stick:down", "Stick:up"}))
      << "an invisible image takes nothing";
}

TEST(PointerRouterPanel, ASecondPointerIsIgnoredUntilTheFirstIsReleased) {
  UiScene ui;
  ui.Panel("Stick", {0, 0, 0}, 1080, 1920);
  ButtonWidget& a = ui.Button("A", {0, 0, 0});

  ui.Push(Kind::Down, X(0), Y(600));
  ui.Push(Kind::Down, X(0), Y(0));  // a second finger on the button
  ui.Frame();
  EXPECT_FALSE(a.pressed) << "the second press does not reach the button";
  EXPECT_EQ(ui.input.pointer, (Vec2{X(0), Y(600)})) << "nor does it move the pointer";
  ui.Push(Kind::Move, X(0), Y(500));
  // Lifts over A, but the press began on the panel, so the panel gets the release and A gets no
  // click.
  ui.Push(Kind::Up, X(0), Y(0));
  ui.Frame();
  EXPECT_EQ(ui.Events(), (Events{"Stick:down", "Stick:drag", "Stick:up"}))
      << "the first press keeps the panel; the release over the button clicks nothing";

  ui.journal.clear();
  ui.Tap(X(0), Y(0));
  ui.Frame();
  EXPECT_EQ(ui.Events(), Events{"A:click"}) << "after the release a new press is taken";
}

// A walk event carries a direction instead of a point. The router turns it into a press at the
// panel's centre and a drag to centre plus direction times reach, so the panel's handlers need no
// separate path for keys.
TEST(PointerRouterWalk, KeysPressThePanelAndDragAFullReachAlongTheirDirection) {
  UiScene ui;
  ui.input.stickReach = 270.0f;
  ui.Panel("Stick", {0, 100, 0}, 1080, 1400);  // centre on screen (540, 1060)
  // One event yields both the press and the first drag in the same frame: down at (540, 1060),
  // then a drag to (810, 1060).
  ui.queue.Push({Kind::Walk, {1.0f, 0.0f}});
  ui.Frame();
  ui.queue.Push({Kind::Walk, {0.6f, 0.8f}});
  // The length of 3 is cut to 1, so the drag goes to (540, 1330), 270 above the centre. The
  // direction queued before it leaves no drag of its own.
  ui.queue.Push({Kind::Walk, {0.0f, 3.0f}});  // same frame: the latest direction; made length 1
  ui.Frame();
  // A zero direction means the keys were let go and ends the walk.
  ui.queue.Push({Kind::Walk, {0.0f, 0.0f}});
  ui.Frame();

  const std::vector<Handlers::Entry>& j = ui.journal;
  ASSERT_EQ(ui.Events(), (Events{"Stick:down", "Stick:drag", "Stick:drag", "Stick:up"}))
      << "a walk is a press, a drag per change and a release, as a finger's";
  EXPECT_EQ(j[0].pointer, (Vec2{X(0), Y(100)})) << "the press goes down at the panel's centre";
  EXPECT_TRUE(j[0].pointerDown) << "and holds the pointer down";
  EXPECT_EQ(j[1].pointer, (Vec2{X(270), Y(100)})) << "full deflection: the reach to the right";
  EXPECT_EQ(j[2].pointer, (Vec2{X(0), Y(100 + 270)})) << "a longer direction reaches as far";
  EXPECT_EQ(j[3].pointer, (Vec2{X(0), Y(100 + 270)})) << "letting go releases where it was";
  EXPECT_FALSE(j[3].pointerDown) << "the pointer is up in the release handler";
  EXPECT_FALSE(ui.router->PointerHeld()) << "nothing is held after the release";
}

TEST(PointerRouterWalk, AFingerAndTheKeysDoNotTakeTheStickFromEachOther) {
  UiScene ui;
  ui.input.stickReach = 100.0f;
  ui.Panel("Stick", {0, 0, 0}, 1080, 1920);

  ui.Push(Kind::Down, 200, 300);
  ui.queue.Push({Kind::Walk, {1.0f, 0.0f}});
  ui.Frame();
  EXPECT_EQ(ui.input.pointer, (Vec2{200, 300})) << "a walk while a finger holds moves nothing";
  ui.Push(Kind::Up, 200, 300);
  // No walk is under way here, because the finger held the pointer when the keys were pressed.
  // Letting go must therefore not add a second "Stick:up".
  ui.queue.Push({Kind::Walk, {0.0f, 0.0f}});
  ui.Frame();
  EXPECT_EQ(ui.Events(), (Events{"Stick:down", "Stick:up"})) << "the finger's press alone";

  ui.journal.clear();
  // The same contest the other way round: the walk comes first in the queue, so the whole mouse
  // press behind it is ignored and the pointer stays 100 below the centre, at (540, 860).
  ui.queue.Push({Kind::Walk, {0.0f, -1.0f}});
  ui.Push(Kind::Down, 700, 700);
  ui.Push(Kind::Move, 800, 800);
  ui.Push(Kind::Up, 800, 800);
  ui.Frame();
  EXPECT_EQ(ui.input.pointer, (Vec2{X(0), Y(-100)})) << "the mouse does not move a walk's pointer";
  EXPECT_TRUE(ui.router->PointerHeld()) << "nor does its release end the walk";
  EXPECT_EQ(ui.Events(), (Events{"Stick:down", "Stick:drag"})) << "the walk's press alone";
}

TEST(PointerRouterWalk, NothingWalksWhereAPanelOverTheStickTakesThePress) {
  UiScene ui;
  ui.input.stickReach = 100.0f;
  ui.Panel("Stick", {0, 0, 0}, 1080, 1920);
  // A later sibling of the stick that covers it completely, its centre included, where a walk
  // would press.
  ui.Widget("Sheet", *ui.canvas, {0, 0, 0}, 1080, 1920).AddComponent<ImageWidget>();
  ui.queue.Push({Kind::Walk, {1.0f, 0.0f}});
  ui.Frame();
  EXPECT_EQ(ui.Events(), Events{}) << "a settings sheet over the stick keeps the keys off it";
  EXPECT_FALSE(ui.router->PointerHeld()) << "and holds nothing";
}

TEST(PointerRouterShortcut, ConfirmAndBackPressTheShownButtonWithThatShortcut) {
  UiScene ui;
  ui.Panel("Stick", {0, 0, 0}, 1080, 1920);
  ButtonWidget& start = ui.Button("Start", {0, -600, 0});
  start.shortcut = ButtonShortcut::Confirm;
  // Centred 1600 below the middle with the screen ending at 960, so it is active and interactable
  // but out of view. In the last case it is the only confirm button left active, and it must still
  // not be pressed.
  ButtonWidget& away = ui.Button("Away", {0, -1600, 0});  // slid off the screen
  away.shortcut = ButtonShortcut::Confirm;
  ButtonWidget& settings = ui.Button("Settings", {400, 800, 0}, 130, 130);
  settings.shortcut = ButtonShortcut::Back;
  ButtonWidget& close = ui.Button("Close", {0, 0, 0});
  close.shortcut = ButtonShortcut::Back;
  close.Object().SetActive(false);
  ui.Button("Plain", {0, 300, 0});

  struct Case {
    const char* why;
    std::function<void()> arrange;
    Kind key;
    Events expected;
  };
  // The cases run in order on one scene and their changes stay in force: once the third has run,
  // Settings is still switched off and Close still shown.
  const std::vector<Case> cases = {
      {"confirm presses the shown confirm button", [] {}, Kind::Confirm, {"Start:click"}},
      {"back presses the shown back button", [] {}, Kind::Back, {"Settings:click"}},
      {"a button that is not interactable is passed over",
       [&] {
         settings.interactable = false;
         close.Object().SetActive(true);
       },
       Kind::Back,
       {"Close:click"}},
      {"nothing shown with the shortcut: nothing is pressed",
       [&] { start.Object().SetActive(false); },
       Kind::Confirm,
       {}},
  };
  for (const Case& c : cases) {
    ui.journal.clear();
    c.arrange();
    // No point is given, since the shortcut alone picks the button.
    ui.queue.Push({c.key, {}});
    ui.Frame();
    EXPECT_EQ(ui.Events(), c.expected) << c.why;
  }
}

TEST(PointerRouterLayout, PointsOnAThreeByFourScreenMapToTheScaledWidgets) {
  // 900 x 1200: the 1080 x 1920 layout is scaled by 0.625 to fit the height.
  const Vec2 screen{900.0f, 1200.0f};
  // The width would allow a scale of 900 / 1080, about 0.83, and the height 1200 / 1920 = 0.625;
  // the smaller one is used so that the whole layout fits.
  UiScene ui(screen);
  ui.Panel("Stick", {0, 0, 0}, 1080, 1920);
  ButtonWidget& go = ui.Button("Go", {0, -600, 0});  // pixels x 325..575, y 162.5..287.5

  struct Case {
    Vec2 at;
    bool clicks;
  };
  // The first two taps lie just inside opposite corners of the button. The misses are 5 pixels off
  // to the sides and 7.5 above and below, so a wrong scale or offset shows. The scaled panel spans
  // x 112.5..787.5 and catches all of them.
  const std::vector<Case> cases = {
      {{330, 170}, true},  {{570, 280}, true},  {{450, 225}, true},  {{320, 225}, false},
      {{580, 225}, false}, {{450, 155}, false}, {{450, 295}, false}, {{450, 600}, false},
  };
  for (const Case& c : cases) {
    ui.journal.clear();
    ui.Tap(c.at.x, c.at.y);
    ui.Frame();
    const Events expected = c.clicks ? Events{"Go:click"} : Events{"Stick:down", "Stick:up"};
    EXPECT_EQ(ui.Events(), expected) << "tap at (" << c.at.x << ", " << c.at.y << ")";
  }

  const std::optional<Vec2> tap = FindTapPoint(*ui.scene, go.Object(), screen);
  ASSERT_TRUE(tap.has_value()) << "a shown button has a tap point";
  EXPECT_FLOAT_EQ(tap->x, 450.0f) << "centre of the scaled button";
  EXPECT_FLOAT_EQ(tap->y, 225.0f) << "centre of the scaled button, y up";
}

TEST(PointerRouterTap, FindsOnlyWidgetsThatATapWouldReach) {
  UiScene ui;
  ui.Panel("Stick", {0, 0, 0}, 1080, 1920);
  ButtonWidget& shown = ui.Button("Shown", {0, 0, 0});
  ButtonWidget& covered = ui.Button("Covered", {0, 600, 0});
  // Made after Covered with the same centre and a larger size, so it wins at every point of that
  // button.
  ui.Button("Cover", {0, 600, 0}, 600, 300);
  ButtonWidget& parked = ui.Button("Parked", {0, -600 - 1000, 0});
  ButtonWidget& hidden = ui.Button("Hidden", {300, -300, 0});
  hidden.Object().SetActive(false);
  ButtonWidget& leaving = ui.Button("Leaving", {-300, -300, 0});
  // Destroyed before a frame has run, so the search has to reject an object that is only marked to
  // go.
  ui.scene->Destroy(leaving.Object());
  const Vec2 screen = ui.input.screenSize;

  EXPECT_FALSE(FindTapPoint(*ui.scene, covered.Object(), screen))
      << "a press at its centre would reach the button over it";
  EXPECT_FALSE(FindTapPoint(*ui.scene, parked.Object(), screen)) << "parked below the screen";
  EXPECT_FALSE(FindTapPoint(*ui.scene, hidden.Object(), screen)) << "hidden";
  EXPECT_FALSE(FindTapPoint(*ui.scene, leaving.Object(), screen)) << "destroyed this frame";
  // A failed search must leave the queue untouched; a stray press here would also spoil the tap
  // checked below.
  EXPECT_FALSE(QueueTap(*ui.scene, hidden.Object(), screen, ui.queue)) << "nothing to tap";
  EXPECT_TRUE(ui.queue.Empty()) << "a failed tap queues nothing";

  ASSERT_TRUE(QueueTap(*ui.scene, shown.Object(), screen, ui.queue)) << "a shown button";
  ui.Frame();
  EXPECT_EQ(ui.Events(), Events{"Shown:click"}) << "the queued tap clicks it";
}

TEST(PointerRouterTeardown, HandlersMayDestroyTheirWidgetOrRewriteItsBindings) {
  UiScene ui;
  PointerPanel& stick = ui.Panel("Stick", {0, 0, 0}, 1080, 1920);
  ButtonWidget& b = ui.Button("B", {0, 0, 0});
  Handlers& bh = *b.Object().GetComponent<Handlers>();
  Handlers& sh = *stick.Object().GetComponent<Handlers>();
  // Two bindings; the first destroys the button and empties the list being run.
  b.onClick.push_back(Bind(bh, "Up"));
  // The hook runs for both bindings of the click. The captured flag, kept between calls by the
  // mutable lambda, makes the second run return at once instead of destroying the object again.
  bh.after = [&ui, done = false](Handlers& self) mutable {
    if (done) return;
    done = true;
    if (ButtonWidget* own = self.Object().GetComponent<ButtonWidget>()) {
      own->onClick.clear();
      // Asks the vector to give up its storage as well, so a router still walking this list in
      // place would read freed memory. The "B:up" expected below needs the bindings to outlive the
      // rewrite.
      own->onClick.shrink_to_fit();
    }
    ui.scene->Destroy(self.Object());
  };

  ui.Tap(X(0), Y(0));
  ui.Frame();  // the button goes away at the end of this frame
  EXPECT_EQ(ui.Events(), (Events{"B:click", "B:up"}))
      << "every binding of the click runs, though the first rewrote the list";
  EXPECT_EQ(ui.scene->FindByName("B"), nullptr) << "the button is gone after the frame";

  ui.journal.clear();
  // No guard flag is needed: the panel is gone after this frame, so its hook runs just once.
  sh.after = [&ui](Handlers& self) {
    ui.scene->Destroy(self.Object());  // the panel removes itself on the press
  };
  ui.Push(Kind::Down, X(0), Y(0));
  ui.Frame();
  // Both events arrive with the press still held but its panel already destroyed. The router has
  // to drop the drag and the release call, yet still end the press.
  ui.Push(Kind::Move, X(50), Y(0));
  ui.Push(Kind::Up, X(50), Y(0));
  ui.Frame();
  EXPECT_EQ(ui.Events(), Events{"Stick:down"})
      << "where the button was the panel takes the press; once gone it hears nothing more";
  EXPECT_FALSE(ui.router->PointerHeld()) << "the release still ends the press";
}

}  // namespace
}  // namespace prank
