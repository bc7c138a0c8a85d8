/*
 * Turns a parsed scene document into live objects in two phases. First the object tree is made,
 * recursing through children and prefab instances, while components and behaviours are read into a
 * side table keyed by object and references are only noted. Overrides edit that side table, so an
 * instance can change what its prefab read. Once the tree is complete, the parts are attached,
 * references are resolved and class checks run, in that order. The file being read and the start
 * of "./" paths are shared state, swapped by a scope guard; problems go to one error list, and
 * reading goes on with the next entry.
 */
#include "platform/scenefile/scene_builder.h"

#include <algorithm>

#include "platform/render/view/camera.h"
#include "platform/scene/type_info.h"
#include "platform/scenefile/prefab_parameters.h"

namespace prank::scenefile {

namespace {

// Deeper than any level needs; keeps a runaway file from exhausting the stack.
constexpr int kMaxDepth = 64;

// An object name: text, not empty, without "/" (paths use it), not "." or "..".
bool ReadName(const Json& v, const Where& w, std::string& out) {
  std::string name;
  if (!Read(v, w, name)) return false;
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    w.Fail("object name " + v.dump() + " is not usable (empty, \".\", \"..\" or with \"/\")");
    return false;
  }
  // out is written only on success, so a caller can still tell an unusable name by its own string
  // being empty.
  out = std::move(name);
  return true;
}

// "Collider" or "Collider[1]": a type name and which of that type on the object (from 0).
bool ParseIndexed(std::string_view key, std::string& name, std::size_t& index) {
  index = 0;
  const std::size_t open = key.find('[');
  if (open == std::string_view::npos) {
    name = std::string(key);
    return !name.empty();
  }
  // At least one digit must stand between the brackets. "Collider[]" has open = 8 and size 10, so
  // open + 2 reaches the size and the key is refused; "Collider[12]" has size 12 and passes the
  // two characters "12" on to the loop.
  if (key.back() != ']' || open == 0 || open + 2 >= key.size()) return false;
  std::size_t n = 0;
  for (char c : key.substr(open + 1, key.size() - open - 2)) {
    // The bound is tested before each further digit is added, so n cannot grow past 10009 and the
    // arithmetic cannot overflow on a long run of digits.
    if (c < '0' || c > '9' || n > 1000) return false;
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  name = std::string(key.substr(0, open));
  index = n;
  return true;
}

// Finds the index-th item of a type in list order, or nullptr when there are too few. The index
// counts down on matching items only: with index 1 the first match lowers it to 0 and the second
// is returned.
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

}  // namespace

// Makes a file's tables and a prefab root the context of what is read inside it.
class SceneBuilder::ScopeGuard {
 public:
  // The old scope and base are saved in the initializers, before the body replaces them. Guards
  // nest with the recursion, so each level gets back the context it had, on early returns too.
  ScopeGuard(SceneBuilder& b, const FileScope& scope, SceneObject* base)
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
  const FileScope* scope_;
  SceneObject* base_;
};

// Members initialize in the order the class declares them, and that order matters: prefabs_ keeps
// a reference to sceneScope_, refs_ to given_, and fields_ to both refs_ and given_.
SceneBuilder::SceneBuilder(Scene& scene, std::filesystem::path prefabDir,
                           std::vector<SceneFileError>& errors)
    : scene_(scene),
      errors_(errors),
      prefabs_(std::move(prefabDir), sceneScope_, errors),
      refs_(scene, given_),
      fields_(refs_, given_) {}

SceneBuilder::~SceneBuilder() = default;

// The path is the object's at the time of the call; a place made before a rename has to be updated
// by hand, as PlaceAtRoot does.
Where SceneBuilder::At(const FileScope& scope, const SceneObject& object, std::string field) const {
  return Where{&errors_, scope.label, object.Path(), std::move(field)};
}

// Objects, behaviours and tables collected here are not cleared afterwards, so one builder serves
// one document.
void SceneBuilder::Build(const Json& doc, const std::string& fileLabel) {
  sceneScope_.label = fileLabel;
  const Where top{&errors_, fileLabel, "", ""};
  Keys k(doc, top);
  if (!k.Valid()) return;
  if (const Json* v = k.Take("scene"); v && ExpectText(*v, k.At("scene"))) {
    const std::filesystem::path file(fileLabel);
    // Only a label ending in ".json" is compared: "levels/dock.json" has the stem "dock", so its
    // scene must be called "dock".
    if (file.extension() == ".json" && v->get_ref<const std::string&>() != file.stem().string()) {
      k.At("scene").Fail("scene name " + v->dump() + " does not match the file name " +
                         Quoted(file.filename().string()));
    }
  }
  // Both tables are filled before any object is read, because layers and materials are looked up
  // by name while objects are being built.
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
    // The camera waits like any other reference and can thus name an object anywhere in the tree.
    // mainCameraSlot_ holds no data; its address is just a key that no field shares.
    refs_.Defer(
        *camera, top.Field("mainCamera"), &mainCameraSlot_, ReferenceResolver::RefKind::Object, "",
        base_, [this](SceneObject& o, Component*, const MethodInfo*) { scene_.SetMainCamera(&o); });
  }
  // Attaching ends the time in which overrides can reach the parts, so it comes after all objects
  // are built. It must precede resolving and the camera search below, which look for components on
  // the objects themselves.
  AttachAll();
  refs_.ResolveAll();
  // Without a "mainCamera" key, the first object in creation order with a Camera is taken, parents
  // before their children. A key that is there but does not resolve brings no such fallback.
  if (!camera) {
    for (SceneObject* o : created_) {
      if (o->GetComponent<Camera>()) {
        scene_.SetMainCamera(o);
        break;
      }
    }
  }
  // Checks run last, so that they see reference fields already filled.
  ValidateAll(fileLabel);
}

// Makes one object and, through ReadParts, everything below it. A nullptr result means that no
// object was made; ReadParts ignores it for children, so their siblings are still read. root is
// set only for the object of a prefab file.
SceneObject* SceneBuilder::BuildObject(const Json& j, SceneObject* parent, const FileScope& scope,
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
  // root is not handed on here. When a prefab's own object is an instance of another prefab, the
  // outer Instantiate sets the name and the given places after this returns.
  if (j.contains("prefab")) return Instantiate(j, parent, scope, depth, slot);

  std::string name;
  auto nameIt = j.find("name");
  if (nameIt != j.end()) {
    // A prefab root goes on after an unusable name: the problem is reported, name stays empty, and
    // the instance's name or the fallback takes over.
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
  // Inside a prefab, "./" paths start at its own root, whatever base the caller passed; the
  // children inherit it through ReadParts.
  if (root) base = &object;
  // Done before the keys are read, so that a problem found in them already carries the root's
  // path.
  if (root && root->given) PlaceAtRoot(*root->given, object);
  Keys k(j, At(scope, object));
  k.Take("name");
  ReadObjectKeys(k, object, scope);
  ReadParts(k, object, scope, base, depth, "components", "behaviours", "children");
  k.Finish();
  return &object;
}

// Serves both new objects and overrides, which differ only in the names of the three keys.
void SceneBuilder::ReadParts(Keys& k, SceneObject& object, const FileScope& scope,
                             SceneObject* base, int depth, const char* componentsKey,
                             const char* behavioursKey, const char* childrenKey) {
  // AddComponent, AddBehaviour and the ReadContext calls made by component readers take no scope
  // argument; they rely on scope_ and base_ as set here.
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

// A key that is absent or does not read leaves the object as it was. That lets the same code set
// up a new object, then apply an instance's keys, then an override's, each over the last.
void SceneBuilder::ReadObjectKeys(Keys& k, SceneObject& object, const FileScope& scope) {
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

// Builds a prefab's object under parent, then lays the instance's own keys and overrides over it.
// Returns nullptr if the prefab, its name or its parameters cannot be used.
SceneObject* SceneBuilder::Instantiate(const Json& j, SceneObject* parent, const FileScope& scope,
                                       int depth, const Where& slot) {
  std::string prefabName;
  if (!Read(*j.find("prefab"), slot.Field("prefab"), prefabName)) return nullptr;
  if (!PrefabCache::IsPrefabName(prefabName)) {
    slot.Field("prefab").Fail("prefab name " + Quoted(prefabName) + " is not a plain file name");
    return nullptr;
  }
  // Only prefabs still being built are on the stack, so siblings may repeat a prefab. If "crate"
  // holds "lamp" and "lamp" holds "crate", the stack is crate, lamp and the message reads "crate >
  // lamp > crate".
  if (std::find(prefabStack_.begin(), prefabStack_.end(), prefabName) != prefabStack_.end()) {
    std::string chain;
    for (const std::string& p : prefabStack_) chain += p + " > ";
    slot.Field("prefab").Fail("prefab " + Quoted(prefabName) + " contains itself (" + chain +
                              prefabName + ")");
    return nullptr;
  }
  const Prefab* prefab = prefabs_.Load(prefabName, slot.Field("prefab"));
  if (!prefab) return nullptr;

  std::string rename;
  // naming only points at locals of this call (prefabName, rename, givenPlaces), which outlive the
  // BuildObject call that uses it.
  RootNaming naming{nullptr, prefabName};
  if (auto it = j.find("name"); it != j.end()) {
    if (!ReadName(*it, slot.Field("name"), rename)) return nullptr;
    naming.rename = &rename;
  }
  const Where inPrefab{&errors_, prefab->scope.label, parent ? parent->Path() : "", "object"};
  const Json* object = prefab->object;
  const auto given = j.find("parameters");
  std::vector<GivenPlace> givenPlaces;
  // Also entered when only the instance has parameters, so that names the prefab never declared
  // get reported. With neither, the cached object is read directly and not copied.
  if (prefab->parameters || given != j.end()) {
    const std::optional<ParameterValues> values =
        ReadParameters(prefab->parameters, {&errors_, prefab->scope.label, "", "parameters"},
                       given == j.end() ? nullptr : &*given, slot.Field("parameters"), prefabName);
    if (!values) return nullptr;
    // Each instance fills its own copy, as the cached prefab is shared. The copy is kept on the
    // heap for the builder's lifetime because given_ identifies texts by node address; growth of
    // the vector moves the pointers, not the nodes.
    filledPrefabs_.push_back(std::make_unique<Json>(*object));
    for (const FilledText& t : SubstituteParameters(*filledPrefabs_.back(), *values, inPrefab)) {
      // A text that took one given value is that value's problem; one that took several, the
      // instance's parameters as a whole. Until the root stands: the instance's entry.
      std::string field = t.given.size() == 1 ? "parameters." + t.given[0] : "parameters";
      Where at = slot.Field(field);
      // A value that an enclosing instance gave this one goes on to where that one gave it.
      for (const std::string& name : t.given) {
        // A name is in t.given only if this instance wrote it, so find succeeds. If that value is
        // itself a filled text of an enclosing prefab, Of leads on to the outer place; the first
        // name that has one decides.
        if (!at.givenAt) at = given_.Of(*given->find(name), at);
      }
      Where& place = given_.AddPlace(std::move(at));
      given_.Add(*t.text, place);
      givenPlaces.push_back({&place, std::move(field)});
    }
    object = filledPrefabs_.back().get();
  }
  naming.given = &givenPlaces;
  prefabStack_.push_back(prefabName);
  SceneObject* root =
      BuildObject(*object, parent, prefab->scope, nullptr, depth + 1, inPrefab, &naming);
  // Popped before the overrides are read: children they add belong to the enclosing file, so they
  // may use this same prefab again.
  prefabStack_.pop_back();
  if (!root) return nullptr;
  // A prefab whose object is itself an instance of another prefab takes the name here.
  if (naming.rename && root->Name() != rename) root->SetName(rename);
  // Repeated because the rename may have changed the path, and because a root made by a nested
  // Instantiate was never placed by BuildObject.
  PlaceAtRoot(givenPlaces, *root);

  // From here on scope is that of the file holding the instance, not the prefab's, so layer and
  // material names in these keys are looked up there first.
  Keys k(j, At(scope, *root));
  k.Take("prefab");
  k.Take("name");
  // These three were read before the root existed and are taken here with the result unused.
  k.Take("parameters");
  ReadObjectKeys(k, *root, scope);
  if (const Json* v = k.Take("overrides")) {
    ApplyOverrides(*v, *root, scope, k.At("overrides"), depth);
  }
  k.Finish();
  return root;
}

void SceneBuilder::ApplyOverrides(const Json& v, SceneObject& root, const FileScope& scope,
                                  const Where& w, int depth) {
  if (!v.is_object()) {
    w.Fail("expects an object of paths inside the prefab, got " + Describe(v));
    return;
  }
  for (const auto& item : v.items()) {
    std::string_view key = item.key();
    // "./Lid/Handle" and "Lid/Handle" name the same object; ".", "./" and an empty key all mean
    // the root itself.
    if (key.starts_with("./")) key.remove_prefix(2);
    SceneObject* target = &root;
    if (key != "." && key != "") {
      std::string why;
      target = refs_.Walk(&root, key, why);
      if (!target) {
        w.Field(item.key()).Fail(why);
        continue;
      }
    }
    ApplyOverride(item.value(), *target, root, scope, depth);
  }
}

// Changes one object inside an instance while its parts still wait in parts_. Fields and
// components must already exist there; new ones come through the "add" keys.
void SceneBuilder::ApplyOverride(const Json& entry, SceneObject& target, SceneObject& root,
                                 const FileScope& scope, int depth) {
  if (!entry.is_object()) {
    At(scope, target, "overrides").Fail("expects an object, got " + Describe(entry));
    return;
  }
  Keys k(entry, At(scope, target));
  ReadObjectKeys(k, target, scope);
  // The base is the instance's root even when target lies deeper, so "./" means the same in every
  // entry of one instance.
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
      // "Door[1]" picks the second Door in the order they were read, plain "Door" the first. An
      // unreadable key and a missing behaviour both leave b null and share one message.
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
      // The reader that filled the component when it was made runs again on the same one, now with
      // the override's keys.
      kind->read(ck, *c, *this);
      ck.Finish();
    }
  }
  // Comes after fields and components, so an entry cannot address the parts it adds itself. depth
  // is the instance's, however deep target lies below the root.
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
  // Passing *this lets the reader call back for materials, object references and bindings in the
  // current scope.
  kind->read(k, *c, *this);
  k.Finish();
  // Only the pointer moves; the component stays at its address, which deferred references use both
  // as key and as target. It is kept even if some of its keys were reported.
  parts_[&object].components.push_back(std::move(c));
}

void SceneBuilder::AddBehaviour(const Json& v, SceneObject& object, const Where& slot) {
  std::string cls;
  if (!ReadKindKey(v, slot, "class", "behaviour", cls)) return;
  const TypeInfo* info = TypeRegistry::Get().Find(cls);
  // A registered type without a create function is treated as unknown too.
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
  fields_.ApplyFields(b, fields, w, scope_->layers, base_);
}

// Searches from the innermost file outwards, so a prefab's own "wood" hides the scene's "wood".
// Returns nullptr if no table has the name.
std::shared_ptr<Material> SceneBuilder::FindMaterial(std::string_view name) const {
  for (const FileScope* s = scope_; s; s = s->outer) {
    if (auto it = s->materials.find(name); it != s->materials.end()) return it->second;
  }
  return nullptr;
}

void SceneBuilder::ReferObject(const Json& v, const Where& w, Ref<SceneObject>& slot) {
  // An override may refer to a slot the prefab already filled. Dropping the earlier entry and
  // clearing the slot make the last one written win, and let null leave it empty.
  refs_.Forget(&slot);
  slot.Reset();
  refs_.Defer(
      v, w, &slot, ReferenceResolver::RefKind::Object, "", base_,
      [&slot](SceneObject& o, Component*, const MethodInfo*) { slot = Ref<SceneObject>(&o); });
}

void SceneBuilder::ReadBindings(const Json& v, const Where& w, std::vector<MethodBinding>& list) {
  refs_.DeferBindings(v, w, list, base_);
}

void SceneBuilder::PlaceAtRoot(const std::vector<GivenPlace>& given, const SceneObject& root) {
  for (const GivenPlace& g : given) {
    // Writes through to the place that given_ owns, so texts registered with it report the new
    // path without being added again.
    g.place->object = root.Path();
    g.place->field = g.field;
  }
}

void SceneBuilder::AttachAll() {
  // Goes by created_ rather than parts_, whose order is unspecified, so components attach in a
  // repeatable order; on each object, components come before behaviours.
  for (SceneObject* object : created_) {
    auto it = parts_.find(object);
    if (it == parts_.end()) continue;
    for (auto& c : it->second.components) object->AddComponent(std::move(c));
    for (auto& b : it->second.behaviours) {
      // Taken before ownership moves to the object, for ValidateAll to use later.
      Behaviour* raw = b.get();
      object->AddComponent(std::unique_ptr<Component>(std::move(b)));
      behaviours_.push_back(raw);
    }
  }
  parts_.clear();
}

void SceneBuilder::ValidateAll(const std::string& sceneLabel) {
  for (Behaviour* b : behaviours_) {
    const TypeInfo& type = b->Type();
    if (!type.validate) continue;
    std::vector<FieldProblem> problems;
    type.validate(*b, problems);
    for (const FieldProblem& p : problems) {
      // Reported against the scene's label even for a behaviour that a prefab brought in. A
      // problem with field "target" on class "Door" reads "Door.target"; one without a field reads
      // "Door".
      errors_.push_back({sceneLabel, b->Object().Path(),
                         p.field.empty() ? type.name : type.name + "." + p.field, p.reason});
    }
  }
}

}  // namespace prank::scenefile
