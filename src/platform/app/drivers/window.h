// GameWindow: the game's SDL2 window and its OpenGL 3.3 context: portrait 9:16, resizable,
// high-DPI aware, drawn whole from 9:16 to 3:4 with bars beyond; it remembers its size and
// place, and F11 or Alt+Enter toggle fullscreen. The event loop belongs to the driver, which
// passes events through Handle.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/math.h"
#include "platform/ui/canvas.h"

namespace prank {

// A window's place and size on the desktop, in window points.
struct WindowGeometry {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

// The part of the desktop windows may use (without panels), in points.
struct DesktopArea {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// A first window: the largest 9:16 portrait that takes at most nine tenths of the usable
// height (and fits its width), centred.
WindowGeometry DefaultWindowGeometry(const DesktopArea& desktop);
// A remembered geometry made to fit today's desktop: no larger than it, and moved back onto it
// (centred) when less than a quarter of it would be on screen.
WindowGeometry FitToDesktop(WindowGeometry g, const DesktopArea& desktop);

// window.json: {"x":..,"y":..,"width":..,"height":..}. A missing file is nullopt without a
// word; a file that cannot be used is nullopt and one "WINDOW:" log line naming it and why.
std::optional<WindowGeometry> LoadWindowGeometry(const std::filesystem::path& file);
// Written atomically (temporary file, then rename); false and a "WINDOW:" line on failure.
bool SaveWindowGeometry(const std::filesystem::path& file, const WindowGeometry& g);

// What an event meant for the window, for the driver (pause on FocusLost and EnteredBackground).
enum class WindowChange : std::uint8_t {
  None,
  Resized,  // the drawable size changed: take GameViewport() again
  FocusLost,
  FocusGained,
  EnteredBackground,  // the app went to the background or the window was minimised
  EnteredForeground,
  FullscreenToggled,  // F11 or Alt+Enter
  CloseRequested,
};

// An SDL window with a current OpenGL 3.3 core context, double-buffered with a 24-bit depth
// buffer and a single sample a pixel (the game draws its frame into a buffer of its own and
// copies it in: WindowFrame).
struct GlWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};
// Opens one as the game's window is opened. Both members null, and the reason in error, when
// it cannot be had. The caller closes them.
GlWindow OpenGlWindow(const char* title, int x, int y, int w, int h, Uint32 flags,
                      std::string& error);

struct WindowOptions {
  std::string title = "Prankster";
  // Where window.json lives; empty: SDL's per-user folder for "prankster". The game passes
  // its data folder.
  std::filesystem::path settingsDir;
  bool hidden = false;  // tests and tools: never shown
  bool vsync = true;
};

struct PixelSize {
  int w = 0;
  int h = 0;
};

class GameWindow {
 public:
  // Opens the window with a current OpenGL 3.3 core context; nullptr and the reason in error
  // when SDL or the context cannot be had.
  static std::unique_ptr<GameWindow> Create(const WindowOptions& options, std::string& error);
  // Saves the window's size and place, then closes it.
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Takes the next pending SDL event (false when there is none) after Handle has seen it.
  bool PollEvent(SDL_Event& event, WindowChange* change = nullptr);
  // Lets the window react to an event the driver took from SDL itself: fullscreen keys, size
  // and place changes, focus and background.
  WindowChange Handle(const SDL_Event& event);

  void Swap();
  // Framebuffer pixels (larger than the window's points on high-DPI screens).
  PixelSize DrawableSize() const;
  // The part of the drawable the game draws in: all of it from 9:16 to 3:4, bars beyond.
  Viewport GameViewport() const;
  // A pointer position in window points (y down, as SDL gives it) as pixels of the game
  // viewport with y up, as the input state wants them.
  Vec2 ToGamePixels(int windowX, int windowY) const;

  bool Fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  bool Focused() const { return focused_; }
  bool InBackground() const { return background_; }
  // The remembered windowed geometry (kept while fullscreen).
  WindowGeometry Geometry() const { return geometry_; }
  const std::filesystem::path& SettingsFile() const { return settingsFile_; }
  bool SaveGeometry() const;
  SDL_Window* Native() const { return window_; }

 private:
  GameWindow() = default;
  void RememberGeometry();
  WindowChange SetBackground(bool background);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::filesystem::path settingsFile_;
  WindowGeometry geometry_;
  bool fullscreen_ = false;
  bool focused_ = true;
  bool background_ = false;
};

}  // namespace prank
