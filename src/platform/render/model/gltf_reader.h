// The parts of a glTF binary file that models are made of, read through tinygltf and checked
// before use: every index, offset, stride and count is held against what the file has.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/math.h"

namespace prank::gltf {

// A problem at a place in the file ("meshes[0].primitives[1].indices").
struct Error {
  std::string place;
  std::string reason;
};
[[noreturn]] void Fail(std::string place, std::string reason);

struct Primitive {
  int mode = 4;
  int material = -1;
  int indices = -1;
  int position = -1;
  int normal = -1;
  int color = -1;
};

struct Mesh {
  std::vector<Primitive> primitives;
};

struct Node {
  std::string name;
  int mesh = -1;
  std::vector<int> children;
  std::array<float, 3> translation{0, 0, 0};
  std::array<float, 4> rotation{0, 0, 0, 1};  // x, y, z, w
  std::array<float, 3> scale{1, 1, 1};
  std::optional<std::array<float, 16>> matrix;  // column-major
};

struct Material {
  std::array<float, 4> baseColor{1, 1, 1, 1};
};

struct Accessor {
  int bufferView = -1;
  std::uint64_t byteOffset = 0;
  std::uint64_t count = 0;
  int componentType = 0;
  int components = 0;  // 1 for SCALAR, 3 for VEC3, ...
  bool normalized = false;
  bool sparse = false;
};

struct BufferView {
  int buffer = -1;
  std::uint64_t byteOffset = 0;
  std::uint64_t byteLength = 0;
  std::uint64_t byteStride = 0;
};

struct Document {
  std::vector<std::vector<std::uint8_t>> buffers;
  std::vector<BufferView> bufferViews;
  std::vector<Accessor> accessors;
  std::vector<Material> materials;
  std::vector<Mesh> meshes;
  std::vector<Node> nodes;
  std::vector<int> roots;  // the default scene's nodes (the first scene's; else every root)
};

// Reads a .glb; a file that tinygltf refuses, or that names outside files, gives nullopt.
std::optional<Document> ReadGlb(std::span<const std::uint8_t> bytes, std::string& error);

// Accessor contents; each throws Error at `where` when the accessor does not fit its buffer or
// is not of a kind the attribute takes.
std::vector<Vec3> ReadVec3(const Document& doc, int accessor, const std::string& where);
std::vector<Rgba> ReadColors(const Document& doc, int accessor, const std::string& where);
std::vector<std::uint32_t> ReadIndices(const Document& doc, int accessor, const std::string& where);

}  // namespace prank::gltf
