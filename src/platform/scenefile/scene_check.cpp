#include "platform/scenefile/scene_check.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/scenefile/scene_loader.h"

namespace prank {

namespace {

// "2.json" before "10.json": numbered scenes in level order, other names after them.
bool SceneOrder(const std::filesystem::path& a, const std::filesystem::path& b) {
  const std::string sa = a.stem().string();
  const std::string sb = b.stem().string();
  const auto numeric = [](const std::string& s) {
    return !s.empty() && s.size() < 9 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (numeric(sa) != numeric(sb)) return numeric(sa);
  if (numeric(sa)) return std::stoi(sa) < std::stoi(sb);
  return sa < sb;
}

}  // namespace

std::vector<std::string> CheckSceneFile(const std::filesystem::path& file,
                                        std::vector<std::string>* warningLines,
                                        const SceneWarnings& warnings) {
  Scene scene(file.stem().string());
  std::vector<std::string> lines;
  const bool sound = LoadSceneFile(file, scene, lines);
  if (sound && warnings && warningLines) {
    for (const std::string& w : warnings(scene))
      warningLines->push_back(file.generic_string() + ": warning: " + w);
  }
  return lines;
}

int RunCheck(const std::filesystem::path& dir, std::ostream& out, const SceneWarnings& warnings) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json") {
      files.push_back(entry.path());
    }
  }
  if (ec) {
    out << dir.generic_string() << ": cannot read the folder: " << ec.message() << "\n";
    return 1;
  }
  if (files.empty()) {
    out << dir.generic_string() << ": no scene files (*.json) in the folder\n";
    return 1;
  }
  std::sort(files.begin(), files.end(), SceneOrder);
  std::size_t problems = 0;
  std::size_t warned = 0;
  for (const auto& file : files) {
    std::vector<std::string> warningLines;
    const std::vector<std::string> lines = CheckSceneFile(file, &warningLines, warnings);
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
