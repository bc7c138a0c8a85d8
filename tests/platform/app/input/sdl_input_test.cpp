// SDL pointer input without a window: window points to game pixels (letterbox, high DPI, y up),
// touch and mouse not doubling each other, and one finger at a time; keys and a pad's stick and
// buttons as walks, confirms and backs.
#include "platform/app/input/sdl_input.h"
#include "platform/app/input/sdl_controls.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace prank {
namespace {

// Builds SDL events by hand and feeds them to the translators, so no window, touch screen or pad
// is needed. Small helpers make one event each; others turn the result into a short text, with "-"
// for no event, so that a whole sequence can be compared at once. SdlPointerInput and SdlControls
// both remember what is held, so the order of the events within a test decides the outcome.
// Pointer tests set the geometry first, because the positions are mapped through it.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL marks a mouse event it made from a touch with SDL_TOUCH_MOUSEID in which; the default 0
// stands for a real mouse.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// x and y are fractions of the window, with y growing downward, unlike the mouse's window units.
// The touch device is the same for every finger, so only id tells them apart.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// SDL reports focus changes as a window event with a subtype, so both fields must be set.
SDL_Event FocusLost() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}

// "down 10 20", "move ...", "up ...", or "-" where the event makes no pointer event.
std::string Describe(const std::optional<PointerEvent>& e) {
  if (!e) return "-";
  const char* kind = e->kind == PointerEvent::Kind::Down   ? "down"
                     : e->kind == PointerEvent::Kind::Move ? "move"
                                                           : "up";
  char text[64];
  // %g drops trailing zeros, so whole pixels read as "down 540 960" in the expected lists.
  std::snprintf(text, sizeof text, "%s %g %g", kind, e->position.x, e->position.y);
  return text;
}

// Gives one text per event, including those that yield nothing, so the position in the result is
// the position in the input. The input keeps its state after the call, and a test may go on with
// it.
std::vector<std::string> Translated(SdlPointerInput& input, const std::vector<SDL_Event>& events) {
  std::vector<std::string> out;
  for (const SDL_Event& e : events) out.push_back(Describe(input.Translate(e)));
  return out;
}

// A point is scaled from window units to drawable pixels, moved by the viewport's corner, and its
// y is turned over. On the high-DPI window 75 600 doubles to 150 1200; less the bar of 150 that is
// x 0, and 1200 - 1200 gives y 0.
TEST(SdlInputMapping, WindowPointsBecomeGamePixelsWithYUp) {
  struct Case {
    const char* why;
    PointerGeometry geometry;
    Vec2 window;  // SDL: origin top-left, y down
    Vec2 game;
  };
  // 1200 x 1200, wider than 3:4: a 900 x 1200 viewport with bars of 150 pixels left and right.
  const PointerGeometry wide = MakePointerGeometry(1200, 1200, 1200, 1200);
  // 900 x 1200 (3:4) and 1000 x 1500 (2:3): framed whole, as a headless screen of that size.
  const PointerGeometry tablet = MakePointerGeometry(900, 1200, 900, 1200);
  // 2:3 is about 0.67, between 9:16 (0.5625) and 3:4 (0.75), so the window gets no bars.
  const PointerGeometry between = MakePointerGeometry(1000, 1500, 1000, 1500);
  // 1080 x 2400, taller than 9:16: a 1080 x 1920 viewport with bars of 240 pixels above and below.
  const PointerGeometry tall = MakePointerGeometry(1080, 2400, 1080, 2400);
  // The wide window on a high-DPI screen: 600 x 600 window units, 1200 x 1200 pixels.
  const PointerGeometry retina = MakePointerGeometry(600, 600, 1200, 1200);
  const std::vector<Case> cases = {
      {"bottom-left corner of the viewport", wide, {150, 1200}, {0, 0}},
      {"top-right corner of the viewport", wide, {1050, 0}, {900, 1200}},
      {"window centre", wide, {600, 600}, {450, 600}},
      {"in the left bar: left of the viewport", wide, {50, 600}, {-100, 600}},
      {"3:4: the window's corner is the game's", tablet, {0, 1200}, {0, 0}},
      {"3:4: the top-right corner", tablet, {900, 0}, {900, 1200}},
      {"2:3: the centre", between, {500, 750}, {500, 750}},
      {"top edge of the viewport below the upper bar", tall, {540, 240}, {540, 1920}},
      {"bottom edge of the viewport above the lower bar", tall, {0, 2160}, {0, 0}},
      {"a point near the top is high up", tall, {100, 340}, {100, 1820}},
      {"high DPI: window units are doubled", retina, {75, 600}, {0, 0}},
      {"high DPI: the centre", retina, {300, 300}, {450, 600}},
      {"high DPI: the top-right corner", retina, {525, 0}, {900, 1200}},
  };
  for (const Case& c : cases) {
    // Points in the bars are not clamped: 50 in the wide window becomes 50 - 150 = -100.
    const Vec2 got = WindowToGame(c.window, c.geometry);
    EXPECT_FLOAT_EQ(got.x, c.game.x) << c.why;
    EXPECT_FLOAT_EQ(got.y, c.game.y) << c.why;
  }
  EXPECT_EQ(wide.viewport.w, 900) << "the 3:4 viewport fills the height";
  EXPECT_EQ(tablet.viewport.w, 900) << "a 3:4 window is drawn whole";
  EXPECT_EQ(between.viewport.w, 1000) << "and so is a 2:3 one";
  // In window units the same bar would be 75 wide.
  EXPECT_EQ(retina.viewport.x, 150) << "the viewport is in drawable pixels";
}

// The fraction is first multiplied by the window size: 0.5 of 600 is 300 units, 600 pixels, and
// 450 after the left bar. At 0 1 the finger is in the bar, which gives x -150 and y 0.
TEST(SdlInputMapping, FingersAreFractionsOfTheWindowMappedLikeTheMouse) {
  SdlPointerInput input;
  input.SetGeometry(MakePointerGeometry(600, 600, 1200, 1200));
  EXPECT_EQ(Translated(input, {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
                               Finger(SDL_FINGERMOTION, 1, 0.0f, 1.0f),
                               Finger(SDL_FINGERUP, 1, 0.0f, 1.0f)}),
            (std::vector<std::string>{"down 450 600", "move -150 0", "up -150 0"}))
      << "a touch at the window's centre is the viewport's centre; fingers may leave it";
  EXPECT_FALSE(input.Held()) << "the lift ends the press";
}

// Whichever source presses first owns the pointer until its own release; events from the other are
// dropped meanwhile, releases included.
TEST(SdlInputSources, TouchAndMouseDoNotDoubleEachOther) {
  SdlPointerInput input;
  input.SetGeometry(MakePointerGeometry(1080, 1920, 1080, 1920));
  // SDL sends the mouse events it makes from a touch just before the touch's own event.
  const std::vector<std::string> got = Translated(
      input, {
                 MouseMotion(540, 960, SDL_TOUCH_MOUSEID),
                 MouseButton(SDL_MOUSEBUTTONDOWN, 540, 960, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                 Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
                 MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10),  // a real mouse while a finger is down
                 MouseMotion(20, 20),
                 MouseMotion(270, 960, SDL_TOUCH_MOUSEID),
                 Finger(SDL_FINGERMOTION, 1, 0.25f, 0.5f),
                 MouseButton(SDL_MOUSEBUTTONUP, 20, 20),
                 MouseButton(SDL_MOUSEBUTTONUP, 270, 960, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                 Finger(SDL_FINGERUP, 1, 0.25f, 0.5f),
                 MouseMotion(300, 960, SDL_TOUCH_MOUSEID),
             });
  // The eighth entry is the real mouse's button-up: it must not end the finger's press, which
  // still lifts two events later at 270 960.
  EXPECT_EQ(got, (std::vector<std::string>{"-", "-", "down 540 960", "-", "-", "-", "move 270 960",
                                           "-", "-", "up 270 960", "-"}))
      << "mouse events made from the touch, and a mouse during the touch, give nothing";

  // Goes on with the same input, so the mouse can press only because the finger's lift gave the
  // pointer back. y is turned over here: 1920 - 1820 = 100.
  const std::vector<std::string> mouse = Translated(
      input, {
                 MouseMotion(5, 5),  // nothing held: no event
                 MouseButton(SDL_MOUSEBUTTONDOWN, 100, 1820, SDL_BUTTON_RIGHT),
                 MouseButton(SDL_MOUSEBUTTONDOWN, 100, 1820),
                 Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f),  // a touch during the mouse press
                 MouseMotion(200, 1720),
                 MouseButton(SDL_MOUSEBUTTONUP, 200, 1720),
                 MouseMotion(300, 1620),
             });
  EXPECT_EQ(mouse, (std::vector<std::string>{"-", "-", "down 100 100", "-", "move 200 200",
                                             "up 200 200", "-"}))
      << "the left button drives the pointer; the right button and hovering do not";
}

// The pointer is tied to the finger's id. The second finger's lift does not end the first one's
// press, and that press ends where the lift happened: 0.2 0.8 of 750 x 1000 is 150 200, although
// the last move was at 150 100.
TEST(SdlInputSources, TheFirstFingerKeepsThePointerUntilItLifts) {
  SdlPointerInput input;
  input.SetGeometry(MakePointerGeometry(750, 1000, 750, 1000));
  const std::vector<std::string> got =
      Translated(input, {
                            Finger(SDL_FINGERDOWN, 1, 0.1f, 0.9f),
                            Finger(SDL_FINGERDOWN, 2, 0.8f, 0.2f),
                            Finger(SDL_FINGERMOTION, 2, 0.7f, 0.2f),
                            Finger(SDL_FINGERMOTION, 1, 0.2f, 0.9f),
                            Finger(SDL_FINGERUP, 2, 0.7f, 0.2f),
                            Finger(SDL_FINGERUP, 1, 0.2f, 0.8f),
                            Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f),
                        });
  EXPECT_EQ(got, (std::vector<std::string>{"down 75 100", "-", "-", "move 150 100", "-",
                                           "up 150 200", "down 375 500"}))
      << "a second finger is ignored from its touch to its lift; after the first lifts a new "
         "touch takes the pointer";
}

// The focus event has no position, so the release takes the last one seen, 300 1620 in the window
// and 300 300 in the game. The focus loss at the start finds nothing held and makes no event.
TEST(SdlInputSources, LosingFocusEndsAPressWhereItLastWas) {
  SdlPointerInput input;
  input.SetGeometry(MakePointerGeometry(1080, 1920, 1080, 1920));
  EXPECT_EQ(Translated(input, {FocusLost(), MouseButton(SDL_MOUSEBUTTONDOWN, 100, 1820),
                               MouseMotion(300, 1620), FocusLost(),
                               MouseButton(SDL_MOUSEBUTTONUP, 300, 1620)}),
            (std::vector<std::string>{"-", "down 100 100", "move 300 300", "up 300 300", "-"}))
      << "the lost focus releases the press once; the late button-up changes nothing";
}

// The return value tells whether an event was queued, and the queue must agree with it.
TEST(SdlInputSources, FeedQueuesOnlyWhatTranslates) {
  SdlPointerInput input;
  input.SetGeometry(MakePointerGeometry(1080, 1920, 1080, 1920));
  PointerQueue queue;
  EXPECT_FALSE(input.Feed(MouseMotion(1, 1), queue)) << "a hover queues nothing";
  EXPECT_TRUE(input.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 540, 960), queue)) << "a press";
  // Fatal on a mismatch, because the next line reads the first entry.
  ASSERT_EQ(queue.Size(), 1u) << "one event queued";
  EXPECT_EQ(queue[0].kind, PointerEvent::Kind::Down) << "the press is queued as a down";
}

TEST(SdlInputHints, TouchesMakeNoMouseEventsAndTheMouseNoTouches) {
  // Hints are global to the process and can be read back without starting SDL, so this holds for
  // the tests that run after it too. The translator tests above don't depend on it, as they build
  // the mouse events made from touches themselves.
  KeepTouchAndMouseApart();
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0") << "touches stay touches";
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0") << "the mouse stays a mouse";
}

// Keys are given by scancode, the place on the keyboard, not the letter the layout puts there. A
// repeat other than 0 marks the key-downs sent while a key is held.
SDL_Event Key(Uint32 type, SDL_Scancode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

// SDL's axis values run from -32768 to 32767, with 0 at the centre.
SDL_Event PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}

// Only presses are built, as a button acts when it goes down.
SDL_Event PadButton(SDL_GameControllerButton button) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

// "walk X Y", "confirm", "back" or "-" for no event.
std::string DescribeControl(const std::optional<PointerEvent>& e) {
  if (!e) return "-";
  if (e->kind == PointerEvent::Kind::Confirm) return "confirm";
  if (e->kind == PointerEvent::Kind::Back) return "back";
  // Any other kind gets a text no step expects, so a stray pointer event shows up as a failure.
  if (e->kind != PointerEvent::Kind::Walk) return "pointer";
  char buf[64];
  // Three decimals hide float rounding but not a sign: a negative zero would print as -0.000, so
  // an axis at rest must come out as plain zero even where y is turned over.
  std::snprintf(buf, sizeof buf, "walk %.3f %.3f", static_cast<double>(e->position.x),
                static_cast<double>(e->position.y));
  return buf;
}

// One SDL event and what the controls make of it, fed in order to one SdlControls.
struct ControlStep {
  SDL_Event event;
  const char* expected;
  const char* why;
};

// Each step starts from the state the earlier ones left in controls, so steps can't be reordered
// or dropped alone; one failure often brings on those after it.
void ExpectSteps(SdlControls& controls, const std::vector<ControlStep>& steps) {
  for (const ControlStep& s : steps)
    EXPECT_EQ(DescribeControl(controls.Translate(s.event)), s.expected) << s.why;
}

// An event comes only when the direction changes, so a second key for a side already held gives
// "-". Each key is tracked by itself: letting go of the right arrow while D is down keeps the walk
// going right.
TEST(SdlControlsKeys, HeldKeysWalkInEightDirectionsAtFullDeflection) {
  SdlControls controls;
  // Two directions at once give 1 / sqrt(2), about 0.707, on each axis. Left and right together
  // still make an event, a walk of 0 0, because the walk that was running has to stop.
  ExpectSteps(
      controls,
      {
          {Key(SDL_KEYDOWN, SDL_SCANCODE_W), "walk 0.000 1.000", "W walks up the screen"},
          {Key(SDL_KEYDOWN, SDL_SCANCODE_W, KMOD_NONE, 1), "-", "a key's repeats change nothing"},
          {Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT), "walk 0.707 0.707", "a diagonal keeps length 1"},
          {Key(SDL_KEYDOWN, SDL_SCANCODE_D), "-", "D beside the right arrow is the same way"},
          {Key(SDL_KEYUP, SDL_SCANCODE_RIGHT), "-", "D still holds the right"},
          {Key(SDL_KEYUP, SDL_SCANCODE_W), "walk 1.000 0.000", "up let go: right alone"},
          {Key(SDL_KEYDOWN, SDL_SCANCODE_A), "walk 0.000 0.000", "left and right cancel out"},
          {Key(SDL_KEYUP, SDL_SCANCODE_D), "walk -1.000 0.000", "left alone"},
          {Key(SDL_KEYDOWN, SDL_SCANCODE_S), "walk -0.707 -0.707", "down-left"},
          {Key(SDL_KEYUP, SDL_SCANCODE_A), "walk 0.000 -1.000", "down"},
          {Key(SDL_KEYUP, SDL_SCANCODE_S), "walk 0.000 0.000", "every key let go: the walk stops"},
          {Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE), "confirm", "Space confirms"},
          {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN), "confirm", "Enter confirms"},
          {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT), "-", "Alt+Enter is the window's"},
          {Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, KMOD_NONE, 1), "-", "a held Space confirms once"},
          {Key(SDL_KEYUP, SDL_SCANCODE_SPACE), "-", "its release does nothing"},
          {Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), "back", "Esc goes back"},
          {Key(SDL_KEYDOWN, SDL_SCANCODE_Q), "-", "other keys do nothing"},
      });
}

// A walk lasts until an event ends it, so without the zero walk on focus loss it would go on after
// the player has left the window.
TEST(SdlControlsKeys, LosingFocusLetsGoOfTheKeys) {
  SdlControls controls;
  controls.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_EQ(DescribeControl(controls.Translate(focus)), "walk 0.000 0.000")
      << "the window never hears the key's release: the walk stops now";
  // The key was already dropped, so its release finds the direction unchanged and makes no second
  // stop.
  EXPECT_EQ(DescribeControl(controls.Translate(Key(SDL_KEYUP, SDL_SCANCODE_UP))), "-")
      << "the late release changes nothing";
}

TEST(SdlControlsPad, TheLeftStickWalksPastItsDeadZoneAndTheButtonsPress) {
  SdlControls controls;
  // The expected values fit a dead zone of a quarter: 6000 is 0.18 of the range and rests, while
  // 19660 is 0.6, which gives (0.6 - 0.25) / 0.75 = 0.467. Each axis event carries one axis, so
  // the other keeps its last value, and the 2000 at the end stops the walk only because y was
  // already back at 0.
  ExpectSteps(
      controls,
      {
          {PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 6000), "-", "inside the dead zone the stick rests"},
          {PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767), "walk 1.000 0.000",
           "pushed all the way right"},
          {PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 19660), "walk 0.467 0.000",
           "six tenths of the way: the travel past the dead zone is stretched to 0..1"},
          {PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767), "walk 0.514 0.857",
           "the pad's y grows downward: pushed forward walks up the screen"},
          {PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767), "-", "the right stick does nothing"},
          {PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0), "walk 0.467 0.000", "back to the x push alone"},
          {PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 2000), "walk 0.000 0.000", "let go"},
          {PadButton(SDL_CONTROLLER_BUTTON_A), "confirm", "A confirms"},
          {PadButton(SDL_CONTROLLER_BUTTON_START), "back", "Start goes back"},
          {PadButton(SDL_CONTROLLER_BUTTON_B), "-", "other buttons do nothing"},
      });
  // The axis and button events above were translated all the same, so translation does not depend
  // on an open pad.
  EXPECT_EQ(controls.PadCount(), 0u) << "no pad was plugged in: none is open";
}

}  // namespace
}  // namespace prank
