// MeshView: draws its object's mesh, a primitive, a DynamicMesh or one mesh of a model, with a
// material colour ("_Color") and per-renderer overrides that tint this renderer alone.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/math.h"
#include "platform/render/model/model.h"
#include "platform/render/view/dynamic_mesh.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace prank {

enum class Primitive : std::uint8_t { None, Box, Sphere, Capsule, Cylinder, Cone, Plane };

// A material shared by the renderers that name it; its colour property is "_Color".
struct Material {
  std::string name;
  Rgba color{1, 1, 1, 1};
  bool translucent = false;  // drawn blended, after the solid objects
  bool pulse = false;        // alpha breathes gently (glow markers)
  bool unlit = false;
};

// Named colour properties set on one renderer; they win over the material's own values.
class RendererOverrides {
 public:
  void SetColor(const std::string& property, Rgba c) { colors_[property] = c; }
  bool HasColor(const std::string& property) const { return colors_.count(property) != 0; }
  Rgba GetColor(const std::string& property, Rgba fallback) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? fallback : it->second;
  }
  void Clear() { colors_.clear(); }
  bool Empty() const { return colors_.empty(); }

 private:
  std::map<std::string, Rgba> colors_;
};

class MeshView : public Component {
 public:
  PRANK_COMPONENT(MeshView)

  Primitive primitive = Primitive::None;
  std::shared_ptr<DynamicMesh> mesh;  // used when primitive is None
  // A model's mesh, drawn when primitive is None and there is no DynamicMesh; its colour is
  // the material's, which the model's pieces take from the mesh.
  std::shared_ptr<const ModelMesh> modelMesh;
  // The model this view shows (a file of the models folder, without ".glb") and, when given,
  // the one node of it: the scene builds the model's pieces as children of the view's object.
  std::string model;
  std::string modelNode;
  std::shared_ptr<Material> material = std::make_shared<Material>();
  bool castShadow = false;  // a soft round blob under the object

  void SetPropertyBlock(const RendererOverrides& block) { overrides_ = block; }
  void GetPropertyBlock(RendererOverrides& out) const { out = overrides_; }
  // The colour this renderer draws with: the override of "_Color" if set, else the material's.
  Rgba EffectiveColor() const {
    return overrides_.GetColor("_Color", material ? material->color : Rgba{});
  }

 private:
  RendererOverrides overrides_;
};

}  // namespace prank
