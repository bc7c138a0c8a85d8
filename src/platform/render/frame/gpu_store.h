// The GPU copies of what scenes show, kept between frames: the primitive shapes, the unit quad,
// meshes filled at run time, model meshes and pixel textures. Each upload of new contents gets a
// new contents number, which is how a frame's comparison tells a changed mesh or texture.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/math.h"
#include "platform/render/frame/gpu_mesh.h"
#include "platform/render/model/model.h"
#include "platform/render/view/dynamic_mesh.h"
#include "platform/render/view/pixel_texture.h"

namespace prank {

class GpuStore {
 public:
  struct TextureEntry {
    const PixelTexture* key = nullptr;
    std::uint32_t version = 0;
    std::vector<Rgba> pixels;  // as uploaded: a texture rebuilt at the same address is noticed
    std::uint64_t lastFrame = 0;
    std::uint64_t contents = 0;  // see GpuMesh::contents
    bool opaque = false;         // every texel at full alpha
    // One column of a few texels, filtered and clamped: between the texel centres the GPU
    // blends linearly, so corner colours on bands at those centres give the same pixels.
    bool column = false;
    gl::Texture texture;
  };

  // Uploads the primitive shapes and the unit quad.
  GpuStore();

  // By Primitive value (None has no mesh).
  const GpuMesh& Shape(Primitive p) const { return primitives_[static_cast<std::size_t>(p)]; }
  // Corners (0,0)..(1,1) as a strip.
  const GpuMesh& UnitQuad() const { return unitQuad_; }
  // The mesh filled at run time, uploaded again when its version changed; fan tells whether it
  // has a fan's rim.
  const GpuMesh* Dynamic(const std::shared_ptr<DynamicMesh>& mesh, bool& fan, std::uint64_t frame);
  // A model mesh, uploaded the first time it is shown and kept while it is shown.
  const GpuMesh* Model(const std::shared_ptr<const ModelMesh>& mesh, std::uint64_t frame);
  // The texture's pixels, uploaded again when they changed.
  const TextureEntry& Texture(const PixelTexture& texture, std::uint64_t frame);
  // Frees what nothing showed for a while (its scene is gone).
  void EvictUnused(std::uint64_t frame);

 private:
  struct DynamicEntry {
    std::weak_ptr<DynamicMesh> source;
    std::uint32_t version = 0;
    bool fan = false;
    std::uint64_t lastFrame = 0;
    GpuMesh mesh;
  };
  struct ModelEntry {
    std::weak_ptr<const ModelMesh> source;
    std::uint64_t lastFrame = 0;
    GpuMesh mesh;
  };

  std::array<GpuMesh, 7> primitives_;  // by Primitive value
  GpuMesh unitQuad_;
  std::vector<std::unique_ptr<DynamicEntry>> dynamics_;  // stable while a frame holds pointers
  std::unordered_map<const ModelMesh*, std::unique_ptr<ModelEntry>> models_;
  std::vector<TextureEntry> textures_;
  std::vector<MeshVertex> scratch_;
  std::vector<std::uint8_t> uploadBytes_;
  std::uint64_t nextContents_ = 1;  // see GpuMesh::contents
};

}  // namespace prank
