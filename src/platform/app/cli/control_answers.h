// The JSON shapes that --control answers and the run report share: where a widget is on the
// screen and whether it takes a press, and an object's place in the world and on the screen.
#pragma once

#include <nlohmann/json.hpp>

#include "core/math.h"

namespace prank {

class Scene;
class SceneObject;

// {"rect": [x, y, w, h], "centre": [x, y], "shown": bool, "takesPress": bool} in screen pixels
// (origin lower-left, y up). Shown: active and its centre on the screen; takesPress: a tap at the
// centre reaches it now (for a button, one that is interactable). Null when it is no widget.
nlohmann::json WidgetAnswer(const Scene& scene, const SceneObject& widget, Vec2 screenSize);

// A widget's answer (WidgetAnswer) or, for an object of the 3D scene, {"world": [x, y, z],
// "screen": [x, y] or null when the camera does not see it}; both with its "path".
nlohmann::json LocateAnswer(const Scene& scene, const SceneObject& object, Vec2 screenSize);

}  // namespace prank
