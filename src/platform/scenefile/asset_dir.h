// Where the game's data files live: the PRANK_ASSET_DIR environment variable, else the folder the
// build was made from, else "share/prankster/assets" beside the installed program.
#pragma once

#include <filesystem>
#include <string_view>

namespace prank {

std::filesystem::path AssetDir();

// The choice AssetDir makes, from its three inputs (env may be null; built may be empty).
std::filesystem::path ChooseAssetDir(const char* env, std::string_view built,
                                     const std::filesystem::path& executable);

}  // namespace prank
