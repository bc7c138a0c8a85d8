// Live reload for level designers: the open level rebuilt from its files on disk (F5 in the
// window, --watch on every change of a scene, prefab or rig file); a file with problems is
// refused with the lines `prankster check` prints, and the running level is kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace prank {

class GameHost;

class LiveReload {
 public:
  // Watches the host's scene folder, its "prefabs" folder and the rig folder.
  explicit LiveReload(GameHost& host);

  // Checks the open level's scene file and, when it is sound, opens the level again from disk.
  // False, keeping the running level, when the file has problems (Problems() has their lines,
  // also written to the log) or the level cannot be opened.
  bool Reload();
  const std::vector<std::string>& Problems() const { return problems_; }

  // True when a watched file was written, added or removed since the last call (the first call
  // only takes note of what is there).
  bool Changed();

 private:
  struct Stamp {
    std::filesystem::path path;
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  std::vector<Stamp> Scan() const;

  GameHost& host_;
  std::vector<std::filesystem::path> folders_;
  std::vector<Stamp> stamps_;
  bool scanned_ = false;
  std::vector<std::string> problems_;
};

}  // namespace prank
