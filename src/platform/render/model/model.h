// Models: glTF 2.0 binary files (.glb) read into plain data, a tree of named nodes whose meshes
// are triangle lists of one colour each, in the game's axes (x mirrored from glTF's).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/math.h"

namespace prank {

// Triangles of one colour in its node's space: three corners each, counter-clockwise around
// the outward normal; normals as authored (one per corner).
struct ModelMesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  Rgba color;
  Vec3 boundsMin;
  Vec3 boundsMax;
};

struct ModelNode {
  std::string name;
  int parent = -1;  // an earlier node, or -1 for a root
  Vec3 position;
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale{1, 1, 1};
  std::vector<std::shared_ptr<const ModelMesh>> meshes;
};

struct Model {
  std::string name;
  std::vector<ModelNode> nodes;  // parents before their children
  // The node of that name, or nullptr.
  const ModelNode* Find(const std::string& node) const;
};

// What a hostile or runaway file may ask for before it is refused.
struct ModelLimits {
  static constexpr std::size_t kFileBytes = 4u << 20;
  static constexpr std::size_t kNodes = 512;
  static constexpr std::size_t kTriangles = 200000;  // over the whole file
  static constexpr int kDepth = 32;
};

// Reads a .glb from memory; on failure returns nullopt and sets error to "SOURCE: place: reason".
std::optional<Model> ParseModel(std::span<const std::uint8_t> bytes, const std::string& source,
                                std::string& error);

// Reads a .glb file; the model is named by the file's stem.
std::optional<Model> LoadModelFile(const std::filesystem::path& path, std::string& error);

// The models of one folder (NAME.glb), each read once; a name that failed stays failed.
class ModelLibrary {
 public:
  explicit ModelLibrary(std::filesystem::path dir) : dir_(std::move(dir)) {}
  // The model, or nullptr with error set (the same text every time it is asked).
  std::shared_ptr<const Model> Get(const std::string& name, std::string& error);
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::map<std::string, std::shared_ptr<const Model>, std::less<>> models_;
  std::map<std::string, std::string, std::less<>> failed_;
};

// Whether a model name is a plain file stem (no folder, no dot-only name).
bool IsModelName(const std::string& name);

}  // namespace prank
