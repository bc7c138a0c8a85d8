// The table each behaviour class declares once: its fields (for the scene loader), its
// parameterless methods (for CallLater and button bindings) and its routine builders by name.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/frame_routine.h"
#include "core/math.h"
#include "platform/scene/asset_ref.h"
#include "platform/scene/handle.h"
#include "platform/scene/layer_set.h"

namespace prank {

class Behaviour;
class SceneObject;

// Kind of one field value (of each element, for lists).
enum class FieldKind : std::uint8_t {
  Bool,
  Int,
  Float,
  String,
  Vec2,
  Vec3,
  Rgba,
  Layers,     // LayerSet
  Object,     // Ref<SceneObject>
  Component,  // Ref<T> for a component or behaviour type named by FieldInfo::refType
  Clip,       // SoundClip
  Sprite,     // SpritePicture
};

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  bool isList = false;
  std::string refType;  // for FieldKind::Component: the TypeName the target must have
  // What the field means: its one description, which docs/scene-format.md shows beside the kind
  // and the default (the value a fresh instance holds, FieldDefaultText).
  std::string doc;
  // Address of the field (of the std::vector for lists) inside a behaviour of this type.
  std::function<void*(Behaviour&)> address;
  // Lists only: resize the vector at address, and the address of element i.
  std::function<void(void* list, std::size_t size)> resize;
  std::function<void*(void* list, std::size_t index)> element;
  std::function<std::size_t(const void* list)> size;
};

struct MethodInfo {
  std::string name;
  std::function<void(Behaviour&)> call;
};

struct RoutineInfo {
  std::string name;
  std::function<RoutinePtr(Behaviour&, float)> build;
};

// One problem the level-data check found: the field it concerns and why it is wrong.
struct FieldProblem {
  std::string field;
  std::string reason;
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Behaviour>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<RoutineInfo> routines;
  // Checks the limits a level's data must keep, once the scene is loaded and before it starts
  // (references are resolved by then). Appends one entry per problem.
  std::function<void(const Behaviour&, std::vector<FieldProblem>&)> validate;

  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
  const RoutineInfo* FindRoutine(std::string_view n) const;
};

namespace detail {

template <class M>
struct FieldTraits;
template <>
struct FieldTraits<bool> {
  static constexpr FieldKind kind = FieldKind::Bool;
};
template <>
struct FieldTraits<std::int32_t> {
  static constexpr FieldKind kind = FieldKind::Int;
};
template <>
struct FieldTraits<float> {
  static constexpr FieldKind kind = FieldKind::Float;
};
template <>
struct FieldTraits<std::string> {
  static constexpr FieldKind kind = FieldKind::String;
};
template <>
struct FieldTraits<Vec2> {
  static constexpr FieldKind kind = FieldKind::Vec2;
};
template <>
struct FieldTraits<Vec3> {
  static constexpr FieldKind kind = FieldKind::Vec3;
};
template <>
struct FieldTraits<Rgba> {
  static constexpr FieldKind kind = FieldKind::Rgba;
};
template <>
struct FieldTraits<LayerSet> {
  static constexpr FieldKind kind = FieldKind::Layers;
};
template <>
struct FieldTraits<SoundClip> {
  static constexpr FieldKind kind = FieldKind::Clip;
};
template <>
struct FieldTraits<SpritePicture> {
  static constexpr FieldKind kind = FieldKind::Sprite;
};
template <>
struct FieldTraits<Ref<SceneObject>> {
  static constexpr FieldKind kind = FieldKind::Object;
};
template <class T>
struct FieldTraits<Ref<T>> {
  static constexpr FieldKind kind = FieldKind::Component;
  static std::string RefType() { return std::string(T::kTypeName); }
};

template <class M>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
  using Element = E;
};

template <class M>
std::string RefTypeOf() {
  if constexpr (requires { FieldTraits<M>::RefType(); }) {
    return FieldTraits<M>::RefType();
  } else {
    return {};
  }
}

}  // namespace detail

// A limit that one field's value must keep in the level data, given to TypeBuilder::Field after
// the doc: called with the value and the field's name, it appends a problem when the limit fails.
template <class R, class M>
concept FieldRuleFor = requires(const R& rule, const M& value, const std::string& field,
                                std::vector<FieldProblem>& out) {
  rule(value, field, out);
};

// The field must name an object of the scene (a reference left null is refused at load).
struct RequiredRule {
  template <class R>
  void operator()(const R& ref, const std::string& field, std::vector<FieldProblem>& out) const {
    if (!ref) out.push_back({field, "must name an object of the scene"});
  }
};
inline constexpr RequiredRule Required{};

// Builds the TypeInfo of behaviour class T; used inside T::Describe.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M>
  TypeBuilder& Field(std::string name, M T::*member, std::string doc) {
    FieldInfo f;
    f.name = std::move(name);
    f.doc = std::move(doc);
    f.address = [member](Behaviour& b) -> void* { return &(static_cast<T&>(b).*member); };
    if constexpr (detail::IsVector<M>::value) {
      using E = typename detail::IsVector<M>::Element;
      f.kind = detail::FieldTraits<E>::kind;
      f.isList = true;
      f.refType = detail::RefTypeOf<E>();
      f.resize = [](void* list, std::size_t n) { static_cast<M*>(list)->resize(n); };
      f.element = [](void* list, std::size_t i) -> void* { return &(*static_cast<M*>(list))[i]; };
      f.size = [](const void* list) { return static_cast<const M*>(list)->size(); };
    } else {
      f.kind = detail::FieldTraits<M>::kind;
      f.refType = detail::RefTypeOf<M>();
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A field with limits that the level-data check enforces, in the order given.
  template <class M, class... Rules>
  requires(sizeof...(Rules) > 0 &&
           (FieldRuleFor<Rules, M> && ...)) TypeBuilder& Field(std::string name, M T::*member,
                                                               std::string doc, Rules... rules) {
    AddCheck([name, member, rules...](const Behaviour& b, std::vector<FieldProblem>& out) {
      const M& value = static_cast<const T&>(b).*member;
      (rules(value, name, out), ...);
    });
    return Field(std::move(name), member, std::move(doc));
  }

  TypeBuilder& Method(std::string name, void (T::*method)()) {
    info_.methods.push_back(
        {std::move(name), [method](Behaviour& b) { (static_cast<T&>(b).*method)(); }});
    return *this;
  }

  // fn(const T&, std::vector<FieldProblem>&): the class's level-data limits.
  // Runs after the limits of the fields declared before it.
  template <class Fn>
  TypeBuilder& Validate(Fn fn) {
    AddCheck([fn](const Behaviour& b, std::vector<FieldProblem>& out) {
      fn(static_cast<const T&>(b), out);
    });
    return *this;
  }

  TypeBuilder& Routine(std::string name, RoutinePtr (T::*build)(float)) {
    info_.routines.push_back({std::move(name), [build](Behaviour& b, float arg) {
                                return (static_cast<T&>(b).*build)(arg);
                              }});
    return *this;
  }

 private:
  // Chains check after the checks already in the type's validate.
  void AddCheck(std::function<void(const Behaviour&, std::vector<FieldProblem>&)> check) {
    info_.validate = [before = std::move(info_.validate), check = std::move(check)](
                         const Behaviour& b, std::vector<FieldProblem>& out) {
      if (before) before(b, out);
      check(b, out);
    };
  }

  TypeInfo& info_;
};

// The behaviour classes a scene file may name, by class name.
class TypeRegistry {
 public:
  static TypeRegistry& Get();
  void Add(const TypeInfo& info) { types_[info.name] = &info; }
  const TypeInfo* Find(std::string_view name) const;
  const std::map<std::string, const TypeInfo*, std::less<>>& All() const { return types_; }

 private:
  std::map<std::string, const TypeInfo*, std::less<>> types_;
};

}  // namespace prank

// Declares the class-wide TypeInfo of a behaviour class. Put it in the public part of the class
// and define `static void Describe(prank::TypeBuilder<Class>&)` beside it.
#define PRANK_BEHAVIOUR(Class)                                                                  \
  static constexpr std::string_view kTypeName = #Class;                                         \
  static const ::prank::TypeInfo& StaticType() {                                                \
    static const ::prank::TypeInfo info = [] {                                                  \
      ::prank::TypeInfo i;                                                                      \
      i.name = #Class;                                                                          \
      i.create = [] { return std::unique_ptr<::prank::Behaviour>(std::make_unique<Class>()); }; \
      ::prank::TypeBuilder<Class> builder(i);                                                   \
      Class::Describe(builder);                                                                 \
      return i;                                                                                 \
    }();                                                                                        \
    return info;                                                                                \
  }                                                                                             \
  const ::prank::TypeInfo& Type() const override {                                              \
    return StaticType();                                                                        \
  }

// Declares the name of a plain data component (not a behaviour).
#define PRANK_COMPONENT(Class)                          \
  static constexpr std::string_view kTypeName = #Class; \
  std::string_view TypeName() const override {          \
    return kTypeName;                                   \
  }
