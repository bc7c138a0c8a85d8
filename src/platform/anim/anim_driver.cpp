/*
 * Stores parameters by name in two separate maps; reading an unset name adds no entry.
 */
#include "platform/anim/anim_driver.h"

namespace prank {

void AnimDriver::SetFloat(std::string_view name, float value) {
  // The transparent std::less<> lets find take the string_view, so a std::string is built only for
  // a new name.
  if (auto it = floats_.find(name); it != floats_.end()) {
    it->second = value;
  } else {
    floats_.emplace(std::string(name), value);
  }
}

float AnimDriver::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void AnimDriver::SetBool(std::string_view name, bool value) {
  if (auto it = bools_.find(name); it != bools_.end()) {
    it->second = value;
  } else {
    bools_.emplace(std::string(name), value);
  }
}

bool AnimDriver::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

bool AnimDriver::HasParameter(std::string_view name) const {
  // One name may hold a float and a bool at once.
  return floats_.count(name) != 0 || bools_.count(name) != 0;
}

}  // namespace prank
