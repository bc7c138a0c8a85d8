// StartWindowed: the windowed game's way from launch to its first frame, shared by the window
// driver and the window benchmark so that both take the same steps in the same order.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "core/math.h"
#include "platform/app/host/game_hooks.h"
#include "platform/app/host/game_host.h"
#include "platform/render/frame/renderer.h"
#include "platform/render/text/render_atlases.h"

namespace prank {

struct WindowedSteps {
  AtlasSources atlases;
  // Opens the window with a current OpenGL context and gives the game viewport's size in pixels;
  // nullopt when there is none to draw in (it has said why).
  std::function<std::optional<Vec2>()> openWindow;
  // The host's configuration for that size. Called once the window is open, on the thread the
  // level then loads on, beside the renderer: the sound and haptics devices it opens (a sound
  // server can take tens of milliseconds) are off the way to the first frame. It must not touch
  // the window or the GL context.
  std::function<HostConfig(Vec2 screenSize)> configure;
  GameHooks hooks;
  int level = 0;  // the --level number (0: the stored one)
};

// Where the start's time went, in milliseconds.
struct StartTimes {
  double window = 0.0;     // openWindow
  double renderer = 0.0;   // the renderer, with any wait for the atlases
  double scene = 0.0;      // the host and its level, on their worker thread
  double sceneWait = 0.0;  // how long the renderer, once built, waited for the level
};

struct WindowedGame {
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<GameHost> host;  // null when the level did not open (StartGame said why)
};

// The atlases that a game with this data folder draws with: the standard fonts, cached in its
// "cache" folder.
AtlasSources GameAtlasSources(const std::filesystem::path& dataDir);

// The atlases are prepared on a worker thread while openWindow runs; then the host's
// configuration, the host and its start level are made on another (StartGame) while the renderer
// is built here; both are joined before
// returning. Both members are null when the window does not open. The host's hooks must not
// draw or touch the window: they run beside the renderer.
WindowedGame StartWindowed(const WindowedSteps& steps, StartTimes* times = nullptr);

}  // namespace prank
