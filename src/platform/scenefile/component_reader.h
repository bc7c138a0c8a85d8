// The engine's data components as scene files write them: one entry per type name ("MeshView",
// "Collider", ...) that makes the component and reads its keys, on creation and in overrides.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/view/mesh_view.h"
#include "platform/scene/component.h"
#include "platform/scene/method_binding.h"
#include "platform/scene/scene_object.h"
#include "platform/scenefile/value_reader.h"

namespace prank::scenefile {

// What component readers need from the loader: shared materials and references that can only
// be resolved once the whole scene is built.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  // The material of that name in the materials tables in reach, or nullptr.
  virtual std::shared_ptr<Material> FindMaterial(std::string_view name) const = 0;
  // Reads v as an object path and assigns slot once the scene is built.
  virtual void ReferObject(const Json& v, const Where& w, Ref<SceneObject>& slot) = 0;
  // Reads v as a list of "Path:Class.Method" and fills list once the scene is built.
  virtual void ReadBindings(const Json& v, const Where& w, std::vector<MethodBinding>& list) = 0;
};

struct ComponentKind {
  std::string_view name;
  std::unique_ptr<Component> (*create)();
  // Reads the keys present in k (all but "type") into c.
  void (*read)(Keys& k, Component& c, ReadContext& ctx);
};

// The data component type of that name, or nullptr.
const ComponentKind* FindComponentKind(std::string_view name);

// The keys of a material: color, translucent, pulse, unlit (and name, when allowNameKey).
void ReadMaterialKeys(Keys& k, Material& m, bool allowNameKey);

}  // namespace prank::scenefile
