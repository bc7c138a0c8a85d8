// AnimDriver: a character's or prop's animation controller as the game sees it: named float and
// bool parameters, a playback speed and an enabled flag. The rig animator turns them into poses.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace prank {

class AnimDriver : public Component {
 public:
  PRANK_COMPONENT(AnimDriver)

  // Setting an existing parameter allocates nothing.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;  // 0 when never set
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;       // false when never set
  bool HasParameter(std::string_view name) const;  // set at least once
  // Makes room for a parameter that something reads (the rig's conditions), so that setting it
  // later allocates nothing. It reads as never set until it is.
  void Declare(std::string_view name, bool isBool);
  // Where a declared (or set) parameter's value lives for the driver's life, so that a reader
  // that asks every frame looks it up once; null for one never declared or set.
  const float* FloatAt(std::string_view name) const;
  const bool* BoolAt(std::string_view name) const;

  float speed = 1.0f;
  bool enabled = true;
  std::string rig;  // the rig file that animates this driver's object ("" for none)

 private:
  template <class T>
  struct Value {
    T value{};
    bool set = false;
  };
  std::map<std::string, Value<float>, std::less<>> floats_;
  std::map<std::string, Value<bool>, std::less<>> bools_;
};

}  // namespace prank
