// What a loaded scene builds, written out as text: every object with its transform, its
// components' settings and its behaviours' field values, so two loads can be compared whole.
#pragma once

#include <string>

#include "platform/scene/scene.h"

namespace prank::test {

// One line per object (by path, in tree order) and one per component or behaviour under it.
std::string SceneDigest(const Scene& scene);

}  // namespace prank::test
