// Field limits the directors' tables share: an item copy whose first child carries an AnimDriver,
// and an emoji bubble that knows every emoji name the level shows on it.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/scene/type_info.h"

namespace prank {

class EmojisScript;

// The copy (when set) must have a first child with an AnimDriver: the staging stills it.
struct CopyWithDriverRule {
  void operator()(const Ref<SceneObject>& copy, const std::string& field,
                  std::vector<FieldProblem>& out) const;
};
inline constexpr CopyWithDriverRule CopyWithDriver{};

// The bubble must be set and its emojisName must hold each name: the one place a level declares
// the emojis it shows on that bubble.
struct ShowsEmojis {
  ShowsEmojis(std::initializer_list<const char*> list) : names(list) {}
  void operator()(const Ref<EmojisScript>& bubble, const std::string& field,
                  std::vector<FieldProblem>& out) const;
  std::vector<const char*> names;
};

}  // namespace prank
