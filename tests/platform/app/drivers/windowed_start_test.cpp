// StartWindowed: the atlases are prepared while the window opens, the level loads on a thread of
// its own while the renderer is built, and what either says reaches the log.
#include "platform/app/drivers/windowed_start.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/render/capture/offscreen_context.h"
#include "platform/render/text/font_files.h"
#include "platform/services/log.h"
#include "support/temp_dir.h"

namespace prank {
namespace {

namespace fs = std::filesystem;

// The steps of one start, written down in the order they happen.
struct Start {
  // The steps capture this, so a Start has to stay where it was built. They read its fields when
  // they run, so a test may still change them before the start.
  Start() {
    steps.atlases = GameAtlasSources(data.Path());
    // An offscreen context of 90 x 160 stands in for the window, so no display is needed. It is
    // stored in the Start because the renderer needs it after this step has returned.
    steps.openWindow = [this]() -> std::optional<Vec2> {
      Note("window");
      std::string error;
      context = OffscreenContext::Create(90, 160, error);
      if (!context) return std::nullopt;
      return Vec2{90.0f, 160.0f};
    };
    steps.configure = [this](Vec2 screen) {
      Note("configure");
      configureThread = std::this_thread::get_id();
      HostConfig config;
      config.dataDir = (data / "progress").string();
      config.sceneDir = data.Path();
      config.screenSize = screen;
      return config;
    };
    steps.level = 3;
    steps.hooks.prepareScenes = [this] {
      Note("prepare");
      prepareThread = std::this_thread::get_id();
    };
    // The screen size is read from the host, not from the step's own value, which shows that the
    // configuration was in force before the level opened.
    steps.hooks.openStartScene = [this](GameHost& host, int level) {
      Note("level " + std::to_string(level));
      levelThread = std::this_thread::get_id();
      screen = host.Input().screenSize;
      Log::Write("TEST: said while the level loads");
      return opens;
    };
  }
  // Called from the starting thread and from the level's thread, hence the lock.
  void Note(std::string step) {
    const std::lock_guard<std::mutex> hold(lock);
    order.push_back(std::move(step));
  }

  test::TempDir data;
  WindowedSteps steps;
  std::unique_ptr<OffscreenContext> context;
  std::mutex lock;
  std::vector<std::string> order;
  std::thread::id levelThread;
  std::thread::id prepareThread;
  std::thread::id configureThread;
  Vec2 screen;
  bool opens = true;
};

TEST(StartWindowed, TheLevelLoadsBesideTheRendererAfterTheWindow) {
  LogCapture log;
  Start s;
  StartTimes times;
  // Declared after s and so destroyed before it: the renderer goes while its context still exists.
  // The fields of s are read below without the lock, which relies on the level's thread having
  // finished when the call returns.
  WindowedGame game = StartWindowed(s.steps, &times);
  // The context is first tried inside the start, so the skip can come only after it.
  if (!s.context) GTEST_SKIP() << "no OpenGL 3.3 context for offscreen rendering";
  ASSERT_TRUE(game.renderer && game.host) << "both are built";
  EXPECT_TRUE(game.renderer->Ready()) << "the renderer's programs are built";
  // This also gives the thread checks below their meaning: ids of steps that never ran would be
  // equal to each other and different from this thread's.
  EXPECT_EQ(s.order, (std::vector<std::string>{"window", "configure", "prepare", "level 3"}))
      << "the window first, then the host's configuration for its size, then the level";
  EXPECT_NE(s.levelThread, std::this_thread::get_id()) << "the level loads on a thread of its own";
  EXPECT_EQ(s.prepareThread, s.levelThread) << "its types are made known on that thread too";
  EXPECT_EQ(s.configureThread, s.levelThread)
      << "and the host's devices are opened there, beside the renderer";
  EXPECT_EQ(s.screen, (Vec2{90.0f, 160.0f})) << "for the window's size";
  EXPECT_TRUE(log.Contains("TEST: said while the level loads")) << "its lines reach the log";
  EXPECT_GT(times.window, 0.0) << "the window's time is measured";
  EXPECT_GT(times.scene, 0.0) << "and the level's";
  // Without the font on this machine there are no glyphs to build, so these checks are left out.
  if (!FindFontFile(kTextFontFile).empty()) {
    EXPECT_TRUE(game.renderer->Glyphs().Ready()) << "the glyphs are there for the labels";
    bool cached = false;
    for (const fs::directory_entry& e : fs::directory_iterator(s.data / "cache"))
      cached = cached || e.path().filename().string().rfind("glyphs-", 0) == 0;
    EXPECT_TRUE(cached) << "the atlases are cached in the data folder's cache";
  }
}

// The step is replaced before the start and makes no context, so this test needs no OpenGL and
// never skips.
TEST(StartWindowed, NoWindowMeansNoRendererAndNoLevel) {
  Start s;
  s.steps.openWindow = [&s]() -> std::optional<Vec2> {
    s.Note("window");
    return std::nullopt;
  };
  const WindowedGame game = StartWindowed(s.steps);
  EXPECT_FALSE(game.renderer) << "nothing to draw in";
  EXPECT_FALSE(game.host) << "and no level";
  EXPECT_EQ(s.order, std::vector<std::string>{"window"}) << "nothing is configured or loaded";
}

// The renderer is built beside the level and is not given up when the level fails, so a caller has
// to check the host and not only the renderer.
TEST(StartWindowed, ALevelThatDoesNotOpenLeavesNoHost) {
  Start s;
  s.opens = false;
  const WindowedGame game = StartWindowed(s.steps);
  if (!s.context) GTEST_SKIP() << "no OpenGL 3.3 context for offscreen rendering";
  EXPECT_TRUE(game.renderer) << "the renderer is built all the same";
  EXPECT_FALSE(game.host) << "the caller stops: there is no level to play";
}

}  // namespace
}  // namespace prank
