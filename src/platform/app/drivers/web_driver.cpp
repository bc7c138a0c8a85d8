// The browser's driver, in place of the window driver: the same window, renderer and host, driven
// by the page's animation frames (the browser owns the loop, so nothing here blocks), with the
// player's data in IndexedDB and the control protocol reachable from the page's script.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "platform/app/drivers/window.h"
#include "platform/app/drivers/window_driver.h"
#include "platform/app/host/control_session.h"
#include "platform/app/host/frame_loop.h"
#include "platform/app/host/game_host.h"
#include "platform/app/input/sdl_controls.h"
#include "platform/app/input/sdl_input.h"
#include "platform/audio/mixer_audio.h"
#include "platform/render/frame/renderer.h"
#include "platform/render/frame/window_frame.h"
#include "platform/services/data_flush.h"
#include "platform/services/json_out.h"
#include "platform/services/log.h"

namespace prank {

namespace {

// The page mounts IndexedDB here before the game starts (see the page's script).
constexpr const char* kDataDir = "/data";
// The atlases rendered with the page (prank_bake_atlases), in the page's data.
constexpr const char* kAtlasDir = "/atlases";

class WebGame {
 public:
  WebGame(const Options& options, const GameHooks& hooks) : options_(options), hooks_(hooks) {}

  bool Start() {
    KeepTouchAndMouseApart();
    std::string error;
    WindowOptions windowOptions;
    windowOptions.settingsDir = kDataDir;
    window_ = GameWindow::Create(windowOptions, error);
    if (!window_) {
      std::fprintf(stderr, "prankster: no WebGL2 canvas: %s\n", error.c_str());
      return false;
    }
    viewport_ = window_->GameViewport();
    BuildRenderer();
    HostConfig config = ShippedGameConfig(
        kDataDir, {static_cast<float>(viewport_.w), static_cast<float>(viewport_.h)});
    auto mixer = std::make_unique<MixerAudio>();
    audio_ = mixer.get();
    config.audio = std::move(mixer);
    host_ = StartGame(std::move(config), hooks_, options_.level);
    if (!host_) return false;
    input_.SetGeometry(PointerGeometryOf(window_->Native()));
    loop_ = std::make_unique<FrameLoop>(*host_, options_.dt);
    control_ = std::make_unique<ControlSession>(*host_, options_, hooks_);
    return true;
  }

  // One animation frame of the page: its events, the fixed steps its time is worth, a frame drawn.
  void Frame(double now) {
    TakeEvents();
    // While the tab is hidden or the control hook holds the clock, the world stands still.
    loop_->SetPaused(hidden_ || held_);
    const FrameLoop::Frame frame = loop_->Advance(last_ < 0.0 ? 0.0 : now - last_);
    last_ = now;
    if (frame.draw || drawAsked_) Draw();
    frameWork_ = emscripten_get_now() - now * 1000.0;
  }

  void SetHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
      audio_->Pause();
    } else {
      audio_->Resume();
    }
  }

  // The canvas lost its WebGL context and got a new one: every GL object is made again, the game
  // itself is untouched.
  void ContextRestored() {
    renderer_.reset();
    frame_.reset();
    BuildRenderer();
    drawAsked_ = true;
    Log::Write("WEB: the WebGL context was restored; the renderer was built again");
  }
  void ContextLost() { lost_ = true; }

  void HoldClock() { held_ = true; }

  std::string Control(const std::string& line) {
    // Whatever else than a look feeds the game or steps it: from then on only "step" moves the
    // game's time, so a replay through the hook runs the same frames as the headless game.
    std::string command;
    std::istringstream(line) >> command;
    if (!command.empty() && command != "state" && command != "locate" && command != "list" &&
        command[0] != '#') {
      held_ = true;
    }
    TakeEvents();  // a touch the page got since the last frame comes before the command
    const std::string answer = DumpJson(control_->Answer(line));
    drawAsked_ = true;
    return answer;
  }

  Viewport GameViewport() const { return viewport_; }
  double FrameWork() const { return frameWork_; }
  int FramesDrawn() const { return framesDrawn_; }

 private:
  void BuildRenderer() {
    lost_ = false;
    AtlasSources sources;
    sources.prebuiltDir = kAtlasDir;
    renderer_ = std::make_unique<Renderer>(PrepareAtlases(sources));
    frame_ = std::make_unique<WindowFrame>(WindowFrame::SmoothWorthwhileHere());
  }

  // The window's events since the last look: pointer events into the host's queue.
  void TakeEvents() {
    SDL_Event event;
    WindowChange change = WindowChange::None;
    while (window_->PollEvent(event, &change)) {
      if (change == WindowChange::Resized) Resized();
      std::optional<PointerEvent> pointer = input_.Translate(event);
      if (!pointer) pointer = controls_.Translate(event);
      if (pointer) host_->Pointers().Push(*pointer);
    }
  }

  void Resized() {
    viewport_ = window_->GameViewport();
    host_->Input().screenSize = {static_cast<float>(viewport_.w), static_cast<float>(viewport_.h)};
    input_.SetGeometry(PointerGeometryOf(window_->Native()));
    frame_->Forget();
    drawAsked_ = true;
  }

  void Draw() {
    drawAsked_ = false;
    if (lost_) return;
    Scene* scene = host_->Director().Current();
    if (!scene) return;
    const PixelSize drawable = window_->DrawableSize();
    frame_->Begin(drawable.w, drawable.h);
    renderer_->Render(*scene, viewport_, frame_->Last());
    frame_->End();
    ++framesDrawn_;
  }

  Options options_;
  GameHooks hooks_;
  std::unique_ptr<GameWindow> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<WindowFrame> frame_;
  std::unique_ptr<GameHost> host_;
  std::unique_ptr<ControlSession> control_;
  MixerAudio* audio_ = nullptr;
  SdlPointerInput input_;
  SdlControls controls_;
  std::unique_ptr<FrameLoop> loop_;
  Viewport viewport_;
  double frameWork_ = 0.0;
  int framesDrawn_ = 0;
  double last_ = -1.0;  // when the last frame began, in seconds
  bool drawAsked_ = true;
  bool hidden_ = false;
  bool held_ = false;
  bool lost_ = false;
};

std::unique_ptr<WebGame>& Game() {
  static std::unique_ptr<WebGame> game;
  return game;
}

void OneFrame(void* game) {
  static_cast<WebGame*>(game)->Frame(emscripten_get_now() / 1000.0);
}

// Calls Module[name]() of the page's script, when the page has it.
void CallPage(const char* name) {
  // clang-format off
  EM_ASM({ const f = Module[UTF8ToString($0)]; if (typeof f === 'function') f(); }, name);
  // clang-format on
}

// Copies the data folder to IndexedDB after each write (the page keeps one copy on its way at a
// time and makes one more after it for writes meanwhile).
void FlushToIndexedDb() {
  CallPage("prankFlush");
}

}  // namespace

int RunWindowed(const Options& options, const GameHooks& hooks) {
  Game() = std::make_unique<WebGame>(options, hooks);
  SetDataFlush(FlushToIndexedDb);
  if (!Game()->Start()) return 1;  // the page shows what it wrote to standard error
  CallPage("prankStarted");
  // The browser calls the frame from its animation frames; main's stack stays as it is.
  emscripten_set_main_loop_arg(OneFrame, Game().get(), 0, true);
  return 0;
}

int RunHeadlessScreenshot(GameHost&, const Options&, const GameHooks&) {
  std::fprintf(stderr, "prankster: --screenshot is not available in the browser\n");
  return 2;
}

int RunSheet(GameHost&, const Options&, const GameHooks&) {
  std::fprintf(stderr, "prankster: sheet is not available in the browser\n");
  return 2;
}

}  // namespace prank

// What the page's script calls (prankster.control and the page's own events).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* prank_control(const char* line) {
  static std::string answer;
  answer = prank::Game() ? prank::Game()->Control(line)
                         : std::string(R"({"ok":false,"error":"the game has not started"})");
  return answer.c_str();
}

// From now on only prankster.control's "step" moves the game's time.
EMSCRIPTEN_KEEPALIVE void prank_hold_clock() {
  if (prank::Game()) prank::Game()->HoldClock();
}

EMSCRIPTEN_KEEPALIVE void prank_set_hidden(int hidden) {
  if (prank::Game()) prank::Game()->SetHidden(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void prank_context_lost() {
  if (prank::Game()) prank::Game()->ContextLost();
}

EMSCRIPTEN_KEEPALIVE void prank_context_restored() {
  if (prank::Game()) prank::Game()->ContextRestored();
}

// The game viewport in the canvas's pixels (origin at the lower left), the last frame's game work
// in milliseconds and the frames drawn so far.
EMSCRIPTEN_KEEPALIVE int prank_viewport_x() {
  return prank::Game() ? prank::Game()->GameViewport().x : 0;
}
EMSCRIPTEN_KEEPALIVE int prank_viewport_y() {
  return prank::Game() ? prank::Game()->GameViewport().y : 0;
}
EMSCRIPTEN_KEEPALIVE int prank_frames_drawn() {
  return prank::Game() ? prank::Game()->FramesDrawn() : 0;
}
EMSCRIPTEN_KEEPALIVE int prank_viewport_width() {
  return prank::Game() ? prank::Game()->GameViewport().w : 0;
}
EMSCRIPTEN_KEEPALIVE int prank_viewport_height() {
  return prank::Game() ? prank::Game()->GameViewport().h : 0;
}
EMSCRIPTEN_KEEPALIVE double prank_frame_work_ms() {
  return prank::Game() ? prank::Game()->FrameWork() : 0.0;
}
}
