/*
 * Tints the MeshView on the script's own object at level start by setting one colour in that
 * renderer's override block. Validation reports a missing MeshView, and at run time the tint is
 * then skipped.
 */
#include "presentation/color_me_script.h"

namespace prank {

void ColorMeScript::Describe(TypeBuilder<ColorMeScript>& t) {
  using C = ColorMeScript;
  t.Field("c", &C::c, "the tint colour")
      .Field("_renderer", &C::_renderer,
             "the renderer on the object's own scene object, taken before the first frame")
      .Validate([](const C& c, std::vector<FieldProblem>& out) {
        if (!c.Object().GetComponent<MeshView>()) {
          out.push_back({"c", "the object has no MeshView to tint"});
        }
      });
}

void ColorMeScript::OnLevelStart() {
  _propBlock = RendererOverrides{};
  _renderer = Ref<MeshView>(Object().GetComponent<MeshView>());
  MeshView* renderer = _renderer.Get();
  if (!renderer) return;
  // Starts from the renderer's present overrides, so writing the block back changes the colour
  // without dropping the others.
  renderer->GetPropertyBlock(_propBlock);
  _propBlock.SetColor("_Color", c);
  renderer->SetPropertyBlock(_propBlock);
}

}  // namespace prank
