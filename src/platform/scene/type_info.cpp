/*
 * Looks up a behaviour type by name, then its fields, methods or routines by name; a missing name
 * gives null at either step.
 */
#include "platform/scene/type_info.h"

namespace prank {

namespace {
template <class V>
auto* FindNamed(V& items, std::string_view name) {
  for (auto& item : items) {
    if (item.name == name) return &item;
  }
  // The cast gives both returns one pointer type, const included; decltype never evaluates
  // items[0], so an empty list is fine.
  return static_cast<decltype(&items[0])>(nullptr);
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  return FindNamed(fields, n);
}
const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  return FindNamed(methods, n);
}
const RoutineInfo* TypeInfo::FindRoutine(std::string_view n) const {
  return FindNamed(routines, n);
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second;
}

}  // namespace prank
