// PNG files: a rendered frame written and read back, the right way up, and clear errors.
#include "platform/render/capture/png_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/frame/render_fixture.h"
#include "support/temp_dir.h"

namespace prank::test {
namespace {

TEST(PngFile, WritesRowsTopDownAndReadsThemBackBottomUp) {
  // 3 x 2 image: bottom row red, green, blue; top row white, black, half-transparent grey.
  const std::vector<std::uint8_t> px = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                        255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 64};
  TempDir dir;
  const std::string path = (dir / "small.png").string();
  std::string error;
  ASSERT_TRUE(WritePng(path, px, 3, 2, &error)) << error;
  const std::string bytes = ReadText(path);
  ASSERT_GE(bytes.size(), 8u) << "the file must hold at least the PNG signature";
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << "PNG signature";
  // The first row in the file is the top row: bytes 16..23 of IHDR hold width and height.
  EXPECT_EQ(static_cast<unsigned char>(bytes[19]), 3u) << "width in the header";
  EXPECT_EQ(static_cast<unsigned char>(bytes[23]), 2u) << "height in the header";

  std::vector<std::uint8_t> back;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng(path, back, w, h, &error)) << error;
  EXPECT_EQ(w, 3) << "width read back";
  EXPECT_EQ(h, 2) << "height read back";
  EXPECT_EQ(back, px) << "pixels come back exactly, bottom row first";
}

TEST(PngFile, ErrorsNameTheFile) {
  std::string error;
  const std::vector<std::uint8_t> px(4 * 4, 255);
  EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", px, 2, 2, &error)) << "no such folder";
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos) << error;
  EXPECT_FALSE(WritePng("/tmp/too-few.png", px, 3, 3, &error)) << "9 pixels wanted, 4 given";
  EXPECT_NE(error.find("too-few.png"), std::string::npos) << error;

  TempDir dir;
  WriteText(dir / "bad.png", "not a png at all");
  std::vector<std::uint8_t> back;
  int w = 0, h = 0;
  EXPECT_FALSE(ReadPng((dir / "bad.png").string(), back, w, h, &error)) << "garbage is refused";
  EXPECT_NE(error.find("bad.png"), std::string::npos) << error;
}

class RenderedPng : public RenderTest {};

TEST_F(RenderedPng, AFrameSurvivesTheRoundTrip) {
  TestScene t = BuildTestScene();
  const Frame f = RenderFrame(*t.scene);
  TempDir dir;
  std::string path = (dir / "frame.png").string();
  // Developers can keep the screenshot: PRANK_RENDER_SHOTS names a folder for it.
  if (const char* shots = std::getenv("PRANK_RENDER_SHOTS")) {
    path = (std::filesystem::path(shots) / "render_test_scene.png").string();
  }
  std::string error;
  ASSERT_TRUE(WritePng(path, f.rgba, f.w, f.h, &error)) << error;
  std::vector<std::uint8_t> back;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng(path, back, w, h, &error)) << error;
  EXPECT_EQ(w, 540) << "width of the screenshot";
  EXPECT_EQ(h, 960) << "height of the screenshot";
  EXPECT_TRUE(back == f.rgba) << "the screenshot holds exactly the rendered pixels";
}

}  // namespace
}  // namespace prank::test
