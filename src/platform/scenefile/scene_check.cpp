/*
 * Loads scene files into throwaway Scene objects and turns what goes wrong into printable lines.
 * RunCheck lists the folder, optionally compares it with the expected level names, then passes
 * each file through CheckOne with one shared SceneValidation. CheckSceneFile takes the same path
 * for a single file but without that validation. Problem lines decide the exit code, while warning
 * lines travel in a separate vector and are only printed and counted.
 */
#include "platform/scenefile/scene_check.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/scenefile/prefab_cache.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/scenefile/scene_validation.h"

namespace prank {

namespace {

// A scene file's problem lines, with what the game checks of a built scene when a validation is
// given.
std::vector<std::string> CheckOne(const std::filesystem::path& file,
                                  std::vector<std::string>* warningLines,
                                  const SceneWarnings& warnings, SceneValidation* validation) {
  Scene scene(file.stem().string());
  std::vector<std::string> lines;
  const bool sound = LoadSceneFile(file, scene, lines);
  // Runs even after a failed load, on whatever objects were built, so one pass reports as much as
  // it can.
  if (validation) validation->Check(scene, file.generic_string(), lines);
  // The validation may have added lines after a clean load, so both tests are needed before
  // warnings may judge the scene. An empty warnings function or a null warningLines skips this
  // step.
  if (sound && lines.empty() && warnings && warningLines) {
    for (const std::string& w : warnings(scene))
      warningLines->push_back(file.generic_string() + ": warning: " + w);
  }
  return lines;
}

// The scene files a folder of the game's levels lacks or holds besides them.
std::vector<SceneFileError> LevelTableProblems(const std::filesystem::path& dir,
                                               const std::vector<std::filesystem::path>& files,
                                               int levelCount) {
  const std::string levels =
      "the game's levels are 1.json to " + std::to_string(levelCount) + ".json";
  // Indexed by level number, so slot 0 stays unused: a levelCount of 3 gives four slots.
  std::vector<bool> found(static_cast<std::size_t>(levelCount) + 1, false);
  std::vector<SceneFileError> problems;
  for (const std::filesystem::path& file : files) {
    const std::string stem = file.stem().string();
    int n = 0;
    // from_chars stops at the first character that is not a digit and accepts leading zeros, hence
    // the extra tests below. "2b" parses as 2 but ends early, and "01" parses as 1 but differs
    // from to_string(1), so neither counts as a level.
    const auto [end, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), n);
    const bool level = ec == std::errc() && end == stem.data() + stem.size() && n >= 1 &&
                       n <= levelCount && stem == std::to_string(n);
    if (level) {
      found[static_cast<std::size_t>(n)] = true;
    } else {
      problems.push_back({file.generic_string(), "", "", "not a level of the game: " + levels});
    }
  }
  for (int n = 1; n <= levelCount; ++n) {
    if (found[static_cast<std::size_t>(n)]) continue;
    problems.push_back({(dir / (std::to_string(n) + ".json")).generic_string(), "", "",
                        "missing: " + levels + ", each one there"});
  }
  return problems;
}

}  // namespace

std::vector<std::string> CheckSceneFile(const std::filesystem::path& file,
                                        std::vector<std::string>* warningLines,
                                        const SceneWarnings& warnings) {
  return CheckOne(file, warningLines, warnings, nullptr);
}

int RunCheck(const std::filesystem::path& dir, std::ostream& out, const SceneWarnings& warnings,
             int levelCount) {
  SceneFolder folder = ListSceneFolder(dir);
  if (levelCount > 0) {
    // Merged before the printing and counting below, so a stray or missing level fails the check
    // like any other folder problem.
    for (SceneFileError& e : LevelTableProblems(dir, folder.files, levelCount))
      folder.problems.push_back(std::move(e));
  }
  for (const SceneFileError& e : folder.problems) out << e.Text() << "\n";
  if (folder.files.empty()) {
    // Said only when nothing else explains the failure; with a levelCount, the missing levels have
    // already been listed.
    if (folder.problems.empty())
      out << dir.generic_string() << ": no scene files (*.json) in the folder\n";
    return 1;
  }
  const std::vector<std::filesystem::path>& files = folder.files;
  std::size_t problems = folder.problems.size();
  std::size_t warned = 0;
  // Shared by all the files, so a rig named in several scenes is checked once. For "assets/levels"
  // the parent "assets" is the folder that holds "rigs" and "models".
  SceneValidation validation(dir.parent_path());
  for (const auto& file : files) {
    std::vector<std::string> warningLines;
    const std::vector<std::string> lines = CheckOne(file, &warningLines, warnings, &validation);
    for (const std::string& line : lines) out << line << "\n";
    for (const std::string& line : warningLines) out << line << "\n";
    problems += lines.size();
    warned += warningLines.size();
  }
  out << "SCENE: checked " << files.size() << " scene file" << (files.size() == 1 ? "" : "s")
      << ", " << problems << " problem" << (problems == 1 ? "" : "s") << "\n";
  if (warned > 0)
    out << "SCENE: " << warned << " warning" << (warned == 1 ? "" : "s")
        << " (likely mistakes; they do not fail the check)\n";
  return problems == 0 ? 0 : 1;
}

}  // namespace prank
