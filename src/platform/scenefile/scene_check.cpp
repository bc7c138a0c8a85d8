#include "platform/scenefile/scene_check.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/scenefile/scene_loader.h"

namespace prank {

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
  const SceneFolder folder = ListSceneFolder(dir);
  for (const SceneFileError& e : folder.problems) out << e.Text() << "\n";
  if (folder.files.empty()) {
    if (folder.problems.empty())
      out << dir.generic_string() << ": no scene files (*.json) in the folder\n";
    return 1;
  }
  const std::vector<std::filesystem::path>& files = folder.files;
  std::size_t problems = folder.problems.size();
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
