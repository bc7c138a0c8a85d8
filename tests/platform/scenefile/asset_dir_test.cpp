// Where the data files are looked for: the environment, then the installed game's folder found
// from the program's path, then the source folder of the build.
#include "platform/scenefile/asset_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/services/install_dir.h"
#include "support/temp_dir.h"

namespace prank {
namespace {

// ChooseAssetDir gets its three candidates as arguments, so the order of preference is tested
// without touching the process environment. The first test grows a temporary tree step by step,
// and its checks depend on what exists at that moment. InstalledDataDir works on paths alone, and
// AssetDir is the one call here that reads the real variable, which its test changes and then puts
// back.
TEST(AssetDir, EnvironmentThenInstalledFolderThenBuildFolder) {
  test::TempDir tree;
  const std::filesystem::path built = tree / "src" / "assets";
  const std::filesystem::path installed = tree / "opt" / "share" / "prankster";
  std::filesystem::create_directories(built);
  std::filesystem::create_directories(installed);
  const std::filesystem::path notInstalled = tree / "usr" / "share" / "prankster";

  EXPECT_EQ(ChooseAssetDir("/data/assets", installed, built.string()), "/data/assets")
      << "the environment wins";
  EXPECT_EQ(ChooseAssetDir(nullptr, installed, built.string()), built)
      << "a data folder without scenes is not an installed game";
  // This folder is the only change since the check before, so it alone turns the answer from the
  // build folder to the installed one.
  std::filesystem::create_directories(installed / "scenes");
  EXPECT_EQ(ChooseAssetDir(nullptr, installed, built.string()), installed)
      << "an installed program reads its own files while its build tree is still there";
  EXPECT_EQ(ChooseAssetDir("", installed, built.string()), installed)
      << "an empty variable counts as unset";
  EXPECT_EQ(ChooseAssetDir(nullptr, notInstalled, built.string()), built)
      << "a program that was not installed reads the build's source folder";
  EXPECT_EQ(ChooseAssetDir(nullptr, notInstalled, (tree / "gone").string()), notInstalled)
      << "with neither folder there, the installed one is named (in the errors that follow)";
  EXPECT_EQ(ChooseAssetDir(nullptr, notInstalled, ""), notInstalled)
      << "no build folder compiled in";
}

TEST(AssetDir, InstalledFolderIsFoundFromTheProgramPath) {
  // Paths compare part by part, so the result must have its ".." folded away:
  // /opt/game/bin/../share/prankster would not be equal.
  EXPECT_EQ(InstalledDataDir("/opt/game/bin/prankster", "../share/prankster"),
            std::filesystem::path("/opt/game/share/prankster"))
      << "bin/ beside share/, under any prefix";
  EXPECT_EQ(InstalledDataDir("/usr/games/prankster", "../share/games/prankster"),
            std::filesystem::path("/usr/share/games/prankster"))
      << "another layout's relative path";
  EXPECT_EQ(InstalledDataDir("", "../share/prankster"), std::filesystem::path())
      << "no program path: no folder, never one relative to the working folder";
}

TEST(AssetDir, ReadsTheEnvironment) {
  const char* before = std::getenv("PRANK_ASSET_DIR");
  // The text is copied because setenv may invalidate the pointer from getenv. Afterwards the
  // pointer only tells whether the variable was set.
  const std::string saved = before ? before : "";
  ::setenv("PRANK_ASSET_DIR", "/tmp/prank-assets-here", 1);
  EXPECT_EQ(AssetDir(), "/tmp/prank-assets-here") << "PRANK_ASSET_DIR is honoured";
  ::unsetenv("PRANK_ASSET_DIR");
  EXPECT_EQ(AssetDir(), std::filesystem::path(PRANK_SOURCE_DIR) / "assets")
      << "without it, a test program in the build tree reads the source tree's assets folder";
  // If the variable was not set at the start, the unsetenv above has already restored that state.
  if (before) ::setenv("PRANK_ASSET_DIR", saved.c_str(), 1);
}

}  // namespace
}  // namespace prank
