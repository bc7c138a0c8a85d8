// The 3D part of a frame: solid meshes, blob shadows, then translucent meshes and sprites from
// back to front, seen from the scene's main camera.
#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/frame/renderer_impl.h"
#include "platform/render/view/camera.h"
#include "platform/render/view/mesh_view.h"
#include "platform/render/view/scene_sprite.h"
#include "platform/scene/scene.h"
#include "platform/services/log.h"

namespace prank {

namespace {

// Solid objects may stand on planes and on the tops of boxes.
float FloorTop(Primitive p) {
  return p == Primitive::Box ? 0.5f : 0.0f;
}

float HalfHeight(Primitive p) {
  return p == Primitive::Capsule ? 1.0f : (p == Primitive::Plane ? 0.0f : 0.5f);
}

// Glow markers breathe: alpha swings between 55 % and 100 % of its value every 1.8 s.
float PulseFactor(double time) {
  const double phase = std::sin(time * 2.0 * 3.14159265358979 / 1.8);
  return static_cast<float>(0.775 + 0.225 * phase);
}

// How far the faces of a model (the characters, props and furniture) that turn away from the
// eye are lightened toward white.
constexpr float kModelRim = 0.45f;

}  // namespace

const UvRect* Renderer::Impl::Picture(std::string_view name) {
  if (const UvRect* uv = emojis.Find(name)) return uv;
  if (std::find(reportedPictures.begin(), reportedPictures.end(), name) == reportedPictures.end()) {
    reportedPictures.emplace_back(name);
    Log::Write("RENDER: no picture named \"" + std::string(name) + "\"");
  }
  return nullptr;
}

void Renderer::Impl::CollectSceneItems(const Scene& scene, const glm::mat4& view) {
  solids.clear();
  translucents.clear();
  floors.clear();
  casters.clear();
  const double time = scene.Clock().gameTime;
  for (const auto& owned : scene.Objects()) {
    const SceneObject& obj = *owned;
    const MeshView* mv = obj.GetComponent<MeshView>();
    const SceneSprite* sprite = obj.GetComponent<SceneSprite>();
    if (!mv && !sprite) continue;
    if (!obj.ActiveInHierarchy()) continue;
    const glm::mat4 world = obj.WorldMatrix();
    const float depth = -(view * world[3]).z;

    if (mv) {
      DrawItem item;
      item.view = mv;
      item.world = world;
      item.depth = depth;
      item.color = mv->EffectiveColor();
      const Material* mat = mv->material.get();
      item.lit = !(mat && mat->unlit);
      if (mat && mat->pulse) item.color.a *= PulseFactor(time);
      if (mv->primitive == Primitive::None) {
        if (mv->mesh) {
          item.mesh = store.Dynamic(mv->mesh, item.fan, frame);
          item.twoSided = true;
        } else if (mv->modelMesh) {
          item.mesh = store.Model(mv->modelMesh, frame);
          item.rim = kModelRim;
        }
      } else {
        item.mesh = &store.Shape(mv->primitive);
      }
      const bool translucent = (mat && (mat->translucent || mat->pulse)) || item.color.a < 0.999f;
      if (item.mesh && item.mesh->count > 0) {
        (translucent ? translucents : solids).push_back(item);
      }
      if (!translucent && (mv->primitive == Primitive::Plane || mv->primitive == Primitive::Box)) {
        floors.push_back({world, glm::inverse(world), FloorTop(mv->primitive)});
      }
      if (mv->castShadow && mv->primitive != Primitive::None) {
        casters.push_back({world, HalfHeight(mv->primitive)});
      } else if (mv->castShadow && mv->modelMesh) {
        // A model's piece stands on its lowest point; its shadow is centred under its origin.
        casters.push_back({world, -std::min(mv->modelMesh->boundsMin.y, 0.0f)});
      }
    }
    if (sprite && !sprite->picture.Empty() && sprite->size > 0.0f) {
      DrawItem item;
      item.sprite = sprite;
      item.world =
          sprite->faceCamera ? FacingPoint(world, glm::vec3(glm::inverse(view)[3])) : world;
      item.depth = depth;
      item.color = sprite->color;
      translucents.push_back(item);
    }
  }
}

bool Renderer::Impl::RecordScene(const Scene& scene, Viewport vp) {
  const SceneObject* camObj = scene.MainCamera();
  if (!camObj || !camObj->ActiveInHierarchy()) return false;
  const Camera* cam = camObj->GetComponent<Camera>();
  // A lens with impossible numbers is drawn with the nearest sensible ones.
  Camera lens;
  if (cam) {
    lens.fieldOfView = std::clamp(cam->fieldOfView, 1.0f, 170.0f);
    lens.nearPlane = std::max(cam->nearPlane, 1e-4f);
    lens.farPlane = std::max(cam->farPlane, lens.nearPlane * 2.0f);
  }
  // ViewMatrix flips the left-handed world's z into GL's camera space, which also turns front
  // faces clockwise on screen.
  const glm::mat4 view = ViewMatrix(*camObj);
  const glm::mat4 proj =
      ProjectionMatrix(lens, static_cast<float>(vp.w) / static_cast<float>(vp.h));
  const glm::mat4 viewProj = proj * view;
  now.viewProj = viewProj;
  now.eye = glm::vec3(glm::inverse(view)[3]);

  CollectSceneItems(scene, view);
  std::sort(translucents.begin(), translucents.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
  UploadInstances(viewProj, vp);
  for (const DrawItem& item : solids) {
    now.solids.push_back({item.view, item.mesh, item.mesh->contents, item.instance, item.twoSided,
                          item.fan, item.pixels});
  }
  RecordBackgroundBehindSolids(vp);

  // Shadows, then everything see-through from back to front, without writing depth.
  recordState = DrawState{};
  recordState.depthTest = true;
  RecordShadows(viewProj);
  for (const DrawItem& item : translucents) {
    recordState = DrawState{};
    recordState.depthTest = true;
    if (item.sprite) {
      RecordSprite(item, viewProj);
      continue;
    }
    DrawCommand& c = recording->commands.emplace_back();
    c.kind = DrawCommand::Kind::Mesh;
    c.state = recordState;
    c.state.cull = !item.twoSided;
    c.state.floorOffset = item.twoSided;
    c.box = item.pixels;
    c.mesh = item.mesh;
    c.contents = item.mesh->contents;
    c.instance = item.instance;
    c.twoSided = item.twoSided;
    c.fan = item.fan;
  }
  return true;
}

const Programs::MeshProgram& Renderer::Impl::UseMeshProgram(MeshKind kind) {
  const Programs::MeshProgram& m = programs.Mesh(kind);
  glUseProgram(m.program.Id());
  const glm::vec3 light = glm::normalize(glm::vec3(-0.35f, 0.9f, -0.45f));
  glUniform3fv(m.lightDir, 1, glm::value_ptr(light));
  glUniformMatrix4fv(m.viewProj, 1, GL_FALSE, glm::value_ptr(now.viewProj));
  glUniform3fv(m.eye, 1, glm::value_ptr(now.eye));
  return m;
}

void Renderer::Impl::DrawSolids(const PixelBox& clip) {
  // Solids: opaque, depth written.
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthRange(0.0, 1.0);
  // The solids go from the last in the scene to the first, each hiding only what lies strictly
  // behind it: at equal depth the one later in the scene still wins, as if they were drawn in
  // order over each other, but the floor and walls (first in a scene) come last and are not
  // shaded where something stands in front of them.
  glDepthFunc(GL_LESS);
  bool sharedState = false;
  for (const Batch& batch : batches) {
    if (!batch.pixels.Overlaps(clip)) continue;
    if (batch.single != Batch::kShared) {
      const DrawItem& item = solids[batch.single];
      DrawMeshItem(*item.mesh, item.instance, item.twoSided, item.fan);
      sharedState = false;
      continue;
    }
    if (!sharedState) {
      const Programs::MeshProgram& m = UseMeshProgram(kMeshOneSided);
      if (!m.program) continue;
      glUniform3f(m.lift, 0.0f, 0.0f, 0.0f);
      glEnable(GL_CULL_FACE);
      glDisable(GL_POLYGON_OFFSET_FILL);
      sharedState = true;
    }
    // Only the runs of its objects that reach into clip, in their order: a software GL works
    // through every triangle of a draw, wherever the scissor lets its pixels through.
    const std::size_t end = batch.first + static_cast<std::size_t>(batch.count);
    for (std::size_t i = batch.first; i < end;) {
      if (!instancePixels[i].Overlaps(clip)) {
        ++i;
        continue;
      }
      std::size_t run = i + 1;
      while (run < end && instancePixels[run].Overlaps(clip)) ++run;
      PointInstances(*batch.mesh, instanceBuffer.Id(), i);
      glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->count, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(run - i));
      i = run;
    }
  }
}

namespace {

// Local bounds of a primitive: every shape fits the unit cube but the capsule, which is twice
// as tall.
glm::vec3 PrimitiveHalfExtent(Primitive p) {
  return p == Primitive::Capsule ? glm::vec3(0.5f, 1.0f, 0.5f) : glm::vec3(0.5f);
}

constexpr glm::vec4 kWholeScreen{-2.0f, -2.0f, 2.0f, 2.0f};

// The normalised device box that an object's local bounds min..max cover, grown by two pixels
// for the rasteriser's edge rules; anything reaching behind the eye covers the whole screen.
glm::vec4 ScreenBox(const glm::mat4& clipFromLocal, glm::vec3 min, glm::vec3 max, Viewport vp) {
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (int c = 0; c < 8; ++c) {
    const glm::vec4 corner((c & 1) ? max.x : min.x, (c & 2) ? max.y : min.y,
                           (c & 4) ? max.z : min.z, 1.0f);
    const glm::vec4 clip = clipFromLocal * corner;
    if (!(clip.w > 1e-5f)) return kWholeScreen;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    lo = glm::min(lo, ndc);
    hi = glm::max(hi, ndc);
  }
  const glm::vec2 margin(4.0f / static_cast<float>(std::max(vp.w, 1)),
                         4.0f / static_cast<float>(std::max(vp.h, 1)));
  return {lo - margin, hi + margin};
}

// The screen box of a mesh item: a primitive's local bounds, or a filled mesh's (lifted a hair,
// see DrawMeshItem).
glm::vec4 ItemBox(Primitive primitive, const GpuMesh& mesh, bool twoSided, const glm::mat4& world,
                  const glm::mat4& viewProj, Viewport vp) {
  if (primitive == Primitive::None) {
    const glm::mat4 lifted =
        twoSided ? glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.01f, 0.0f)) : glm::mat4(1.0f);
    return ScreenBox(viewProj * lifted * world, mesh.boundsMin, mesh.boundsMax, vp);
  }
  const glm::vec3 half = PrimitiveHalfExtent(primitive);
  return ScreenBox(viewProj * world, -half, half, vp);
}

bool Overlap(const glm::vec4& a, const glm::vec4& b) {
  return a.x <= b.z && b.x <= a.z && a.y <= b.w && b.y <= a.w;
}

glm::vec4 Union(const glm::vec4& a, const glm::vec4& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

}  // namespace

void Renderer::Impl::GatherBatches(const glm::mat4& viewProj, Viewport vp) {
  batches.clear();
  for (std::size_t i = solids.size(); i-- > 0;) {
    DrawItem& item = solids[i];
    // A two-sided mesh is a draw of its own, and may be drawn over anything (see Batch).
    const glm::vec4 box =
        ItemBox(item.view->primitive, *item.mesh, item.twoSided, item.world, viewProj, vp);
    item.box = item.twoSided ? kWholeScreen : box;
    item.pixels = PixelsOf(box);
    // The last draw that shares pixels with this object: it must come after that one.
    std::size_t after = 0;
    for (std::size_t k = batches.size(); k > 0; --k) {
      if (Overlap(batches[k - 1].box, item.box)) {
        after = k - 1;
        break;
      }
    }
    std::size_t join = Batch::kShared;
    if (!item.twoSided) {
      for (std::size_t k = batches.size(); k > after; --k) {
        const Batch& b = batches[k - 1];
        if (b.mesh == item.mesh && b.single == Batch::kShared) {
          join = k - 1;
          break;
        }
      }
    }
    if (join == Batch::kShared) {
      join = batches.size();
      Batch& b = batches.emplace_back();
      b.mesh = item.mesh;
      b.single = item.twoSided ? i : Batch::kShared;
      b.box = item.box;
    } else {
      batches[join].box = Union(batches[join].box, item.box);
    }
    batches[join].pixels = Union(batches[join].pixels, item.pixels);
    item.batch = join;
  }
}

void Renderer::Impl::UploadInstances(const glm::mat4& viewProj, Viewport vp) {
  std::vector<MeshInstance>& instances = now.instances;
  instancePixels.clear();
  auto add = [&](DrawItem& item) {
    item.instance = instances.size();
    instancePixels.push_back(item.pixels);
    MeshInstance& m = instances.emplace_back();
    const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.world)));
    std::copy_n(glm::value_ptr(item.world), 16, m.model);
    std::copy_n(glm::value_ptr(normalMat), 9, m.normal);
    m.color[0] = item.color.r;
    m.color[1] = item.color.g;
    m.color[2] = item.color.b;
    m.color[3] = item.color.a;
    m.lit = item.lit ? 1.0f : 0.0f;
    m.rim = item.rim;
  };
  GatherBatches(viewProj, vp);
  // Each draw's instances side by side, in the scene's order within the draw.
  for (std::size_t k = 0; k < batches.size(); ++k) {
    Batch& b = batches[k];
    b.first = instances.size();
    if (b.single != Batch::kShared) {
      add(solids[b.single]);
    } else {
      for (auto it = solids.rbegin(); it != solids.rend(); ++it) {
        if (it->batch == k) add(*it);
      }
    }
    b.count = static_cast<GLsizei>(instances.size() - b.first);
  }
  for (DrawItem& item : translucents) {
    if (item.sprite) continue;
    item.pixels = PixelsOf(
        ItemBox(item.view->primitive, *item.mesh, item.twoSided, item.world, viewProj, vp));
    add(item);
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Id());
  const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance));
  if (bytes > instanceCapacity) {
    instanceCapacity = std::max<GLsizeiptr>(bytes + bytes / 2, 64 * sizeof(MeshInstance));
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_DYNAMIC_DRAW);
  }
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
}

void Renderer::Impl::DrawMeshItem(const GpuMesh& mesh, std::size_t instance, bool twoSided,
                                  bool fan) {
  const Programs::MeshProgram& m =
      UseMeshProgram(fan ? kMeshRim : (twoSided ? kMeshTwoSided : kMeshOneSided));
  if (!m.program) return;
  if (twoSided) {
    // A mesh filled at run time lies on the floor: lift it a hair and draw both faces.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kFloorOffsetFactor, kFloorOffsetUnits);
    glUniform3f(m.lift, 0.0f, 0.01f, 0.0f);
  } else {
    glEnable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glUniform3f(m.lift, 0.0f, 0.0f, 0.0f);
  }
  PointInstances(mesh, instanceBuffer.Id(), instance);
  if (mesh.ibo) {
    glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr, 1);
  } else {
    glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.count, 1);
  }
}

void Renderer::Impl::RecordSprite(const DrawItem& item, const glm::mat4& viewProj) {
  const UvRect* uv = Picture(item.sprite->picture.name);
  if (!uv) return;
  // The unit quad's u runs toward the object's -x: seen from where its forward axis points
  // (the camera, for a bubble turned to it), the picture reads the right way round.
  const float s = item.sprite->size;
  const glm::mat4 model = item.world * glm::scale(glm::mat4(1.0f), glm::vec3(s, s, s)) *
                          glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, -0.5f, 0.0f)) *
                          glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
  DrawQuad(viewProj * model, kQuadPicture, Premultiplied(item.color), emojiTexture.Id(), *uv);
}

void Renderer::Impl::RecordShadows(const glm::mat4& viewProj) {
  recordState.floorOffset = true;
  for (const Caster& c : casters) {
    const glm::vec3 pos(c.world[3]);
    const float sx = glm::length(glm::vec3(c.world[0]));
    const float sy = glm::length(glm::vec3(c.world[1]));
    const float sz = glm::length(glm::vec3(c.world[2]));
    const float bottom = pos.y - c.halfHeight * sy;
    float best = -std::numeric_limits<float>::infinity();
    for (const Floor& f : floors) {
      const glm::vec4 lp = f.inverse * glm::vec4(pos, 1.0f);
      if (std::abs(lp.x) > 0.5f || std::abs(lp.z) > 0.5f || lp.y < f.top - 1e-3f) continue;
      const float y = (f.world * glm::vec4(lp.x, f.top, lp.z, 1.0f)).y;
      if (y <= bottom + 0.05f && y > best) best = y;
    }
    if (!std::isfinite(best)) {
      if (bottom < -0.05f) continue;
      best = 0.0f;  // nothing under it: the ground plane
    }
    const float height = std::max(0.0f, bottom - best);
    const float fade = std::clamp(1.0f - height / 4.0f, 0.0f, 1.0f);
    if (fade <= 0.0f) continue;
    const float diameter = 1.2f * std::max(sx, sz) * (1.0f + 0.12f * height);
    const glm::mat4 model =
        glm::translate(glm::mat4(1.0f), glm::vec3(pos.x, best + 0.012f, pos.z)) *
        glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0)) *
        glm::scale(glm::mat4(1.0f), glm::vec3(diameter, diameter, 1.0f)) *
        glm::translate(glm::mat4(1.0f), glm::vec3(-0.5f, -0.5f, 0.0f));
    const float a = 0.32f * fade;
    DrawQuad(viewProj * model, kQuadBlob, {0.05f * a, 0.06f * a, 0.12f * a, a}, 0, UvRect{});
  }
}

}  // namespace prank
