// Writes a behaviour's "fields" object from a scene file into the behaviour, by its field
// table: values at once, references through the resolver once the scene stands.
#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/type_info.h"
#include "platform/scenefile/prefab_parameters.h"
#include "platform/scenefile/reference_resolver.h"
#include "platform/scenefile/value_reader.h"

namespace prank::scenefile {

class FieldWriter {
 public:
  // A value written in a text that took a value an instance gave is reported where given says
  // the scene gave it.
  FieldWriter(ReferenceResolver& refs, const GivenTexts& given) : refs_(refs), given_(given) {}

  // Layer names come from layers; "./" paths start at base (a prefab's root).
  void ApplyFields(Behaviour& b, const Json& fields, const Where& w, const LayerNames& layers,
                   SceneObject* base);

 private:
  void SetField(Behaviour& b, const FieldInfo& f, const Json& v, const Where& w,
                const LayerNames& layers, SceneObject* base);

  ReferenceResolver& refs_;
  const GivenTexts& given_;
};

}  // namespace prank::scenefile
