/*
 * Opens the SDL window with its OpenGL context, follows its events and keeps the windowed geometry
 * that is saved on closing. Create loads or chooses a geometry, opens the window and then records
 * where it really landed. From there PollEvent passes each event through Handle, which updates the
 * focus, background and fullscreen state and tells the driver what changed. Viewport and pointer
 * conversions read the current sizes at each call, so they hold after a resize without any cached
 * scale.
 */
#include "platform/app/drivers/window.h"

#include "platform/render/gl/gl_api.h"
#include "platform/services/log.h"

namespace prank {

namespace {

// Tries the usable bounds, then the whole display, then a fixed 1280 by 720 at the origin, so
// width and height are positive even when SDL reports nothing useful.
DesktopArea UsableDesktop(int display) {
  SDL_Rect r{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) {
    if (SDL_GetDisplayBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) r = {0, 0, 1280, 720};
  }
  return {r.x, r.y, r.w, r.h};
}

std::filesystem::path DefaultSettingsDir() {
  char* pref = SDL_GetPrefPath("", "prankster");
  std::error_code ec;
  // SDL has no folder to offer, so the current directory serves; the error_code form keeps a
  // failure there from throwing.
  if (!pref) return std::filesystem::current_path(ec);
  std::filesystem::path dir(pref);
  SDL_free(pref);
  return dir;
}

void SetContextAttributes() {
  const gl::ContextVersion wanted = gl::WantedContext();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, wanted.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, wanted.minor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      wanted.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

}  // namespace

GlWindow OpenGlWindow(const char* title, int x, int y, int w, int h, Uint32 flags,
                      std::string& error) {
  GlWindow gl;
  // SDL reads these attributes while it creates the window and the context, so they must be set
  // before both calls.
  SetContextAttributes();
  gl.window = SDL_CreateWindow(title, x, y, w, h, flags);
  if (gl.window) gl.context = SDL_GL_CreateContext(gl.window);
  if (gl.context) return gl;
  // The message is taken before SDL_DestroyWindow, which could replace SDL's last error. The
  // window is then dropped, because callers test the window alone to learn whether opening worked.
  error = std::string("no window with an OpenGL 3.3 core context: ") + SDL_GetError();
  if (gl.window) SDL_DestroyWindow(gl.window);
  gl.window = nullptr;
  return gl;
}

std::unique_ptr<GameWindow> GameWindow::Create(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video does not start: ") + SDL_GetError();
    return nullptr;
  }
  // Made only once SDL video has started, because the destructor always gives the subsystem back;
  // from here on each return path is balanced.
  std::unique_ptr<GameWindow> w(new GameWindow());
  w->settingsFile_ =
      (options.settingsDir.empty() ? DefaultSettingsDir() : options.settingsDir) / "window.json";

  const DesktopArea desktop = UsableDesktop(0);
  const std::optional<WindowGeometry> saved = LoadWindowGeometry(w->settingsFile_);
  w->geometry_ = saved ? FitToDesktop(*saved, desktop) : DefaultWindowGeometry(desktop);

  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  const GlWindow gl = OpenGlWindow(options.title.c_str(), w->geometry_.x, w->geometry_.y,
                                   w->geometry_.w, w->geometry_.h, flags, error);
  w->window_ = gl.window;
  w->context_ = gl.context;
  if (!w->window_) return nullptr;  // the destructor gives SDL video back
  SDL_SetWindowMinimumSize(w->window_, 180, 320);
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // The swap interval belongs to the current context, so this follows SDL_GL_MakeCurrent. A
  // refusal is only logged and the window is still returned.
  if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) {
    Log::Write(std::string("WINDOW: no vertical sync: ") + SDL_GetError());
  }
  // The window manager may not grant the place or size asked for, so the actual values replace
  // them.
  w->RememberGeometry();
  return w;
}

// After a failed Create both handles are null, so nothing is written over the saved geometry.
// Otherwise the context goes before the window it was made for.
GameWindow::~GameWindow() {
  if (window_) SaveGeometry();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GameWindow::SaveGeometry() const {
  return SaveWindowGeometry(settingsFile_, geometry_);
}

void GameWindow::RememberGeometry() {
  // Only the windowed state is remembered: leaving fullscreen returns to it.
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (fullscreen_ ||
      (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)))
    return;
  // These are window coordinates, the same units SDL_CreateWindow takes at the next start;
  // drawable pixels would make the window grow on high-DPI screens.
  SDL_GetWindowPosition(window_, &geometry_.x, &geometry_.y);
  SDL_GetWindowSize(window_, &geometry_.w, &geometry_.h);
}

void GameWindow::SetFullscreen(bool on) {
  if (on == fullscreen_) return;
  // Must come before the switch: once the window is fullscreen, RememberGeometry returns without
  // reading anything.
  if (on) RememberGeometry();
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Write(std::string("WINDOW: fullscreen cannot be ") + (on ? "entered: " : "left: ") +
               SDL_GetError());
    return;
  }
  // Set only after SDL has agreed, so after a failure the flag still matches the window and the
  // next key press tries the same switch again.
  fullscreen_ = on;
}

bool GameWindow::PollEvent(SDL_Event& event, WindowChange* change) {
  if (!SDL_PollEvent(&event)) return false;
  // Handle runs even when the caller passes no change pointer, so the window's own state stays
  // current either way.
  const WindowChange c = Handle(event);
  if (change) *change = c;
  return true;
}

// One trip to the background can bring several events: the WILLENTER event sets background_ and
// returns EnteredBackground, then the DIDENTER event finds it set and returns None.
WindowChange GameWindow::SetBackground(bool background) {
  if (background == background_) return WindowChange::None;  // reported once per change
  background_ = background;
  return background ? WindowChange::EnteredBackground : WindowChange::EnteredForeground;
}

WindowChange GameWindow::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return WindowChange::CloseRequested;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      return SetBackground(true);
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      return SetBackground(false);
    case SDL_KEYDOWN: {
      // A held key sends repeats, which would flip fullscreen back and forth.
      if (event.key.repeat) return WindowChange::None;
      const SDL_Keycode key = event.key.keysym.sym;
      const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
      if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        SetFullscreen(!fullscreen_);
        return WindowChange::FullscreenToggled;
      }
      return WindowChange::None;
    }
    case SDL_WINDOWEVENT:
      // Another window of the same process must not change this one's focus or geometry.
      if (event.window.windowID != SDL_GetWindowID(window_)) return WindowChange::None;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // SDL can send both events for one resize, so the driver may see Resized twice for a
        // single change.
        case SDL_WINDOWEVENT_RESIZED:
          RememberGeometry();
          return WindowChange::Resized;
        case SDL_WINDOWEVENT_MOVED:
          RememberGeometry();
          return WindowChange::None;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          return WindowChange::FocusLost;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          return WindowChange::FocusGained;
        case SDL_WINDOWEVENT_MINIMIZED:
          return SetBackground(true);
        case SDL_WINDOWEVENT_RESTORED:
        // A window shown for the first time finds background_ already false, so this gives None
        // rather than a false return to the foreground.
        case SDL_WINDOWEVENT_SHOWN:
          return SetBackground(false);
        case SDL_WINDOWEVENT_CLOSE:
          return WindowChange::CloseRequested;
        default:
          return WindowChange::None;
      }
    default:
      return WindowChange::None;
  }
}

void GameWindow::Swap() {
  SDL_GL_SwapWindow(window_);
}

PixelSize GameWindow::DrawableSize() const {
  PixelSize s;
  SDL_GL_GetDrawableSize(window_, &s.w, &s.h);
  return s;
}

Viewport GameWindow::GameViewport() const {
  const PixelSize s = DrawableSize();
  return FramedViewport(s.w, s.h);
}

// Scales window points to drawable pixels, flips y, then subtracts the viewport's corner. In a 540
// by 960 window with a 1080 by 1920 drawable both scales are 2, so (100, 200) becomes (200, 1920 -
// 400) = (200, 1520), with the viewport at the origin. The result is not clamped: a pointer over a
// bar gives a coordinate below zero or beyond the viewport.
Vec2 GameWindow::ToGamePixels(int windowX, int windowY) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const PixelSize d = DrawableSize();
  // A window reported with no width or height gets a scale of 1 instead of a division by zero.
  const float sx = ww > 0 ? static_cast<float>(d.w) / static_cast<float>(ww) : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(d.h) / static_cast<float>(wh) : 1.0f;
  const Viewport vp = FramedViewport(d.w, d.h);
  const float px = static_cast<float>(windowX) * sx;
  const float py = static_cast<float>(d.h) - static_cast<float>(windowY) * sy;  // y up
  return {px - static_cast<float>(vp.x), py - static_cast<float>(vp.y)};
}

}  // namespace prank
