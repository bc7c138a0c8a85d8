/*
 * Keeps GPU copies of meshes and textures in step with their CPU sources. A lookup finds or adds
 * an entry, stamps it with the frame number and uploads again only when the source has changed,
 * taking a fresh number from nextContents_ for each such upload. The scratch vectors are shared
 * between calls, so nothing in them outlasts the call that filled them. EvictUnused later drops
 * entries by that stamp, which ends the life of pointers and references handed out for them. The
 * methods that upload need a current GL context.
 */
#include "platform/render/frame/gpu_store.h"

#include <algorithm>
#include <cstring>

#include "platform/render/frame/draw_list.h"

namespace prank {

GpuStore::GpuStore() {
  // Starts at 1 because value 0 is None, whose triangle list is empty.
  for (std::size_t i = 1; i < primitives_.size(); ++i) {
    UploadStaticMesh(primitives_[i], BuildPrimitive(static_cast<Primitive>(i)));
  }
  SetUpFlatLayout(unitQuad_, 2);
  // Each corner is x, y, u, v with u = x and v = y, in strip order (0,0), (1,0), (0,1), (1,1).
  const float corners[] = {0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 1, 1, 1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, unitQuad_.vbo.Id());
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  unitQuad_.count = unitQuad_.capacity = 4;
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Matches by the owning pointer, not the address alone, so an entry whose source has died cannot
// be taken for a new mesh allocated in the same place. The result stays valid while dynamics_
// grows, since each entry sits behind its own unique_ptr.
const GpuMesh* GpuStore::Dynamic(const std::shared_ptr<DynamicMesh>& mesh, bool& fan,
                                 std::uint64_t frame) {
  DynamicEntry* entry = nullptr;
  for (const auto& e : dynamics_) {
    if (!e->source.expired() && e->source.lock() == mesh) {
      entry = e.get();
      break;
    }
  }
  if (!entry) {
    dynamics_.push_back(std::make_unique<DynamicEntry>());
    entry = dynamics_.back().get();
    entry->source = mesh;
    entry->version = mesh->Version() + 1;  // forces the first upload
    SetUpMeshLayout(entry->mesh);
  }
  entry->lastFrame = frame;
  if (entry->version != mesh->Version()) {
    entry->version = mesh->Version();
    entry->fan = FlattenDynamicMesh(*mesh, scratch_);
    const auto count = static_cast<GLsizei>(scratch_.size());
    entry->mesh.contents = nextContents_++;
    // Bounds start from the first vertex, as starting from zero would stretch the box of an
    // off-centre mesh to the origin. An empty mesh gets a zero-sized box there.
    glm::vec3 lo(0.0f), hi(0.0f);
    if (!scratch_.empty()) lo = hi = scratch_.front().position;
    for (const MeshVertex& v : scratch_) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    entry->mesh.boundsMin = lo;
    entry->mesh.boundsMax = hi;
    glBindBuffer(GL_ARRAY_BUFFER, entry->mesh.vbo.Id());
    // For example 200 vertices reserve 300, so growth up to 300 reuses the buffer, while 10
    // vertices reserve the minimum of 96.
    if (count > entry->mesh.capacity) {
      // Grow with headroom so a cone that widens a little does not reallocate every frame.
      entry->mesh.capacity = std::max<GLsizei>(count + count / 2, 96);
      glBufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(entry->mesh.capacity) *
                       static_cast<GLsizeiptr>(sizeof(MeshVertex)),
                   nullptr, GL_DYNAMIC_DRAW);
    }
    if (count > 0) {
      // Overwrites only the first count vertices. Older ones may remain behind them, and
      // mesh.count keeps them from being drawn.
      glBufferSubData(GL_ARRAY_BUFFER, 0,
                      static_cast<GLsizeiptr>(count) * static_cast<GLsizeiptr>(sizeof(MeshVertex)),
                      scratch_.data());
    }
    entry->mesh.count = count;
  }
  fan = entry->fan;
  return &entry->mesh;
}

// The map is keyed by raw address, so the weak pointer has to confirm that the entry still belongs
// to this mesh. A newly added slot holds a null entry, which is why added is tested before
// entry->source. Contents are not compared again afterwards.
const GpuMesh* GpuStore::Model(const std::shared_ptr<const ModelMesh>& mesh, std::uint64_t frame) {
  auto [it, added] = models_.try_emplace(mesh.get());
  ModelEntry* entry = it->second.get();
  if (!added && entry->source.lock() != mesh) added = true;  // a new mesh where a freed one was
  if (added) {
    it->second = std::make_unique<ModelEntry>();
    entry = it->second.get();
    entry->source = mesh;
    scratch_.clear();
    // Positions are taken in order, three to a triangle, and normals must be at least as many. Rim
    // is 1 throughout, as a model has no fan apex.
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
      scratch_.push_back({ToGlm(mesh->positions[i]), ToGlm(mesh->normals[i]), 1.0f});
    }
    GpuMesh& m = entry->mesh;
    UploadStaticMesh(m, scratch_);
    m.boundsMin = ToGlm(mesh->boundsMin);
    m.boundsMax = ToGlm(mesh->boundsMax);
    m.contents = nextContents_++;
  }
  entry->lastFrame = frame;
  return &entry->mesh;
}

// The entry lives directly in a vector, so the returned reference holds only until a later call
// adds a texture or EvictUnused runs.
const GpuStore::TextureEntry& GpuStore::Texture(const PixelTexture& tex, std::uint64_t frame) {
  TextureEntry* entry = nullptr;
  for (TextureEntry& e : textures_) {
    if (e.key == &tex) entry = &e;
  }
  if (!entry) {
    textures_.emplace_back();
    entry = &textures_.back();
    entry->key = &tex;
    entry->texture = gl::MakeTexture();
    // One off the real version, so the comparison below fails and the first upload happens.
    entry->version = tex.Version() + 1;
  }
  entry->lastFrame = frame;
  const auto& pixels = tex.Pixels();
  // Small textures are compared pixel by pixel as well: another texture built later at the
  // same address (the next level's gradient) must not show the old pixels.
  const bool same = entry->version == tex.Version() && entry->pixels.size() == pixels.size() &&
                    (pixels.size() > 4096 || std::memcmp(entry->pixels.data(), pixels.data(),
                                                         pixels.size() * sizeof(Rgba)) == 0);
  if (!same) {
    entry->version = tex.Version();
    entry->contents = nextContents_++;
    entry->pixels.assign(pixels.begin(), pixels.end());
    uploadBytes_.resize(pixels.size() * 4);
    entry->opaque = true;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      // Colours are premultiplied, then clamped and rounded to bytes: 0.5 gives 127.5 + 0.5 = 128.
      // Without the clamp a value above 1 would not fit the byte.
      const Rgba c = Premultiplied(pixels[i]);
      const float ch[4] = {c.r, c.g, c.b, c.a};
      for (int k = 0; k < 4; ++k)
        uploadBytes_[i * 4 + static_cast<std::size_t>(k)] =
            static_cast<std::uint8_t>(std::clamp(ch[k], 0.0f, 1.0f) * 255.0f + 0.5f);
      // Judged on the rounded byte, so an alpha of 0.999 becomes 255 and still counts as opaque.
      if (uploadBytes_[i * 4 + 3] != 255) entry->opaque = false;
    }
    glBindTexture(GL_TEXTURE_2D, entry->texture.Id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.Width(), tex.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, uploadBytes_.data());
    // Back to GL's default, so other uploads do not inherit the setting.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    entry->column = tex.Width() == 1 && tex.Height() <= kMaxGradientTexels &&
                    tex.filter == TextureFilter::Bilinear && tex.wrap == TextureWrap::Clamp;
    const GLint wrap = tex.wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    const GLint filter = tex.filter == TextureFilter::Bilinear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Needed even for plain filtering: GL's default minifying filter expects mipmaps, and only
    // level 0 is uploaded here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  }
  return *entry;
}

void GpuStore::EvictUnused(std::uint64_t frame) {
  // Textures and meshes that nothing showed for a while (their scene is gone) are freed.
  constexpr std::uint64_t kKeepFrames = 120;
  // Adds to last instead of subtracting from frame, since an unsigned difference would wrap if
  // last were the larger. An entry last used in frame 100 survives frame 220 and goes in frame
  // 221.
  auto stale = [&](std::uint64_t last) { return frame > last + kKeepFrames; };
  textures_.erase(std::remove_if(textures_.begin(), textures_.end(),
                                 [&](const TextureEntry& e) { return stale(e.lastFrame); }),
                  textures_.end());
  dynamics_.erase(std::remove_if(dynamics_.begin(), dynamics_.end(),
                                 [&](const std::unique_ptr<DynamicEntry>& e) {
                                   // A dead source frees its entry at once. Textures can only age
                                   // out, because their key is a plain pointer that cannot tell.
                                   return e->source.expired() || stale(e->lastFrame);
                                 }),
                  dynamics_.end());
  for (auto it = models_.begin(); it != models_.end();) {
    if (it->second->source.expired() || stale(it->second->lastFrame)) {
      it = models_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace prank
