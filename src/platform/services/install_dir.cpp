/*
 * Finds the data folder by joining a relative path, fixed at build time, to the folder of the
 * running program.
 */
#include "platform/services/install_dir.h"

#include <system_error>

#ifndef PRANK_INSTALL_DATA_FROM_BIN
#define PRANK_INSTALL_DATA_FROM_BIN "../share/prankster"
#endif

namespace prank {

std::filesystem::path ExecutablePath() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe;
}

std::filesystem::path InstalledDataDir(const std::filesystem::path& executable,
                                       std::string_view fromBinToData) {
  // An unknown program path stays empty instead of becoming a folder relative to the working
  // directory.
  if (executable.empty()) return {};
  // Resolved as text, without looking at the disk: /opt/bin/game with ../share/prankster gives
  // /opt/share/prankster.
  return (executable.parent_path() / std::filesystem::path(fromBinToData)).lexically_normal();
}

std::filesystem::path InstalledDataDir() {
  return InstalledDataDir(ExecutablePath(), PRANK_INSTALL_DATA_FROM_BIN);
}

}  // namespace prank
