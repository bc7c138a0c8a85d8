#include "platform/scenefile/scene_builder.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/scene/type_info.h"
#include "platform/scenefile/json_source.h"

namespace prank::scenefile {

namespace {

// Deeper than any level needs; keeps a runaway file from exhausting the stack.
constexpr int kMaxDepth = 64;

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

// An object name: text, not empty, without "/" (paths use it), not "." or "..".
bool ReadName(const Json& v, const Where& w, std::string& out) {
  std::string name;
  if (!Read(v, w, name)) return false;
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    w.Fail("object name " + v.dump() + " is not usable (empty, \".\", \"..\" or with \"/\")");
    return false;
  }
  out = std::move(name);
  return true;
}

// A prefab name: a plain file name without extension.
bool IsPrefabName(const std::string& s) {
  if (s.empty() || s == "." || s == "..") return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ' ';
  });
}

// "Collider" or "Collider[1]": a type name and which of that type on the object (from 0).
bool ParseIndexed(std::string_view key, std::string& name, std::size_t& index) {
  index = 0;
  const std::size_t open = key.find('[');
  if (open == std::string_view::npos) {
    name = std::string(key);
    return !name.empty();
  }
  if (key.back() != ']' || open == 0 || open + 2 >= key.size()) return false;
  std::size_t n = 0;
  for (char c : key.substr(open + 1, key.size() - open - 2)) {
    if (c < '0' || c > '9' || n > 1000) return false;
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  name = std::string(key.substr(0, open));
  index = n;
  return true;
}

template <class T>
T* NthOfType(const std::vector<std::unique_ptr<T>>& items, std::string_view type,
             std::size_t index) {
  for (const auto& item : items) {
    if (item->TypeName() == type && index-- == 0) return item.get();
  }
  return nullptr;
}

// The text under key ("type", "class") that says what an entry of a list is.
bool ReadKindKey(const Json& v, const Where& slot, const char* key, const char* what,
                 std::string& out) {
  if (!v.is_object()) {
    slot.Fail(std::string("expects a ") + what + " object, got " + Describe(v));
    return false;
  }
  auto it = v.find(key);
  if (it == v.end()) {
    slot.Field(key).Fail(std::string("missing: a ") + what + " names its " + key);
    return false;
  }
  return Read(*it, slot.Field(key), out);
}

// "Object/Path:Class.Method" split into its three parts.
bool ParseBinding(std::string_view s, std::string& path, std::string& cls, std::string& method) {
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

// Makes a file's tables and a prefab root the context of what is read inside it.
class SceneBuilder::ScopeGuard {
 public:
  ScopeGuard(SceneBuilder& b, const Scope& scope, SceneObject* base)
      : b_(b), scope_(b.scope_), base_(b.base_) {
    b.scope_ = &scope;
    b.base_ = base;
  }
  ~ScopeGuard() {
    b_.scope_ = scope_;
    b_.base_ = base_;
  }
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

 private:
  SceneBuilder& b_;
  const Scope* scope_;
  SceneObject* base_;
};

SceneBuilder::SceneBuilder(Scene& scene, std::filesystem::path prefabDir,
                           std::vector<SceneFileError>& errors)
    : scene_(scene), prefabDir_(std::move(prefabDir)), errors_(errors) {}

SceneBuilder::~SceneBuilder() = default;

Where SceneBuilder::At(const Scope& scope, const SceneObject& object, std::string field) const {
  return Where{&errors_, scope.label, object.Path(), std::move(field)};
}

void SceneBuilder::Build(const Json& doc, const std::string& fileLabel) {
  sceneScope_.label = fileLabel;
  const Where top{&errors_, fileLabel, "", ""};
  Keys k(doc, top);
  if (!k.Valid()) return;
  if (const Json* v = k.Take("scene"); v && ExpectText(*v, k.At("scene"))) {
    const std::filesystem::path file(fileLabel);
    if (file.extension() == ".json" && v->get_ref<const std::string&>() != file.stem().string()) {
      k.At("scene").Fail("scene name " + v->dump() + " does not match the file name " +
                         Quoted(file.filename().string()));
    }
  }
  if (const Json* v = k.Take("layers")) ReadLayerTable(*v, k.At("layers"), sceneScope_.layers);
  if (const Json* v = k.Take("materials")) ReadMaterialTable(*v, k.At("materials"), sceneScope_);
  const Json* objects = k.Take("objects");
  const Json* camera = k.Take("mainCamera");
  k.Finish();

  if (!objects) {
    top.Field("objects").Fail("missing: a scene lists its objects");
  } else if (!objects->is_array()) {
    top.Field("objects").Fail("expects a list of objects, got " + Describe(*objects));
  } else {
    for (std::size_t i = 0; i < objects->size(); ++i) {
      BuildObject((*objects)[i], nullptr, sceneScope_, nullptr, 0, top.Field("objects").Index(i),
                  nullptr);
    }
  }
  if (camera) {
    Defer(*camera, top.Field("mainCamera"), &mainCameraSlot_, RefKind::Object, "",
          [this](SceneObject& o, Component*, const MethodInfo*) { scene_.SetMainCamera(&o); });
  }
  AttachAll();
  ResolveAll();
  if (!camera) {
    for (SceneObject* o : created_) {
      if (o->GetComponent<Camera>()) {
        scene_.SetMainCamera(o);
        break;
      }
    }
  }
  ValidateAll(fileLabel);
}

void SceneBuilder::ReadLayerTable(const Json& v, const Where& w, LayerNames& out) {
  if (!v.is_object()) {
    w.Fail("expects an object of layer names and numbers, got " + Describe(v));
    return;
  }
  static const LayerNames kNoNames;
  for (const auto& item : v.items()) {
    int layer = 0;
    const Where at = w.Field(item.key());
    if (item.key().empty()) {
      at.Fail("a layer name must not be empty");
    } else if (!item.value().is_number_integer()) {
      at.Fail("expects a layer number 0 to 31, got " + Describe(item.value()));
    } else if (ReadLayer(item.value(), at, kNoNames, layer)) {
      auto [it, added] = out.emplace(item.key(), layer);
      if (!added && it->second != layer) {
        at.Fail("layer " + Quoted(item.key()) + " is " + std::to_string(layer) + " here but " +
                std::to_string(it->second) + " in the scene");
      }
    }
  }
}

void SceneBuilder::ReadMaterialTable(const Json& v, const Where& w, Scope& scope) {
  if (!v.is_object()) {
    w.Fail("expects an object of named materials, got " + Describe(v));
    return;
  }
  for (const auto& item : v.items()) {
    auto material = std::make_shared<Material>();
    material->name = item.key();
    Keys mk(item.value(), w.Field(item.key()));
    if (!mk.Valid()) continue;
    ReadMaterialKeys(mk, *material, false);
    mk.Finish();
    scope.materials[item.key()] = std::move(material);
  }
}

SceneObject* SceneBuilder::BuildObject(const Json& j, SceneObject* parent, const Scope& scope,
                                       SceneObject* base, int depth, const Where& slot,
                                       const RootNaming* root) {
  if (depth > kMaxDepth) {
    slot.Fail("objects nested more than " + std::to_string(kMaxDepth) + " levels deep");
    return nullptr;
  }
  if (!j.is_object()) {
    slot.Fail("expects an object, got " + Describe(j));
    return nullptr;
  }
  if (j.contains("prefab")) return Instantiate(j, parent, scope, depth, slot);

  std::string name;
  auto nameIt = j.find("name");
  if (nameIt != j.end()) {
    if (!ReadName(*nameIt, slot.Field("name"), name) && !root) return nullptr;
  } else if (!root) {
    slot.Field("name").Fail("missing: every object has a name");
    return nullptr;
  }
  if (root) {
    if (root->rename) {
      name = *root->rename;
    } else if (name.empty()) {
      name = std::string(root->fallback);
    }
  }

  SceneObject& object = scene_.CreateObject(name, parent);
  created_.push_back(&object);
  if (root) base = &object;
  Keys k(j, At(scope, object));
  k.Take("name");
  ReadObjectKeys(k, object, scope);
  ReadParts(k, object, scope, base, depth, "components", "behaviours", "children");
  k.Finish();
  return &object;
}

void SceneBuilder::ReadParts(Keys& k, SceneObject& object, const Scope& scope, SceneObject* base,
                             int depth, const char* componentsKey, const char* behavioursKey,
                             const char* childrenKey) {
  const ScopeGuard guard(*this, scope, base);
  const auto each = [&k](const char* key, auto&& fn) {
    const Json* list = k.Take(key);
    if (!list) return;
    if (!list->is_array()) {
      k.At(key).Fail("expects a list, got " + Describe(*list));
      return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) fn((*list)[i], k.At(key).Index(i));
  };
  each(componentsKey, [&](const Json& v, const Where& w) { AddComponent(v, object, w); });
  each(behavioursKey, [&](const Json& v, const Where& w) { AddBehaviour(v, object, w); });
  each(childrenKey, [&](const Json& v, const Where& w) {
    BuildObject(v, &object, scope, base, depth + 1, w, nullptr);
  });
}

void SceneBuilder::ReadObjectKeys(Keys& k, SceneObject& object, const Scope& scope) {
  std::string tag;
  if (const Json* v = k.Take("tag"); v && Read(*v, k.At("tag"), tag)) object.SetTag(tag);
  bool active = true;
  if (const Json* v = k.Take("active"); v && Read(*v, k.At("active"), active)) {
    object.SetActive(active);
  }
  int layer = 0;
  if (const Json* v = k.Take("layer"); v && ReadLayer(*v, k.At("layer"), scope.layers, layer)) {
    object.SetLayer(layer);
  }
  if (const Json* v = k.Take("transform")) ReadTransform(*v, k.At("transform"), object);
}

void SceneBuilder::ReadTransform(const Json& v, const Where& w, SceneObject& object) {
  Keys t(v, w);
  if (!t.Valid()) return;
  Vec3 value;
  if (const Json* p = t.Take("position"); p && Read(*p, t.At("position"), value)) {
    object.SetLocalPosition(value);
  }
  if (const Json* e = t.Take("euler"); e && Read(*e, t.At("euler"), value)) {
    object.SetLocalEulerAngles(value);
  }
  if (const Json* s = t.Take("scale"); s && Read(*s, t.At("scale"), value)) {
    object.SetLocalScale(value);
  }
  t.Finish();
}

SceneObject* SceneBuilder::Instantiate(const Json& j, SceneObject* parent, const Scope& scope,
                                       int depth, const Where& slot) {
  std::string prefabName;
  if (!Read(*j.find("prefab"), slot.Field("prefab"), prefabName)) return nullptr;
  if (!IsPrefabName(prefabName)) {
    slot.Field("prefab").Fail("prefab name " + Quoted(prefabName) + " is not a plain file name");
    return nullptr;
  }
  if (std::find(prefabStack_.begin(), prefabStack_.end(), prefabName) != prefabStack_.end()) {
    std::string chain;
    for (const std::string& p : prefabStack_) chain += p + " > ";
    slot.Field("prefab").Fail("prefab " + Quoted(prefabName) + " contains itself (" + chain +
                              prefabName + ")");
    return nullptr;
  }
  const Prefab* prefab = LoadPrefab(prefabName, slot.Field("prefab"));
  if (!prefab) return nullptr;

  std::string rename;
  RootNaming naming{nullptr, prefabName};
  if (auto it = j.find("name"); it != j.end()) {
    if (!ReadName(*it, slot.Field("name"), rename)) return nullptr;
    naming.rename = &rename;
  }
  prefabStack_.push_back(prefabName);
  const Where inPrefab{&errors_, prefab->scope.label, parent ? parent->Path() : "", "object"};
  SceneObject* root =
      BuildObject(*prefab->object, parent, prefab->scope, nullptr, depth + 1, inPrefab, &naming);
  prefabStack_.pop_back();
  if (!root) return nullptr;
  // A prefab whose object is itself an instance of another prefab takes the name here.
  if (naming.rename && root->Name() != rename) root->SetName(rename);

  Keys k(j, At(scope, *root));
  k.Take("prefab");
  k.Take("name");
  ReadObjectKeys(k, *root, scope);
  if (const Json* v = k.Take("overrides")) {
    ApplyOverrides(*v, *root, scope, k.At("overrides"), depth);
  }
  k.Finish();
  return root;
}

const SceneBuilder::Prefab* SceneBuilder::LoadPrefab(const std::string& name, const Where& w) {
  auto found = prefabs_.find(name);
  if (found == prefabs_.end()) {
    const std::filesystem::path file = prefabDir_ / (name + ".json");
    auto prefab = std::make_unique<Prefab>();
    prefab->scope.label = file.generic_string();
    prefab->scope.outer = &sceneScope_;
    prefab->scope.layers = sceneScope_.layers;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      // Not cached as a failure report: every instance names its own place.
      w.Fail("no prefab " + Quoted(name) + " (no file " + file.generic_string() + ")");
      return nullptr;
    }
    if (auto text = ReadTextFile(file, prefab->scope.label, errors_)) {
      if (auto doc = ParseJson(*text, prefab->scope.label, errors_)) {
        prefab->doc = std::move(*doc);
        const Where top{&errors_, prefab->scope.label, "", ""};
        Keys k(prefab->doc, top);
        if (k.Valid()) {
          if (const Json* v = k.Take("layers")) {
            ReadLayerTable(*v, k.At("layers"), prefab->scope.layers);
          }
          if (const Json* v = k.Take("materials")) {
            ReadMaterialTable(*v, k.At("materials"), prefab->scope);
          }
          prefab->object = k.Take("object");
          if (!prefab->object) top.Field("object").Fail("missing: a prefab holds one object");
          k.Finish();
          prefab->usable = prefab->object != nullptr;
        }
      }
    }
    found = prefabs_.emplace(name, std::move(prefab)).first;
  }
  return found->second->usable ? found->second.get() : nullptr;
}

void SceneBuilder::ApplyOverrides(const Json& v, SceneObject& root, const Scope& scope,
                                  const Where& w, int depth) {
  if (!v.is_object()) {
    w.Fail("expects an object of paths inside the prefab, got " + Describe(v));
    return;
  }
  for (const auto& item : v.items()) {
    std::string_view key = item.key();
    if (key.starts_with("./")) key.remove_prefix(2);
    SceneObject* target = &root;
    if (key != "." && key != "") {
      std::string why;
      target = Walk(&root, key, why);
      if (!target) {
        w.Field(item.key()).Fail(why);
        continue;
      }
    }
    ApplyOverride(item.value(), *target, root, scope, depth);
  }
}

void SceneBuilder::ApplyOverride(const Json& entry, SceneObject& target, SceneObject& root,
                                 const Scope& scope, int depth) {
  if (!entry.is_object()) {
    At(scope, target, "overrides").Fail("expects an object, got " + Describe(entry));
    return;
  }
  Keys k(entry, At(scope, target));
  ReadObjectKeys(k, target, scope);
  const ScopeGuard guard(*this, scope, &root);
  Parts& parts = parts_[&target];

  if (const Json* fields = k.Take("fields"); fields && !fields->is_object()) {
    k.At("fields").Fail("expects an object of classes, got " + Describe(*fields));
  } else if (fields) {
    for (const auto& item : fields->items()) {
      std::string cls;
      std::size_t index = 0;
      const Where at = At(scope, target, item.key());
      Behaviour* b = nullptr;
      if (ParseIndexed(item.key(), cls, index)) b = NthOfType(parts.behaviours, cls, index);
      if (b) {
        ApplyFields(*b, item.value(), at);
      } else {
        at.Fail("the object has no behaviour " + Quoted(item.key()));
      }
    }
  }
  if (const Json* comps = k.Take("components"); comps && !comps->is_object()) {
    k.At("components").Fail("expects an object of component types, got " + Describe(*comps));
  } else if (comps) {
    for (const auto& item : comps->items()) {
      std::string type;
      std::size_t index = 0;
      const Where at = At(scope, target, item.key());
      Component* c = nullptr;
      if (ParseIndexed(item.key(), type, index)) c = NthOfType(parts.components, type, index);
      const ComponentKind* kind = c ? FindComponentKind(type) : nullptr;
      if (!kind) {
        at.Fail("the object has no component " + Quoted(item.key()));
        continue;
      }
      Keys ck(item.value(), At(scope, target, type));
      if (!ck.Valid()) continue;
      kind->read(ck, *c, *this);
      ck.Finish();
    }
  }
  ReadParts(k, target, scope, &root, depth, "addComponents", "addBehaviours", "addChildren");
  k.Finish();
}

void SceneBuilder::AddComponent(const Json& v, SceneObject& object, const Where& slot) {
  std::string type;
  if (!ReadKindKey(v, slot, "type", "component", type)) return;
  const ComponentKind* kind = FindComponentKind(type);
  if (!kind) {
    slot.Field("type").Fail(TypeRegistry::Get().Find(type)
                                ? Quoted(type) + " is a behaviour class: list it under behaviours"
                                : "unknown component type " + Quoted(type));
    return;
  }
  Keys k(v, At(*scope_, object, type));
  k.Take("type");
  std::unique_ptr<Component> c = kind->create();
  kind->read(k, *c, *this);
  k.Finish();
  parts_[&object].components.push_back(std::move(c));
}

void SceneBuilder::AddBehaviour(const Json& v, SceneObject& object, const Where& slot) {
  std::string cls;
  if (!ReadKindKey(v, slot, "class", "behaviour", cls)) return;
  const TypeInfo* info = TypeRegistry::Get().Find(cls);
  if (!info || !info->create) {
    slot.Field("class").Fail(FindComponentKind(cls)
                                 ? Quoted(cls) + " is a component type: list it under components"
                                 : "unknown class " + Quoted(cls));
    return;
  }
  std::unique_ptr<Behaviour> b = info->create();
  if (!b) {
    slot.Field("class").Fail("class " + Quoted(cls) + " cannot be created");
    return;
  }
  const Where here = At(*scope_, object, cls);
  Keys k(v, here);
  k.Take("class");
  if (const Json* fields = k.Take("fields")) ApplyFields(*b, *fields, here);
  k.Finish();
  parts_[&object].behaviours.push_back(std::move(b));
}

void SceneBuilder::ApplyFields(Behaviour& b, const Json& fields, const Where& w) {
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
    SetField(b, *f, item.value(), w.Field(item.key()));
  }
}

void SceneBuilder::SetField(Behaviour& b, const FieldInfo& f, const Json& v, const Where& w) {
  void* field = f.address(b);
  deferred_.erase(field);
  const auto readOne = [&](void* slot, const Json& value, const Where& at, std::size_t index) {
    // References find their element again when resolved: an override may resize the list.
    const auto locate = [field, fp = &f, index]() -> RefBase* {
      if (!fp->isList) return static_cast<RefBase*>(field);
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
        ReadLayers(value, at, scope_->layers, *static_cast<LayerSet*>(slot));
        break;
      case FieldKind::Clip:
        Read(value, at, *static_cast<SoundClip*>(slot));
        break;
      case FieldKind::Sprite:
        Read(value, at, *static_cast<SpritePicture*>(slot));
        break;
      case FieldKind::Object:
        static_cast<RefBase*>(slot)->id = {};
        Defer(value, at, field, RefKind::Object, "",
              [locate](SceneObject& o, Component*, const MethodInfo*) {
                if (RefBase* r = locate()) r->id = o.HandleId();
              });
        break;
      case FieldKind::Component:
        static_cast<RefBase*>(slot)->id = {};
        Defer(value, at, field, RefKind::Component, f.refType,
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
  f.resize(field, 0);
  f.resize(field, v.size());
  for (std::size_t i = 0; i < v.size(); ++i) readOne(f.element(field, i), v[i], w.Index(i), i);
}

std::shared_ptr<Material> SceneBuilder::FindMaterial(std::string_view name) const {
  for (const Scope* s = scope_; s; s = s->outer) {
    if (auto it = s->materials.find(name); it != s->materials.end()) return it->second;
  }
  return nullptr;
}

void SceneBuilder::ReferObject(const Json& v, const Where& w, Ref<SceneObject>& slot) {
  deferred_.erase(&slot);
  slot.Reset();
  Defer(v, w, &slot, RefKind::Object, "",
        [&slot](SceneObject& o, Component*, const MethodInfo*) { slot = Ref<SceneObject>(&o); });
}

void SceneBuilder::ReadBindings(const Json& v, const Where& w, std::vector<MethodBinding>& list) {
  deferred_.erase(&list);
  if (!v.is_array()) {
    w.Fail("expects a list of \"Object/Path:Class.Method\", got " + Describe(v));
    return;
  }
  list.assign(v.size(), MethodBinding{});
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Where at = w.Index(i);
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
    d.base = base_;
    d.assign = [&list, i](SceneObject&, Component* c, const MethodInfo* m) {
      if (i < list.size()) list[i] = MethodBinding{Ref<Behaviour>(static_cast<Behaviour*>(c)), m};
    };
    deferred_[&list].push_back(std::move(d));
  }
}

void SceneBuilder::Defer(const Json& v, const Where& w, const void* slot, RefKind kind,
                         std::string typeName,
                         std::function<void(SceneObject&, Component*, const MethodInfo*)> assign) {
  if (v.is_null()) return;  // explicitly no reference
  if (!v.is_string()) {
    w.Fail("expects an object path, got " + Describe(v));
    return;
  }
  Deferred d;
  d.seq = nextSeq_++;
  d.kind = kind;
  d.where = w;
  d.path = v.get<std::string>();
  d.typeName = std::move(typeName);
  d.base = base_;
  d.assign = std::move(assign);
  deferred_[slot].push_back(std::move(d));
}

void SceneBuilder::AttachAll() {
  for (SceneObject* object : created_) {
    auto it = parts_.find(object);
    if (it == parts_.end()) continue;
    for (auto& c : it->second.components) object->AddComponent(std::move(c));
    for (auto& b : it->second.behaviours) {
      Behaviour* raw = b.get();
      object->AddComponent(std::unique_ptr<Component>(std::move(b)));
      behaviours_.push_back(raw);
    }
  }
  parts_.clear();
}

void SceneBuilder::ResolveAll() {
  std::vector<const Deferred*> all;
  for (const auto& entry : deferred_) {
    for (const Deferred& d : entry.second) all.push_back(&d);
  }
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
  deferred_.clear();
}

void SceneBuilder::ValidateAll(const std::string& sceneLabel) {
  for (Behaviour* b : behaviours_) {
    const TypeInfo& type = b->Type();
    if (!type.validate) continue;
    std::vector<FieldProblem> problems;
    type.validate(*b, problems);
    for (const FieldProblem& p : problems) {
      errors_.push_back({sceneLabel, b->Object().Path(),
                         p.field.empty() ? type.name : type.name + "." + p.field, p.reason});
    }
  }
}

SceneObject* SceneBuilder::Locate(std::string_view path, SceneObject* base,
                                  std::string& why) const {
  if (path == ".") {
    if (base) return base;
    why = "\".\" names the root of a prefab, and this is not inside one";
    return nullptr;
  }
  if (path.starts_with("./")) return Walk(base, path.substr(2), why);
  return Walk(nullptr, path, why);
}

SceneObject* SceneBuilder::Walk(SceneObject* from, std::string_view path, std::string& why) const {
  const std::string whole = (from ? from->Path() + "/" : std::string()) + std::string(path);
  const std::vector<SceneObject*> roots = from ? std::vector<SceneObject*>() : scene_.Roots();
  SceneObject* at = from;
  while (true) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (part.empty()) {
      why = "object path " + Quoted(whole) + " has an empty name in it";
      return nullptr;
    }
    const std::vector<SceneObject*>& candidates = at ? at->Children() : roots;
    SceneObject* found = nullptr;
    int count = 0;
    for (SceneObject* c : candidates) {
      if (c->Name() != part) continue;
      if (!found) found = c;
      ++count;
    }
    const std::string under = at ? " under " + Quoted(at->Path()) : " at the top of the scene";
    if (count == 0) {
      why = "no object " + Quoted(whole) + ": nothing named " + Quoted(part) + under;
      return nullptr;
    }
    if (count > 1) {
      why = "object path " + Quoted(whole) + " is ambiguous: " + std::to_string(count) +
            " objects named " + Quoted(part) + under;
      return nullptr;
    }
    at = found;
    if (slash == std::string_view::npos) return at;
    path.remove_prefix(slash + 1);
  }
}

}  // namespace prank::scenefile
