/*
 * Finds a font by its file name, checking single folders first and walking the system's whole font
 * tree only when they all fail, and passes on a font's problem line. File checks report through
 * error codes, so a folder that cannot be read counts as no match.
 */
#include "platform/render/text/font_files.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/services/install_dir.h"
#include "platform/services/log.h"

namespace prank {

namespace {

bool IsFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

std::string FindFontFile(std::string_view fileName) {
  namespace fs = std::filesystem;
  const fs::path name{std::string(fileName)};
  // An unset and an empty variable are treated alike, and a folder that lacks the file falls
  // through to the next place.
  if (const char* dir = std::getenv("PRANKSTER_FONT_DIR"); dir && *dir) {
    if (IsFile(fs::path(dir) / name)) return (fs::path(dir) / name).string();
  }
  // An installed game's own fonts folder: copies, or links to the system's font packages.
  if (const fs::path installed = InstalledDataDir(); !installed.empty()) {
    if (IsFile(installed / "fonts" / name)) return (installed / "fonts" / name).string();
  }
  static const char* const kFolders[] = {
      "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto",
      "/usr/share/fonts/truetype",        "/usr/local/share/fonts",
      "/usr/share/fonts/opentype/noto",
  };
  for (const char* folder : kFolders) {
    if (IsFile(fs::path(folder) / name)) return (fs::path(folder) / name).string();
  }
  // Other distributions file fonts under other sub-folders; look through the whole tree once.
  std::error_code ec;
  // The first match in directory order wins; an error while walking ends the search with no
  // result.
  for (fs::recursive_directory_iterator it("/usr/share/fonts", ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->path().filename() == name && IsFile(it->path())) return it->path().string();
  }
  return {};
}

void ReportFontProblem(std::string line, std::vector<std::string>* notes) {
  if (notes) {
    notes->push_back(std::move(line));
  } else {
    Log::Write(line);
  }
}

}  // namespace prank
