// The folder where the prefs and the analytics log live: the --data-dir value, else the
// PRANKSTER_DATA_DIR environment variable, else the per-user folder that SDL names.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace prank {

struct DataDirResult {
  std::filesystem::path path;  // the folder, which exists when error is empty
  std::string error;           // names the folder and the reason it cannot be used
  bool Ok() const { return error.empty(); }
};

// Picks the folder and creates it (with its parents) when it is missing. Never throws.
DataDirResult ResolveDataDir(std::optional<std::string_view> cliValue);

}  // namespace prank
