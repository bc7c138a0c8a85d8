/*
 * Picks the data folder from three sources in a fixed order, then makes sure that it exists as a
 * directory. The first source present decides: if its folder cannot be used, the result carries
 * the error and no other source is tried.
 */
#include "platform/store/data_dir.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace prank {

namespace {

// Creates folder and its parents if needed; the error text names the folder and the reason.
std::string EnsureFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  // A missing folder is an expected case, so the returned type decides and ec is not read.
  const auto status = std::filesystem::status(folder, ec);
  if (std::filesystem::is_directory(status)) return {};
  if (std::filesystem::exists(status)) {
    return "data directory " + folder.string() + " exists but is not a directory";
  }
  ec.clear();
  std::filesystem::create_directories(folder, ec);
  if (ec) return "cannot create data directory " + folder.string() + ": " + ec.message();
  if (!std::filesystem::is_directory(folder, ec)) {
    return "cannot create data directory " + folder.string() + ": it is not a directory";
  }
  return {};
}

}  // namespace

DataDirResult ResolveDataDir(std::optional<std::string_view> cliValue) {
  DataDirResult result;
  if (cliValue) {
    // An empty option is an error, whereas an empty environment variable counts as unset and falls
    // through to SDL's folder.
    if (cliValue->empty()) {
      result.error = "--data-dir was given an empty path";
      return result;
    }
    result.path = std::filesystem::path(std::string(*cliValue));
  } else if (const char* env = std::getenv("PRANKSTER_DATA_DIR"); env && *env) {
    result.path = env;
  } else {
    // SDL_GetPrefPath needs no SDL_Init; it also creates the folder.
    char* pref = SDL_GetPrefPath("", "prankster");
    if (!pref) {
      result.error = std::string("cannot find the per-user data directory: ") + SDL_GetError();
      return result;
    }
    // The path copies the text, so SDL's buffer can be freed right after.
    result.path = pref;
    SDL_free(pref);
  }
  result.error = EnsureFolder(result.path);
  return result;
}

}  // namespace prank
