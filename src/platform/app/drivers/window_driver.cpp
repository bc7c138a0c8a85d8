/*
 * Plays the game in a window in real time, and draws single frames of a run offscreen into PNG
 * files. The windowed loop drains the window's events into the host's pointer queue, advances a
 * fixed-step FrameLoop by the measured time, then draws and swaps when the loop asks for a draw.
 * The offscreen runs make a context first, then a Renderer, then step the game and read the frames
 * back through Grab. Both ways draw the scene through DrawFrame. Exit code 2 means that a script
 * or a recording could not be opened, 1 another failure.
 */
#include "platform/app/drivers/window_driver.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/app/drivers/headless_driver.h"
#include "platform/app/drivers/window.h"
#include "platform/app/drivers/windowed_start.h"
#include "platform/app/host/event_feeder.h"
#include "platform/app/host/frame_loop.h"
#include "platform/app/host/game_host.h"
#include "platform/app/host/live_reload.h"
#include "platform/app/input/sdl_controls.h"
#include "platform/app/input/sdl_input.h"
#include "platform/audio/mixer_audio.h"
#include "platform/render/capture/contact_sheet.h"
#include "platform/render/capture/offscreen_context.h"
#include "platform/render/capture/png_file.h"
#include "platform/render/frame/renderer.h"
#include "platform/render/frame/window_frame.h"
#include "platform/render/gl/gl_api.h"
#include "platform/render/text/glyph_atlas.h"
#include "platform/render/view/debug_overlay.h"
#include "platform/services/log.h"
#include "platform/services/sdl_haptics.h"
#include "platform/store/data_dir.h"

namespace prank {

namespace {

// Real seconds since SDL started.
double Seconds() {
  return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}

constexpr double kWatchPeriod = 0.5;    // seconds between looks at the level's files
constexpr double kNoticeSeconds = 8.0;  // a reload's message stays this long on the screen

// What the last reload said, shown on top of the frame for a while.
class ReloadNotice {
 public:
  // Callers pass reload.Reload() in the same argument list. Problems() is read here in the body,
  // after all arguments are evaluated, so it belongs to that reload. The lines are copied, so the
  // notice does not follow later reloads.
  void Show(const LiveReload& reload, bool rebuilt, double now) {
    notice_.Clear();
    notice_.enabled = true;
    // A refusal lists problems to read, so it stays longer: shown at 10 s it lasts until 18 s, a
    // success until 12 s.
    until_ = now + (rebuilt ? 2.0 : kNoticeSeconds);
    lines_.clear();
    if (rebuilt) {
      lines_.push_back("RELOAD: level rebuilt from disk");
    } else {
      lines_.push_back("RELOAD: refused, the running level is kept:");
      lines_.insert(lines_.end(), reload.Problems().begin(), reload.Problems().end());
    }
  }
  // The notice for this frame's screen, or null when there is none to show now.
  const DebugOverlay* For(Viewport vp, double now) {
    // The pointer returned below is to the member overlay, which the next Show or For clears, so
    // use it within the frame.
    if (!notice_.enabled || now > until_) return nullptr;
    notice_.Clear();
    // Text height follows the viewport: 1920 pixels high gives 32, while 720 would give 12 and is
    // raised to 16. With y pointing up, the first of the 32-pixel lines sits at 1920 - 48 = 1872
    // and the next one 41.6 lower.
    const float line = std::max(16.0f, static_cast<float>(vp.h) / 60.0f);
    float y = static_cast<float>(vp.h) - line * 1.5f;
    for (const std::string& text : lines_) {
      // Compares addresses, not text, so a problem that reads like the heading keeps its own
      // colour. This needs the loop to bind by reference: a copy would never match.
      const bool heading = &text == &lines_.front();
      notice_.AddScreenLabel(
          {line * 0.5f, y}, text,
          heading ? Rgba{1.0f, 0.85f, 0.3f, 1.0f} : Rgba{1.0f, 0.6f, 0.6f, 1.0f});
      y -= line * 1.3f;
    }
    return &notice_;
  }

 private:
  DebugOverlay notice_;
  std::vector<std::string> lines_;
  double until_ = 0.0;
};

// One frame of the scene, with the level designer's overlay over it while that is on.
void DrawFrame(const Scene& scene, Renderer& renderer, Viewport viewport, DebugOverlay& overlay,
               const GameHooks& hooks, LastFrame last) {
  // The scene goes first, because the overlay must lie on top of it. The value of last is what the
  // caller knows of the previous frame: the window passes its own record, Grab passes Gone.
  renderer.Render(scene, viewport, last);
  if (!overlay.enabled || !hooks.describeOverlay) return;
  hooks.describeOverlay(scene, overlay);
  renderer.RenderOverlay(scene, viewport, overlay);
}

// Reads a rectangle of the framebuffer that is bound now, so the caller must have drawn the frame
// and not yet swapped it. The result is that of WritePng.
bool SaveFramebuffer(const std::string& path, int x, int y, int w, int h) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  // The buffer holds exactly w * h * 4 bytes. With an alignment of 8, a row of 3 pixels would take
  // 16 bytes instead of 12 and the read would run past the end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return WritePng(path, rgba, w, h);
}

}  // namespace

int RunWindowed(const Options& options, const GameHooks& hooks) {
  KeepTouchAndMouseApart();
  std::string error;
  // The window's size and place are kept beside the progress, so a run with its own data folder
  // (a test, a tool) leaves the player's window alone.
  const DataDirResult dataDir = ResolveDataDir(
      options.dataDir.empty() ? std::nullopt : std::optional<std::string_view>(options.dataDir));
  if (!dataDir.Ok()) {
    std::fprintf(stderr, "prankster: %s\n", dataDir.error.c_str());
    return 1;
  }
  WindowOptions windowOptions;
  windowOptions.settingsDir = dataDir.path;
  // Declared before the game below, so it is destroyed after it: the renderer goes while its
  // window still exists.
  std::unique_ptr<GameWindow> window;
  // Borrowed: the host's configuration takes ownership of the mixer. It is set when configure
  // runs, which has happened whenever the check for a null host below is passed.
  MixerAudio* audio = nullptr;
  WindowedSteps steps;
  // Filled in before StartWindowed, which starts on the atlases before it opens the window.
  steps.atlases = GameAtlasSources(dataDir.path);
  steps.openWindow = [&]() -> std::optional<Vec2> {
    window = GameWindow::Create(windowOptions, error);
    if (!window) {
      std::fprintf(stderr, "prankster: no window: %s (try --headless)\n", error.c_str());
      return std::nullopt;
    }
    // Without a display SDL falls back to drivers that draw nowhere; a game nobody can see or
    // close is no use, so say so instead (a screenshot still works: it only needs the frame).
    const char* driver = SDL_GetCurrentVideoDriver();
    // A run that follows an input script is let through as well. The null test comes first because
    // strcmp may not be given a null pointer.
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        options.screenshotFile.empty() && options.inputFile.empty()) {
      std::fprintf(stderr,
                   "prankster: there is no display to show the window on (try --headless)\n");
      return std::nullopt;
    }
    const Viewport vp = window->GameViewport();
    return Vec2{static_cast<float>(vp.w), static_cast<float>(vp.h)};
  };
  // Runs on a worker thread beside the renderer. The write to audio can be read afterwards without
  // a lock because StartWindowed joins that thread before it returns.
  steps.configure = [&](Vec2 screenSize) {
    HostConfig config = ShippedGameConfig(options.dataDir, screenSize);
    config.haptics = std::make_unique<SdlHaptics>();
    auto mixer = std::make_unique<MixerAudio>();
    audio = mixer.get();
    config.audio = std::move(mixer);
    return config;
  };
  steps.hooks = hooks;
  steps.level = options.level;
  WindowedGame game = StartWindowed(steps);
  // Both are null when no window opened, and the host alone when the level did not open. The
  // reason has been printed by then, so nothing is added here.
  if (!game.renderer || !game.host) return 1;
  Renderer& renderer = *game.renderer;
  std::unique_ptr<GameHost>& host = game.host;
  WindowFrame frame(WindowFrame::SmoothWorthwhileHere());
  Viewport viewport = window->GameViewport();

  // The world advances in fixed steps whatever the display's rate; --input replays a script into
  // those steps as the headless driver does, while live pointer input still works beside it.
  ScriptPlayer player(*host, hooks);
  // The player would open the record file itself, as it does in a headless run. Here the recorder
  // below writes that file from live input, so the player gets a copy of the options without it.
  Options replay = options;
  replay.recordFile.clear();
  if (!player.Open(replay, error)) {
    std::fprintf(stderr, "prankster: %s\n", error.c_str());
    return 2;
  }
  FrameLoop loop(*host, options.dt, &player);

  SdlPointerInput input;
  input.SetGeometry(PointerGeometryOf(window->Native()));
  SdlControls controls;
  controls.OpenPads();
  DebugOverlay overlay;
  overlay.enabled = options.overlay;
  ScriptRecorder recorder;
  LiveReload reload(*host);
  ReloadNotice notice;
  // Zero makes the first look at the files due on the first pass of the loop.
  double nextWatch = 0.0;

  if (!options.recordFile.empty() &&
      !recorder.Open(options.recordFile, "pointer, key and pad events recorded in the window",
                     host->Input().screenSize, error)) {
    std::fprintf(stderr, "prankster: %s\n", error.c_str());
    return 2;
  }

  bool running = true;
  // Taken just before the loop, so the time spent on starting up is not played as game time.
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  while (running) {
    SDL_Event event;
    WindowChange change = WindowChange::None;
    // The queue is emptied before the game advances, so input that arrived together is in place
    // for the next step.
    while (window->PollEvent(event, &change)) {
      switch (change) {
        // The pass is not cut short: the events still waiting are handled, and the loop ends when
        // it next tests running.
        case WindowChange::CloseRequested:
          running = false;
          break;
        case WindowChange::Resized:
          // Three things must change together: where the frame is drawn, the size the game works
          // with, and the mapping of pointer positions. With one left behind, touches would land
          // beside what is drawn.
          viewport = window->GameViewport();
          host->Input().screenSize = {static_cast<float>(viewport.w),
                                      static_cast<float>(viewport.h)};
          input.SetGeometry(PointerGeometryOf(window->Native()));
          break;
        case WindowChange::FocusLost:
        case WindowChange::EnteredBackground:
          loop.SetPaused(true);
          audio->Pause();
          break;
        case WindowChange::FocusGained:
        case WindowChange::EnteredForeground:
          loop.SetPaused(false);
          audio->Resume();
          break;
        default:
          break;
      }
      if (event.type == SDL_QUIT) running = false;
      // A window event can mean that the shown picture was damaged or resized, so the remembered
      // frame is dropped and a draw is asked for even if no step is due.
      if (event.type == SDL_WINDOWEVENT) {
        frame.Forget();
        loop.RequestDraw();
      }
      // Repeats are ignored, otherwise holding the key down would flip the overlay back and forth.
      if (event.type == SDL_KEYDOWN && !event.key.repeat &&
          event.key.keysym.scancode == SDL_SCANCODE_F3) {
        overlay.enabled = !overlay.enabled;
        loop.RequestDraw();
      }
      if (event.type == SDL_KEYDOWN && !event.key.repeat &&
          event.key.keysym.scancode == SDL_SCANCODE_F5) {
        notice.Show(reload, reload.Reload(), Seconds());
        loop.RequestDraw();
      }
      // The pointer translation has the first say. Keys and pads are asked only about events it
      // did not take, so one event gives at most one pointer event.
      std::optional<PointerEvent> pointer = input.Translate(event);
      if (!pointer) pointer = controls.Translate(event);
      if (pointer) {
        // Handled by the next step, which starts at the game time it is recorded with.
        host->Pointers().Push(*pointer);
        if (recorder.IsOpen()) recorder.Write(ScriptEventOf(*pointer, host->Director().GameTime()));
      }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    // The counters are subtracted as integers before the conversion, which keeps the small
    // difference exact: 160000 ticks at 10 MHz are 0.016 s.
    const FrameLoop::Frame stepped = loop.Advance(static_cast<double>(now - last) / frequency);
    last = now;
    // Only the automatic look at the files depends on the watch option; the F5 reload above works
    // without it. Either way the level is replaced between steps, not during one.
    if (options.watch && Seconds() >= nextWatch) {
      nextWatch = Seconds() + kWatchPeriod;
      if (reload.Changed()) {
        notice.Show(reload, reload.Reload(), Seconds());
        loop.RequestDraw();
      }
    }
    // Nothing has changed since the last frame shown (a display faster than the step, or the
    // game paused): it stays on screen, and the driver waits for the next step instead.
    if (!stepped.draw) {
      // While paused there is no next step to wait for, so events are looked at about every 30 ms.
      // The cast drops the fraction, so 0.0167 s sleeps 16 ms and the loop wakes a little early
      // rather than late.
      const double wait = loop.Paused() ? 0.03 : loop.UntilNextStep();
      SDL_Delay(static_cast<Uint32>(wait * 1000.0));
      continue;
    }
    // Asked for anew on each pass, since a step or a reload may have replaced the scene.
    if (Scene* scene = host->Director().Current()) {
      const PixelSize drawable = window->DrawableSize();
      frame.Begin(drawable.w, drawable.h);
      DrawFrame(*scene, renderer, viewport, overlay, hooks, frame.Last());
      // The notice has an overlay of its own, drawn last, so it shows even when the designer's
      // overlay is off.
      if (const DebugOverlay* shown = notice.For(viewport, Seconds()))
        renderer.RenderOverlay(*scene, viewport, *shown);
      frame.End();
    }
    const double played = loop.Played();
    // Must come before Swap, after which the back buffer's content is undefined. The first drawn
    // frame at or past the moment is taken: for 2.0, frames at 1.99 and 2.01 give the second.
    // Ending the loop here also keeps it from being written twice.
    if (!options.screenshotFile.empty() && options.screenshotAt &&
        played >= *options.screenshotAt) {
      const bool ok =
          SaveFramebuffer(options.screenshotFile, viewport.x, viewport.y, viewport.w, viewport.h);
      Log::Write(ok ? "APP: screenshot written to " + options.screenshotFile
                    : "APP: the screenshot could not be written to " + options.screenshotFile);
      running = false;
    }
    window->Swap();
    if (options.seconds && played >= *options.seconds) running = false;
  }
  if (!options.reportFile.empty() && !WriteReport(*host, hooks, options.reportFile)) return 1;
  // A recording that was not kept whole makes the exit code 1, even though the game itself ran to
  // its end.
  return RecordingWhole(recorder.Problem()) ? 0 : 1;
}

namespace {

// An offscreen context of the run's screen size, or null after saying why on standard error.
std::unique_ptr<OffscreenContext> OffscreenFor(GameHost& host, const char* what) {
  const int w = static_cast<int>(host.Input().screenSize.x);
  const int h = static_cast<int>(host.Input().screenSize.y);
  std::string error;
  std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(w, h, error);
  if (!context) {
    std::fprintf(stderr, "prankster: no offscreen OpenGL context for the %s: %s\n", what,
                 error.c_str());
  }
  return context;
}

// Draws the current scene (and the overlay, when it is on) into the context and reads the frame
// back.
bool Grab(GameHost& host, Renderer& renderer, OffscreenContext& context, DebugOverlay& overlay,
          const GameHooks& hooks, RgbaImage& out) {
  // Without a current scene nothing is drawn and out is left as it was; both callers then end with
  // 1.
  Scene* scene = host.Director().Current();
  if (!scene) return false;
  context.Bind();
  // The context has the size of the game's screen, so the viewport starts at 0, 0 and fills it,
  // with no border as a window may have.
  DrawFrame(*scene, renderer, Viewport{0, 0, context.Width(), context.Height()}, overlay, hooks,
            LastFrame::Gone);
  out.w = context.Width();
  out.h = context.Height();
  context.ReadPixels(out.pixels);
  return true;
}

}  // namespace

int RunHeadlessScreenshot(GameHost& host, const Options& options, const GameHooks& hooks) {
  // The context comes before the renderer, which needs OpenGL, and before the run, so a machine
  // without one fails at once and not after all the steps.
  std::unique_ptr<OffscreenContext> context = OffscreenFor(host, "screenshot");
  if (!context) return 1;
  Renderer renderer;
  Options run = options;
  // RunHeadless does the stepping on changed options. Its length is the screenshot's moment, or 0
  // when none is given, where an unset value would mean its own default length. The report is held
  // back and written below, once the picture is saved.
  run.seconds = options.screenshotAt.value_or(0.0);
  run.reportFile.clear();
  if (const int code = RunHeadless(host, run, hooks); code != 0) return code;
  DebugOverlay overlay;
  overlay.enabled = options.overlay;
  RgbaImage frame;
  if (!Grab(host, renderer, *context, overlay, hooks, frame)) return 1;
  if (!WritePng(options.screenshotFile, frame.pixels, frame.w, frame.h)) {
    std::fprintf(stderr, "prankster: the screenshot could not be written to %s\n",
                 options.screenshotFile.c_str());
    return 1;
  }
  Log::Write("APP: screenshot written to " + options.screenshotFile + " (" + context->Path() + ")");
  if (!options.reportFile.empty() && !WriteReport(host, hooks, options.reportFile)) return 1;
  return 0;
}

int RunSheet(GameHost& host, const Options& options, const GameHooks& hooks) {
  std::unique_ptr<OffscreenContext> context = OffscreenFor(host, "contact sheet");
  if (!context) return 1;
  Renderer renderer;
  ScriptPlayer player(host, hooks);
  // The player follows the input script, but a sheet makes no recording.
  Options replay = options;
  replay.recordFile.clear();
  std::string error;
  if (!player.Open(replay, error)) {
    std::fprintf(stderr, "prankster: %s\n", error.c_str());
    return 2;
  }
  DebugOverlay overlay;
  overlay.enabled = options.overlay;
  // Frames and captions are matched by index, so both are filled in the order of sheetTimes.
  std::vector<RgbaImage> frames(options.sheetTimes.size());
  std::vector<std::string> captions;
  FrameLoop loop(host, options.dt, &player);
  for (std::size_t i = 0; i < options.sheetTimes.size(); ++i) {
    // RunTo takes a step count from the start of the run, not a length. With times 1 and 3, the
    // second call plays only the two seconds in between, on the same game.
    loop.RunTo(FramesFor(options.sheetTimes[i], options.dt));
    if (!Grab(host, renderer, *context, overlay, hooks, frames[i])) return 1;
    captions.push_back(TimeCaption(options.sheetTimes[i]));
  }
  GlyphAtlas font;
  font.Build();
  SheetLayout layout;
  layout.columns = options.sheetColumns;
  layout.cellWidth = options.sheetCellWidth;
  const RgbaImage sheet = ComposeSheet(frames, captions, layout, font);
  if (!WritePng(options.sheetFile, sheet.pixels, sheet.w, sheet.h, &error)) {
    std::fprintf(stderr, "prankster: %s\n", error.c_str());
    return 1;
  }
  Log::Write("APP: contact sheet of " + std::to_string(frames.size()) + " frames written to " +
             options.sheetFile);
  // Written after the sheet, so it describes the game as it stood at the last frame grabbed.
  if (!options.reportFile.empty() && !WriteReport(host, hooks, options.reportFile)) return 1;
  return 0;
}

}  // namespace prank
