// Where the game's data files live: the PRANK_ASSET_DIR environment variable, else the installed
// game's data folder found from the program's path, else the source folder the build was made from.
#pragma once

#include <filesystem>
#include <string_view>

namespace prank {

std::filesystem::path AssetDir();

// The choice AssetDir makes, from its three inputs (env may be null; built may be empty;
// installed is the data folder the program would have if installed).
std::filesystem::path ChooseAssetDir(const char* env, const std::filesystem::path& installed,
                                     std::string_view built);

}  // namespace prank
