// SDL keyboard and game-controller input as the interface's walk, confirm and back events: WASD
// and the arrows or a pad's left stick walk, Space, Enter or A confirm, Esc or Start go back.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/math.h"
#include "platform/ui/pointer_router.h"

struct _SDL_GameController;
union SDL_Event;

namespace prank {

class SdlControls {
 public:
  // Pads beyond this share of the stick's travel walk; nearer the centre they rest.
  static constexpr float kDeadZone = 0.25f;

  SdlControls() = default;
  ~SdlControls();
  SdlControls(const SdlControls&) = delete;
  SdlControls& operator=(const SdlControls&) = delete;

  // Starts SDL's game-controller support; the pads plugged in now and later are opened as SDL
  // reports them. False (with a log line) where there is none: the keys still work.
  bool OpenPads();

  // The event an SDL event makes, if any: a new walk direction when the held keys or the pad's
  // stick change it (length 1 at full deflection, diagonals too; zero when let go), Confirm or
  // Back on a key or button press (not its repeats; Alt+Enter is the window's). A window that
  // loses focus lets go of the keys.
  std::optional<PointerEvent> Translate(const SDL_Event& event);

  std::size_t PadCount() const { return pads_.size(); }
  Vec2 Direction() const { return direction_; }

 private:
  enum Key { Up, Down, Left, Right, KeyCount };
  std::optional<PointerEvent> Update();
  void PadAdded(int deviceIndex);
  void PadRemoved(int instanceId);

  struct PadCloser {
    void operator()(_SDL_GameController* pad) const;
  };
  std::vector<std::unique_ptr<_SDL_GameController, PadCloser>> pads_;
  bool padsOpen_ = false;
  std::array<int, KeyCount> held_{};  // keys held per direction (WASD and the arrows each count)
  Vec2 stick_{};                      // the pad's left stick, -1..1, y up
  Vec2 direction_{};                  // the direction last sent
};

}  // namespace prank
