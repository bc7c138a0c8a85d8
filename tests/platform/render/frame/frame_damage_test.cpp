// The damage of a frame: entries paired in order between two frames, and the changed boxes
// merged into a few rectangles that cover them.
#include "platform/render/frame/frame_damage.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace prank {
namespace {

// The old and new sequences as letters (a key each; an upper-case letter looks different from
// its lower-case self), and the entries reported changed: old ones as "-k", new ones as "+k".
std::string Changes(const std::string& before, const std::string& now) {
  std::string out;
  auto key = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  MatchInOrder(
      before.size(), now.size(),
      [&](std::size_t i, std::size_t j) { return key(before[i]) == key(now[j]); },
      [&](std::size_t i, std::size_t j) { return before[i] == now[j]; },
      [&](std::size_t i, std::size_t j) {
        if (i != kNoEntry) out += std::string("-") + before[i];
        if (j != kNoEntry) out += std::string("+") + now[j];
      });
  return out;
}

TEST(MatchInOrder, ReportsWhatWasAddedRemovedChangedOrMovedAndNothingElse) {
  struct Case {
    const char* before;
    const char* now;
    const char* changes;
  };
  const Case cases[] = {
      {"abcd", "abcd", ""},
      {"abcd", "aBcd", "-b+B"},
      {"abcd", "abxcd", "+x"},  // one added in the middle: the rest still pair
      {"abcd", "acd", "-b"},    // one removed
      {"abcd", "abc", "-d"},
      {"", "ab", "+a+b"},
      {"ab", "", "-a-b"},
      {"abcd", "acbd", "+c-c"},  // two swapped: one of them drawn again
      {"abcd", "wxyz", "-a+w-b+x-c+y-d+z"},
      {"abcd", "xbcd", "-a+x"},
      {"abcd", "abxyzcd", "+x+y+z"},  // a run added (a label and its backing)
      {"abcdefgh", "abgh", "-c-d-e-f"},
      {"ab", "abcdefghijkl", "+c+d+e+f+g+h+i+j+k+l"},
      {"a0123456789b", "ab", "-0+b-1-2-3-4-5-6-7-8-9-b"},  // too far ahead to pair b
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Changes(c.before, c.now), c.changes) << c.before << " -> " << c.now;
  }
}

TEST(MatchInOrder, EveryEntryOutsideThePairsIsReported) {
  // Whatever the sequences, an entry is either paired alike with one of the other side, in
  // order, or reported: the pixels it touched are then drawn again.
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"abcabc", "cbacba"}, {"aaaa", "aa"}, {"abab", "baba"}, {"abcdef", "fedcba"}};
  for (const auto& [before, now] : pairs) {
    std::vector<bool> oldSeen(before.size()), newSeen(now.size());
    std::size_t lastI = 0, lastJ = 0;
    bool ordered = true, first = true;
    MatchInOrder(
        before.size(), now.size(),
        [&](std::size_t i, std::size_t j) { return before[i] == now[j]; },
        [&](std::size_t i, std::size_t j) {
          if (!first && (i <= lastI || j <= lastJ)) ordered = false;
          first = false;
          lastI = i;
          lastJ = j;
          oldSeen[i] = newSeen[j] = true;
          return true;
        },
        [&](std::size_t i, std::size_t j) {
          if (i != kNoEntry) oldSeen[i] = true;
          if (j != kNoEntry) newSeen[j] = true;
        });
    EXPECT_TRUE(ordered) << before << " -> " << now << ": pairs keep both orders";
    for (std::size_t i = 0; i < oldSeen.size(); ++i)
      EXPECT_TRUE(oldSeen[i]) << before << " -> " << now << ": old entry " << i << " accounted for";
    for (std::size_t j = 0; j < newSeen.size(); ++j)
      EXPECT_TRUE(newSeen[j]) << before << " -> " << now << ": new entry " << j << " accounted for";
  }
}

bool Covers(const std::vector<PixelBox>& rects, const PixelBox& box) {
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      bool in = false;
      for (const PixelBox& r : rects) in |= x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
      if (!in) return false;
    }
  return true;
}

TEST(FrameDamage, RectanglesCoverWhatChangedWithoutOverlapAndStayFew) {
  const PixelBox bounds{0, 0, 540, 960};
  FrameDamage damage;
  damage.Begin(bounds);
  EXPECT_TRUE(damage.Rects().empty()) << "nothing changed, nothing to draw";

  // Boxes scattered over the screen, some overlapping, some beyond its edges.
  std::vector<PixelBox> boxes;
  for (int k = 0; k < 24; ++k) {
    const int x = (k * 97) % 560 - 20, y = (k * 211) % 1000 - 20;
    boxes.push_back({x, y, x + 10 + (k % 5) * 7, y + 12 + (k % 3) * 9});
  }
  damage.Begin(bounds);
  for (const PixelBox& b : boxes) damage.Add(b);
  const std::vector<PixelBox> rects = damage.Rects();
  EXPECT_LE(rects.size(), FrameDamage::kMaxRects) << "merged into a few passes";
  for (const PixelBox& b : boxes) {
    EXPECT_TRUE(Covers(rects, Intersection(b, bounds)))
        << "box at " << b.x0 << "," << b.y0 << " is covered";
  }
  for (std::size_t a = 0; a < rects.size(); ++a) {
    EXPECT_EQ(Intersection(rects[a], bounds), rects[a])
        << "rectangle " << a << " inside the bounds";
    for (std::size_t b = a + 1; b < rects.size(); ++b)
      EXPECT_FALSE(rects[a].Overlaps(rects[b])) << "rectangles " << a << " and " << b << " apart";
  }
}

TEST(FrameDamage, FarApartChangesStaySeparateAndMostOfTheScreenIsDrawnWhole) {
  const PixelBox bounds{0, 0, 540, 960};
  FrameDamage damage;
  damage.Begin(bounds);
  damage.Add({10, 10, 60, 60});
  damage.Add({400, 800, 450, 850});
  damage.Add({20, 20, 40, 40});  // inside the first
  const std::vector<PixelBox> two = damage.Rects();
  ASSERT_EQ(two.size(), 2u) << "two corners apart are two small passes";
  EXPECT_EQ(two[0].Area() + two[1].Area(), 2 * 50 * 50) << "of their own size";

  damage.Begin(bounds);
  damage.Add({0, 0, 300, 900});
  damage.Add({320, 0, 540, 900});
  const std::vector<PixelBox> whole = damage.Rects();
  ASSERT_EQ(whole.size(), 1u) << "pieces covering most of the screen";
  EXPECT_EQ(whole[0], bounds) << "are drawn as the whole";

  damage.Begin(bounds);
  damage.AddAll();
  ASSERT_EQ(damage.Rects().size(), 1u) << "everything";
  EXPECT_EQ(damage.Rects()[0], bounds) << "is the bounds";
}

}  // namespace
}  // namespace prank
