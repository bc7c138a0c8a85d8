/*
 * Writes a scene out as plain text, so that two scenes can be compared as strings. The walk goes
 * depth first from the roots: an object's line, an indented line for each of its components, then
 * its children. Behaviours are written through their type's field table, while a few platform
 * components have chosen values picked out by hand. References appear as object paths, not as ids
 * or addresses, which may differ between two builds of the same scene. Order counts: the same
 * components or children in another order give another text.
 */
#include "scene_digest.h"

#include <sstream>

#include "platform/anim/anim_driver.h"
#include "platform/physics/collider.h"
#include "platform/render/view/mesh_view.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/type_info.h"
#include "platform/ui/widgets.h"

namespace prank::test {

namespace {

// Streams print six significant digits by default, so 1.0000001 comes out as 1 and tiny rounding
// differences do not show.
std::string V(Vec3 v) {
  std::ostringstream s;
  s << "(" << v.x << " " << v.y << " " << v.z << ")";
  return s.str();
}

std::string C(Rgba c) {
  std::ostringstream s;
  s << "(" << c.r << " " << c.g << " " << c.b << " " << c.a << ")";
  return s.str();
}

// The flag must match what the pointer really is, since a void pointer carries no type and is cast
// on the flag's word. A component adds "#" and its type name to its object's path.
std::string PathOf(const void* target, bool component) {
  if (!target) return "none";
  if (!component) return static_cast<const SceneObject*>(target)->Path();
  const auto* c = static_cast<const Component*>(target);
  return c->Object().Path() + "#" + std::string(c->TypeName());
}

// The field's kind alone decides how the memory is read, so the address must hold a value of that
// kind. For a list, callers pass one element at a time.
std::string FieldValue(const FieldInfo& f, void* at) {
  std::ostringstream s;
  switch (f.kind) {
    case FieldKind::Bool:
      s << *static_cast<bool*>(at);
      break;
    case FieldKind::Int:
      s << *static_cast<int*>(at);
      break;
    case FieldKind::Float:
      s << *static_cast<float*>(at);
      break;
    case FieldKind::String:
      s << '"' << *static_cast<std::string*>(at) << '"';
      break;
    case FieldKind::Vec3:
      s << V(*static_cast<Vec3*>(at));
      break;
    case FieldKind::Object:
      // Only the id is read from the reference, whatever type it points to; a handle that resolves
      // to null prints as "none".
      s << PathOf(HandleTable::Objects().Resolve(static_cast<RefBase*>(at)->id), false);
      break;
    case FieldKind::Component:
      s << PathOf(HandleTable::Components().Resolve(static_cast<RefBase*>(at)->id), true);
      break;
    default:
      // Other kinds print their number and not their value, so a change in such a field does not
      // alter the digest.
      s << "(kind " << static_cast<int>(f.kind) << ")";
      break;
  }
  return s.str();
}

void Behaviours(std::ostringstream& out, Behaviour& b) {
  out << "  " << b.TypeName() << ":";
  for (const FieldInfo& f : b.Type().fields) {
    void* at = f.address(b);
    out << " " << f.name << "=";
    if (!f.isList) {
      out << FieldValue(f, at);
      continue;
    }
    // A list of 1 and 2 prints as [1 2], an empty one as [].
    out << "[";
    for (std::size_t i = 0; i < f.size(at); ++i)
      out << (i ? " " : "") << FieldValue(f, f.element(at, i));
    out << "]";
  }
  out << "\n";
}

void Component(std::ostringstream& out, prank::Component& c) {
  // Behaviours go first because their field table describes them. A component that matches none of
  // the branches below still leaves its type name.
  if (auto* b = dynamic_cast<Behaviour*>(&c)) return Behaviours(out, *b);
  out << "  " << c.TypeName();
  if (auto* m = dynamic_cast<MeshView*>(&c)) {
    out << " primitive=" << static_cast<int>(m->primitive) << " shadow=" << m->castShadow;
    // The translucent, pulse and unlit values follow the colour in that order, with no spaces
    // between them.
    if (m->material) {
      out << " material=" << m->material->name << C(m->material->color) << m->material->translucent
          << m->material->pulse << m->material->unlit;
    }
  } else if (auto* col = dynamic_cast<Collider*>(&c)) {
    out << " shape=" << static_cast<int>(col->shape) << " center=" << V(col->center)
        << " size=" << V(col->size) << " radius=" << col->radius << " height=" << col->height
        << " trigger=" << col->isTrigger << " enabled=" << col->Enabled();
  } else if (auto* a = dynamic_cast<AnimDriver*>(&c)) {
    out << " rig=" << a->rig;
  } else if (auto* button = dynamic_cast<ButtonWidget*>(&c)) {
    out << " onClick=" << button->onClick.size();
    for (const MethodBinding& binding : button->onClick) {
      out << " " << PathOf(binding.target.Get(), true) << "."
          << (binding.method ? binding.method->name : "none");
    }
  }
  out << "\n";
}

void Object(std::ostringstream& out, SceneObject& o) {
  // Transforms are local, so moving a parent changes its own line and not its children's. Inactive
  // objects are written too, with their own active flag, not their parents'.
  out << o.Path() << " active=" << o.ActiveSelf() << " tag=" << o.Tag() << " layer=" << o.Layer()
      << " position=" << V(o.LocalPosition()) << " euler=" << V(o.LocalEulerAngles())
      << " scale=" << V(o.LocalScale()) << "\n";
  for (const auto& c : o.Components()) Component(out, *c);
  for (SceneObject* child : o.Children()) Object(out, *child);
}

}  // namespace

std::string SceneDigest(const Scene& scene) {
  std::ostringstream out;
  for (SceneObject* root : scene.Roots()) Object(out, *root);
  return out.str();
}

}  // namespace prank::test
