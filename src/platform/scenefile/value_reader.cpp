/*
 * Converts JSON values into typed fields and reports each mismatch at its exact place. A Where
 * carries the file, object and field path and grows as reading goes deeper, through Field and
 * Index. Keys hands out an object's members and remembers which were asked for, so Finish, called
 * after the last Take, can report the rest as unknown. A failed read returns false or leaves early
 * without touching the caller's output, so defaults set beforehand survive.
 */
#include "platform/scenefile/value_reader.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "core/number_text.h"

namespace prank::scenefile {

namespace {

// Shortest text that reads back as the same float ("0.1", not "0.100000001").
std::string Number(float v) {
  return ShortestText(v);
}

// A JSON number as a finite 32-bit float.
bool ReadNumber(const Json& v, const Where& w, float& out) {
  if (!v.is_number()) {
    w.Fail("expects a number, got " + Describe(v));
    return false;
  }
  const double d = v.get<double>();
  // Checked as a double before narrowing, because converting a value beyond the float range is
  // undefined. 1e39 is a fine double but exceeds FLT_MAX, about 3.4e38, and is refused.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) {
    w.Fail("number " + v.dump() + " is out of range");
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

// Accepts minCount to N numbers. Entries past the end of a shorter list keep what the caller put
// in out, which is how a colour gets its default alpha.
template <std::size_t N>
bool ReadNumbers(const Json& v, const Where& w, float (&out)[N], std::size_t minCount,
                 const char* shape) {
  if (!v.is_array() || v.size() < minCount || v.size() > N) {
    w.Fail(std::string("expects ") + shape + ", got " + Describe(v));
    return false;
  }
  bool ok = true;
  // ReadNumber stands left of && so that it runs for each element even after a failure, and one
  // pass reports all the bad ones.
  for (std::size_t i = 0; i < v.size(); ++i) ok = ReadNumber(v[i], w.Index(i), out[i]) && ok;
  return ok;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reports nothing itself; the caller words the error. Each step takes two digits after the '#', so
// "#ff8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha left at 1 because the
// seven-character form has no fourth pair.
bool ReadHexColour(const std::string& s, Rgba& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
    const int hi = HexDigit(s[i + 1]);
    const int lo = HexDigit(s[i + 2]);
    if (hi < 0 || lo < 0) return false;
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace

void Where::Fail(std::string message) const {
  // With givenAt set, the problem is reported at that place and this one becomes part of the
  // message. The call repeats along a chain of such places until one has none. Without givenAt or
  // errors the message is dropped.
  if (givenAt) {
    givenAt->Fail("used at " + SceneFileError{file, object, field, ""}.Text() + ": " + message);
  } else if (errors) {
    errors->push_back({file, object, field, std::move(message)});
  }
}

Where Where::Field(std::string_view name) const {
  Where w = *this;
  // The dot goes in only between two non-empty parts: "MeshView" and "node" give "MeshView.node",
  // while an empty name leaves the path as it was.
  if (!w.field.empty() && !name.empty()) w.field += '.';
  w.field += name;
  return w;
}

Where Where::Index(std::size_t i) const {
  Where w = *this;
  w.field += "[" + std::to_string(i) + "]";
  return w;
}

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

std::string Describe(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return v.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "the number " + v.dump();
    case Json::value_t::string:
      // dump keeps the quotes and escapes, so a line break inside the text cannot split the
      // one-line message.
      return "the text " + v.dump();
    case Json::value_t::array:
      return "a list of " + std::to_string(v.size());
    case Json::value_t::object:
      return "an object";
    default:
      return "a value of another kind";
  }
}

Keys::Keys(const Json& object, Where where) : where_(std::move(where)) {
  if (object.is_object()) {
    // Only the address is kept, so the JSON object must outlive this Keys. For any other kind of
    // value the error is reported once here, and Take and Finish then do nothing.
    object_ = &object;
  } else {
    where_.Fail("expects an object, got " + Describe(object));
  }
}

const Json* Keys::Take(std::string_view key) {
  if (!object_) return nullptr;
  auto it = object_->find(key);
  if (it == object_->end()) return nullptr;
  // Marked as soon as it is found, whatever its value, so a key with a bad value is not reported
  // as unknown too.
  taken_.insert(std::string(key));
  return &*it;
}

void Keys::Finish() const {
  if (!object_) return;
  for (const auto& item : object_->items()) {
    if (!taken_.contains(item.key())) where_.Field(item.key()).Fail("unknown key");
  }
}

bool Read(const Json& v, const Where& w, bool& out) {
  if (!v.is_boolean()) {
    w.Fail("expects true or false, got " + Describe(v));
    return false;
  }
  out = v.get<bool>();
  return true;
}

bool Read(const Json& v, const Where& w, std::int32_t& out) {
  // A number written with a fraction or exponent, such as 1.0, is stored as a float and refused
  // here.
  if (!v.is_number_integer()) {
    w.Fail("expects a whole number, got " + Describe(v));
    return false;
  }
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  // Values stored as unsigned are compared as unsigned, because one above the signed 64-bit range
  // would turn negative when read as int64 and could pass the test. 3000000000 fails here, being
  // above 2147483647.
  const bool fits = v.is_number_unsigned()
                        ? v.get<std::uint64_t>() <= std::uint64_t{kMax}
                        : v.get<std::int64_t>() >= kMin && v.get<std::int64_t>() <= kMax;
  if (!fits) {
    w.Fail("number " + v.dump() + " is out of range for a 32-bit integer");
    return false;
  }
  out = static_cast<std::int32_t>(v.get<std::int64_t>());
  return true;
}

bool Read(const Json& v, const Where& w, float& out) {
  return ReadNumber(v, w, out);
}

bool ExpectText(const Json& v, const Where& w) {
  if (v.is_string()) return true;
  w.Fail("expects text, got " + Describe(v));
  return false;
}

bool Read(const Json& v, const Where& w, std::string& out) {
  if (!ExpectText(v, w)) return false;
  out = v.get<std::string>();
  return true;
}

bool Read(const Json& v, const Where& w, Vec2& out) {
  float c[2] = {};
  if (!ReadNumbers(v, w, c, 2, "[x, y]")) return false;
  out = {c[0], c[1]};
  return true;
}

bool Read(const Json& v, const Where& w, Vec3& out) {
  float c[3] = {};
  if (!ReadNumbers(v, w, c, 3, "[x, y, z]")) return false;
  out = {c[0], c[1], c[2]};
  return true;
}

bool Read(const Json& v, const Where& w, Rgba& out) {
  if (v.is_string()) {
    if (ReadHexColour(v.get_ref<const std::string&>(), out)) return true;
    w.Fail("expects a colour \"#rrggbb\" or \"#rrggbbaa\", got " + Describe(v));
    return false;
  }
  // Alpha starts at 1 because three numbers are enough: [1, 0.5, 0] is opaque.
  float c[4] = {1, 1, 1, 1};
  if (!ReadNumbers(v, w, c, 3, "a colour [r, g, b, a] or \"#rrggbbaa\"")) return false;
  bool ok = true;
  for (std::size_t i = 0; i < 4; ++i) {
    // Both ends are allowed. The loop goes on after a bad channel so that each one gets its own
    // message, with its index in the field path.
    if (c[i] < 0.0f || c[i] > 1.0f) {
      w.Index(i).Fail("colour channel " + Number(c[i]) + " is outside 0 to 1");
      ok = false;
    }
  }
  if (ok) out = {c[0], c[1], c[2], c[3]};
  return ok;
}

bool Read(const Json& v, const Where& w, SoundClip& out) {
  return Read(v, w, out.name);
}

bool Read(const Json& v, const Where& w, SpritePicture& out) {
  return Read(v, w, out.name);
}

bool ReadLayer(const Json& v, const Where& w, const LayerNames& names, int& out) {
  if (v.is_string()) {
    auto it = names.find(v.get_ref<const std::string&>());
    if (it == names.end()) {
      w.Fail("unknown layer name " + v.dump() + " (not in the layers table)");
      return false;
    }
    // A name's number is taken from the table as it stands; the 0 to 31 test below applies to
    // numbers written in the file.
    out = it->second;
    return true;
  }
  if (!v.is_number_integer()) {
    w.Fail("expects a layer (0 to 31 or a layer name), got " + Describe(v));
    return false;
  }
  const bool inRange = v.is_number_unsigned()
                           ? v.get<std::uint64_t>() <= 31
                           : v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 31;
  if (!inRange) {
    w.Fail("layer " + v.dump() + " is outside 0 to 31");
    return false;
  }
  out = static_cast<int>(v.get<std::int64_t>());
  return true;
}

// Takes three forms. A bare number is the mask itself, a bare name is one layer, and a list may
// mix names and layer numbers. So 5 sets the mask to 5, while [5] means layer 5.
bool ReadLayers(const Json& v, const Where& w, const LayerNames& names, LayerSet& out) {
  if (v.is_number_integer()) {
    const bool fits = v.is_number_unsigned()
                          ? v.get<std::uint64_t>() <= 0xFFFFFFFFull
                          : v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 0xFFFFFFFFll;
    if (!fits) {
      w.Fail("layer mask " + v.dump() + " does not fit in 32 bits");
      return false;
    }
    out.mask = static_cast<std::uint32_t>(v.get<std::uint64_t>());
    return true;
  }
  if (v.is_string()) {
    int layer = 0;
    if (!ReadLayer(v, w, names, layer)) return false;
    out = LayerSet::Of(layer);
    return true;
  }
  if (!v.is_array()) {
    w.Fail("expects a list of layers or a mask, got " + Describe(v));
    return false;
  }
  // Gathered in a local set so that a list with one bad entry changes nothing in out. Repeated
  // layers are harmless, as the masks are combined with OR.
  LayerSet set;
  bool ok = true;
  for (std::size_t i = 0; i < v.size(); ++i) {
    int layer = 0;
    if (ReadLayer(v[i], w.Index(i), names, layer)) {
      set.mask |= LayerSet::Of(layer).mask;
    } else {
      ok = false;
    }
  }
  if (ok) out = set;
  return ok;
}

// A missing key is no error and leaves out at its default. The limit itself is accepted: with lo
// at 0, a value of 0 passes.
void OptMin(Keys& k, std::string_view key, float& out, float lo) {
  float value = 0.0f;
  const Json* v = k.Take(key);
  if (!v || !Read(*v, k.At(key), value)) return;
  if (value < lo) {
    k.At(key).Fail("must be at least " + Number(lo) + " (got " + Number(value) + ")");
    return;
  }
  out = value;
}

// Like OptMin, but the limit itself is refused: with lo at 0, a value of 0 fails.
void OptAbove(Keys& k, std::string_view key, float& out, float lo) {
  float value = 0.0f;
  const Json* v = k.Take(key);
  if (!v || !Read(*v, k.At(key), value)) return;
  if (!(value > lo)) {
    k.At(key).Fail("must be above " + Number(lo) + " (got " + Number(value) + ")");
    return;
  }
  out = value;
}

// Both limits belong to the range, and a value outside is reported rather than clamped.
void OptRange(Keys& k, std::string_view key, float& out, float lo, float hi) {
  float value = 0.0f;
  const Json* v = k.Take(key);
  if (!v || !Read(*v, k.At(key), value)) return;
  if (value < lo || value > hi) {
    k.At(key).Fail("must be between " + Number(lo) + " and " + Number(hi) + " (got " +
                   Number(value) + ")");
    return;
  }
  out = value;
}

}  // namespace prank::scenefile
