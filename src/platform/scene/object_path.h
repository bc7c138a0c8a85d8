// Walks "/"-separated paths of object names, from the top of a scene or from one object: the
// one walk behind Scene::Find and the scene loader's references.
#pragma once

#include <cstdint>
#include <string_view>

namespace prank {

class Scene;
class SceneObject;

// Whether a name shared by several objects at one step takes the first of them or fails.
enum class PathMatch : std::uint8_t { First, Unique };

struct ObjectPathResult {
  enum class Problem : std::uint8_t { None, EmptyName, NotFound, Ambiguous };
  SceneObject* object = nullptr;  // the object the path names; nullptr when it has a problem
  Problem problem = Problem::None;
  std::string_view part;      // the name at the step that failed
  SceneObject* at = nullptr;  // where that name was looked for; nullptr: the top of the scene
  int count = 0;              // objects named `part` there (Unique)
};

// Follows path from `from`'s children, or from the scene's roots when from is nullptr.
ObjectPathResult ResolveObjectPath(const Scene& scene, SceneObject* from, std::string_view path,
                                   PathMatch match);

}  // namespace prank
