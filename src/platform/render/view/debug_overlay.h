// DebugOverlay: the lines and labels a level designer's overlay shows in one frame, in world
// space, filled anew each frame into storage kept between frames; the renderer draws it on top.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "core/math.h"

namespace prank {

class Collider;

class DebugOverlay {
 public:
  static constexpr std::size_t kMaxLines = 8192;
  static constexpr std::size_t kMaxLabels = 256;
  static constexpr std::size_t kLabelChars = 96;  // longer texts are cut

  struct Line {
    Vec3 a{};
    Vec3 b{};
    Rgba color{};
  };
  struct Label {
    Vec3 at{};
    Rgba color{};
    std::array<char, kLabelChars> text{};
    std::size_t length = 0;
    bool onScreen = false;  // at is in screen pixels (x, y up from the lower-left), not the world
    std::string_view Text() const { return {text.data(), length}; }
  };

  DebugOverlay() {
    lines_.reserve(kMaxLines);
    labels_.reserve(kMaxLabels);
  }

  bool enabled = false;  // F3 in the window, --overlay for screenshots and sheets

  void Clear() {
    lines_.clear();
    labels_.clear();
  }
  // Past the limits more lines and labels are dropped, never allocated.
  void AddLine(Vec3 a, Vec3 b, Rgba color) {
    if (lines_.size() < kMaxLines) lines_.push_back({a, b, color});
  }
  void AddLabel(Vec3 at, std::string_view text, Rgba color);
  // A line of text on the screen, its left end at pixel (x, y) (a notice, not a place in the
  // level).
  void AddScreenLabel(Vec2 at, std::string_view text, Rgba color);
  // A horizontal circle (or the arc from angle `from` to `to`, degrees of yaw from +z).
  void AddArc(Vec3 centre, float radius, float from, float to, Rgba color, int segments = 32);
  // The outline of an enabled collider as it stands in the world.
  void AddCollider(const Collider& collider, const glm::mat4& world, Rgba color);

  const std::vector<Line>& Lines() const { return lines_; }
  const std::vector<Label>& Labels() const { return labels_; }

 private:
  Label* PushLabel(Vec3 at, std::string_view text, Rgba color);

  std::vector<Line> lines_;
  std::vector<Label> labels_;
};

}  // namespace prank
