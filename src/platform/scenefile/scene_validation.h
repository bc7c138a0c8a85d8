// SceneValidation: what a built scene must hold beyond what its file's fields say, checked alike
// by the game before a level opens and by `prankster check`: the rigs and models it names load,
// and no two of its objects share a path.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/render/model/model.h"

namespace prank {

class Scene;

class SceneValidation {
 public:
  // Rigs and models are read from the "rigs" and "models" folders of assetDir, each once.
  explicit SceneValidation(const std::filesystem::path& assetDir)
      : rigDir_(assetDir / "rigs"), models_(assetDir / "models") {}

  // Appends one line per problem of the scene, named as fileLabel, in the scene file check's
  // form (SceneFileError::Text); true when there is none.
  bool Check(const Scene& scene, const std::string& fileLabel, std::vector<std::string>& lines);

 private:
  // Empty when the model loads and has the node; field becomes MeshView.node for a missing node.
  std::string ModelProblem(const std::string& model, const std::string& node, std::string& field);
  // Empty when the rig loads and every model node its parts name is there.
  const std::string& RigProblem(const std::string& rig);

  std::filesystem::path rigDir_;
  ModelLibrary models_;
  std::map<std::string, std::string, std::less<>> rigProblems_;
};

}  // namespace prank
