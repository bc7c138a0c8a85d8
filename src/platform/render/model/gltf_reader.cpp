// tinygltf is built here alone, without its image and file code: a model names no outside file
// and its pictures are not read.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <fstream>  // tinygltf's writers use it even without its file code

#include <tiny_gltf.h>

#include "platform/render/model/gltf_reader.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace prank::gltf {

// Does not return. ReadGlb catches the Error thrown during conversion, but the accessor readers
// let it through to their caller.
void Fail(std::string place, std::string reason) {
  throw Error{std::move(place), std::move(reason)};
}

namespace {

// Pictures are not drawn: each is taken as read, without decoding.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
               const unsigned char*, int, void*) {
  // Returning false would make tinygltf refuse the whole model.
  return true;
}

// Turns an optional list of numbers into a fixed array: an empty list means the file left it out
// and gives the fallback, while any other length than N is a failure naming where.
template <std::size_t N>
std::array<float, N> Floats(const std::vector<double>& v, std::array<float, N> fallback,
                            const std::string& where) {
  if (v.empty()) return fallback;
  if (v.size() != N) Fail(where, "needs " + std::to_string(N) + " numbers");
  std::array<float, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    // Infinities and NaN are refused, and the limit of 1e30 lies well below the largest float
    // (about 3.4e38), so the cast below cannot overflow.
    if (!std::isfinite(v[i]) || std::abs(v[i]) > 1e30) Fail(where, "a number is out of range");
    out[i] = static_cast<float>(v[i]);
  }
  return out;
}

// Gives the accessor index of a named attribute, or -1 when the primitive has none. Values under
// -2 are raised to -2; Locate refuses any negative index.
int Attribute(const tinygltf::Primitive& p, const char* name) {
  auto it = p.attributes.find(name);
  return it == p.attributes.end() ? -1 : std::max(it->second, -2);
}

// Copies the parts of tinygltf's model that are used into a Document. Indices are copied as they
// stand: Locate checks those of accessors, views and buffers when data is read, but mesh, material
// and child indices are not checked here. Throws Error for numbers Floats refuses.
Document Convert(const tinygltf::Model& m) {
  Document d;
  for (const tinygltf::Buffer& b : m.buffers) d.buffers.push_back(b.data);
  for (const tinygltf::BufferView& v : m.bufferViews) {
    d.bufferViews.push_back({v.buffer, v.byteOffset, v.byteLength, v.byteStride});
  }
  for (const tinygltf::Accessor& a : m.accessors) {
    Accessor out;
    out.bufferView = a.bufferView;
    out.byteOffset = a.byteOffset;
    out.count = a.count;
    out.componentType = a.componentType;
    // tinygltf answers -1 for an element type it does not know, which Locate later rejects.
    out.components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    out.normalized = a.normalized;
    out.sparse = a.sparse.isSparse;
    d.accessors.push_back(out);
  }
  for (std::size_t i = 0; i < m.materials.size(); ++i) {
    d.materials.push_back(
        {Floats<4>(m.materials[i].pbrMetallicRoughness.baseColorFactor, {1, 1, 1, 1},
                   "materials[" + std::to_string(i) + "].baseColorFactor")});
  }
  for (const tinygltf::Mesh& mesh : m.meshes) {
    // The reference holds until the next emplace_back on d.meshes, which comes only after this
    // mesh is filled.
    Mesh& out = d.meshes.emplace_back();
    for (const tinygltf::Primitive& p : mesh.primitives) {
      out.primitives.push_back({p.mode, p.material, p.indices, Attribute(p, "POSITION"),
                                Attribute(p, "NORMAL"), Attribute(p, "COLOR_0")});
    }
  }
  // Marks each node that some other node lists as a child, for finding the roots of a file without
  // scenes.
  std::vector<char> child(m.nodes.size(), 0);
  for (std::size_t i = 0; i < m.nodes.size(); ++i) {
    const tinygltf::Node& n = m.nodes[i];
    const std::string where = "nodes[" + std::to_string(i) + "]";
    Node& out = d.nodes.emplace_back();
    out.name = n.name;
    out.mesh = n.mesh;
    out.children = n.children;
    for (int c : n.children) {
      if (c >= 0 && static_cast<std::size_t>(c) < child.size())
        child[static_cast<std::size_t>(c)] = 1;
    }
    out.translation = Floats<3>(n.translation, {0, 0, 0}, where + ".translation");
    // The fallback is the quaternion for no rotation, in x, y, z, w order.
    out.rotation = Floats<4>(n.rotation, {0, 0, 0, 1}, where + ".rotation");
    out.scale = Floats<3>(n.scale, {1, 1, 1}, where + ".scale");
    // Set only when the file gives a matrix, so that an absent one is not mistaken for sixteen
    // zeros.
    if (!n.matrix.empty()) out.matrix = Floats<16>(n.matrix, {}, where + ".matrix");
  }
  if (!m.scenes.empty()) {
    // A default scene that is unset (-1) or out of range falls back to the first scene.
    const std::size_t s =
        m.defaultScene >= 0 && static_cast<std::size_t>(m.defaultScene) < m.scenes.size()
            ? static_cast<std::size_t>(m.defaultScene)
            : 0;
    d.roots = m.scenes[s].nodes;
  } else {
    // Without scenes, the roots are the nodes no other node lists. If node 0 has children 1 and 2,
    // and node 3 stands alone, the roots are 0 and 3. Nodes that form a closed ring have no root
    // and are left out.
    for (std::size_t i = 0; i < child.size(); ++i) {
      if (!child[i]) d.roots.push_back(static_cast<int>(i));
    }
  }
  return d;
}

// Gives 0 for a type it does not know; Locate turns that into a failure.
std::uint64_t ComponentBytes(int type) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return 2;
    case TINYGLTF_COMPONENT_TYPE_INT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      return 4;
    default:
      return 0;
  }
}

// Where an accessor's elements lie: the first byte and the distance between elements, checked
// to stay inside its view and the view inside its buffer.
struct Span {
  // Points into the Document's own buffer, so the Document must outlive the Span unchanged. It is
  // null when count is 0.
  const std::uint8_t* first = nullptr;
  std::uint64_t stride = 0;
  std::uint64_t count = 0;
  int componentType = 0;
  int components = 0;
  bool normalized = false;
};

// The accessor's kind is checked first: fits(componentType, components, normalized), or a
// failure saying `kind`.
template <typename Fits>
Span Locate(const Document& doc, int index, const std::string& where, Fits fits, const char* kind) {
  // Follows the index from accessor to view to buffer, checking each before it is used; everything
  // the readers below fetch relies on these checks.
  if (index < 0 || static_cast<std::size_t>(index) >= doc.accessors.size())
    Fail(where, "accessor " + std::to_string(index) + " out of range (" +
                    std::to_string(doc.accessors.size()) + " accessors)");
  const Accessor& a = doc.accessors[static_cast<std::size_t>(index)];
  if (!fits(a.componentType, a.components, a.normalized)) Fail(where, kind);
  const std::string at = "accessors[" + std::to_string(index) + "]";
  if (a.sparse) Fail(at, "sparse accessors are not read");
  if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= doc.bufferViews.size())
    Fail(at + ".bufferView", "buffer view out of range");
  const BufferView& v = doc.bufferViews[static_cast<std::size_t>(a.bufferView)];
  const std::string vat = "bufferViews[" + std::to_string(a.bufferView) + "]";
  if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= doc.buffers.size())
    Fail(vat + ".buffer", "buffer out of range");
  const std::vector<std::uint8_t>& buffer = doc.buffers[static_cast<std::size_t>(v.buffer)];
  // The offset is tested first so that the subtraction cannot wrap. In a buffer of 100 bytes, a
  // view at 40 may be at most 60 long.
  if (v.byteOffset > buffer.size() || v.byteLength > buffer.size() - v.byteOffset)
    Fail(vat, "reaches past the end of its buffer (" + std::to_string(buffer.size()) + " bytes)");
  const std::uint64_t component = ComponentBytes(a.componentType);
  if (component == 0 || a.components <= 0) Fail(at, "unknown component type or element type");
  const std::uint64_t element = component * static_cast<std::uint64_t>(a.components);
  // A stride of 0 means the elements are packed: three floats lie 12 bytes apart.
  const std::uint64_t stride = v.byteStride == 0 ? element : v.byteStride;
  // A smaller stride would make elements overlap; 252 is the largest glTF allows.
  if (stride < element || stride > 252)
    Fail(vat + ".byteStride", "smaller than an element or over 252");
  // Must come before the range test, where count - 1 would wrap for an empty accessor.
  if (a.count == 0) return {nullptr, stride, 0, a.componentType, a.components, a.normalized};
  // Since an element takes at least one byte, this refuses no valid count. It also keeps the
  // product below from overflowing and bounds the vectors the readers allocate.
  if (a.count > v.byteLength) Fail(at + ".count", "more elements than its view has bytes");
  // The last byte read: offset + stride * (count - 1) + element, all small enough not to wrap.
  if (a.byteOffset > v.byteLength || stride * (a.count - 1) + element > v.byteLength - a.byteOffset)
    Fail(at,
         "reaches past the end of its buffer view (" + std::to_string(v.byteLength) + " bytes)");
  return {buffer.data() + v.byteOffset + a.byteOffset,
          stride,
          a.count,
          a.componentType,
          a.components,
          a.normalized};
}

// Reads one component as a float, with i below s.count and c below s.components. Normalised
// integers are scaled to 0 to 1, so a byte of 51 gives 0.2. The readers that call this let no
// other component types through, so the default case is not reached from them.
float Component(const Span& s, std::uint64_t i, int c) {
  const std::uint8_t* p = s.first + s.stride * i + ComponentBytes(s.componentType) * c;
  switch (s.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float f;
      // The file's offsets need not suit a float's alignment, so the bytes are copied instead of
      // read through a cast pointer.
      std::memcpy(&f, p, 4);
      return f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return *p / 255.0f;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      std::uint16_t u;
      std::memcpy(&u, p, 2);
      return u / 65535.0f;
    }
    default:
      return 0.0f;
  }
}

}  // namespace

// Returns the converted document, or nothing with error filled in, whether parsing or conversion
// failed. Warnings from tinygltf are dropped.
std::optional<Document> ReadGlb(std::span<const std::uint8_t> bytes, std::string& error) {
  tinygltf::TinyGLTF loader;
  // Must be set before loading, as the loader calls it for the pictures it meets.
  loader.SetImageLoader(&SkipImage, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  const bool ok = loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(),
                                              static_cast<unsigned int>(bytes.size()));
  if (!ok) {
    while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
    // The parser's message can span several lines; the breaks become spaces so that error stays on
    // one.
    for (char& c : err) {
      if (c == '\n') c = ' ';
    }
    error = "not a glTF binary file we can read (" + (err.empty() ? "no reason given" : err) + ")";
    return std::nullopt;
  }
  try {
    return Convert(model);
  } catch (const Error& e) {
    // Reads for example as "nodes[2].scale: needs 3 numbers".
    error = e.place + ": " + e.reason;
  }
  return std::nullopt;
}

// Throws Error if the accessor does not fit; an empty accessor gives an empty vector, since the
// loop then never touches the null pointer.
std::vector<Vec3> ReadVec3(const Document& doc, int accessor, const std::string& where) {
  const Span s = Locate(
      doc, accessor, where,
      [](int type, int components, bool) {
        return type == TINYGLTF_COMPONENT_TYPE_FLOAT && components == 3;
      },
      "needs 3 floats an element");
  std::vector<Vec3> out(static_cast<std::size_t>(s.count));
  for (std::uint64_t i = 0; i < s.count; ++i) {
    out[i] = {Component(s, i, 0), Component(s, i, 1), Component(s, i, 2)};
  }
  return out;
}

std::vector<Rgba> ReadColors(const Document& doc, int accessor, const std::string& where) {
  const Span s = Locate(
      doc, accessor, where,
      [](int type, int components, bool normalized) {
        // Integers count only when marked normalised, because Component scales them to 0 to 1
        // whatever the flag says.
        const bool floats = type == TINYGLTF_COMPONENT_TYPE_FLOAT;
        const bool unsignedNormalized =
            normalized && (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                           type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
        return (floats || unsignedNormalized) && (components == 3 || components == 4);
      },
      "needs 3 or 4 floats, or normalised unsigned bytes or shorts, an element");
  std::vector<Rgba> out(static_cast<std::size_t>(s.count));
  for (std::uint64_t i = 0; i < s.count; ++i) {
    // Colours of three components have no alpha and are taken as opaque.
    Rgba c{Component(s, i, 0), Component(s, i, 1), Component(s, i, 2),
           s.components == 4 ? Component(s, i, 3) : 1.0f};
    for (float* f : {&c.r, &c.g, &c.b, &c.a}) {
      // Written as a negated range test so that NaN, which fails every comparison, is refused too.
      if (!(*f >= 0.0f && *f <= 1.0f)) Fail(where, "a colour channel is outside 0 to 1");
    }
    out[i] = c;
  }
  return out;
}

// Widens each index to 32 bits. The values are not compared with any vertex count, which this
// function does not know; the caller has to do that.
std::vector<std::uint32_t> ReadIndices(const Document& doc, int accessor,
                                       const std::string& where) {
  const Span s = Locate(
      doc, accessor, where,
      [](int type, int components, bool) {
        return components == 1 && (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                                   type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
                                   type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
      },
      "needs unsigned bytes, shorts or ints");
  std::vector<std::uint32_t> out(static_cast<std::size_t>(s.count));
  for (std::uint64_t i = 0; i < s.count; ++i) {
    // Component is not used here: it would scale the small types to 0 to 1 and give 0 for 32-bit
    // ones.
    const std::uint8_t* p = s.first + s.stride * i;
    std::uint32_t v = 0;
    if (s.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
      v = *p;
    } else if (s.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
      std::uint16_t u;
      std::memcpy(&u, p, 2);
      v = u;
    } else {
      // Only unsigned ints are left at this point, as the check passed to Locate admits just three
      // types.
      std::memcpy(&v, p, 4);
    }
    out[i] = v;
  }
  return out;
}

}  // namespace prank::gltf
