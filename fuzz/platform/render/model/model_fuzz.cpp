// Fuzzes the model loader on any bytes: a file is read or refused with a reason, never read past
// what it holds; what it gives is sound (every mesh whole triangles with a normal a corner,
// every parent an earlier node).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/render/model/model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto model =
      prank::ParseModel(std::span<const std::uint8_t>(data, size), "fuzz.glb", error);
  if (!model) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  for (std::size_t i = 0; i < model->nodes.size(); ++i) {
    const prank::ModelNode& n = model->nodes[i];
    if (n.parent >= static_cast<int>(i)) std::abort();
    for (const auto& mesh : n.meshes) {
      if (mesh->positions.empty() || mesh->positions.size() % 3 != 0 ||
          mesh->normals.size() != mesh->positions.size())
        std::abort();
    }
  }
  return 0;
}
