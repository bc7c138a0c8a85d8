#include "platform/scenefile/asset_dir.h"

#include <cstdlib>
#include <system_error>

#include "platform/services/install_dir.h"

#ifndef PRANK_ASSET_DIR
#define PRANK_ASSET_DIR ""
#endif

namespace prank {

std::filesystem::path ChooseAssetDir(const char* env, const std::filesystem::path& installed,
                                     std::string_view built) {
  if (env && *env) return env;
  std::error_code ec;
  // An installed program reads the scenes installed with it, even where the tree it was built
  // from is still on the same machine.
  if (!installed.empty() && std::filesystem::is_directory(installed / "scenes", ec))
    return installed;
  // A program run from its build tree reads the source folder, while that is there.
  if (!built.empty() && std::filesystem::is_directory(built, ec)) return std::string(built);
  // Neither: the installed folder is where the errors say the files were looked for.
  return installed;
}

std::filesystem::path AssetDir() {
  return ChooseAssetDir(std::getenv("PRANK_ASSET_DIR"), InstalledDataDir(), PRANK_ASSET_DIR);
}

}  // namespace prank
