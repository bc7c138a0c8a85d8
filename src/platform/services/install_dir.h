// Where an installed game keeps its data: a folder found from the program's own path (bin/ beside
// share/prankster/ by default), so an install works whatever prefix it was copied under.
#pragma once

#include <filesystem>
#include <string_view>

namespace prank {

// This process's program file (links resolved); empty when the system does not say.
std::filesystem::path ExecutablePath();

// The data folder of a game installed with its program at executable: the program's folder
// joined with fromBinToData (the build's relative path from the binary folder to the data folder).
std::filesystem::path InstalledDataDir(const std::filesystem::path& executable,
                                       std::string_view fromBinToData);

// The data folder of this program, were it installed.
std::filesystem::path InstalledDataDir();

}  // namespace prank
