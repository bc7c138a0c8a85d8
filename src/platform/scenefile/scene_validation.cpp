/*
 * Walks the objects of a built scene and reports repeated paths, models or model nodes that cannot
 * be found, and broken rigs. Check drives the walk, asking ModelProblem about mesh views and
 * RigProblem about animation drivers; RigProblem in turn uses ModelProblem for the meshes of a
 * rig's parts. Rig verdicts are kept in the object, so one instance should serve a whole run of
 * scenes.
 */
#include "platform/scenefile/scene_validation.h"

#include <optional>
#include <set>

#include "platform/anim/anim_driver.h"
#include "platform/anim/rig.h"
#include "platform/render/view/mesh_view.h"
#include "platform/scene/scene.h"
#include "platform/scenefile/prefab_cache.h"
#include "platform/scenefile/scene_loader.h"

namespace prank {

std::string SceneValidation::ModelProblem(const std::string& model, const std::string& node,
                                          std::string& field) {
  std::string error;
  // A null result means the load failed, with the reason left in error.
  const std::shared_ptr<const Model> m = models_.Get(model, error);
  if (!m) return "unknown or broken model \"" + model + "\" (" + error + ")";
  if (!node.empty() && !m->Find(node)) {
    // Changed only in this case, so the caller sets the field name for a model problem beforehand.
    field = "MeshView.node";
    return "model \"" + model + "\" has no node \"" + node + "\"";
  }
  return {};
}

const std::string& SceneValidation::RigProblem(const std::string& rig) {
  // The new entry starts as an empty string, which means no problem, and is filled in only on
  // failure. A broken rig is thus read once but still reported for each driver that names it. The
  // returned reference stays good because a std::map does not move its elements.
  auto [it, added] = rigProblems_.try_emplace(rig);
  if (!added) return it->second;
  // Tested before the name becomes part of a path.
  if (!scenefile::PrefabCache::IsPrefabName(rig)) {
    it->second = "rig name \"" + rig + "\" is not a plain file name";
    return it->second;
  }
  std::string error;
  const std::optional<RigDefinition> def = LoadRigFile(rigDir_ / (rig + ".json"), error);
  if (!def) {
    it->second = "unknown rig \"" + rig + "\" (" + error + ")";
    return it->second;
  }
  for (const RigPart& part : def->parts) {
    if (!part.mesh || part.mesh->model.empty()) continue;
    // Required by ModelProblem but not used here, since the message names the rig part instead.
    std::string field;
    const std::string problem = ModelProblem(part.mesh->model, part.mesh->node, field);
    if (!problem.empty()) {
      it->second = "rig \"" + rig + "\": parts[" + part.name + "].mesh: " + problem;
      // The first broken part settles the verdict; later parts are not looked at.
      break;
    }
  }
  return it->second;
}

bool SceneValidation::Check(const Scene& scene, const std::string& fileLabel,
                            std::vector<std::string>& lines) {
  const std::size_t before = lines.size();
  std::set<std::string, std::less<>> paths;
  for (const auto& object : scene.Objects()) {
    const std::string path = object->Path();
    // A path that names two objects can be referred to by neither, and a tap or a test would
    // reach one of them by chance.
    if (!paths.insert(path).second) {
      // The first object with a path passes, so three sharing one give two lines. The components
      // of a repeated object are still checked.
      lines.push_back(SceneFileError{fileLabel, path, "",
                                     "another object has this path: objects under one parent "
                                     "need names of their own"}
                          .Text());
    }
    for (const auto& component : object->Components()) {
      if (const auto* view = dynamic_cast<const MeshView*>(component.get());
          view && !view->model.empty()) {
        std::string field = "MeshView.model";
        const std::string problem = ModelProblem(view->model, view->modelNode, field);
        if (!problem.empty())
          lines.push_back(SceneFileError{fileLabel, path, field, problem}.Text());
      }
      const auto* driver = dynamic_cast<const AnimDriver*>(component.get());
      if (!driver || driver->rig.empty()) continue;
      if (const std::string& problem = RigProblem(driver->rig); !problem.empty())
        lines.push_back(SceneFileError{fileLabel, path, "AnimDriver.rig", problem}.Text());
    }
  }
  // Compared with the count on entry, because lines may already hold the loader's problems.
  return lines.size() == before;
}

}  // namespace prank
