// Builds a scene from its parsed file: the object tree with prefab instances and their
// overrides, then attaches the components, resolves references and runs class checks.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"
#include "platform/scenefile/component_reader.h"
#include "platform/scenefile/field_writer.h"
#include "platform/scenefile/file_scope.h"
#include "platform/scenefile/prefab_cache.h"
#include "platform/scenefile/prefab_parameters.h"
#include "platform/scenefile/reference_resolver.h"
#include "platform/scenefile/value_reader.h"

namespace prank::scenefile {

class SceneBuilder final : public ReadContext {
 public:
  // Prefab files are "<prefabDir>/<name>.json".
  SceneBuilder(Scene& scene, std::filesystem::path prefabDir, std::vector<SceneFileError>& errors);
  ~SceneBuilder() override;

  // Builds everything the scene document names; problems go to the error list.
  void Build(const Json& doc, const std::string& fileLabel);

  // ReadContext
  std::shared_ptr<Material> FindMaterial(std::string_view name) const override;
  void ReferObject(const Json& v, const Where& w, Ref<SceneObject>& slot) override;
  void ReadBindings(const Json& v, const Where& w, std::vector<MethodBinding>& list) override;

 private:
  // Components and behaviours read for an object, attached once every override is in.
  struct Parts {
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<Behaviour>> behaviours;
  };
  // A place in the scene that gave values to a filled text of its instance, and the field it
  // names ("parameters.director") once the instance's root object stands.
  struct GivenPlace {
    Where* place = nullptr;
    std::string field;
  };
  // How a prefab root is named: the instance's name, else the file's, else the prefab's; the
  // places that gave its values move to it as soon as it is made.
  struct RootNaming {
    const std::string* rename = nullptr;
    std::string_view fallback;
    const std::vector<GivenPlace>* given = nullptr;
  };
  class ScopeGuard;

  SceneObject* BuildObject(const Json& j, SceneObject* parent, const FileScope& scope,
                           SceneObject* base, int depth, const Where& slot, const RootNaming* root);
  SceneObject* Instantiate(const Json& j, SceneObject* parent, const FileScope& scope, int depth,
                           const Where& slot);
  void ReadObjectKeys(Keys& k, SceneObject& object, const FileScope& scope);
  void ReadTransform(const Json& v, const Where& w, SceneObject& object);
  void ReadParts(Keys& k, SceneObject& object, const FileScope& scope, SceneObject* base, int depth,
                 const char* componentsKey, const char* behavioursKey, const char* childrenKey);
  void AddComponent(const Json& v, SceneObject& object, const Where& slot);
  void AddBehaviour(const Json& v, SceneObject& object, const Where& slot);
  void ApplyFields(Behaviour& b, const Json& fields, const Where& w);
  void ApplyOverrides(const Json& v, SceneObject& root, const FileScope& scope, const Where& w,
                      int depth);
  void ApplyOverride(const Json& entry, SceneObject& target, SceneObject& root,
                     const FileScope& scope, int depth);

  static void PlaceAtRoot(const std::vector<GivenPlace>& given, const SceneObject& root);
  void AttachAll();
  void ValidateAll(const std::string& sceneLabel);
  Where At(const FileScope& scope, const SceneObject& object, std::string field = "") const;

  Scene& scene_;
  std::vector<SceneFileError>& errors_;
  FileScope sceneScope_;
  const FileScope* scope_ = &sceneScope_;  // the file being read
  SceneObject* base_ = nullptr;            // what "./" paths start from
  PrefabCache prefabs_;
  GivenTexts given_;
  ReferenceResolver refs_;
  FieldWriter fields_;
  std::vector<std::unique_ptr<Json>> filledPrefabs_;  // prefab objects with their parameters in
  std::vector<std::string> prefabStack_;              // prefabs being instantiated, outermost first
  std::vector<SceneObject*> created_;                 // in creation order
  std::unordered_map<const SceneObject*, Parts> parts_;
  std::vector<Behaviour*> behaviours_;  // attached, in order
  char mainCameraSlot_ = 0;
};

}  // namespace prank::scenefile
