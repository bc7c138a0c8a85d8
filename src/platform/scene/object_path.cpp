/*
 * Resolves a path one name at a time: each pass cuts the part before the next slash, searches the
 * children of the object reached so far, or the roots at the start, and steps into the match. For
 * "Interface/StartPrank" the first pass finds the root "Interface", the second its child
 * "StartPrank".
 */
#include "platform/scene/object_path.h"

#include "platform/scene/scene.h"

namespace prank {

namespace {

// The object named `part` among the candidates, counting how many carry that name when asked.
template <class Range, class Accept>
SceneObject* Match(const Range& candidates, Accept accept, std::string_view part, PathMatch match,
                   int& count) {
  SceneObject* found = nullptr;
  count = 0;
  for (const auto& c : candidates) {
    SceneObject* o = &*c;
    if (!accept(*o) || o->Name() != part) continue;
    if (!found) found = o;
    ++count;
    // First can stop at one hit; Unique has to scan on, since only a count above 1 reveals a
    // shared name.
    if (match == PathMatch::First) break;
  }
  return found;
}

}  // namespace

ObjectPathResult ResolveObjectPath(const Scene& scene, SceneObject* from, std::string_view path,
                                   PathMatch match) {
  ObjectPathResult r;
  r.at = from;
  while (true) {
    const std::size_t slash = path.find('/');
    r.part = path.substr(0, slash);
    // An empty path, a leading or trailing slash and a double slash as in "A//B" all end here.
    if (r.part.empty()) {
      r.problem = ObjectPathResult::Problem::EmptyName;
      return r;
    }
    SceneObject* found =
        r.at
            ? Match(
                  r.at->Children(), [](const SceneObject&) { return true; }, r.part, match, r.count)
            : Match(
                  scene.Objects(), [](const SceneObject& o) { return !o.Parent(); }, r.part, match,
                  r.count);
    if (!found) {
      r.problem = ObjectPathResult::Problem::NotFound;
      return r;
    }
    if (r.count > 1 && match == PathMatch::Unique) {
      r.problem = ObjectPathResult::Problem::Ambiguous;
      return r;
    }
    if (slash == std::string_view::npos) {
      r.object = found;
      return r;
    }
    r.at = found;
    path.remove_prefix(slash + 1);
  }
}

}  // namespace prank
