/*
 * Turns the bytes of a .glb into a Model. ParseModel has gltf::ReadGlb decode the file, then Build
 * walks the node tree and hands each mesh to Builder, which splits its triangles by colour and
 * mirrors them across x. Checks inside that work stop it through Fail, and ParseModel turns the
 * gltf::Error into the caller's error text, so a caller gets a whole Model or none. LoadModelFile
 * adds the reading from disk, and ModelLibrary::Get keeps both outcomes by name, so a name is
 * tried once.
 */
#include "platform/render/model/model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

#include <glm/gtx/matrix_decompose.hpp>
#include <glm/mat4x4.hpp>

#include "platform/render/model/gltf_reader.h"

namespace prank {

namespace {

using gltf::Fail;

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The game's axes: glTF's right-handed x, y, z with x turned around.
Vec3 Mirror(Vec3 v) {
  return {-v.x, v.y, v.z};
}

Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// One triangle's colour, rounded to 8 bits a channel so that equal colours share a mesh.
using ColorKey = std::array<std::uint8_t, 4>;

// Rounds each channel to the nearest of 256 steps: 0.5 becomes 127.5 and then 128. Colours closer
// together than a step can fall on the same key and so share a mesh.
ColorKey KeyOf(Rgba c) {
  auto q = [](float f) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
  };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

Rgba ColorOf(ColorKey k) {
  return {k[0] / 255.0f, k[1] / 255.0f, k[2] / 255.0f, k[3] / 255.0f};
}

Rgba BaseColor(const gltf::Document& doc, int material, const std::string& where) {
  if (material < 0) return {};
  if (static_cast<std::size_t>(material) >= doc.materials.size())
    Fail(where + ".material", "material " + std::to_string(material) + " out of range (" +
                                  std::to_string(doc.materials.size()) + " materials)");
  const std::array<float, 4>& f = doc.materials[static_cast<std::size_t>(material)].baseColor;
  for (float c : f) {
    // Written as a negated "in range" so that a NaN, which fails both comparisons, is refused too.
    if (!(c >= 0.0f && c <= 1.0f))
      Fail("materials[" + std::to_string(material) + "].baseColorFactor",
           "each channel must be 0 to 1");
  }
  return {f[0], f[1], f[2], f[3]};
}

// A mesh's triangles by colour, the colours in the order they first appear.
struct ByColor {
  std::vector<std::pair<ColorKey, ModelMesh>> meshes;
  std::map<ColorKey, std::size_t> index;
  // The map holds positions in the vector, which keeps the order of first appearance. The
  // reference lasts only until a later call adds a colour, since the vector may then move its
  // elements.
  ModelMesh& At(ColorKey key) {
    auto [it, added] = index.try_emplace(key, meshes.size());
    if (added) meshes.emplace_back(key, ModelMesh{});
    return meshes[it->second].second;
  }
};

// One Builder serves a whole Build, so the triangle count runs over all the meshes of the file. It
// refers to the document without owning it, so the document must outlive it.
struct Builder {
  const gltf::Document& doc;
  std::size_t triangles = 0;

  // The meshes of one glTF mesh, one per colour.
  std::vector<std::shared_ptr<const ModelMesh>> Mesh(int index) {
    const std::string where = "meshes[" + std::to_string(index) + "]";
    if (index < 0 || static_cast<std::size_t>(index) >= doc.meshes.size())
      Fail(where, "mesh out of range (" + std::to_string(doc.meshes.size()) + " meshes)");
    // Shared by all primitives of this mesh, so two primitives of equal colour end up in one
    // ModelMesh.
    ByColor byColor;
    const gltf::Mesh& mesh = doc.meshes[static_cast<std::size_t>(index)];
    for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
      Primitive(mesh.primitives[p], where + ".primitives[" + std::to_string(p) + "]", byColor);
    }
    std::vector<std::shared_ptr<const ModelMesh>> out;
    for (auto& [key, m] : byColor.meshes) {
      m.color = ColorOf(key);
      // There is always a first position: At is called only for a triangle whose three corners are
      // pushed right after.
      m.boundsMin = m.boundsMax = m.positions.front();
      for (const Vec3& v : m.positions) {
        m.boundsMin = {std::min(m.boundsMin.x, v.x), std::min(m.boundsMin.y, v.y),
                       std::min(m.boundsMin.z, v.z)};
        m.boundsMax = {std::max(m.boundsMax.x, v.x), std::max(m.boundsMax.y, v.y),
                       std::max(m.boundsMax.z, v.z)};
      }
      out.push_back(std::make_shared<const ModelMesh>(std::move(m)));
    }
    return out;
  }

  // Checks the whole primitive before adding its first triangle to byColor, then writes three
  // unshared corners per triangle, so the result needs no index list.
  void Primitive(const gltf::Primitive& prim, const std::string& where, ByColor& byColor) {
    if (prim.mode != 4) Fail(where + ".mode", "only triangle lists (mode 4) are drawn");
    const Rgba base = BaseColor(doc, prim.material, where);
    if (prim.position < 0) Fail(where + ".attributes", "no POSITION");
    const std::vector<Vec3> positions =
        gltf::ReadVec3(doc, prim.position, where + ".attributes.POSITION");
    std::vector<Vec3> normals;
    if (prim.normal >= 0) {
      normals = gltf::ReadVec3(doc, prim.normal, where + ".attributes.NORMAL");
      if (normals.size() != positions.size())
        Fail(where + ".attributes.NORMAL", "count differs from POSITION's");
    }
    std::vector<Rgba> colors;
    if (prim.color >= 0) {
      colors = gltf::ReadColors(doc, prim.color, where + ".attributes.COLOR_0");
      if (colors.size() != positions.size())
        Fail(where + ".attributes.COLOR_0", "count differs from POSITION's");
    }
    std::vector<std::uint32_t> indices;
    if (prim.indices >= 0) {
      indices = gltf::ReadIndices(doc, prim.indices, where + ".indices");
    } else {
      // Without indices the vertices are taken in order, 0, 1, 2 for the first triangle, and the
      // code below has one case to handle.
      indices.resize(positions.size());
      for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint32_t>(i);
    }
    if (indices.size() % 3 != 0)
      Fail(where + ".indices", "a triangle list needs a multiple of 3 indices");
    // Normals and colours, when given, are as many as the positions, so this one check covers the
    // lookups into all three arrays.
    for (std::uint32_t i : indices) {
      if (i >= positions.size())
        Fail(where + ".indices", "index " + std::to_string(i) + " out of range (" +
                                     std::to_string(positions.size()) + " vertices)");
    }
    for (const Vec3& v : positions) {
      if (!Finite(v)) Fail(where + ".attributes.POSITION", "a position is not a finite number");
    }
    // Counted before the triangles are expanded, so a primitive that passes the limit is refused
    // before its corners take up memory.
    triangles += indices.size() / 3;
    if (triangles > ModelLimits::kTriangles)
      Fail(where,
           "more than " + std::to_string(ModelLimits::kTriangles) + " triangles in the file");
    for (std::size_t t = 0; t < indices.size(); t += 3) {
      // Mirroring x turns the winding around: b and c swap to keep it counter-clockwise.
      const std::array<std::uint32_t, 3> corner{indices[t], indices[t + 2], indices[t + 1]};
      // A triangle has a single colour: the mean of its corners' colours times the material's.
      // Corner reds of 1, 0.5 and 0 over a base red of 1 give 0.5.
      Rgba c = base;
      if (!colors.empty()) {
        Rgba sum{0, 0, 0, 0};
        for (std::uint32_t i : corner) {
          sum.r += colors[i].r / 3.0f;
          sum.g += colors[i].g / 3.0f;
          sum.b += colors[i].b / 3.0f;
          sum.a += colors[i].a / 3.0f;
        }
        c = {c.r * sum.r, c.g * sum.g, c.b * sum.b, c.a * sum.a};
      }
      ModelMesh& m = byColor.At(KeyOf(c));
      const Vec3 a = Mirror(positions[corner[0]]);
      const Vec3 b = Mirror(positions[corner[1]]);
      const Vec3 d = Mirror(positions[corner[2]]);
      // Taken from the mirrored, reordered corners, so it points outward. Corners (0,0,0),
      // (1,0,0), (0,1,0) become (0,0,0), (0,1,0), (-1,0,0), and the product is still +z.
      const Vec3 face = Cross(b - a, d - a);
      const float len = std::sqrt(face.x * face.x + face.y * face.y + face.z * face.z);
      // A triangle with no area has no direction of its own; it gets straight up instead of a
      // division by zero.
      const Vec3 flat = len > 1e-12f ? face / len : Vec3{0, 1, 0};
      for (std::size_t k = 0; k < 3; ++k) {
        m.positions.push_back(k == 0 ? a : (k == 1 ? b : d));
        Vec3 n = normals.empty() ? flat : Mirror(normals[corner[k]]);
        const float nl = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // An authored normal that is zero or not finite gives way to the face's; the others are
        // brought to length 1.
        n = (std::isfinite(nl) && nl > 1e-6f) ? n / nl : flat;
        m.normals.push_back(n);
      }
    }
  }
};

void ReadTransform(const gltf::Node& in, ModelNode& out, const std::string& where) {
  glm::vec3 t(0.0f), s(1.0f);
  glm::quat r(1.0f, 0.0f, 0.0f, 0.0f);
  if (in.matrix) {
    glm::mat4 m;
    // Both sides are column-major, so the 16 floats copy across without a transpose.
    std::memcpy(&m[0][0], in.matrix->data(), sizeof(float) * 16);
    glm::vec3 skew;
    glm::vec4 perspective;
    if (!glm::decompose(m, s, r, t, skew, perspective))
      Fail(where + ".matrix", "not a transform of position, rotation and scale");
  } else {
    t = {in.translation[0], in.translation[1], in.translation[2]};
    // The quaternion's constructor takes w first, while the file's order is x, y, z, w.
    r = glm::quat(in.rotation[3], in.rotation[0], in.rotation[1], in.rotation[2]);
    s = {in.scale[0], in.scale[1], in.scale[2]};
  }
  const float rl = glm::length(r);
  // Rules out a zero or NaN length before the division below makes the rotation a unit one.
  if (!(std::isfinite(rl) && rl > 1e-6f)) Fail(where + ".rotation", "not a rotation");
  out.position = Mirror({t.x, t.y, t.z});
  // Mirrored across x, a rotation keeps its x part and turns y and z around.
  const glm::quat n = r / rl;
  // A quarter turn about z, (w 0.707, z 0.707), becomes z -0.707, which takes the mirrored x axis
  // (-1,0,0) to (0,1,0) as the original took (1,0,0). Scale acts along the axes and needs no
  // change.
  out.rotation = glm::quat(n.w, n.x, -n.y, -n.z);
  out.scale = {s.x, s.y, s.z};
  if (!Finite(out.position) || !Finite(out.scale))
    Fail(where, "position or scale is not a finite number");
}

// Walks the tree depth first with its own stack instead of recursion. A node is added to the model
// when popped, before its children are pushed, which puts parents ahead of their children.
Model Build(const gltf::Document& doc) {
  if (doc.nodes.size() > ModelLimits::kNodes)
    Fail("nodes", "more than " + std::to_string(ModelLimits::kNodes) + " nodes");
  Builder builder{doc};
  Model model;
  std::vector<int> seen(doc.nodes.size(), 0);
  std::map<int, std::vector<std::shared_ptr<const ModelMesh>>> meshes;
  struct Todo {
    int node;
    int parent;
    int depth;
  };
  std::vector<Todo> todo;
  // Pushed in reverse so that they pop in file order; the children below are treated the same way.
  for (auto it = doc.roots.rbegin(); it != doc.roots.rend(); ++it) todo.push_back({*it, -1, 0});
  while (!todo.empty()) {
    const Todo at = todo.back();
    todo.pop_back();
    const std::string where = "nodes[" + std::to_string(at.node) + "]";
    if (at.node < 0 || static_cast<std::size_t>(at.node) >= doc.nodes.size())
      Fail(at.parent < 0 ? "scenes" : where, "node " + std::to_string(at.node) + " out of range");
    // Must follow the range check, as it indexes by node. Letting a node through once also ends
    // the walk on a looped file.
    if (seen[static_cast<std::size_t>(at.node)]++)
      Fail(where, "the node is reached twice (a loop, or two parents)");
    // Roots have depth 0, so a chain of kDepth + 1 nodes still passes.
    if (at.depth > ModelLimits::kDepth)
      Fail(where, "nodes nested deeper than " + std::to_string(ModelLimits::kDepth));
    const gltf::Node& in = doc.nodes[static_cast<std::size_t>(at.node)];
    ModelNode& out = model.nodes.emplace_back();
    out.name = in.name.empty() ? "Node" + std::to_string(at.node) : in.name;
    if (out.name.find('/') != std::string::npos || out.name == "." || out.name == "..")
      Fail(where + ".name", "a node's name must not hold '/' nor be \".\" or \"..\"");
    out.parent = at.parent;
    ReadTransform(in, out, where);
    if (in.mesh >= 0) {
      // Nodes that use the same mesh share the built one, and its triangles count once towards the
      // limit.
      auto [it, added] = meshes.try_emplace(in.mesh);
      if (added) it->second = builder.Mesh(in.mesh);
      out.meshes = it->second;
    } else if (in.mesh < -1) {
      Fail(where + ".mesh", "mesh out of range");
    }
    // The position in model.nodes, not the file's node number; the two differ whenever the walk
    // leaves the file's order.
    const int self = static_cast<int>(model.nodes.size() - 1);
    for (auto c = in.children.rbegin(); c != in.children.rend(); ++c)
      todo.push_back({*c, self, at.depth + 1});
  }
  return model;
}

}  // namespace

// Names may repeat; the first in walk order wins. The pointer leads into nodes, so it lasts only
// as long as that vector is unchanged.
const ModelNode* Model::Find(const std::string& node) const {
  for (const ModelNode& n : nodes) {
    if (n.name == node) return &n;
  }
  return nullptr;
}

// Leaves the model's name empty, as bytes carry none; LoadModelFile fills it in. The size is
// checked here as well because callers may come without a file.
std::optional<Model> ParseModel(std::span<const std::uint8_t> bytes, const std::string& source,
                                std::string& error) {
  if (bytes.size() > ModelLimits::kFileBytes) {
    error = source + ": file: larger than " + std::to_string(ModelLimits::kFileBytes) + " bytes";
    return std::nullopt;
  }
  std::string readError;
  std::optional<gltf::Document> doc = gltf::ReadGlb(bytes, readError);
  if (!doc) {
    error = source + ": file: " + readError;
    return std::nullopt;
  }
  try {
    Model model = Build(*doc);
    return model;
  } catch (const gltf::Error& e) {
    error = source + ": " + e.place + ": " + e.reason;
  }
  return std::nullopt;
}

std::optional<Model> LoadModelFile(const std::filesystem::path& path, std::string& error) {
  const std::string source = path.generic_string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error =
        source + ": file: " + (std::filesystem::exists(path, ec) ? "not a plain file" : "missing");
    return std::nullopt;
  }
  // Asked before the buffer is allocated, so an oversized file costs no memory.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > ModelLimits::kFileBytes) {
    error = source + ": file: " +
            (ec ? "cannot be read (" + ec.message() + ")"
                : "larger than " + std::to_string(ModelLimits::kFileBytes) + " bytes");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // A read that comes up short, as when the file shrank after its size was taken, counts as a
  // failure.
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    error = source + ": file: cannot be read";
    return std::nullopt;
  }
  std::optional<Model> model = ParseModel(bytes, source, error);
  if (model) model->name = path.stem().string();
  return model;
}

// Both slashes are refused on every platform, so the name joined to the library's folder stays a
// single path part.
bool IsModelName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

// Looks among the loaded, then the failed, and only then at the disk. A failure is kept for the
// library's lifetime, so a file added later under that name is not picked up. On success error is
// left as it was.
std::shared_ptr<const Model> ModelLibrary::Get(const std::string& name, std::string& error) {
  if (auto it = models_.find(name); it != models_.end()) return it->second;
  if (auto it = failed_.find(name); it != failed_.end()) {
    error = it->second;
    return nullptr;
  }
  if (!IsModelName(name)) {
    error = "model name \"" + name + "\" is not a plain file name";
    failed_[name] = error;
    return nullptr;
  }
  std::optional<Model> model = LoadModelFile(dir_ / (name + ".glb"), error);
  if (!model) {
    failed_[name] = error;
    return nullptr;
  }
  auto shared = std::make_shared<const Model>(std::move(*model));
  models_[name] = shared;
  return shared;
}

}  // namespace prank
