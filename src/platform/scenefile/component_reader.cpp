/*
 * Turns the JSON keys of a data component into the fields of a component object. FindComponentKind
 * looks a type name up in one static table; the entry found can create an instance of its class
 * and run the reader written for that class. Readers work on whatever component they are given,
 * new or already filled, so a key that is left out keeps the value the component had. Values that
 * depend on the rest of the scene, such as shared materials, object references and method
 * bindings, go through the ReadContext, while the others are read and checked on the spot.
 */
#include "platform/scenefile/component_reader.h"

#include "platform/anim/anim_driver.h"
#include "platform/anim/particle_emitter.h"
#include "platform/audio/sound_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_body.h"
#include "platform/render/view/camera.h"
#include "platform/render/view/scene_sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"

namespace prank::scenefile {

namespace {

// A string picks a shared material by name; any other value is read as an inline set of material
// keys. Each path assigns slot as its last step, so an unknown name, or a value Keys does not
// accept, leaves the renderer with the material it had.
void ReadMaterial(const Json& v, const Where& w, std::shared_ptr<Material>& slot,
                  ReadContext& ctx) {
  if (v.is_string()) {
    if (auto shared = ctx.FindMaterial(v.get_ref<const std::string&>())) {
      slot = std::move(shared);
    } else {
      w.Fail("unknown material " + v.dump() + " (not in a materials table)");
    }
    return;
  }
  // An inline material belongs to this renderer alone; it starts from the current one.
  auto own = std::make_shared<Material>(slot ? *slot : Material{});
  Keys k(v, w);
  if (!k.Valid()) return;
  ReadMaterialKeys(k, *own, true);
  k.Finish();
  // The keys were read into a copy because the old material may be shared: an override that gives
  // only a color must not recolor the other views holding it. This view now has its own material,
  // with the old one's pulse and unlit where no key changed them.
  slot = std::move(own);
}

void ReadMeshView(Keys& k, MeshView& c, ReadContext& ctx) {
  OptEnum<Primitive>(k, "primitive", c.primitive,
                     {{"none", Primitive::None},
                      {"box", Primitive::Box},
                      {"sphere", Primitive::Sphere},
                      {"capsule", Primitive::Capsule},
                      {"cylinder", Primitive::Cylinder},
                      {"cone", Primitive::Cone},
                      {"plane", Primitive::Plane}});
  if (const Json* v = k.Take("material")) ReadMaterial(*v, k.At("material"), c.material, ctx);
  Opt(k, "castShadow", c.castShadow);
  // Noted before the "model" key is read, because Read writes straight into c.model.
  const bool hadModel = !c.model.empty();
  if (const Json* v = k.Take("model"); v && Read(*v, k.At("model"), c.model)) {
    if (!IsModelName(c.model))
      k.At("model").Fail("model name \"" + c.model + "\" is not a plain file name");
  }
  // Handled after "model", so the order of the two keys in the file does not matter. The complaint
  // needs the model to be empty both before and after reading: an override with only "node" is
  // accepted on a view that already names a model, while a new view with "node" alone is refused.
  if (const Json* v = k.Take("node");
      v && Read(*v, k.At("node"), c.modelNode) && c.model.empty() && !hadModel) {
    k.At("node").Fail("names a node of a \"model\", and the view names none");
  }
}

// Zero passes, so a flat size such as (2, 0, 2) is accepted. A NaN coordinate fails, since every
// comparison with it is false.
bool NonNegative(Vec3 v) {
  return v.x >= 0.0f && v.y >= 0.0f && v.z >= 0.0f;
}

void ReadCollider(Keys& k, Collider& c, ReadContext&) {
  OptEnum<ColliderShape>(k, "shape", c.shape,
                         {{"box", ColliderShape::Box},
                          {"sphere", ColliderShape::Sphere},
                          {"capsule", ColliderShape::Capsule}});
  Opt(k, "center", c.center);
  // Read into a local first, so that a refused size never reaches the collider: [1, -1, 1] is
  // reported and c.size stays as it was.
  Vec3 size = c.size;
  if (const Json* v = k.Take("size"); v && Read(*v, k.At("size"), size)) {
    if (NonNegative(size)) {
      c.size = size;
    } else {
      k.At("size").Fail("edge lengths must not be negative");
    }
  }
  OptMin(k, "radius", c.radius, 0.0f);
  OptMin(k, "height", c.height, 0.0f);
  Opt(k, "isTrigger", c.isTrigger);
  // The enabled state is reached through Enabled and SetEnabled rather than as a field, so Opt
  // cannot fill it. SetEnabled is called only when the key is there and could be read.
  bool enabled = c.Enabled();
  if (const Json* v = k.Take("enabled"); v && Read(*v, k.At("enabled"), enabled)) {
    c.SetEnabled(enabled);
  }
}

void ReadPhysicsBody(Keys& k, PhysicsBody& c, ReadContext&) {
  OptMin(k, "mass", c.mass, 0.0f);
  OptRange(k, "linearDamping", c.linearDamping, 0.0f, 1.0f);
  OptRange(k, "angularDamping", c.angularDamping, 0.0f, 1.0f);
  Opt(k, "freezeRotation", c.freezeRotation);
  Opt(k, "isKinematic", c.isKinematic);
  Opt(k, "useGravity", c.useGravity);
  OptMin(k, "friction", c.friction, 0.0f);
}

void ReadHingeJoint(Keys& k, HingeJoint& c, ReadContext& ctx) {
  if (const Json* v = k.Take("connectedBody")) {
    // The object named may not be built yet, so the context keeps the slot and assigns it once the
    // scene is complete. Until then connectedBody must not be relied on, and the joint must stay
    // at its address.
    ctx.ReferObject(*v, k.At("connectedBody"), c.connectedBody);
  }
  Opt(k, "anchor", c.anchor);
  Vec3 axis = c.axis;
  if (const Json* v = k.Take("axis"); v && Read(*v, k.At("axis"), axis)) {
    // A zero vector gives no direction to turn about, so it is refused and the earlier axis stays.
    // The length is not normalized here: [0, 2, 0] is stored as it is.
    if (Length(axis) > 0.0f) {
      c.axis = axis;
    } else {
      k.At("axis").Fail("the hinge axis must not be zero");
    }
  }
}

// Besides its fixed keys, a driver takes a "parameters" object whose key names are free: each one
// becomes a parameter of that name on the driver.
void ReadAnimDriver(Keys& k, AnimDriver& c, ReadContext&) {
  Opt(k, "rig", c.rig);
  Opt(k, "speed", c.speed);
  Opt(k, "enabled", c.enabled);
  const Json* params = k.Take("parameters");
  if (!params) return;
  Keys p(*params, k.At("parameters"));
  // Iterating a JSON array would give its indices "0", "1" as names, so a value that Keys does not
  // accept has to stop here, before the loop.
  if (!p.Valid()) return;
  for (const auto& item : params->items()) {
    const Where w = k.At("parameters").Field(item.key());
    p.Take(item.key());
    float f = 0.0f;
    // The JSON type alone decides the parameter's type: true goes to SetBool, while 1 and 0.5 both
    // go to SetFloat, so 1 is not a way to write true.
    if (item.value().is_boolean()) {
      c.SetBool(item.key(), item.value().get<bool>());
    } else if (item.value().is_number()) {
      if (Read(item.value(), w, f)) c.SetFloat(item.key(), f);
    } else {
      w.Fail("a parameter is a number (float) or true/false (bool), got " + Describe(item.value()));
    }
  }
}

void ReadSceneSprite(Keys& k, SceneSprite& c, ReadContext&) {
  Opt(k, "picture", c.picture);
  Opt(k, "color", c.color);
  OptMin(k, "size", c.size, 0.0f);
  Opt(k, "faceCamera", c.faceCamera);
}

void ReadParticleEmitter(Keys& k, ParticleEmitter& c, ReadContext&) {
  Opt(k, "picture", c.picture);
  Opt(k, "color", c.color);
  OptMin(k, "rate", c.rate, 0.0f);
  OptAbove(k, "lifetime", c.lifetime, 0.0f);
  Opt(k, "velocity", c.velocity);
  OptMin(k, "spread", c.spread, 0.0f);
  OptMin(k, "size", c.size, 0.0f);
  Opt(k, "maxParticles", c.maxParticles);
  // Tests the component's value, not the key, so it holds for an inherited or default count too.
  // Both ends are allowed: 1 and 64 pass, 0 and 65 are reported.
  if (c.maxParticles < 1 || c.maxParticles > 64) k.At("maxParticles").Fail("must be 1 to 64");
  Opt(k, "emitting", c.emitting);
}

void ReadCamera(Keys& k, Camera& c, ReadContext&) {
  OptRange(k, "fieldOfView", c.fieldOfView, 1.0f, 179.0f);
  OptAbove(k, "nearPlane", c.nearPlane, 0.0f);
  OptAbove(k, "farPlane", c.farPlane, 0.0f);
  // Compares the two planes as they stand after reading, whichever key was given. An override with
  // only a nearPlane of 50 on a camera whose farPlane is 40 is reported, at farPlane; equal planes
  // are refused as well.
  if (c.farPlane <= c.nearPlane) k.At("farPlane").Fail("must be beyond nearPlane");
}

void ReadSoundSource(Keys& k, SoundSource& c, ReadContext&) {
  OptMin(k, "volume", c.volume, 0.0f);
}

void ReadUiCanvas(Keys& k, UiCanvas& c, ReadContext&) {
  Vec2 size = c.referenceResolution;
  if (const Json* v = k.Take("referenceResolution");
      v && Read(*v, k.At("referenceResolution"), size)) {
    // Both sides must be above 0 for either to be taken: [1280, 0] leaves the whole resolution
    // unchanged.
    if (size.x > 0.0f && size.y > 0.0f) {
      c.referenceResolution = size;
    } else {
      k.At("referenceResolution").Fail("width and height must be above 0");
    }
  }
  Opt(k, "sortOrder", c.sortOrder);
  Opt(k, "behindScene", c.behindScene);
}

void ReadUiRect(Keys& k, UiRect& c, ReadContext&) {
  OptMin(k, "width", c.width, 0.0f);
  OptMin(k, "height", c.height, 0.0f);
}

void ReadImageWidget(Keys& k, ImageWidget& c, ReadContext&) {
  Opt(k, "color", c.color);
  OptRange(k, "fillAmount", c.fillAmount, 0.0f, 1.0f);
  OptMin(k, "cornerRadius", c.cornerRadius, 0.0f);
  Opt(k, "picture", c.picture);
}

void ReadTextureWidget(Keys& k, TextureWidget& c, ReadContext&) {
  Opt(k, "color", c.color);
}

void ReadTextLabel(Keys& k, TextLabel& c, ReadContext&) {
  Opt(k, "text", c.text);
  Opt(k, "color", c.color);
  OptEnum<TextAlign>(k, "alignment", c.alignment,
                     {{"UpperLeft", TextAlign::UpperLeft},
                      {"UpperCenter", TextAlign::UpperCenter},
                      {"UpperRight", TextAlign::UpperRight},
                      {"MiddleLeft", TextAlign::MiddleLeft},
                      {"MiddleCenter", TextAlign::MiddleCenter},
                      {"MiddleRight", TextAlign::MiddleRight},
                      {"LowerLeft", TextAlign::LowerLeft},
                      {"LowerCenter", TextAlign::LowerCenter},
                      {"LowerRight", TextAlign::LowerRight}});
  OptAbove(k, "fontSize", c.fontSize, 0.0f);
}

void ReadButtonWidget(Keys& k, ButtonWidget& c, ReadContext& ctx) {
  Opt(k, "interactable", c.interactable);
  OptEnum<ButtonShortcut>(k, "shortcut", c.shortcut,
                          {{"none", ButtonShortcut::None},
                           {"confirm", ButtonShortcut::Confirm},
                           {"back", ButtonShortcut::Back}});
  // The list is handed over by reference and filled once the scene is built, since a binding names
  // an object by path. The widget must therefore stay at its address until loading is done.
  if (const Json* v = k.Take("onClick")) ctx.ReadBindings(*v, k.At("onClick"), c.onClick);
}

void ReadPointerPanel(Keys& k, PointerPanel& c, ReadContext& ctx) {
  if (const Json* v = k.Take("onDown")) ctx.ReadBindings(*v, k.At("onDown"), c.onDown);
  if (const Json* v = k.Take("onDrag")) ctx.ReadBindings(*v, k.At("onDrag"), c.onDrag);
  if (const Json* v = k.Take("onUp")) ctx.ReadBindings(*v, k.At("onUp"), c.onUp);
}

// Makes the table entry for class C. Fn is a template argument so that the lambda captures nothing
// and can convert to the plain function pointer ComponentKind holds. The static_cast is unchecked:
// read must be given a component of class C, such as one made by the same entry's create.
template <class C, void (*Fn)(Keys&, C&, ReadContext&)>
ComponentKind Kind() {
  return {C::kTypeName, [] { return std::unique_ptr<Component>(std::make_unique<C>()); },
          [](Keys& k, Component& c, ReadContext& ctx) { Fn(k, static_cast<C&>(c), ctx); }};
}

}  // namespace

// Takes the material keys but does not finish k; that is left to the caller. When allowNameKey is
// false, a "name" key stays untaken.
void ReadMaterialKeys(Keys& k, Material& m, bool allowNameKey) {
  if (allowNameKey) Opt(k, "name", m.name);
  Opt(k, "color", m.color);
  Opt(k, "translucent", m.translucent);
  Opt(k, "pulse", m.pulse);
  Opt(k, "unlit", m.unlit);
}

namespace {
// Built on the first call and kept for the rest of the run, so pointers to its entries stay valid.
// A new component type needs its reader paired with its class here, or its name will not be found.
const std::vector<ComponentKind>& ComponentKinds() {
  static const std::vector<ComponentKind> kinds = {
      Kind<MeshView, ReadMeshView>(),
      Kind<Collider, ReadCollider>(),
      Kind<PhysicsBody, ReadPhysicsBody>(),
      Kind<HingeJoint, ReadHingeJoint>(),
      Kind<AnimDriver, ReadAnimDriver>(),
      Kind<SceneSprite, ReadSceneSprite>(),
      Kind<ParticleEmitter, ReadParticleEmitter>(),
      Kind<Camera, ReadCamera>(),
      Kind<SoundSource, ReadSoundSource>(),
      Kind<UiCanvas, ReadUiCanvas>(),
      Kind<UiRect, ReadUiRect>(),
      Kind<ImageWidget, ReadImageWidget>(),
      Kind<TextureWidget, ReadTextureWidget>(),
      Kind<TextLabel, ReadTextLabel>(),
      Kind<ButtonWidget, ReadButtonWidget>(),
      Kind<PointerPanel, ReadPointerPanel>(),
  };
  return kinds;
}
}  // namespace

// Names are compared exactly, case included: "Collider" is found, "collider" gives nullptr.
const ComponentKind* FindComponentKind(std::string_view name) {
  for (const ComponentKind& kind : ComponentKinds()) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

}  // namespace prank::scenefile
