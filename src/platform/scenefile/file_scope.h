// The tables one scene or prefab file declares (layer names, materials) and their readers;
// a prefab's tables reach out to the scene's.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/render/view/mesh_view.h"
#include "platform/scenefile/value_reader.h"

namespace prank::scenefile {

struct FileScope {
  std::string label;
  LayerNames layers;
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
  const FileScope* outer = nullptr;
};

// "layers": names for layer numbers 0 to 31; a name given twice keeps one number.
void ReadLayerTable(const Json& v, const Where& w, LayerNames& out);
// "materials": named materials that components of the file refer to by name.
void ReadMaterialTable(const Json& v, const Where& w, FileScope& scope);

}  // namespace prank::scenefile
