/*
 * Holds rules that a level's Describe attaches to its fields to find setup mistakes. They change
 * nothing on the objects they inspect; findings are appended to the caller's list under the
 * field's name.
 */
#include "levels/level_checks.h"

#include <algorithm>

#include "platform/anim/anim_driver.h"
#include "platform/scene/scene_object.h"
#include "presentation/emojis_script.h"

namespace prank {

void CopyWithDriverRule::operator()(const Ref<SceneObject>& copy, const std::string& field,
                                    std::vector<FieldProblem>& out) const {
  const SceneObject* c = copy.Get();
  // An unset copy passes; the levels mark such fields Required as well.
  if (!c) return;
  const SceneObject* child = c->Child(0);
  // A driver on the copy itself or on a later child does not count.
  if (!child || !child->GetComponent<AnimDriver>()) {
    out.push_back({field, "the copy's first child must carry an AnimDriver"});
  }
}

void ShowsEmojis::operator()(const Ref<EmojisScript>& bubble, const std::string& field,
                             std::vector<FieldProblem>& out) const {
  const EmojisScript* b = bubble.Get();
  // Unset is reported here, so emoji fields need no Required mark.
  if (!b) {
    out.push_back({field, "must name an emoji bubble (EmojisScript)"});
    return;
  }
  for (const char* n : names) {
    if (std::find(b->emojisName.begin(), b->emojisName.end(), n) == b->emojisName.end()) {
      out.push_back({field, std::string("the bubble's emojisName lacks \"") + n +
                                "\", which this level shows"});
    }
  }
}

}  // namespace prank
