/*
 * Walks the model's nodes once in stored order, making objects and hanging a MeshView on them for
 * each mesh. A table from node index to object gives each child its parent; a null entry marks a
 * node outside the requested part, and its descendants are skipped through it. One shadow flag
 * runs through all the AddMeshes calls, and the first view built uses it up.
 */
#include "platform/render/view/model_pieces.h"

#include <vector>

#include "platform/render/view/mesh_view.h"

namespace prank {

namespace {

void AddMeshes(Scene& scene, SceneObject& obj, const ModelNode& node, const Model& model,
               bool& shadowLeft) {
  for (std::size_t i = 0; i < node.meshes.size(); ++i) {
    SceneObject* target = &obj;
    // A further mesh, or a first one on an object that already has a view, goes on a child named
    // by node and mesh index, such as "Lamp~1".
    if (i > 0 || obj.GetComponent<MeshView>()) {
      target = &scene.CreateObject(node.name + "~" + std::to_string(i), &obj);
      target->SetLayer(obj.Layer());
    }
    auto& view = target->AddComponent<MeshView>();
    view.modelMesh = node.meshes[i];
    // Each view starts with a material of its own, so this changes no other view's.
    view.material->name = model.name + "/" + node.name;
    view.material->color = node.meshes[i]->color;
    view.castShadow = shadowLeft;
    shadowLeft = false;
  }
}

}  // namespace

bool BuildModelPieces(Scene& scene, SceneObject& owner, const Model& model, const std::string& node,
                      bool castShadow) {
  int top = -1;
  if (!node.empty()) {
    // The first match ends the search, so among nodes of the same name the lowest index wins.
    for (std::size_t i = 0; i < model.nodes.size() && top < 0; ++i) {
      if (model.nodes[i].name == node) top = static_cast<int>(i);
    }
    if (top < 0) return false;
  }
  bool shadowLeft = castShadow;
  // Parents come before their children, so each node's object exists when its children ask.
  std::vector<SceneObject*> objects(model.nodes.size(), nullptr);
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    const ModelNode& n = model.nodes[i];
    if (top >= 0 && static_cast<int>(i) == top) {
      objects[i] = &owner;
      AddMeshes(scene, owner, n, model, shadowLeft);
      continue;
    }
    SceneObject* parent = nullptr;
    if (n.parent >= 0) {
      parent = objects[static_cast<std::size_t>(n.parent)];
    } else if (top < 0) {
      // Only a whole-model build hangs roots on owner; otherwise they keep a null parent and drop
      // out below.
      parent = &owner;
    }
    if (!parent) continue;  // outside the node asked for
    SceneObject& obj = scene.CreateObject(n.name, parent);
    obj.SetLayer(owner.Layer());
    obj.SetLocalPosition(n.position);
    obj.SetLocalRotation(n.rotation);
    obj.SetLocalScale(n.scale);
    objects[i] = &obj;
    AddMeshes(scene, obj, n, model, shadowLeft);
  }
  return true;
}

}  // namespace prank
