/*
 * Collects references by path while a scene is being read and resolves them once all objects
 * exist, so a path may name an object that comes later in the file. Defer and DeferBindings check
 * the JSON at once and queue a path with a callback under the address of the slot it fills.
 * ResolveAll then finds each object, checks the component or method asked for, and calls back or
 * reports at the place the path was written. Slots and base objects must stay alive until then.
 */
#include "platform/scenefile/reference_resolver.h"

#include <algorithm>

#include "platform/scene/object_path.h"
#include "platform/scene/type_info.h"

namespace prank::scenefile {

namespace {

// "Object/Path:Class.Method" split into its three parts.
bool ParseBinding(std::string_view s, std::string& path, std::string& cls, std::string& method) {
  // Both splits take the last separator, so the path may hold colons and the class name dots:
  // "Yard/Gate:ui.Door.Open" gives "Yard/Gate", "ui.Door" and "Open". An empty part makes the
  // whole text invalid.
  const std::size_t colon = s.rfind(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view target = s.substr(colon + 1);
  const std::size_t dot = target.rfind('.');
  if (dot == std::string_view::npos) return false;
  path = std::string(s.substr(0, colon));
  cls = std::string(target.substr(0, dot));
  method = std::string(target.substr(dot + 1));
  return !path.empty() && !cls.empty() && !method.empty();
}

}  // namespace

void ReferenceResolver::Defer(const Json& v, const Where& w, const void* slot, RefKind kind,
                              std::string typeName, SceneObject* base, Assign assign) {
  if (v.is_null()) return;  // explicitly no reference
  if (!v.is_string()) {
    w.Fail("expects an object path, got " + Describe(v));
    return;
  }
  Deferred d;
  // The number records the order of writing, which the map keyed by slot address does not keep.
  d.seq = nextSeq_++;
  d.kind = kind;
  d.where = given_.Of(v, w);
  d.path = v.get<std::string>();
  d.typeName = std::move(typeName);
  d.base = base;
  d.assign = std::move(assign);
  // Appended rather than replaced, because the elements of a reference list share one slot.
  deferred_[slot].push_back(std::move(d));
}

void ReferenceResolver::DeferBindings(const Json& v, const Where& w,
                                      std::vector<MethodBinding>& list, SceneObject* base) {
  // A new list replaces the old one, so bindings still queued for it must not be resolved into its
  // entries.
  deferred_.erase(&list);
  if (!v.is_array()) {
    w.Fail("expects a list of \"Object/Path:Class.Method\", got " + Describe(v));
    return;
  }
  // The list gets its full size now, with empty bindings. Each callback fills its own index, so
  // order is kept and an entry that fails stays empty without shifting the others.
  list.assign(v.size(), MethodBinding{});
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Where at = given_.Of(v[i], w.Index(i));
    std::string path;
    std::string cls;
    std::string method;
    if (!v[i].is_string() || !ParseBinding(v[i].get_ref<const std::string&>(), path, cls, method)) {
      at.Fail("expects \"Object/Path:Class.Method\", got " + Describe(v[i]));
      continue;
    }
    Deferred d;
    d.seq = nextSeq_++;
    d.kind = RefKind::Binding;
    d.where = at;
    d.path = std::move(path);
    d.typeName = std::move(cls);
    d.method = std::move(method);
    d.base = base;
    d.assign = [&list, i](SceneObject&, Component* c, const MethodInfo* m) {
      // The cast to Behaviour relies on ResolveAll, which passes a component to a Binding callback
      // only after a dynamic_cast to Behaviour succeeded. The size check covers a list that became
      // shorter in the meantime.
      if (i < list.size()) list[i] = MethodBinding{Ref<Behaviour>(static_cast<Behaviour*>(c)), m};
    };
    deferred_[&list].push_back(std::move(d));
  }
}

void ReferenceResolver::ResolveAll() {
  std::vector<const Deferred*> all;
  for (const auto& entry : deferred_) {
    for (const Deferred& d : entry.second) all.push_back(&d);
  }
  // Without the sort, problems would come out in an order that depends on memory addresses; this
  // way they follow the order in which the references were read.
  std::sort(all.begin(), all.end(),
            [](const Deferred* a, const Deferred* b) { return a->seq < b->seq; });
  for (const Deferred* d : all) {
    std::string why;
    SceneObject* object = Locate(d->path, d->base, why);
    if (!object) {
      d->where.Fail(why);
      continue;
    }
    switch (d->kind) {
      case RefKind::Object:
        d->assign(*object, nullptr, nullptr);
        break;
      case RefKind::Component:
        if (Component* c = object->GetComponentByName(d->typeName)) {
          d->assign(*object, c, nullptr);
        } else {
          d->where.Fail(Quoted(object->Path()) + " has no " + d->typeName);
        }
        break;
      case RefKind::Binding: {
        const TypeInfo* type = TypeRegistry::Get().Find(d->typeName);
        // The result is null both when the object lacks the component and when the component is no
        // Behaviour. It is tested last, so a misspelt class or method is named as such instead of
        // as a missing component.
        auto* b = dynamic_cast<Behaviour*>(object->GetComponentByName(d->typeName));
        if (!type) {
          d->where.Fail("unknown class " + Quoted(d->typeName));
        } else if (!type->FindMethod(d->method)) {
          d->where.Fail(d->typeName + " has no method " + Quoted(d->method));
        } else if (!b) {
          d->where.Fail(Quoted(object->Path()) + " has no " + d->typeName);
        } else {
          d->assign(*object, b, b->Type().FindMethod(d->method));
        }
        break;
      }
    }
  }
  // Cleared only after the loop, since all points into these entries. For the same reason a
  // callback must not queue or drop references while the loop runs.
  deferred_.clear();
}

// "." is base itself, "./Door" starts below base, and any other path starts at the top of the
// scene. why is set only when nullptr is returned.
SceneObject* ReferenceResolver::Locate(std::string_view path, SceneObject* base,
                                       std::string& why) const {
  if (path == ".") {
    if (base) return base;
    why = "\".\" names the root of a prefab, and this is not inside one";
    return nullptr;
  }
  if (path.starts_with("./")) return Walk(base, path.substr(2), why);
  return Walk(nullptr, path, why);
}

SceneObject* ReferenceResolver::Walk(SceneObject* from, std::string_view path,
                                     std::string& why) const {
  // With PathMatch::Unique a name shared by several objects is an error instead of picking one of
  // them.
  const ObjectPathResult r = ResolveObjectPath(scene_, from, path, PathMatch::Unique);
  if (r.object) return r.object;
  // The message shows the full path even for a relative one: "Door" looked up from "Yard/Gate" is
  // reported as "Yard/Gate/Door", while r.part names the step that failed.
  const std::string whole = (from ? from->Path() + "/" : std::string()) + std::string(path);
  const std::string under = r.at ? " under " + Quoted(r.at->Path()) : " at the top of the scene";
  switch (r.problem) {
    case ObjectPathResult::Problem::EmptyName:
      why = "object path " + Quoted(whole) + " has an empty name in it";
      break;
    case ObjectPathResult::Problem::NotFound:
      why = "no object " + Quoted(whole) + ": nothing named " + Quoted(r.part) + under;
      break;
    case ObjectPathResult::Problem::Ambiguous:
    case ObjectPathResult::Problem::None:
      why = "object path " + Quoted(whole) + " is ambiguous: " + std::to_string(r.count) +
            " objects named " + Quoted(r.part) + under;
      break;
  }
  return nullptr;
}

}  // namespace prank::scenefile
