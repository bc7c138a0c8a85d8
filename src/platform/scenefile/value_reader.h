// Typed reading of scene-file JSON values (numbers, vectors, colours, layers, enums) with the
// problems collected per place: which file, which object, which field, and why.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/math.h"
#include "platform/scene/asset_ref.h"
#include "platform/scene/layer_set.h"
#include "platform/scenefile/scene_loader.h"

namespace prank::scenefile {

using Json = nlohmann::json;
using LayerNames = std::map<std::string, int, std::less<>>;

// A place in a scene file that a problem can be reported against.
struct Where {
  std::vector<SceneFileError>* errors = nullptr;
  std::string file;
  std::string object;
  std::string field;
  // Set where the value here (a prefab's text) took a parameter value that an instance gave:
  // its problems are reported at that place in the scene, naming this one ("used at ...").
  const Where* givenAt = nullptr;

  void Fail(std::string message) const;
  // The same place, one field deeper: "MeshView" + "color" -> "MeshView.color".
  Where Field(std::string_view name) const;
  // An element of a list field: "collectable" -> "collectable[2]".
  Where Index(std::size_t i) const;
};

// The JSON type of a value in words, for messages ("a number", "a list").
std::string Describe(const Json& v);
// A name in double quotes, for messages.
std::string Quoted(std::string_view s);

// Reads the keys of one JSON object; the keys never taken are reported as unknown by Finish.
class Keys {
 public:
  // Fails and reads nothing unless object is a JSON object.
  Keys(const Json& object, Where where);
  bool Valid() const { return object_ != nullptr; }
  const Json* Take(std::string_view key);
  Where At(std::string_view key) const { return where_.Field(key); }
  const Where& Here() const { return where_; }
  void Finish() const;

 private:
  const Json* object_ = nullptr;
  Where where_;
  std::set<std::string, std::less<>> taken_;
};

// Each returns false (having reported why) and leaves out alone when v does not fit.
bool Read(const Json& v, const Where& w, bool& out);
bool Read(const Json& v, const Where& w, std::int32_t& out);
bool Read(const Json& v, const Where& w, float& out);
bool Read(const Json& v, const Where& w, std::string& out);
bool Read(const Json& v, const Where& w, Vec2& out);  // [x, y]
bool Read(const Json& v, const Where& w, Vec3& out);  // [x, y, z]
bool Read(const Json& v, const Where& w, Rgba& out);  // [r, g, b(, a)] in 0..1, "#rrggbb(aa)"
bool Read(const Json& v, const Where& w, SoundClip& out);
bool Read(const Json& v, const Where& w, SpritePicture& out);
// One layer: 0 to 31, or a name of the layer table.
bool ReadLayer(const Json& v, const Where& w, const LayerNames& names, int& out);
// A set of layers: an integer mask, one layer, or a list of layers.
bool ReadLayers(const Json& v, const Where& w, const LayerNames& names, LayerSet& out);

template <class E>
using EnumNames = std::initializer_list<std::pair<std::string_view, E>>;

// Fails unless v is text; used by ReadEnum.
bool ExpectText(const Json& v, const Where& w);

template <class E>
bool ReadEnum(const Json& v, const Where& w, E& out, EnumNames<E> names) {
  if (!ExpectText(v, w)) return false;
  const std::string& s = v.get_ref<const std::string&>();
  std::string list;
  for (const auto& n : names) {
    if (n.first == s) {
      out = n.second;
      return true;
    }
    list += (list.empty() ? "" : ", ") + std::string(n.first);
  }
  w.Fail("unknown value \"" + s + "\" (expected one of: " + list + ")");
  return false;
}

// Reads key into out when it is present.
template <class T>
void Opt(Keys& k, std::string_view key, T& out) {
  if (const Json* v = k.Take(key)) Read(*v, k.At(key), out);
}
template <class E>
void OptEnum(Keys& k, std::string_view key, E& out, EnumNames<E> names) {
  if (const Json* v = k.Take(key)) ReadEnum(*v, k.At(key), out, names);
}
// Floats with limits: at least lo; above lo (strictly); between lo and hi.
void OptMin(Keys& k, std::string_view key, float& out, float lo);
void OptAbove(Keys& k, std::string_view key, float& out, float lo);
void OptRange(Keys& k, std::string_view key, float& out, float lo, float hi);

}  // namespace prank::scenefile
