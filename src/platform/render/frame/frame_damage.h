// FrameDamage: the parts of the screen a frame changed since the one before it, as a few
// rectangles of pixels, so that a buffer which keeps its last frame is only redrawn there.
#pragma once

#include <cstddef>
#include <vector>

namespace prank {

// Pixels x0 <= x < x1, y0 <= y < y1 of a framebuffer (origin lower-left).
struct PixelBox {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;

  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  long long Area() const {
    return Empty() ? 0 : static_cast<long long>(x1 - x0) * static_cast<long long>(y1 - y0);
  }
  bool Overlaps(const PixelBox& o) const {
    return !Empty() && !o.Empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  bool operator==(const PixelBox&) const = default;
};

PixelBox Union(const PixelBox& a, const PixelBox& b);
PixelBox Intersection(const PixelBox& a, const PixelBox& b);

// Walks two sequences of keyed entries in order, pairing equal keys without crossing pairs
// (an entry added, removed or moved is left unpaired; a run of up to kMatchAhead entries added
// or removed together leaves the rest paired). For each pair same(i, j) tells whether old entry
// i and new entry j look alike; changed(i, j) is called for every pair that does not and for
// every unpaired entry, with the other index npos. Whatever changed() is not told about is
// drawn alike in both sequences and in the same order relative to the rest.
inline constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);
inline constexpr std::size_t kMatchAhead = 8;
template <class KeyEqual, class Same, class Changed>
void MatchInOrder(std::size_t oldCount, std::size_t newCount, KeyEqual keyEqual, Same same,
                  Changed changed) {
  std::size_t i = 0, j = 0;
  while (i < oldCount && j < newCount) {
    if (keyEqual(i, j)) {
      if (!same(i, j)) changed(i, j);
      ++i;
      ++j;
      continue;
    }
    // The nearest entry ahead on either side that pairs with the other side's next one.
    std::size_t added = 0, removed = 0;
    for (std::size_t d = 1; d <= kMatchAhead && !added && !removed; ++d) {
      if (j + d < newCount && keyEqual(i, j + d)) {
        added = d;  // added before old entry i
      } else if (i + d < oldCount && keyEqual(i + d, j)) {
        removed = d;
      }
    }
    if (added) {
      for (; added > 0; --added) changed(kNoEntry, j++);
    } else if (removed) {
      for (; removed > 0; --removed) changed(i++, kNoEntry);
    } else {
      changed(i++, kNoEntry);
      changed(kNoEntry, j++);
    }
  }
  for (; i < oldCount; ++i) changed(i, kNoEntry);
  for (; j < newCount; ++j) changed(kNoEntry, j);
}

class FrameDamage {
 public:
  // Up to this many rectangles are redrawn one after another; more are merged.
  static constexpr std::size_t kMaxRects = 4;

  // Starts a frame drawn inside bounds: nothing damaged yet.
  void Begin(const PixelBox& bounds);
  // Marks box (clipped to the bounds) as changed.
  void Add(const PixelBox& box);
  // Marks everything as changed.
  void AddAll() { Add(bounds_); }
  // The rectangles to redraw: together they cover everything added, none overlaps another, at
  // most kMaxRects of them; the whole bounds once the pieces would cost about as much. Empty
  // when nothing changed.
  const std::vector<PixelBox>& Rects();

 private:
  PixelBox bounds_;
  std::vector<PixelBox> rects_;
};

}  // namespace prank
