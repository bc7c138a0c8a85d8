// Writes a behaviour's "fields" object from a scene file into the behaviour, by its field
// table: values at once, references through the resolver once the scene stands.
#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/type_info.h"
#include "platform/scenefile/reference_resolver.h"
#include "platform/scenefile/value_reader.h"

namespace prank::scenefile {

class FieldWriter {
 public:
  explicit FieldWriter(ReferenceResolver& refs) : refs_(refs) {}

  // Layer names come from layers; "./" paths start at base (a prefab's root).
  void ApplyFields(Behaviour& b, const Json& fields, const Where& w, const LayerNames& layers,
                   SceneObject* base);

 private:
  void SetField(Behaviour& b, const FieldInfo& f, const Json& v, const Where& w,
                const LayerNames& layers, SceneObject* base);

  ReferenceResolver& refs_;
};

}  // namespace prank::scenefile
