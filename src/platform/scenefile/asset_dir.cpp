#include "platform/scenefile/asset_dir.h"

#include <cstdlib>
#include <system_error>

#ifndef PRANK_ASSET_DIR
#define PRANK_ASSET_DIR ""
#endif

namespace prank {

std::filesystem::path ChooseAssetDir(const char* env, std::string_view built,
                                     const std::filesystem::path& executable) {
  if (env && *env) return env;
  std::error_code ec;
  // The build tree's folder serves only while it is there (not on a machine it was copied to).
  if (!built.empty() && std::filesystem::is_directory(built, ec)) return std::string(built);
  return executable.parent_path() / ".." / "share" / "prankster" / "assets";
}

std::filesystem::path AssetDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ChooseAssetDir(std::getenv("PRANK_ASSET_DIR"), PRANK_ASSET_DIR, exe);
}

}  // namespace prank
