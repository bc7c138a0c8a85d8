#include "platform/render/frame/frame_damage.h"

#include <algorithm>

namespace prank {

namespace {

// Two rectangles are drawn as one when that adds no more than about one rasteriser tile of
// pixels: a pass of its own costs more than that.
constexpr long long kMergeSlack = 64 * 64;
// Pieces covering more than this part of the bounds are drawn as the whole.
constexpr double kWholeShare = 0.6;

long long Growth(const PixelBox& a, const PixelBox& b) {
  return Union(a, b).Area() - a.Area() - b.Area();
}

}  // namespace

PixelBox Union(const PixelBox& a, const PixelBox& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PixelBox Intersection(const PixelBox& a, const PixelBox& b) {
  const PixelBox r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
                   std::min(a.y1, b.y1)};
  return r.Empty() ? PixelBox{} : r;
}

void FrameDamage::Begin(const PixelBox& bounds) {
  bounds_ = bounds;
  rects_.clear();
}

void FrameDamage::Add(const PixelBox& box) {
  const PixelBox clipped = Intersection(box, bounds_);
  if (clipped.Empty()) return;
  // Most boxes of a frame fall inside or beside one already added (the parts of a character).
  for (PixelBox& r : rects_) {
    if (r.Overlaps(clipped) || Growth(r, clipped) <= kMergeSlack) {
      r = Union(r, clipped);
      return;
    }
  }
  rects_.push_back(clipped);
}

const std::vector<PixelBox>& FrameDamage::Rects() {
  for (;;) {
    // Overlapping pieces, and pieces whose union is barely larger, become one.
    bool merged = false;
    for (std::size_t a = 0; a < rects_.size() && !merged; ++a) {
      for (std::size_t b = a + 1; b < rects_.size(); ++b) {
        if (rects_[a].Overlaps(rects_[b]) || Growth(rects_[a], rects_[b]) <= kMergeSlack) {
          rects_[a] = Union(rects_[a], rects_[b]);
          rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(b));
          merged = true;
          break;
        }
      }
    }
    if (merged) continue;
    if (rects_.size() <= kMaxRects) break;
    // Too many: the two whose union adds the fewest pixels become one.
    std::size_t bestA = 0, bestB = 1;
    long long best = Growth(rects_[0], rects_[1]);
    for (std::size_t a = 0; a < rects_.size(); ++a) {
      for (std::size_t b = a + 1; b < rects_.size(); ++b) {
        const long long g = Growth(rects_[a], rects_[b]);
        if (g < best) {
          best = g;
          bestA = a;
          bestB = b;
        }
      }
    }
    rects_[bestA] = Union(rects_[bestA], rects_[bestB]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
  }
  long long area = 0;
  for (const PixelBox& r : rects_) area += r.Area();
  if (rects_.size() > 1 &&
      static_cast<double>(area) > kWholeShare * static_cast<double>(bounds_.Area())) {
    rects_.clear();
    rects_.push_back(bounds_);
  }
  return rects_;
}

}  // namespace prank
