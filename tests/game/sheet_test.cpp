// `prankster sheet` on level 1 following its win script: one PNG of the frames in a grid, each
// cell its own moment, the time written under each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/capture/png_file.h"
#include "support/temp_dir.h"

namespace prank {
namespace {

// Mean difference per channel of two w x h blocks of the image.
double BlockDifference(const std::vector<std::uint8_t>& px, int imageW, int ax, int bx, int y,
                       int w, int h) {
  double sum = 0;
  for (int r = y; r < y + h; ++r) {
    for (int c = 0; c < w * 4; ++c) {
      const std::size_t row = static_cast<std::size_t>(r) * imageW * 4;
      sum += std::abs(px[row + ax * 4 + c] - px[row + bx * 4 + c]);
    }
  }
  return sum / (w * h * 4);
}

TEST(ContactSheet, OfLevel1HasOneDistinctCellPerTimeAndCaptionsUnderThem) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (./test runs the suites under Xvfb)";
  const test::TempDir dir;
  const std::string out = (dir / "sheet.png").string();
  const std::string cmd = std::string("PRANK_ASSET_DIR=") + PRANK_SOURCE_DIR + "/assets " +
                          PRANK_BINARY + " sheet --level 1 --at 0.4,3,12 --input " +
                          PRANK_SOURCE_DIR + "/tests/game/level1/win.txt --screen 216x384" +
                          " --cell 108 -o " + out + " --data-dir " + (dir / "d").string() +
                          " > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  std::string error;
  ASSERT_TRUE(ReadPng(out, px, w, h, &error)) << error;
  // Three cells of 108 x 192 in one row, 8 pixels around each, a 36-pixel caption under each.
  EXPECT_EQ(w, 8 + 3 * (108 + 8)) << "three cells wide";
  EXPECT_EQ(h, 8 + 192 + 36 + 8) << "one row high";
  const int cellY = 8 + 36;  // rows counted from the bottom
  const int x[] = {8, 8 + 116, 8 + 232};
  for (int a = 0; a < 3; ++a) {
    for (int b = a + 1; b < 3; ++b) {
      EXPECT_GT(BlockDifference(px, w, x[a], x[b], cellY, 108, 192), 4.0)
          << "cells " << a << " and " << b << " show different moments";
    }
  }
  int bright = 0;  // caption ink in the band under the first cell
  for (int r = 8; r < 8 + 36; ++r) {
    for (int c = x[0]; c < x[0] + 108; ++c)
      bright += px[(static_cast<std::size_t>(r) * w + c) * 4] > 180;
  }
  EXPECT_GT(bright, 20) << "the time is written under the frame";
}

}  // namespace
}  // namespace prank
