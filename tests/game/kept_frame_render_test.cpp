// Every shipped level played through its win script with each frame drawn over the one before
// it, as the window draws on a software GL: at every check the frame is the one drawn whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/game_report.h"
#include "platform/app/drivers/headless_driver.h"
#include "platform/app/input/input_script.h"
#include "platform/render/capture/offscreen_context.h"
#include "platform/render/frame/renderer.h"
#include "platform/services/log.h"
#include "platform/ui/canvas.h"
#include "support/gl_target.h"
#include "support/shipped_level.h"

namespace prank::test {
namespace {

struct KeptCase {
  int level;
  int w, h;  // the window; the game is letterboxed inside it
  // The script, recorded at 9:16, plays to the finish at this size (its drags are pixels: at
  // another shape of screen the prankster walks another path).
  bool finishes = true;
};

void PrintTo(const KeptCase& c, std::ostream* os) {
  *os << "level " << c.level << " at " << c.w << "x" << c.h;
}

class KeptFrameLevel : public ::testing::TestWithParam<KeptCase> {};

// Checks every this many frames; each frame in between is drawn over the last.
constexpr int kCheckEvery = 12;

TEST_P(KeptFrameLevel, PlaysToTheFinishWithEveryFrameAsDrawnWhole) {
  const KeptCase c = GetParam();
  std::string why;
  std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(c.w, c.h, why);
  if (!context) GTEST_SKIP() << "no offscreen OpenGL: " << why;
  const Viewport vp = LetterboxViewport(c.w, c.h);
  ShippedLevel level({static_cast<float>(vp.w), static_cast<float>(vp.h)});
  ASSERT_TRUE(level.Open(c.level)) << "level " << c.level << " opens";
  LogCapture log;
  const GameHooks hooks = ShippedGameHooks(log);
  ScriptPlayer player(level.Host(), hooks);
  Options o;
  o.inputFile = (std::filesystem::path(PRANK_SOURCE_DIR) / "tests" / "game" /
                 ("level" + std::to_string(c.level)) / "win.txt")
                    .string();
  ASSERT_TRUE(player.Open(o, why)) << why;
  InputScript script;
  ASSERT_TRUE(LoadInputScript(o.inputFile, script, why)) << why;
  // Through the script, the prank scene and a little of the finish screen after it.
  const double seconds = (script.events.empty() ? 0.0 : script.events.back().time) + 6.0;
  const long frames = static_cast<long>(seconds * 60.0);

  FrameLoop loop(level.Host(), 1.0f / 60.0f, &player);
  Renderer kept, whole;
  GlTarget keptTarget(c.w, c.h), wholeTarget(c.w, c.h);
  int checks = 0;
  for (long f = 1; f <= frames; ++f) {
    loop.RunTo(f);
    keptTarget.Bind();
    kept.Render(level.Current(), vp, f == 1 ? LastFrame::Gone : LastFrame::Kept);
    if (f % kCheckEvery != 0 && f != frames) continue;
    wholeTarget.Bind();
    whole.Render(level.Current(), vp);
    const int apart = PixelsApart(keptTarget.Read(), wholeTarget.Read());
    ++checks;
    ASSERT_EQ(apart, 0) << "frame " << f << " (" << static_cast<double>(f) / 60.0
                        << " s): pixels unlike the frame drawn whole";
  }
  EXPECT_GT(checks, 40) << "the run was checked all along";
  const nlohmann::json report = GameReport(level.Host(), log.Lines());
  if (c.finishes) {
    EXPECT_TRUE(report["screens"]["finish"]) << "the win script reached the finish screen";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KeptFrameLevel,
    ::testing::Values(KeptCase{1, 270, 480}, KeptCase{2, 270, 480}, KeptCase{3, 270, 480},
                      KeptCase{4, 270, 480}, KeptCase{5, 270, 480}, KeptCase{6, 270, 480},
                      KeptCase{7, 270, 480}, KeptCase{8, 270, 480}, KeptCase{9, 270, 480},
                      KeptCase{10, 270, 480}, KeptCase{11, 270, 480},
                      // 3:4, with bars beside the game
                      KeptCase{1, 360, 480, false}, KeptCase{6, 360, 480, false}),
    [](const ::testing::TestParamInfo<KeptCase>& info) {
      return "Level" + std::to_string(info.param.level) + "_" + std::to_string(info.param.w) + "x" +
             std::to_string(info.param.h);
    });

}  // namespace
}  // namespace prank::test
