// The game window: first-run size, fitting a remembered geometry to the desktop, window.json
// (including corrupt files), and a real hidden window under the test display: viewport,
// pointer mapping, fullscreen keys, focus and background, size kept between runs.
#include "platform/app/drivers/window.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/services/log.h"
#include "support/temp_dir.h"

// SDL keeps the session bus library loaded and some of its buffers with it; not ours to free.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer finds this hook by its exact unmangled name, hence the extern "C", and reads one
  // pattern from each line. Leaks whose allocation stack does not match the pattern are still
  // reported.
  return "leak:libdbus-1.so\n";
}

namespace prank {
namespace {

using test::ReadText;
using test::TempDir;
using test::WriteText;

// The height is nine tenths of the desktop's, cut down to a multiple of 16, and the width is nine
// sixteenths of that. For 1080: 972 becomes 960, which is 60 x 16, and 60 x 9 gives 540. If that
// is too wide, the width decides: 400 holds 44 whole nines, so 396 x 704.
TEST(WindowGeometry, FirstWindowIsTheLargestPortraitThatFitsTheDesktop) {
  struct Case {
    DesktopArea desktop;
    int w, h;
  };
  const Case cases[] = {
      {{0, 0, 1920, 1080}, 540, 960},   // full HD: 540 x 960
      {{0, 0, 2560, 1440}, 729, 1296},  // larger screens get a larger window
      {{0, 0, 1280, 1024}, 513, 912},
      {{0, 0, 400, 1000}, 396, 704},  // a narrow desktop limits the width
      {{100, 50, 1920, 1040}, 522, 928},
  };
  for (const Case& c : cases) {
    const WindowGeometry g = DefaultWindowGeometry(c.desktop);
    EXPECT_EQ(g.w, c.w) << "width on " << c.desktop.w << "x" << c.desktop.h;
    EXPECT_EQ(g.h, c.h) << "height on " << c.desktop.w << "x" << c.desktop.h;
    // Multiplying crosswise keeps the check in whole numbers: 729 x 16 and 1296 x 9 are both
    // 11664. It holds exactly only because both sides are cut to the same count of nines and
    // sixteenths.
    EXPECT_EQ(g.w * 16, g.h * 9) << "exactly 9:16";
    EXPECT_LE(g.h, c.desktop.h * 0.9) << "leaves room for the desktop's panels";
    // The desktop's own origin counts, since the usable area need not start at 0. For the last
    // case x is 100 + (1920 - 522) / 2 = 799.
    EXPECT_EQ(g.x, c.desktop.x + (c.desktop.w - g.w) / 2) << "centred across";
    EXPECT_EQ(g.y, c.desktop.y + (c.desktop.h - g.h) / 2) << "centred up and down";
  }
}

TEST(WindowGeometry, RememberedGeometryIsFittedToTodaysDesktop) {
  const DesktopArea desktop{0, 0, 1920, 1080};
  struct Case {
    WindowGeometry saved, expected;
    const char* why;
  };
  // At x 1700 the window still shows 220 of its 540 columns, which is enough to keep its place.
  // The centred place is (1920 - 540) / 2 = 690 and (1080 - 960) / 2 = 60. The oversized window
  // has each side cut on its own, so its shape is not kept.
  const Case cases[] = {
      {{100, 60, 540, 960}, {100, 60, 540, 960}, "on screen: kept as it was"},
      {{1700, 60, 540, 960}, {1700, 60, 540, 960}, "partly off the edge but mostly visible"},
      {{5000, 3000, 540, 960}, {690, 60, 540, 960}, "on a screen that is gone: centred"},
      {{0, 0, 3000, 3000}, {0, 0, 1920, 1080}, "larger than the desktop: shrunk to it"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitToDesktop(c.saved, desktop), c.expected) << c.why;
  }
}

TEST(WindowGeometry, FileRoundTripsAndBadFilesAreIgnoredWithOneLine) {
  TempDir dir;
  const auto file = dir / "window.json";
  {
    // This capture ends with its block, so the silence it checks covers the missing file and
    // nothing else.
    LogCapture log;
    EXPECT_FALSE(LoadWindowGeometry(file).has_value()) << "no file yet";
    EXPECT_TRUE(log.Lines().empty()) << "a missing file is normal on a first run";
  }
  ASSERT_TRUE(SaveWindowGeometry(file, {12, 34, 450, 800})) << "saving works";
  const auto loaded = LoadWindowGeometry(file);
  ASSERT_TRUE(loaded.has_value()) << ReadText(file);
  EXPECT_EQ(*loaded, (WindowGeometry{12, 34, 450, 800})) << "read back as written";
  EXPECT_FALSE(std::filesystem::exists(dir / "window.json.tmp")) << "no temporary file is left";

  struct Bad {
    const char* text;
    const char* reason;
  };
  // The cases go from the file as a whole to single values: the array is valid JSON but still not
  // an object, and a width of 10 is a sound number below the minimum of 64. 99999999 fits an int,
  // so it gets the range message, while 1e12 is not accepted as a whole number at all.
  const Bad bad[] = {
      {"{not json", "is not a JSON object"},
      {"[1, 2, 3, 4]", "is not a JSON object"},
      {R"({"x": 1, "y": 2, "width": 450})", "has no \"height\""},
      {R"({"x": 1, "y": 2, "width": "wide", "height": 800})", "\"width\" is not a whole number"},
      {R"({"x": 1, "y": 2, "width": 10, "height": 800})", "smaller than 64 x 64"},
      {R"({"x": 1e12, "y": 2, "width": 450, "height": 800})", "\"x\" is not a whole number"},
      {R"({"x": 99999999, "y": 2, "width": 450, "height": 800})", "\"x\" is out of range"}};
  for (const Bad& b : bad) {
    WriteText(file, b.text);
    // A new capture for each file, so that one line means one line for this text and not a running
    // total.
    LogCapture log;
    EXPECT_FALSE(LoadWindowGeometry(file).has_value()) << "refused: " << b.text;
    // Must stop here on a wrong count, because the next line takes the first entry and an empty
    // list has none.
    ASSERT_EQ(log.Lines().size(), 1u) << "one line for " << b.text;
    const std::string& line = log.Lines()[0];
    // rfind with position 0 can match only at the very start, so this asks whether the line begins
    // with the prefix.
    EXPECT_EQ(line.rfind("WINDOW: " + file.string() + ": ", 0), 0u) << line;
    EXPECT_NE(line.find(b.reason), std::string::npos) << line;
  }
}

// /proc takes no new folders, not even from root, so the failure does not depend on which user
// runs the tests. A folder made read-only would not stop root.
TEST(WindowGeometry, SavingIntoAnUnwritableFolderIsReported) {
  LogCapture log;
  EXPECT_FALSE(SaveWindowGeometry("/proc/prankster-no/window.json", {0, 0, 450, 800}))
      << "no such folder can be made";
  ASSERT_EQ(log.Lines().size(), 1u) << "one line says so";
  EXPECT_EQ(log.Lines()[0].rfind("WINDOW: /proc/prankster-no/window.json", 0), 0u)
      << log.Lines()[0];
}

// Each test has a settings folder of its own, and windows opened one after another in the same
// test share its window.json. The folder is a member, so it outlives the windows in the test body,
// which write to it when they close.
class GameWindowTest : public ::testing::Test {
 protected:
  // ADD_FAILURE records the error but does not stop the test, and the null pointer still goes back
  // to the caller. That is why each test asserts the window before using it.
  std::unique_ptr<GameWindow> Open() {
    WindowOptions options;
    options.hidden = true;
    options.settingsDir = dir_.Path();
    std::string error;
    auto w = GameWindow::Create(options, error);
    if (!w) ADD_FAILURE() << "a window opens on the test display: " << error;
    return w;
  }
  void SetUp() override {
    // SDL video stays up for the whole test process, so the display connection and the GL
    // driver behind it are not unloaded between windows (the leak checker would lose sight of
    // what the driver keeps for the process).
    static const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // The result is kept in a static, so SDL is started once and a failure skips each later test
    // as well. A skip in SetUp also keeps the test body from running.
    if (!video) {
      GTEST_SKIP() << "no display for SDL windows (run under xvfb-run): " << SDL_GetError();
    }
    // Starting video can succeed with no display at all, on the offscreen driver, so success alone
    // is not enough. The null check must come first, as a std::string cannot be built from a null
    // pointer.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) == "offscreen") {
      GTEST_SKIP() << "SDL found no display, only its offscreen driver (run under xvfb-run)";
    }
  }
  TempDir dir_;
};

// The braces set every other field to zero, so repeat is 0 and the event counts as a fresh press.
SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  return e;
}

// The event carries the window's real ID, as SDL's own would. Its data fields stay 0, so a size
// event made here holds no size, and the window has to ask SDL for it.
SDL_Event WindowEvent(const GameWindow& w, Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(w.Native());
  e.window.event = what;
  return e;
}

TEST_F(GameWindowTest, OpensPortraitFramedWholeFrom9By16To3By4AndMapsThePointer) {
  auto w = Open();
  ASSERT_TRUE(w) << "window";
  const PixelSize d = w->DrawableSize();
  ASSERT_GT(d.w, 0) << "a drawable";
  EXPECT_NEAR(float(d.w) / float(d.h), 9.0f / 16.0f, 0.01f) << "a fresh window is 9:16";
  const Viewport vp = w->GameViewport();
  EXPECT_NEAR(float(vp.w) / float(vp.h), 9.0f / 16.0f, 0.01f) << "the viewport is 9:16";
  EXPECT_EQ(SDL_GetWindowFlags(w->Native()) & SDL_WINDOW_RESIZABLE, SDL_WINDOW_RESIZABLE)
      << "the player may resize it";

  // At 600 high a 3:4 picture is 450 wide, which leaves 350 columns, or a bar of 175 on each side.
  SDL_SetWindowSize(w->Native(), 800, 600);  // landscape: bars left and right
  // Lets SDL take in the display's answer to the resize before the new size is read.
  SDL_PumpEvents();
  const Viewport wide = w->GameViewport();
  const PixelSize dw = w->DrawableSize();
  ASSERT_EQ(dw.w, 800) << "the window took the new size";
  EXPECT_EQ(wide.h, dw.h) << "full height";
  EXPECT_GT(wide.x, 0) << "bars at the sides";
  const Vec2 topLeft = w->ToGamePixels(wide.x, 0);
  EXPECT_NEAR(topLeft.x, 0.0f, 1.0f) << "the game's left edge";
  EXPECT_NEAR(topLeft.y, float(wide.h), 1.0f) << "window y runs down, game y up";
  // The bar comes off first: 400 - 175 is 225, half of the 450 wide picture. The middle row is the
  // same whichever way y runs, so only the corner above proves the flip.
  const Vec2 centre = w->ToGamePixels(400, 300);
  EXPECT_NEAR(centre.x, wide.w * 0.5f, 1.0f) << "centre across";
  EXPECT_NEAR(centre.y, wide.h * 0.5f, 1.0f) << "centre up and down";
  EXPECT_NEAR(float(wide.w) / float(wide.h), 3.0f / 4.0f, 0.01f)
      << "wider than 3:4, the game is drawn 3:4 between the bars";

  // Between 9:16 and 3:4 the game takes the whole window, as a headless screen of that shape.
  for (const PixelSize shape : {PixelSize{600, 800}, PixelSize{500, 750}}) {
    // 600 x 800 is exactly 3:4, the widest shape without bars, and 500 x 750 is 2:3, inside the
    // range.
    SDL_SetWindowSize(w->Native(), shape.w, shape.h);
    SDL_PumpEvents();
    const PixelSize d2 = w->DrawableSize();
    ASSERT_EQ(d2.w, shape.w) << "the window took the size " << shape.w << "x" << shape.h;
    const Viewport whole = w->GameViewport();
    EXPECT_EQ(whole.x, 0) << shape.w << "x" << shape.h << ": no bars at the sides";
    EXPECT_EQ(whole.y, 0) << shape.w << "x" << shape.h << ": nor above and below";
    EXPECT_EQ(whole.w, d2.w) << shape.w << "x" << shape.h << ": the whole width";
    EXPECT_EQ(whole.h, d2.h) << shape.w << "x" << shape.h << ": the whole height";
    const Vec2 corner = w->ToGamePixels(0, 0);
    EXPECT_NEAR(corner.x, 0.0f, 1.0f) << "the window's top-left corner is the game's";
    EXPECT_NEAR(corner.y, float(d2.h), 1.0f) << "the window's top-left corner is the game's";
  }
}

// One window goes through all the steps, and each builds on the state the last one left:
// fullscreen is off again and the app in the foreground before the next part begins. Moving a step
// changes what the later ones should report.
TEST_F(GameWindowTest, FullscreenKeysFocusAndBackgroundAreReported) {
  auto w = Open();
  ASSERT_TRUE(w) << "window";
  EXPECT_EQ(w->Handle(Key(SDLK_F11)), WindowChange::FullscreenToggled) << "F11";
  EXPECT_TRUE(w->Fullscreen()) << "F11 enters fullscreen";
  EXPECT_NE(SDL_GetWindowFlags(w->Native()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u)
      << "desktop fullscreen, not a mode change";
  EXPECT_EQ(w->Handle(Key(SDLK_RETURN, KMOD_LALT)), WindowChange::FullscreenToggled) << "Alt+Enter";
  EXPECT_FALSE(w->Fullscreen()) << "Alt+Enter leaves it again";
  EXPECT_EQ(w->Handle(Key(SDLK_RETURN)), WindowChange::None) << "Enter alone does nothing";
  SDL_Event repeat = Key(SDLK_F11);
  repeat.key.repeat = 1;
  EXPECT_EQ(w->Handle(repeat), WindowChange::None) << "a held key toggles once";

  EXPECT_EQ(w->Handle(WindowEvent(*w, SDL_WINDOWEVENT_FOCUS_LOST)), WindowChange::FocusLost)
      << "losing focus is reported";
  EXPECT_FALSE(w->Focused()) << "and remembered";
  EXPECT_EQ(w->Handle(WindowEvent(*w, SDL_WINDOWEVENT_FOCUS_GAINED)), WindowChange::FocusGained)
      << "regaining it too";
  // Going to the background comes as two events, and the first one already changes the state, so
  // the second finds nothing new to report.
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  EXPECT_EQ(w->Handle(bg), WindowChange::EnteredBackground) << "the app goes to the background";
  bg.type = SDL_APP_DIDENTERBACKGROUND;
  EXPECT_EQ(w->Handle(bg), WindowChange::None) << "reported once";
  EXPECT_TRUE(w->InBackground()) << "remembered";
  bg.type = SDL_APP_DIDENTERFOREGROUND;
  EXPECT_EQ(w->Handle(bg), WindowChange::EnteredForeground) << "and back";
  // Minimising shares its state with the app events above, so it is reported only because the
  // window was brought back to the foreground just before.
  EXPECT_EQ(w->Handle(WindowEvent(*w, SDL_WINDOWEVENT_MINIMIZED)), WindowChange::EnteredBackground)
      << "minimising counts as the background";
  EXPECT_EQ(w->Handle(WindowEvent(*w, SDL_WINDOWEVENT_RESTORED)), WindowChange::EnteredForeground)
      << "restoring as the foreground";
  // Events the driver polls through the window are handled on the way.
  SDL_Event pushed = Key(SDLK_F11);
  // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it.
  ASSERT_EQ(SDL_PushEvent(&pushed), 1) << "an event can be queued";
  SDL_Event got{};
  bool toggled = false;  // window events of the earlier toggles may come first
  // The queue is read to its end, and the result is gathered with "or", so an event after the key
  // press cannot clear it. Fullscreen was off before, so one handled F11 must leave it on.
  for (WindowChange c; w->PollEvent(got, &c);)
    toggled = toggled || c == WindowChange::FullscreenToggled;
  EXPECT_TRUE(toggled) << "PollEvent hands the change back";
  EXPECT_TRUE(w->Fullscreen()) << "and F11 took effect";
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(w->Handle(quit), WindowChange::CloseRequested) << "closing";
}

TEST_F(GameWindowTest, SizeAndPlaceAreKeptBetweenRunsAndACorruptFileIsIgnored) {
  {
    // The block closes the window before the file is read, because closing is what writes it.
    auto w = Open();
    ASSERT_TRUE(w) << "first run";
    SDL_SetWindowSize(w->Native(), 360, 640);
    // Nothing polls the queue in this test, so the event is handed over directly for the window to
    // learn its new size.
    SDL_Event e = WindowEvent(*w, SDL_WINDOWEVENT_SIZE_CHANGED);
    EXPECT_EQ(w->Handle(e), WindowChange::Resized) << "a new size is reported";
    w->SetFullscreen(true);  // the windowed size is what is kept
  }
  const auto saved = LoadWindowGeometry(dir_ / "window.json");
  ASSERT_TRUE(saved.has_value()) << "closing the window saved it";
  EXPECT_EQ(saved->w, 360) << "its width";
  EXPECT_EQ(saved->h, 640) << "its height";
  {
    // This window also has to be gone before the garbage is written below, since its closing saves
    // window.json once more.
    auto w = Open();
    ASSERT_TRUE(w) << "second run";
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w->Native(), &ww, &wh);
    EXPECT_EQ(ww, 360) << "the second run opens at the kept width";
    EXPECT_EQ(wh, 640) << "and height";
  }
  WriteText(dir_ / "window.json", "garbage");
  // The capture must start before the window opens, because the file is read, and the line
  // written, while it is being created.
  LogCapture log;
  auto w = Open();
  ASSERT_TRUE(w) << "a corrupt file does not stop the window";
  EXPECT_EQ(log.Count("WINDOW: " + (dir_ / "window.json").string() +
                      ": is not a JSON object; the window opens at its default size"),
            1)
      << "one line says the file was ignored";
  const PixelSize d = w->DrawableSize();
  EXPECT_NEAR(float(d.w) / float(d.h), 9.0f / 16.0f, 0.01f) << "the default 9:16 window";
}

}  // namespace
}  // namespace prank
