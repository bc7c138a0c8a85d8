// Where the data files are looked for: the environment, then the build's folder, then beside
// the installed program.
#include "platform/scenefile/asset_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/temp_dir.h"

namespace prank {
namespace {

TEST(AssetDir, EnvironmentThenBuildFolderThenInstallFolder) {
  // A real folder, since the second choice counts only while it exists. The program path is plain
  // text: its folder /opt/game/bin gives the install path, and the expected value keeps the ".."
  // because paths compare element by element, without being normalised.
  test::TempDir built;
  const std::filesystem::path exe = "/opt/game/bin/prankster";
  EXPECT_EQ(ChooseAssetDir("/data/assets", built.Path().string(), exe), "/data/assets")
      << "the environment wins";
  EXPECT_EQ(ChooseAssetDir("", built.Path().string(), exe), built.Path())
      << "an empty variable counts as unset";
  EXPECT_EQ(ChooseAssetDir(nullptr, built.Path().string(), exe), built.Path())
      << "the build's folder while it exists";
  EXPECT_EQ(ChooseAssetDir(nullptr, (built / "gone").string(), exe),
            std::filesystem::path("/opt/game/bin/../share/prankster/assets"))
      << "a build folder that is gone falls back to the install folder";
  EXPECT_EQ(ChooseAssetDir(nullptr, "", exe),
            std::filesystem::path("/opt/game/bin/../share/prankster/assets"))
      << "no build folder compiled in";
}

TEST(AssetDir, ReadsTheEnvironment) {
  const char* before = std::getenv("PRANK_ASSET_DIR");
  // Copied at once, because setenv and unsetenv may invalidate the pointer that getenv returned.
  const std::string saved = before ? before : "";
  ::setenv("PRANK_ASSET_DIR", "/tmp/prank-assets-here", 1);
  EXPECT_EQ(AssetDir(), "/tmp/prank-assets-here") << "PRANK_ASSET_DIR is honoured";
  ::unsetenv("PRANK_ASSET_DIR");
  EXPECT_EQ(AssetDir(), std::filesystem::path(PRANK_SOURCE_DIR) / "assets")
      << "without it, the source tree's assets folder of this build";
  // Puts back the value found at the start for tests that run later in this process; a variable
  // that was unset stays unset.
  if (before) ::setenv("PRANK_ASSET_DIR", saved.c_str(), 1);
}

}  // namespace
}  // namespace prank
