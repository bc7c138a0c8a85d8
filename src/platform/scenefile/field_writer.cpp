/*
 * Fills a behaviour's fields from JSON, matching each key to an entry of the type's field table.
 * ApplyFields hands each known key to SetField, which finds the field's memory and reads one
 * value, or one per entry for a list. Plain values are written at once; object and component
 * references are queued in refs_ with a callback that stores the id later. The behaviour must
 * therefore stay where it is until those references are resolved. A bad key or value is reported
 * and the other fields are still read.
 */
#include "platform/scenefile/field_writer.h"

namespace prank::scenefile {

using RefKind = ReferenceResolver::RefKind;

void FieldWriter::ApplyFields(Behaviour& b, const Json& fields, const Where& w,
                              const LayerNames& layers, SceneObject* base) {
  if (!fields.is_object()) {
    w.Field("fields").Fail("expects an object of fields, got " + Describe(fields));
    return;
  }
  for (const auto& item : fields.items()) {
    const FieldInfo* f = b.Type().FindField(item.key());
    if (!f) {
      w.Field(item.key()).Fail("unknown field of " + b.Type().name);
      continue;
    }
    SetField(b, *f, item.value(), w.Field(item.key()), layers, base);
  }
}

void FieldWriter::SetField(Behaviour& b, const FieldInfo& f, const Json& v, const Where& w,
                           const LayerNames& layers, SceneObject* base) {
  void* field = f.address(b);
  // Defer adds to what is queued under this address, so references from an earlier write of the
  // field must go first, or an override would resolve both the old path and the new one.
  refs_.Forget(field);
  // Reads one value into slot. The slot address holds only for now, so deferred references keep
  // field and index instead; a field that is no list uses index 0.
  const auto readOne = [&](void* slot, const Json& value, const Where& written, std::size_t index) {
    const Where at = given_.Of(value, written);
    // References find their element again when resolved: an override may resize the list.
    const auto locate = [field, fp = &f, index]() -> RefBase* {
      if (!fp->isList) return static_cast<RefBase*>(field);
      // An index past the end gives nullptr and the assignment is skipped: index 2 of a list that
      // now has one entry writes nothing.
      return index < fp->size(field) ? static_cast<RefBase*>(fp->element(field, index)) : nullptr;
    };
    switch (f.kind) {
      case FieldKind::Bool:
        Read(value, at, *static_cast<bool*>(slot));
        break;
      case FieldKind::Int:
        Read(value, at, *static_cast<std::int32_t*>(slot));
        break;
      case FieldKind::Float:
        Read(value, at, *static_cast<float*>(slot));
        break;
      case FieldKind::String:
        Read(value, at, *static_cast<std::string*>(slot));
        break;
      case FieldKind::Vec2:
        Read(value, at, *static_cast<Vec2*>(slot));
        break;
      case FieldKind::Vec3:
        Read(value, at, *static_cast<Vec3*>(slot));
        break;
      case FieldKind::Rgba:
        Read(value, at, *static_cast<Rgba*>(slot));
        break;
      case FieldKind::Layers:
        ReadLayers(value, at, layers, *static_cast<LayerSet*>(slot));
        break;
      case FieldKind::Clip:
        Read(value, at, *static_cast<SoundClip*>(slot));
        break;
      case FieldKind::Sprite:
        Read(value, at, *static_cast<SpritePicture*>(slot));
        break;
      case FieldKind::Object:
        // Cleared first because Defer queues nothing for null and a failed path never calls back;
        // in both cases the reference ends up empty instead of keeping its former target.
        static_cast<RefBase*>(slot)->id = {};
        // Queued under field, not slot, so all elements of a list share one key and are dropped
        // together when the list is written again.
        refs_.Defer(value, at, field, RefKind::Object, "", base,
                    [locate](SceneObject& o, Component*, const MethodInfo*) {
                      if (RefBase* r = locate()) r->id = o.HandleId();
                    });
        break;
      case FieldKind::Component:
        static_cast<RefBase*>(slot)->id = {};
        refs_.Defer(value, at, field, RefKind::Component, f.refType, base,
                    [locate](SceneObject&, Component* c, const MethodInfo*) {
                      if (RefBase* r = locate()) r->id = c->HandleId();
                    });
        break;
    }
  };
  if (!f.isList) {
    readOne(field, v, w, 0);
    return;
  }
  if (!v.is_array()) {
    w.Fail("expects a list, got " + Describe(v));
    return;
  }
  // Emptying before growing makes every element a new one, so nothing of an earlier list shows
  // through where an entry is null or wrong.
  f.resize(field, 0);
  f.resize(field, v.size());
  for (std::size_t i = 0; i < v.size(); ++i) readOne(f.element(field, i), v[i], w.Index(i), i);
}

}  // namespace prank::scenefile
