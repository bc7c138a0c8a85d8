// Level-data checks the directors share: a reference that must be set, an item copy whose first
// child carries an AnimDriver, an emoji bubble that knows every name the level asks of it.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/scene/type_info.h"

namespace prank {

class EmojisScript;

template <class T>
void RequireSet(const Ref<T>& ref, const char* field, std::vector<FieldProblem>& out) {
  if (!ref) out.push_back({field, "must name an object of the scene"});
}

void RequireCopyWithDriver(const Ref<SceneObject>& copy, const char* field,
                           std::vector<FieldProblem>& out);
void RequireEmojiNames(const Ref<EmojisScript>& bubble, const char* field,
                       std::initializer_list<const char*> names, std::vector<FieldProblem>& out);

}  // namespace prank
