/*
 * Checks how ResolveDataDir picks the data folder: the command-line value, then
 * PRANKSTER_DATA_DIR, then a per-user folder. The tests of that order set the environment through
 * ScopedEnv and point it into a TempDir, so the machine's own settings neither matter nor change
 * for good. The last test expects unusable paths to come back as errors, not exceptions.
 */
#include "platform/store/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/temp_dir.h"
#include "support/text_checks.h"

namespace prank {
namespace {

namespace fs = std::filesystem;
using test::Contains;
using test::TempDir;
using test::WriteText;

// Sets (or clears, for nullopt) an environment variable and puts the old value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied before the change below, since setenv and unsetenv may invalidate getenv's pointer. A
    // variable that was unset leaves old_ without a value, so the destructor clears it again.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirTest, CommandLineWinsOverTheEnvironmentAndMissingFoldersAreCreated) {
  TempDir dir;
  ScopedEnv env("PRANKSTER_DATA_DIR", (dir / "from-env").string());
  const fs::path wanted = dir / "a" / "b" / "c";
  const DataDirResult result = ResolveDataDir(wanted.string());
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_EQ(result.path, wanted) << "--data-dir should be used as given";
  EXPECT_TRUE(fs::is_directory(wanted)) << "the folder and its parents should be created";
  EXPECT_FALSE(fs::exists(dir / "from-env")) << "the environment must not be used as well";
}

TEST(DataDirTest, EnvironmentIsUsedWithoutACommandLineValue) {
  TempDir dir;
  ScopedEnv env("PRANKSTER_DATA_DIR", (dir / "from-env").string());
  const DataDirResult result = ResolveDataDir(std::nullopt);
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_EQ(result.path, dir / "from-env") << "PRANKSTER_DATA_DIR should name the folder";
  EXPECT_TRUE(fs::is_directory(dir / "from-env")) << "the folder should be created";
}

TEST(DataDirTest, WithoutEitherTheUsersDataFolderIsUsed) {
  TempDir dir;
  // Cleared so that a value from the developer's own shell cannot win over the fallback.
  ScopedEnv env("PRANKSTER_DATA_DIR", std::nullopt);
  ScopedEnv xdg("XDG_DATA_HOME", (dir / "share").string());
  const DataDirResult result = ResolveDataDir(std::nullopt);
  ASSERT_TRUE(result.Ok()) << result.error;
  // Compares the folders themselves, not the spelling of their paths.
  EXPECT_TRUE(fs::equivalent(result.path, dir / "share" / "prankster"))
      << "expected the per-user folder under XDG_DATA_HOME, got " << result.path;
  EXPECT_TRUE(fs::is_directory(result.path)) << "the per-user folder should exist";
}

TEST(DataDirTest, UnusablePathsGiveAnErrorNamingThePathAndTheReason) {
  TempDir dir;
  WriteText(dir / "plain", "x");
  struct Case {
    fs::path path;
    std::string reasonPart;
  };
  // The first path exists but is a file; the second would need a folder inside that file.
  const Case cases[] = {
      {dir / "plain", "is not a directory"},
      {dir / "plain" / "sub", "cannot create"},
  };
  for (const Case& c : cases) {
    DataDirResult result;
    EXPECT_NO_THROW(result = ResolveDataDir(c.path.string())) << c.path;
    ASSERT_FALSE(result.Ok()) << "a folder that cannot exist must be an error: " << c.path;
    EXPECT_TRUE(Contains(result.error, c.path.string()))
        << "error should name the path: " << result.error;
    EXPECT_TRUE(Contains(result.error, c.reasonPart))
        << "error should give the reason: " << result.error;
  }
  // An empty value still counts as given, unlike nullopt, so it must not fall through to the
  // environment.
  EXPECT_FALSE(ResolveDataDir(std::string_view{}).Ok()) << "an empty --data-dir is an error";
}

}  // namespace
}  // namespace prank
