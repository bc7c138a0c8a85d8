/*
 * Stores an animation controller's parameters in two maps, one for floats and one for bools, each
 * value paired with a flag that tells set from merely declared. Declare creates the entry early,
 * the setters fill it through Put, and readers may hold the address that FloatAt or BoolAt
 * returns. Those addresses stay good because std::map does not move its nodes and nothing here
 * erases one.
 */
#include "platform/anim/anim_driver.h"

namespace prank {

namespace {

template <class Map, class T>
void Put(Map& map, std::string_view name, T value) {
  auto it = map.find(name);
  // The std::string key is built only for a new name; find compares the string_view directly.
  if (it == map.end()) it = map.emplace(std::string(name), typename Map::mapped_type{}).first;
  it->second.value = value;
  it->second.set = true;
}

template <class Map>
bool IsSet(const Map& map, std::string_view name) {
  const auto it = map.find(name);
  return it != map.end() && it->second.set;
}

}  // namespace

void AnimDriver::SetFloat(std::string_view name, float value) {
  Put(floats_, name, value);
}

float AnimDriver::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second.value;
}

void AnimDriver::SetBool(std::string_view name, bool value) {
  Put(bools_, name, value);
}

bool AnimDriver::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second.value;
}

bool AnimDriver::HasParameter(std::string_view name) const {
  return IsSet(floats_, name) || IsSet(bools_, name);
}

void AnimDriver::Declare(std::string_view name, bool isBool) {
  if (isBool) {
    // An existing entry is left alone, so declaring late does not reset a value.
    if (bools_.find(name) == bools_.end()) bools_.emplace(std::string(name), Value<bool>{});
  } else if (floats_.find(name) == floats_.end()) {
    floats_.emplace(std::string(name), Value<float>{});
  }
}

const float* AnimDriver::FloatAt(std::string_view name) const {
  const auto it = floats_.find(name);
  return it == floats_.end() ? nullptr : &it->second.value;
}

const bool* AnimDriver::BoolAt(std::string_view name) const {
  const auto it = bools_.find(name);
  return it == bools_.end() ? nullptr : &it->second.value;
}

}  // namespace prank
