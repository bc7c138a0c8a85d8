// References a scene file writes as object paths (objects, components, method bindings): held
// by the field they fill until the whole tree stands, then resolved in the order they were read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/method_binding.h"
#include "platform/scene/scene.h"
#include "platform/scenefile/prefab_parameters.h"
#include "platform/scenefile/value_reader.h"

namespace prank::scenefile {

class ReferenceResolver {
 public:
  enum class RefKind : std::uint8_t { Object, Component, Binding };
  using Assign = std::function<void(SceneObject&, Component*, const MethodInfo*)>;

  // A reference or binding written in a text that took a value an instance gave is reported
  // where given says the scene gave it.
  ReferenceResolver(const Scene& scene, const GivenTexts& given) : scene_(scene), given_(given) {}

  // Drops what was deferred for the field at slot: an override replaces what it overrides.
  void Forget(const void* slot) { deferred_.erase(slot); }
  // Reads v as an object path (null: no reference) for slot; "./" paths start at base.
  void Defer(const Json& v, const Where& w, const void* slot, RefKind kind, std::string typeName,
             SceneObject* base, Assign assign);
  // Reads v as a list of "Object/Path:Class.Method" and fills list once resolved.
  void DeferBindings(const Json& v, const Where& w, std::vector<MethodBinding>& list,
                     SceneObject* base);
  // Assigns every deferred reference, reporting each that does not resolve at its place.
  void ResolveAll();
  // The object at path below from (or from the top of the scene); why says what failed.
  SceneObject* Walk(SceneObject* from, std::string_view path, std::string& why) const;

 private:
  struct Deferred {
    std::uint64_t seq = 0;
    RefKind kind = RefKind::Object;
    Where where;
    std::string path;
    std::string typeName;  // the component type, or the binding's class
    std::string method;    // bindings
    SceneObject* base = nullptr;
    Assign assign;
  };

  SceneObject* Locate(std::string_view path, SceneObject* base, std::string& why) const;

  const Scene& scene_;
  const GivenTexts& given_;
  // By the address of the field they fill.
  std::unordered_map<const void*, std::vector<Deferred>> deferred_;
  std::uint64_t nextSeq_ = 0;
};

}  // namespace prank::scenefile
