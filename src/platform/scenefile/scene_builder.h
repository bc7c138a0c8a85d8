// Builds a scene from its parsed file: the object tree with prefab instances and their
// overrides, then attaches the components, resolves paths and bindings and runs class checks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"
#include "platform/scenefile/component_reader.h"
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
  // One file's tables: its own layer names and materials, and the scene's beyond them.
  struct Scope {
    std::string label;
    LayerNames layers;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    const Scope* outer = nullptr;
  };
  struct Prefab {
    bool usable = false;
    Json doc;
    const Json* object = nullptr;
    Scope scope;
  };
  // Components and behaviours read for an object, attached once every override is in.
  struct Parts {
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<Behaviour>> behaviours;
  };
  enum class RefKind : std::uint8_t { Object, Component, Binding };
  // A reference by path, resolved when the whole tree stands.
  struct Deferred {
    std::uint64_t seq = 0;
    RefKind kind = RefKind::Object;
    Where where;
    std::string path;
    std::string typeName;  // the component type, or the binding's class
    std::string method;    // bindings
    SceneObject* base = nullptr;
    std::function<void(SceneObject&, Component*, const MethodInfo*)> assign;
  };
  // How a prefab root is named: the instance's name, else the file's, else the prefab's.
  struct RootNaming {
    const std::string* rename = nullptr;
    std::string_view fallback;
  };
  class ScopeGuard;

  SceneObject* BuildObject(const Json& j, SceneObject* parent, const Scope& scope,
                           SceneObject* base, int depth, const Where& slot, const RootNaming* root);
  SceneObject* Instantiate(const Json& j, SceneObject* parent, const Scope& scope, int depth,
                           const Where& slot);
  const Prefab* LoadPrefab(const std::string& name, const Where& w);
  void ReadObjectKeys(Keys& k, SceneObject& object, const Scope& scope);
  void ReadTransform(const Json& v, const Where& w, SceneObject& object);
  void ReadParts(Keys& k, SceneObject& object, const Scope& scope, SceneObject* base, int depth,
                 const char* componentsKey, const char* behavioursKey, const char* childrenKey);
  void AddComponent(const Json& v, SceneObject& object, const Where& slot);
  void AddBehaviour(const Json& v, SceneObject& object, const Where& slot);
  void ApplyFields(Behaviour& b, const Json& fields, const Where& w);
  void SetField(Behaviour& b, const FieldInfo& f, const Json& v, const Where& w);
  void ApplyOverrides(const Json& v, SceneObject& root, const Scope& scope, const Where& w,
                      int depth);
  void ApplyOverride(const Json& entry, SceneObject& target, SceneObject& root, const Scope& scope,
                     int depth);
  void ReadLayerTable(const Json& v, const Where& w, LayerNames& out);
  void ReadMaterialTable(const Json& v, const Where& w, Scope& scope);

  void Defer(const Json& v, const Where& w, const void* slot, RefKind kind, std::string typeName,
             std::function<void(SceneObject&, Component*, const MethodInfo*)> assign);
  void AttachAll();
  void ResolveAll();
  void ValidateAll(const std::string& sceneLabel);
  SceneObject* Locate(std::string_view path, SceneObject* base, std::string& why) const;
  SceneObject* Walk(SceneObject* from, std::string_view path, std::string& why) const;
  Where At(const Scope& scope, const SceneObject& object, std::string field = "") const;

  Scene& scene_;
  std::filesystem::path prefabDir_;
  std::vector<SceneFileError>& errors_;
  Scope sceneScope_;
  const Scope* scope_ = &sceneScope_;  // the file being read
  SceneObject* base_ = nullptr;        // what "./" paths start from
  std::map<std::string, std::unique_ptr<Prefab>, std::less<>> prefabs_;
  std::vector<std::string> prefabStack_;  // prefabs being instantiated, outermost first
  std::vector<SceneObject*> created_;     // in creation order
  std::unordered_map<const SceneObject*, Parts> parts_;
  std::vector<Behaviour*> behaviours_;  // attached, in order
  // By the address of the field they fill, so that an override replaces what it overrides.
  std::unordered_map<const void*, std::vector<Deferred>> deferred_;
  std::uint64_t nextSeq_ = 0;
  char mainCameraSlot_ = 0;
};

}  // namespace prank::scenefile
