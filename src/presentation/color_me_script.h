// ColorMeScript: tints the mesh on its own object with its colour before the first frame, through
// a per-renderer override, leaving the shared material untouched.
#pragma once

#include "core/math.h"
#include "platform/render/view/mesh_view.h"
#include "platform/scene/behaviour.h"

namespace prank {

class ColorMeScript : public Behaviour {
 public:
  PRANK_BEHAVIOUR(ColorMeScript)
  static void Describe(TypeBuilder<ColorMeScript>& t);

  Rgba c{};
  Ref<MeshView> _renderer;
  RendererOverrides _propBlock;  // the overrides applied to it

  void OnLevelStart() override;
};

}  // namespace prank
