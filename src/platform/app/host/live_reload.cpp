/*
 * Notices changed level files and rebuilds the running level. Changed compares the folders with
 * the last look; Reload checks the level's file and opens the scene again only if no problems were
 * found. Neither calls the other, so the caller has to join them.
 */
#include "platform/app/host/live_reload.h"

#include <algorithm>

#include "platform/app/host/game_host.h"
#include "platform/scenefile/scene_check.h"
#include "platform/services/log.h"

namespace prank {

LiveReload::LiveReload(GameHost& host)
    : host_(host), folders_{host.SceneDir(), host.SceneDir() / "prefabs", host.RigDir()} {}

bool LiveReload::Reload() {
  problems_.clear();
  const Scene* scene = host_.Director().Current();
  if (!scene) return false;
  const std::string name = scene->Name();
  const std::filesystem::path file = host_.SceneDir() / (name + ".json");
  problems_ = CheckSceneFile(file);
  if (!problems_.empty()) {
    for (const std::string& line : problems_) Log::Write("RELOAD: " + line);
    Log::Write("RELOAD: " + file.generic_string() + " has problems; the running level is kept");
    return false;
  }
  if (!host_.Director().Open(name)) {
    problems_.push_back(file.generic_string() + ": the level could not be opened (see the log)");
    return false;
  }
  Log::Write("RELOAD: level \"" + name + "\" rebuilt from " + file.generic_string());
  return true;
}

std::vector<LiveReload::Stamp> LiveReload::Scan() const {
  std::vector<Stamp> stamps;
  for (const std::filesystem::path& folder : folders_) {
    std::error_code ec;
    // Does not go into subfolders, hence the separate prefabs entry. A folder that cannot be
    // opened gives no stamps.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      if (!entry.is_regular_file(ec) || entry.path().extension() != ".json") continue;
      stamps.push_back({entry.path(), entry.last_write_time(ec), entry.file_size(ec)});
    }
  }
  // Directory order is unspecified; unsorted, the same files could compare as changed.
  std::sort(stamps.begin(), stamps.end(),
            [](const Stamp& a, const Stamp& b) { return a.path < b.path; });
  return stamps;
}

// The first call only sets the baseline and gives false. Each later one replaces it, so a change
// is reported once, even if the reload then fails.
bool LiveReload::Changed() {
  std::vector<Stamp> now = Scan();
  const bool changed = scanned_ && now != stamps_;
  stamps_ = std::move(now);
  scanned_ = true;
  return changed;
}

}  // namespace prank
