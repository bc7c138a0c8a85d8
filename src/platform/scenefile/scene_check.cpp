#include "platform/scenefile/scene_check.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string>
#include <vector>

#include "platform/anim/anim_driver.h"
#include "platform/anim/rig.h"
#include "platform/render/mesh_view.h"
#include "platform/render/model.h"
#include "platform/scene/scene.h"
#include "platform/scenefile/prefab_cache.h"
#include "platform/scenefile/scene_loader.h"

namespace prank {

namespace {

// What the game would say about each rig and model name: empty when the file loads (and, for a
// rig, every model node its parts name is there).
class RigChecker {
 public:
  explicit RigChecker(const std::filesystem::path& assetDir)
      : rigDir_(assetDir / "rigs"), models_(assetDir / "models") {}

  // Every rig an animation driver of the scene names, and every model a mesh view names, must
  // be one the game can load.
  void Check(const Scene& scene, const std::string& fileLabel, std::vector<std::string>& lines) {
    for (const auto& object : scene.Objects()) {
      for (const auto& component : object->Components()) {
        if (const auto* view = dynamic_cast<const MeshView*>(component.get());
            view && !view->model.empty()) {
          std::string field = "MeshView.model";
          const std::string problem = ModelProblem(view->model, view->modelNode, field);
          if (!problem.empty())
            lines.push_back(SceneFileError{fileLabel, object->Path(), field, problem}.Text());
        }
        const auto* driver = dynamic_cast<const AnimDriver*>(component.get());
        if (!driver || driver->rig.empty()) continue;
        if (const std::string& problem = Problem(driver->rig); !problem.empty())
          lines.push_back(
              SceneFileError{fileLabel, object->Path(), "AnimDriver.rig", problem}.Text());
      }
    }
  }

 private:
  // Empty when the model loads and has the node; field becomes MeshView.node for a missing node.
  std::string ModelProblem(const std::string& model, const std::string& node, std::string& field) {
    std::string error;
    const std::shared_ptr<const Model> m = models_.Get(model, error);
    if (!m) return "unknown or broken model \"" + model + "\" (" + error + ")";
    if (!node.empty() && !m->Find(node)) {
      field = "MeshView.node";
      return "model \"" + model + "\" has no node \"" + node + "\"";
    }
    return {};
  }

  const std::string& Problem(const std::string& rig) {
    auto [it, added] = problems_.try_emplace(rig);
    if (!added) return it->second;
    if (!scenefile::PrefabCache::IsPrefabName(rig)) {
      it->second = "rig name \"" + rig + "\" is not a plain file name";
      return it->second;
    }
    std::string error;
    const std::optional<RigDefinition> def = LoadRigFile(rigDir_ / (rig + ".json"), error);
    if (!def) {
      it->second = "unknown rig \"" + rig + "\" (" + error + ")";
    } else {
      for (const RigPart& part : def->parts) {
        if (!part.mesh || part.mesh->model.empty()) continue;
        std::string field;
        const std::string problem = ModelProblem(part.mesh->model, part.mesh->node, field);
        if (!problem.empty()) {
          it->second = "rig \"" + rig + "\": parts[" + part.name + "].mesh: " + problem;
          break;
        }
      }
    }
    return it->second;
  }

  std::filesystem::path rigDir_;
  ModelLibrary models_;
  std::map<std::string, std::string, std::less<>> problems_;
};

// A scene file's problem lines, with its drivers' rigs when a checker is given.
std::vector<std::string> CheckOne(const std::filesystem::path& file,
                                  std::vector<std::string>* warningLines,
                                  const SceneWarnings& warnings, RigChecker* rigs) {
  Scene scene(file.stem().string());
  std::vector<std::string> lines;
  const bool sound = LoadSceneFile(file, scene, lines);
  if (rigs) rigs->Check(scene, file.generic_string(), lines);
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
  std::vector<bool> found(static_cast<std::size_t>(levelCount) + 1, false);
  std::vector<SceneFileError> problems;
  for (const std::filesystem::path& file : files) {
    const std::string stem = file.stem().string();
    int n = 0;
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
    for (SceneFileError& e : LevelTableProblems(dir, folder.files, levelCount))
      folder.problems.push_back(std::move(e));
  }
  for (const SceneFileError& e : folder.problems) out << e.Text() << "\n";
  if (folder.files.empty()) {
    if (folder.problems.empty())
      out << dir.generic_string() << ": no scene files (*.json) in the folder\n";
    return 1;
  }
  const std::vector<std::filesystem::path>& files = folder.files;
  std::size_t problems = folder.problems.size();
  std::size_t warned = 0;
  RigChecker rigs(dir.parent_path());
  for (const auto& file : files) {
    std::vector<std::string> warningLines;
    const std::vector<std::string> lines = CheckOne(file, &warningLines, warnings, &rigs);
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
