// Models: a small glTF file read into nodes and meshes in the game's axes; spoiled files refused
// with the place and the reason, never read past their buffers; the shipped models all load.
#include "platform/render/model/model.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/glb_file.h"
#include "support/temp_dir.h"
#include "support/text_checks.h"

namespace prank {
namespace {

// One triangle (0,0,0) (1,0,0) (0,1,0) facing +z in glTF, with colours per corner when asked.
std::vector<std::uint8_t> TriangleBin(bool colors) {
  // The offsets must agree with the bufferViews in TriangleJson: positions at 0, indices at 36,
  // colours at 44, 80 bytes in all. Without colours there are only 44 bytes while the JSON still
  // declares 80, so a file meant to load needs them.
  std::vector<std::uint8_t> bin;
  test::PutValues<float>(bin, {0, 0, 0, 1, 0, 0, 0, 1, 0});  // 36 bytes of positions
  test::PutValues<std::uint16_t>(bin, {0, 1, 2, 0});         // 6 of indices, 2 of padding
  if (colors) test::PutValues<float>(bin, {1, 0, 0, 1, 0, 0, 1, 0, 0});  // 36 at 44: all red
  return bin;
}

// The file's JSON with `patch` spliced in at the end of its top-level object.
std::string TriangleJson(const std::string& nodes, const std::string& extra = "",
                         const std::string& attributes = R"("POSITION": 0)") {
  // `nodes` is the whole array, `attributes` goes inside the primitive's attribute object, and
  // `extra` follows the accessors, so it must begin with a comma. Accessor 0 is positions, 1
  // indices and 2 colours. The spoiled-file cases search this text literally, so its spacing and
  // line breaks matter to them.
  return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
    "nodes": )" +
         nodes + R"(,
    "meshes": [{"primitives": [{"attributes": {)" +
         attributes + R"(}, "indices": 1, "material": 0}]}],
    "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [0.2, 0.4, 0.6, 1]}}],
    "buffers": [{"byteLength": 80}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                    {"buffer": 0, "byteOffset": 36, "byteLength": 6},
                    {"buffer": 0, "byteOffset": 44, "byteLength": 36}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                   "min": [0, 0, 0], "max": [1, 1, 0]},
                  {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"},
                  {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC3"}])" +
         extra + "}";
}

// The translation has three different values, so a swapped or wrongly negated axis shows. Lid has
// no mesh and is reached only as Body's child.
const char* const kNodes =
    R"([{"name": "Body", "mesh": 0, "translation": [1, 2, 3], "children": [1]},
        {"name": "Lid", "translation": [0, 0.5, 0]}])";

// The name given here is the prefix that the error checks below expect.
std::optional<Model> Parse(const std::vector<std::uint8_t>& bytes, std::string& error) {
  return ParseModel(bytes, "m.glb", error);
}

TEST(Model, ReadsNodesMeshesAndColoursInTheGamesAxes) {
  std::string error;
  // The buffer holds red corners, but no attribute refers to them, so the mesh must keep the plain
  // base colour.
  const std::optional<Model> model =
      Parse(test::GlbFile(TriangleJson(kNodes), TriangleBin(true)), error);
  ASSERT_TRUE(model) << error;
  ASSERT_EQ(model->nodes.size(), 2u) << "both nodes";
  const ModelNode& body = model->nodes[0];
  EXPECT_EQ(body.name, "Body");
  EXPECT_EQ(body.parent, -1) << "a root";
  EXPECT_EQ(body.position, (Vec3{-1, 2, 3})) << "x is turned around into the game's axes";
  EXPECT_EQ(model->nodes[1].parent, 0) << "Lid hangs under Body";
  // Compares addresses: Find points into the model's own nodes and makes no copy, so the pointer
  // is good only while that vector is left alone.
  EXPECT_EQ(model->Find("Lid"), &model->nodes[1]) << "found by name";
  EXPECT_EQ(model->Find("Ghost"), nullptr) << "no such node";
  ASSERT_EQ(body.meshes.size(), 1u) << "one colour, one mesh";
  const ModelMesh& mesh = *body.meshes[0];
  // One step of an 8-bit channel is allowed for rounding.
  EXPECT_NEAR(mesh.color.r, 0.2f, 1.0f / 255) << "the base colour";
  EXPECT_NEAR(mesh.color.b, 0.6f, 1.0f / 255) << "the base colour";
  ASSERT_EQ(mesh.positions.size(), 3u) << "one triangle";
  // Mirrored, the triangle lies at x <= 0; it still winds counter-clockwise around its normal,
  // which faces +z as before.
  const Vec3 a = mesh.positions[0], b = mesh.positions[1], c = mesh.positions[2];
  const Vec3 e1 = b - a, e2 = c - a;
  // The z part of the cross product, positive when counter-clockwise. Mirroring alone gives (0,0),
  // (-1,0), (0,1) and a result of -1, so the loader has to reverse the corner order as well. With
  // the last two swapped, 0 * 0 - 1 * (-1) = 1.
  const float crossZ = e1.x * e2.y - e1.y * e2.x;
  EXPECT_GT(crossZ, 0.0f) << "counter-clockwise around +z";
  // The file's own x range is 0 to 1. Negating it also exchanges the ends, so the old maximum
  // becomes the new minimum.
  EXPECT_EQ(mesh.boundsMin, (Vec3{-1, 0, 0})) << "bounds of the mirrored triangle";
  EXPECT_EQ(mesh.boundsMax, (Vec3{0, 1, 0})) << "bounds of the mirrored triangle";
  EXPECT_GT(mesh.normals[0].z, 0.99f) << "without authored normals each face has its own";
}

TEST(Model, VertexColoursTintTheBaseColourAndSplitTheMeshByColour) {
  std::string error;
  const std::optional<Model> model = Parse(
      test::GlbFile(TriangleJson(kNodes, "", R"("POSITION": 0, "COLOR_0": 2)"), TriangleBin(true)),
      error);
  ASSERT_TRUE(model) << error;
  // The three corners share one colour, so the split leaves a single mesh. Its colour is the
  // product per channel: (1, 0, 0) times (0.2, 0.4, 0.6) gives (0.2, 0, 0).
  ASSERT_EQ(model->nodes[0].meshes.size(), 1u) << error;
  const Rgba c = model->nodes[0].meshes[0]->color;
  EXPECT_NEAR(c.r, 0.2f, 1.0f / 255) << "red corners keep the base's red";
  EXPECT_NEAR(c.g, 0.0f, 1.0f / 255) << "and take away its green";
  EXPECT_NEAR(c.b, 0.0f, 1.0f / 255) << "and its blue";
}

// A spoiled file: the place in the file and the reason, never a read past what the file holds.
TEST(Model, RefusesSpoiledFilesWithThePlaceAndTheReason) {
  // `says` is only a part of the expected message, so the wording around it may change.
  struct Case {
    const char* what;
    std::string json;
    const char* says;
  };
  // Works on a copy and changes the first match only. The check that `from` was found matters:
  // after an edit to the fixture, a case could otherwise go on testing an unspoiled file.
  auto replace = [](std::string s, const std::string& from, const std::string& to) {
    const auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << "the fixture holds " << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
  };
  const std::string base = TriangleJson(kNodes);
  // In the first case the indices are read from the colours: the float 1.0 is 0x3F800000, whose
  // two shorts are 0 and 0x3F80, or 16256. The next two overrun by size: 2 + 3 * 2 = 8 bytes in a
  // view of 6, and 4 * 12 = 48 in a view of 36. Those 48 bytes would still lie inside the 80-byte
  // buffer, so the view's own limit has to be checked.
  const Case cases[] = {
      {"an index past the vertices",
       replace(base, R"({"bufferView": 1, "componentType": 5123)",
               R"({"bufferView": 2, "componentType": 5123)"),
       "indices: index 16256 out of range (3 vertices)"},
      {"indices starting past their view",
       replace(base, R"("count": 3, "type": "SCALAR")",
               R"("count": 3, "type": "SCALAR", "byteOffset": 2)"),
       "accessors[1]: reaches past the end of its buffer view"},
      {"positions reaching past their view",
       replace(base, R"("count": 3, "type": "VEC3",
                   "min")",
               R"("count": 4, "type": "VEC3",
                   "min")"),
       "reaches past the end of its buffer view"},
      {"a view past its buffer",
       replace(base, R"("byteOffset": 0, "byteLength": 36})",
               R"("byteOffset": 0, "byteLength": 3600})"),
       "bufferViews[0]: reaches past the end of its buffer"},
      {"an accessor that does not exist", replace(base, R"("indices": 1)", R"("indices": 7)"),
       "accessor out of bounds"},
      {"a stride smaller than an element",
       replace(base, R"("byteOffset": 0, "byteLength": 36})",
               R"("byteOffset": 0, "byteLength": 36, "byteStride": 4})"),
       "byteStride"},
      {"indices of float", replace(base, R"("componentType": 5123)", R"("componentType": 5126)"),
       "indices: needs unsigned bytes, shorts or ints"},
      {"points instead of triangles",
       replace(base, R"("indices": 1,)", R"("indices": 1, "mode": 0,)"), "only triangle lists"},
      {"a node that is its own child", replace(base, R"("children": [1])", R"("children": [0])"),
       "reached twice"},
      {"a child that does not exist", replace(base, R"("children": [1])", R"("children": [9])"),
       "node 9 out of range"},
      {"a mesh that does not exist", replace(base, R"("mesh": 0)", R"("mesh": 4)"),
       "mesh out of range"},
      {"a material that does not exist", replace(base, R"("material": 0)", R"("material": 3)"),
       "material 3 out of range"},
      {"a colour beyond 1", replace(base, "[0.2, 0.4, 0.6, 1]", "[2, 0.4, 0.6, 1]"), "0 to 1"},
      {"a node name with a slash", replace(base, R"("name": "Lid")", R"("name": "a/b")"),
       "must not hold '/'"},
      {"a buffer in an outside file",
       replace(base, R"("buffers": [{"byteLength": 80}])",
               R"("buffers": [{"byteLength": 80}, {"byteLength": 4, "uri": "/etc/passwd"}])"),
       "not a glTF binary file we can read"},
      {"no positions", replace(base, R"("POSITION": 0)", R"("NORMAL": 0)"), "no POSITION"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The binary part is complete in every case, so only the change to the JSON can cause the
    // refusal.
    EXPECT_FALSE(Parse(test::GlbFile(c.json, TriangleBin(true)), error)) << c.what;
    EXPECT_TRUE(test::Contains(error, c.says)) << c.what << ": " << error;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for the prefix.
    EXPECT_EQ(error.rfind("m.glb: ", 0), 0u) << c.what << " names the file: " << error;
  }
}

TEST(Model, RefusesWhatIsNotAGlbFileAtAll) {
  const std::vector<std::uint8_t> good = test::GlbFile(TriangleJson(kNodes), TriangleBin(false));
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // The GLB header takes 12 bytes and the first chunk's header 8, so 40 bytes break off 20 bytes
  // into the JSON.
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 40);
  // The chunk's length is stored in bytes 12 to 15, lowest byte first. Setting the lower two to
  // 0xff makes it at least 65535, far more than this small file holds.
  std::vector<std::uint8_t> badLength = good;
  badLength[12] = 0xff;  // the JSON chunk claims more than the file holds
  badLength[13] = 0xff;
  const Case cases[] = {{"empty", {}},
                        {"text", {'h', 'e', 'l', 'l', 'o'}},
                        {"cut short", truncated},
                        {"a chunk longer than the file", badLength}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.bytes, error)) << c.what;
    // The place given is the file as a whole, since the damage lies below the level of any JSON
    // element.
    EXPECT_TRUE(test::Contains(error, "m.glb: file: ")) << c.what << ": " << error;
  }
}

TEST(Model, LibraryNamesTheMissingFileAndKeepsWhatItRead) {
  const test::TempDir dir;
  const std::vector<std::uint8_t> good = test::GlbFile(TriangleJson(kNodes), TriangleBin(true));
  // Built from iterators, the string keeps the zero bytes that a C string would end at.
  test::WriteText(dir / "tri.glb", std::string(good.begin(), good.end()));
  ModelLibrary library(dir.Path());
  std::string error;
  const auto first = library.Get("tri", error);
  ASSERT_TRUE(first) << error;
  EXPECT_EQ(first->name, "tri") << "named by the file";
  // Equal pointers mean the second call handed back the same loaded model instead of reading
  // another.
  EXPECT_EQ(library.Get("tri", error), first) << "read once";
  EXPECT_FALSE(library.Get("ghost", error)) << "no such file";
  EXPECT_TRUE(test::Contains(error, "ghost.glb: file: missing")) << error;
  // tri.glb does exist in the library's folder, so the refusal must come from the form of the
  // name, as the message below confirms.
  EXPECT_FALSE(library.Get("../tri", error)) << "not a plain name";
  EXPECT_TRUE(test::Contains(error, "not a plain file name")) << error;
}

TEST(Model, EveryShippedModelLoadsWithMeshes) {
  // Taken from the source tree, so the test does not depend on the directory it is started in. If
  // the folder is missing, the iterator below throws and the test fails.
  const std::filesystem::path dir = std::filesystem::path(PRANK_SOURCE_DIR) / "assets" / "models";
  // Counted because an empty folder would skip the loop and pass without loading anything.
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".glb") continue;
    ++count;
    std::string error;
    const std::optional<Model> model = LoadModelFile(entry.path(), error);
    // Stops at the first model that fails, because the loop below reads through the optional.
    ASSERT_TRUE(model) << error;
    // Summed over all nodes, since a single node may carry no mesh, as Lid does above.
    std::size_t meshes = 0;
    for (const ModelNode& n : model->nodes) meshes += n.meshes.size();
    EXPECT_GT(meshes, 0u) << entry.path() << " shows something";
  }
  EXPECT_GT(count, 0) << "the models folder holds the game's models";
}

}  // namespace
}  // namespace prank
