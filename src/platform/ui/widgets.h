// The interface's data components: a widget's rectangle, images, texture widgets, text labels,
// buttons and the pointer panel. The canvas lays them out and draws them; tweens drive their
// values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/math.h"
#include "platform/scene/asset_ref.h"
#include "platform/scene/component.h"
#include "platform/scene/method_binding.h"
#include "platform/scene/type_info.h"

namespace prank {

class PixelTexture;

// A widget's rectangle in the local units of its parent, centred on the object's local position.
class UiRect : public Component {
 public:
  PRANK_COMPONENT(UiRect)
  float width = 100.0f;
  float height = 100.0f;
};

// A flat or rounded coloured rectangle, optionally filled only in part (fillAmount, left to right).
class ImageWidget : public Component {
 public:
  PRANK_COMPONENT(ImageWidget)
  Rgba color{1, 1, 1, 1};
  float fillAmount = 1.0f;
  float cornerRadius = 0.0f;  // in the parent's units
  SpritePicture picture;      // optional picture drawn tinted by color
};

// Shows a texture stretched over its rectangle (the background gradient).
class TextureWidget : public Component {
 public:
  PRANK_COMPONENT(TextureWidget)
  Rgba color{1, 1, 1, 1};
  const PixelTexture* texture = nullptr;  // owned by whoever built it (the camera's gradient)
};

enum class TextAlign : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class TextLabel : public Component {
 public:
  PRANK_COMPONENT(TextLabel)
  std::string text;
  Rgba color{1, 1, 1, 1};
  TextAlign alignment = TextAlign::MiddleCenter;
  float fontSize = 64.0f;  // line height in the parent's units
};

// Which desktop key a button answers to while it is shown: Confirm (Space, Enter, a pad's A) or
// Back (Esc, a pad's Start).
enum class ButtonShortcut : std::uint8_t { None, Confirm, Back };

// A button: clicks reach the bound handlers only while interactable.
class ButtonWidget : public Component {
 public:
  PRANK_COMPONENT(ButtonWidget)
  bool interactable = true;
  // Sent away after its press, it slides off as it looks and takes no further press.
  bool leaving = false;
  ButtonShortcut shortcut = ButtonShortcut::None;
  bool pressed = false;  // the pointer went down on it and is still down (the pressed look)
  std::vector<MethodBinding> onClick;
};

// A panel that reports pointer-down, drag and pointer-up to its handlers (the stick panel).
class PointerPanel : public Component {
 public:
  PRANK_COMPONENT(PointerPanel)
  std::vector<MethodBinding> onDown;
  std::vector<MethodBinding> onDrag;
  std::vector<MethodBinding> onUp;
};

}  // namespace prank
