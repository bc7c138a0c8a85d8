// The objects that show a model in a scene: one per node under the object that names the model,
// each carrying a MeshView of the node's mesh (a node of several colours gets a child for each
// further one).
#pragma once

#include <string>

#include "platform/render/model/model.h"
#include "platform/scene/scene.h"

namespace prank {

// Builds the whole model under owner (each root node a child of it), or, when node is given,
// that node's meshes on owner itself and its children below, the node's own placement left
// out. The first mesh built casts the blob shadow when castShadow is set. Returns false, building
// nothing, when the model has no node of that name.
bool BuildModelPieces(Scene& scene, SceneObject& owner, const Model& model, const std::string& node,
                      bool castShadow);

}  // namespace prank
