/*
 * Reads the "layers" and "materials" tables of a scene or prefab file into the maps that names are
 * later looked up in. Both readers report a bad entry at its own key and go on with the next, so
 * one mistake does not cost the rest of the table.
 */
#include "platform/scenefile/file_scope.h"

#include "platform/scenefile/component_reader.h"

namespace prank::scenefile {

void ReadLayerTable(const Json& v, const Where& w, LayerNames& out) {
  if (!v.is_object()) {
    w.Fail("expects an object of layer names and numbers, got " + Describe(v));
    return;
  }
  static const LayerNames kNoNames;
  for (const auto& item : v.items()) {
    int layer = 0;
    const Where at = w.Field(item.key());
    if (item.key().empty()) {
      at.Fail("a layer name must not be empty");
    } else if (!item.value().is_number_integer()) {
      at.Fail("expects a layer number 0 to 31, got " + Describe(item.value()));
    } else if (ReadLayer(item.value(), at, kNoNames, layer)) {
      // emplace leaves an existing entry alone, and out may already hold the scene's names when a
      // prefab is read. With "water" as 4 there, a second 4 passes, while 5 is reported and 4
      // stays.
      auto [it, added] = out.emplace(item.key(), layer);
      if (!added && it->second != layer) {
        at.Fail("layer " + Quoted(item.key()) + " is " + std::to_string(layer) + " here but " +
                std::to_string(it->second) + " in the scene");
      }
    }
  }
}

void ReadMaterialTable(const Json& v, const Where& w, FileScope& scope) {
  if (!v.is_object()) {
    w.Fail("expects an object of named materials, got " + Describe(v));
    return;
  }
  for (const auto& item : v.items()) {
    auto material = std::make_shared<Material>();
    material->name = item.key();
    Keys mk(item.value(), w.Field(item.key()));
    if (!mk.Valid()) continue;
    ReadMaterialKeys(mk, *material, false);
    mk.Finish();
    // Only this file's table changes; a material of the same name in scope.outer stays as it is.
    scope.materials[item.key()] = std::move(material);
  }
}

}  // namespace prank::scenefile
