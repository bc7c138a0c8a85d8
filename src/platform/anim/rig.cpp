/*
 * Turns JSON rig text into a RigDefinition and samples the tracks of its clips. LoadRigFile and
 * ParseRigText both lead to ParseWithBase, which loads the rig named by "extends" through
 * LoadRigAt, then has Parse lay the file's own content over a copy of that base. The readers run
 * in a fixed order, because tracks look up parts by name, and states and layers look up clips. A
 * reader that finds a mistake throws a RigError, and ParseWithBase turns it, or an exception of
 * the JSON library, into the error text and an empty result.
 */
#include "platform/anim/rig.h"
#include "platform/services/file_probe.h"

#include <algorithm>
#include <initializer_list>

#include <nlohmann/json.hpp>

namespace prank {

namespace {

using nlohmann::json;

// Carries a place such as "parts[arm].scale" and the reason up to ParseWithBase, so the readers in
// between need no error paths of their own.
struct RigError {
  std::string where;
  std::string why;
};

std::string Describe(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "true/false";
    case json::value_t::string:
      return "text";
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    // The JSON library keeps signed, unsigned and floating numbers as separate types; all of them
    // land here.
    default:
      return "a number";
  }
}

// "where.key", or "key" at the top level of the file.
std::string At(const std::string& where, std::string_view key) {
  return where.empty() ? std::string(key) : where + "." + std::string(key);
}

// Checks that j is an object whose keys are all among `keys`.
void CheckObject(const json& j, const std::string& where,
                 std::initializer_list<std::string_view> keys) {
  // The readers run this check before they look up keys, so their later calls to contains and at
  // work on a real object.
  if (!j.is_object()) {
    throw RigError{where.empty() ? "top level" : where, "must be an object, got " + Describe(j)};
  }
  for (const auto& item : j.items()) {
    if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
      throw RigError{At(where, item.key()), "unknown key"};
    }
  }
}

std::string Text(const json& o, const char* key, const std::string& where, std::string fallback) {
  // Only an absent key gives the fallback. A key that is present with the wrong type, null
  // included, is an error; Number and Flag follow the same rule.
  if (!o.contains(key)) return fallback;
  const json& v = o.at(key);
  if (!v.is_string()) throw RigError{At(where, key), "must be text, got " + Describe(v)};
  return v.get<std::string>();
}

float Number(const json& o, const char* key, const std::string& where, float fallback) {
  if (!o.contains(key)) return fallback;
  const json& v = o.at(key);
  if (!v.is_number()) throw RigError{At(where, key), "must be a number, got " + Describe(v)};
  return v.get<float>();
}

bool Flag(const json& o, const char* key, const std::string& where, bool fallback) {
  if (!o.contains(key)) return fallback;
  const json& v = o.at(key);
  if (!v.is_boolean()) throw RigError{At(where, key), "must be true/false, got " + Describe(v)};
  return v.get<bool>();
}

// The list under key (an empty list when absent).
const json& List(const json& o, const char* key, const std::string& where) {
  // Static because the function returns a reference, and the empty list has to outlive the call.
  static const json empty = json::array();
  if (!o.contains(key)) return empty;
  const json& v = o.at(key);
  if (!v.is_array()) throw RigError{At(where, key), "must be a list, got " + Describe(v)};
  return v;
}

Vec3 ReadVec3(const json& j, const char* key, Vec3 fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  const json& v = j.at(key);
  // The size is tested before the elements, since indexing a const JSON array past its end is
  // undefined.
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
      !v[2].is_number()) {
    throw RigError{At(where, key), "must be [x, y, z]"};
  }
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

Rgba ReadColor(const json& j, const std::string& where) {
  if (!j.contains("color")) return {1, 1, 1, 1};
  const json& c = j.at("color");
  const std::string bad = "must be \"#rrggbb\" or \"#rrggbbaa\"";
  if (!c.is_string()) throw RigError{where + ".color", bad};
  const std::string s = c.get<std::string>();
  // The lengths 7 and 9 include the '#'. Checking each digit here keeps std::stoi below from
  // throwing, which matters because ParseWithBase does not catch its exceptions.
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
      s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
    throw RigError{where + ".color", "\"" + s + "\" " + bad};
  }
  // Reads the two digits at i and maps 0 to 255 onto 0 to 1: "80" is 128, which gives about 0.502.
  auto hex = [&s](std::size_t i) {
    return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
  };
  // Red, green and blue start at offsets 1, 3 and 5, alpha at 7. Six digits alone give an opaque
  // colour.
  return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
}

Primitive ReadPrimitive(const std::string& s, const std::string& where) {
  static const std::map<std::string, Primitive> names{
      {"box", Primitive::Box},         {"sphere", Primitive::Sphere},
      {"capsule", Primitive::Capsule}, {"cylinder", Primitive::Cylinder},
      {"cone", Primitive::Cone},       {"plane", Primitive::Plane}};
  auto it = names.find(s);
  if (it == names.end()) throw RigError{where + ".primitive", "unknown primitive \"" + s + "\""};
  return it->second;
}

RigChannel ReadChannel(const std::string& s, const std::string& where) {
  static const std::map<std::string, RigChannel> names{
      {"position.x", RigChannel::PositionX}, {"position.y", RigChannel::PositionY},
      {"position.z", RigChannel::PositionZ}, {"rotation.x", RigChannel::RotationX},
      {"rotation.y", RigChannel::RotationY}, {"rotation.z", RigChannel::RotationZ},
      {"scale", RigChannel::Scale}};
  auto it = names.find(s);
  if (it == names.end()) throw RigError{where + ".channel", "unknown channel \"" + s + "\""};
  return it->second;
}

// "list[name]" when the entry has a usable name, else "list[index]".
std::string Place(const std::string& list, const json& entry, std::size_t index) {
  // Callers ask for the place before CheckObject has seen the entry, so it may be of any type here
  // and each step is tested first.
  if (entry.is_object() && entry.contains("name") && entry.at("name").is_string() &&
      !entry.at("name").get<std::string>().empty()) {
    return list + "[" + entry.at("name").get<std::string>() + "]";
  }
  return list + "[" + std::to_string(index) + "]";
}

RigMesh ReadMesh(const json& m, const std::string& where) {
  CheckObject(m, where,
              {"primitive", "color", "model", "node", "position", "euler", "scale", "castShadow"});
  RigMesh mesh;
  // The two forms of a mesh exclude each other: a key that belongs to the other form is reported
  // instead of being silently ignored.
  if (m.contains("model")) {
    for (const char* key : {"primitive", "color"}) {
      if (m.contains(key))
        throw RigError{where + "." + key, "a model's node keeps its own shape and colours"};
    }
    mesh.model = Text(m, "model", where, "");
    mesh.node = Text(m, "node", where, "");
    if (mesh.model.empty()) throw RigError{where + ".model", "must name a model"};
  } else {
    if (m.contains("node")) throw RigError{where + ".node", "names a node of a \"model\""};
    mesh.primitive = ReadPrimitive(Text(m, "primitive", where, "box"), where);
    mesh.color = ReadColor(m, where);
  }
  mesh.position = ReadVec3(m, "position", {}, where);
  mesh.euler = ReadVec3(m, "euler", {}, where);
  mesh.scale = ReadVec3(m, "scale", {1, 1, 1}, where);
  mesh.castShadow = Flag(m, "castShadow", where, false);
  return mesh;
}

// Parts listed after those the rig already has (the base's, for a rig that extends another).
void ReadParts(const json& root, RigDefinition& rig, std::map<std::string, std::size_t>& index) {
  // Part 0 is the driver's own object. Only a rig without a base adds it, as a base brings its own
  // along with its other parts.
  if (rig.parts.empty()) rig.parts.push_back({".", "", {}, {}, std::nullopt});
  // Inherited names go into the index first, so own parts can hang from them but cannot reuse
  // them. Own parts are then appended, which keeps the inherited positions unchanged; the part
  // numbers stored in the base's tracks depend on that.
  for (std::size_t i = 0; i < rig.parts.size(); ++i) index[rig.parts[i].name] = i;
  const json& parts = List(root, "parts", "");
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const json& p = parts[i];
    const std::string where = Place("parts", p, i);
    CheckObject(p, where, {"name", "parent", "position", "euler", "scale", "mesh"});
    RigPart part;
    part.name = Text(p, "name", where, "");
    if (part.name.empty()) throw RigError{where + ".name", "a part needs a name"};
    if (index.count(part.name)) {
      throw RigError{where + ".name", "\"" + part.name + "\" is used by an earlier part"};
    }
    part.parent = Text(p, "parent", where, "");
    // The index holds just the parts read so far, so a parent must come earlier in the list. That
    // rules out loops, and a walk through the parts in order meets each parent before its
    // children.
    if (!part.parent.empty() && !index.count(part.parent)) {
      throw RigError{where + ".parent", "\"" + part.parent + "\" is not a part listed before it"};
    }
    part.position = ReadVec3(p, "position", {}, where);
    part.euler = ReadVec3(p, "euler", {}, where);
    part.scale = Number(p, "scale", where, 1.0f);
    if (!(part.scale >= 0.0f)) throw RigError{where + ".scale", "must not be negative"};
    if (p.contains("mesh")) part.mesh = ReadMesh(p.at("mesh"), where + ".mesh");
    // The size before the push is the position the new part is about to take: with only "." in the
    // list, the first own part gets 1.
    index[part.name] = rig.parts.size();
    rig.parts.push_back(std::move(part));
  }
}

RigTrack ReadTrack(const json& t, const std::string& where,
                   const std::map<std::string, std::size_t>& partIndex) {
  CheckObject(t, where, {"part", "channel", "interp", "keys"});
  RigTrack track;
  // A track that names no part moves the driver's own object.
  const std::string part = Text(t, "part", where, ".");
  auto it = partIndex.find(part);
  if (it == partIndex.end()) throw RigError{where + ".part", "unknown part \"" + part + "\""};
  track.part = it->second;
  track.channel = ReadChannel(Text(t, "channel", where, ""), where);
  const std::string interp = Text(t, "interp", where, "smooth");
  if (interp != "smooth" && interp != "linear") {
    throw RigError{where + ".interp", "\"" + interp + "\" is neither \"smooth\" nor \"linear\""};
  }
  track.linear = interp == "linear";
  const json& keys = List(t, "keys", where);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const json& key = keys[k];
    const std::string at = where + ".keys[" + std::to_string(k) + "]";
    if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
      throw RigError{at, "each key is [time, value]"};
    }
    const float time = key[0].get<float>();
    // Equal times are allowed and make a jump. Sample relies on this order, as it stops at the
    // first key that is not before t.
    if (!track.keys.empty() && time < track.keys.back().first) {
      throw RigError{at, "key times must not go back"};
    }
    track.keys.emplace_back(time, key[1].get<float>());
  }
  if (track.keys.empty()) throw RigError{where + ".keys", "needs at least one key"};
  return track;
}

void ReadClips(const json& root, RigDefinition& rig,
               const std::map<std::string, std::size_t>& partIndex) {
  if (!root.contains("clips")) return;
  const json& clips = root.at("clips");
  if (!clips.is_object()) throw RigError{"clips", "must be an object, got " + Describe(clips)};
  for (const auto& [clipName, c] : clips.items()) {
    const std::string where = "clips." + clipName;
    CheckObject(c, where, {"length", "loop", "tracks"});
    RigClip clip;
    clip.length = Number(c, "length", where, 1.0f);
    clip.loop = Flag(c, "loop", where, true);
    if (!(clip.length > 0.0f)) throw RigError{where + ".length", "must be above 0"};
    const json& tracks = List(c, "tracks", where);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      clip.tracks.push_back(
          ReadTrack(tracks[i], where + ".tracks[" + std::to_string(i) + "]", partIndex));
    }
    // A clip of the same name is replaced whole, not merged track by track. Inherited states and
    // layers refer to clips by name, so they pick up the new one as well.
    rig.clips[clipName] = std::move(clip);
  }
}

RigCondition ReadCondition(const json& w, const std::string& where) {
  CheckObject(w, where, {"param", "above", "is"});
  RigCondition cond;
  cond.param = Text(w, "param", where, "");
  if (cond.param.empty()) throw RigError{where + ".param", "needs a parameter name"};
  if (w.contains("is") && w.contains("above")) {
    throw RigError{where, "has both \"is\" and \"above\"; a condition tests one"};
  }
  if (w.contains("is")) {
    cond.isBool = true;
    cond.is = Flag(w, "is", where, true);
  } else {
    // With neither "is" nor "above" the condition is a float test against 0.5. A bool parameter
    // therefore needs "is" spelled out, even when it is to be true.
    cond.above = Number(w, "above", where, 0.5f);
  }
  return cond;
}

// The file's own states come first, before those of the rig it extends: a level's special poses
// win over the base's walk and idle.
void ReadStates(const json& root, RigDefinition& rig) {
  // The base's states are set aside here and appended after the loop. An own "sit" over a base
  // with "walk" and "idle" gives sit, walk, idle, and the order matters because the first state
  // whose condition holds plays.
  std::vector<RigState> inherited = std::move(rig.states);
  rig.states.clear();
  const json& states = List(root, "states", "");
  for (std::size_t i = 0; i < states.size(); ++i) {
    const json& s = states[i];
    const std::string where = Place("states", s, i);
    CheckObject(s, where, {"name", "clip", "when"});
    RigState state;
    state.name = Text(s, "name", where, "");
    state.clip = Text(s, "clip", where, "");
    // The clips already include those of the base, so an own state may play an inherited clip.
    if (!rig.clips.count(state.clip)) {
      throw RigError{where + ".clip", "unknown clip \"" + state.clip + "\""};
    }
    if (s.contains("when")) state.when = ReadCondition(s.at("when"), where + ".when");
    rig.states.push_back(std::move(state));
  }
  for (RigState& s : inherited) rig.states.push_back(std::move(s));
}

// Layers add to what the base's layers do.
void ReadLayers(const json& root, RigDefinition& rig) {
  const json& layers = List(root, "layers", "");
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const json& l = layers[i];
    const std::string where = "layers[" + std::to_string(i) + "]";
    CheckObject(l, where, {"clip", "when"});
    RigLayer layer;
    layer.clip = Text(l, "clip", where, "");
    if (!rig.clips.count(layer.clip)) {
      throw RigError{where + ".clip", "unknown clip \"" + layer.clip + "\""};
    }
    // A state may go without a condition and serve as the fallback; a layer may not.
    if (!l.contains("when")) throw RigError{where, "needs a \"when\" condition"};
    layer.when = ReadCondition(l.at("when"), where + ".when");
    rig.layers.push_back(std::move(layer));
  }
}

// `base`: the rig named by "extends", already read; its parts, clips and states carry over.
RigDefinition Parse(const json& root, const RigDefinition* base) {
  CheckObject(root, "", {"name", "extends", "blend", "parts", "clips", "states", "layers"});
  RigDefinition rig;
  if (base) {
    // Works on a copy, so the readers below can add to it or replace entries without touching the
    // base.
    rig = *base;
    rig.name.clear();
  }
  // The base's name does not carry over. When the file gives none, the name stays empty for
  // LoadRigAt to fill in.
  rig.name = Text(root, "name", "", "");
  // The blend is taken from the file, else from the base, else it is 0.15 seconds.
  rig.blend = Number(root, "blend", "", base ? base->blend : 0.15f);
  if (!(rig.blend >= 0.0f)) throw RigError{"blend", "must not be negative"};
  std::map<std::string, std::size_t> partIndex;
  ReadParts(root, rig, partIndex);
  ReadClips(root, rig, partIndex);
  ReadStates(root, rig);
  ReadLayers(root, rig);
  return rig;
}

}  // namespace

// Holds the first value before the first key and the last value after the last one. The time is
// used as it comes, with no wrapping at the clip's length, so a caller that loops a clip has to
// wrap t itself.
float RigTrack::Sample(float t) const {
  if (keys.empty()) return 0.0f;
  if (t <= keys.front().first) return keys.front().second;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    // Where two keys share a time, the earlier one wins at exactly that time: keys (0, 0), (1, 0),
    // (1, 5), (2, 5) give 0 at t = 1 and 5 just after it.
    if (t <= keys[i].first) {
      const auto& [t0, v0] = keys[i - 1];
      const auto& [t1, v1] = keys[i];
      const float span = t1 - t0;
      // The share of the way between the two keys: a linear track with keys (0, 10) and (2, 30) at
      // t = 0.5 has r = 0.25 and gives 15. The test on span keeps equal times from dividing by
      // zero.
      const float r = span > 0.0f ? (t - t0) / span : 1.0f;
      return v0 + (v1 - v0) * (linear ? Clamp01(r) : SmoothStep01(r));
    }
  }
  return keys.back().second;
}

namespace {

// How many rigs deep "extends" may chain; deeper is taken for a loop.
constexpr int kMaxExtendsDepth = 8;

// Declared ahead because this function and ParseWithBase call each other, going one level deeper
// for each base.
std::optional<RigDefinition> LoadRigAt(const std::filesystem::path& path, int depth,
                                       std::string& error);

// Reads rig text. A rig that extends another reads its base from `folder` (none: not allowed).
std::optional<RigDefinition> ParseWithBase(std::string_view text, const std::string& source,
                                           const std::filesystem::path* folder, int depth,
                                           std::string& error) {
  try {
    const json root = json::parse(text.begin(), text.end());
    // Text whose top level is not an object also goes to Parse, where CheckObject reports it.
    if (!root.is_object() || !root.contains("extends")) return Parse(root, nullptr);
    const json& ext = root.at("extends");
    if (!ext.is_string() || ext.get<std::string>().empty()) {
      throw RigError{"extends", "must name a rig, got " + Describe(ext)};
    }
    const std::string baseName = ext.get<std::string>();
    if (!folder) throw RigError{"extends", "a rig read from text cannot extend another"};
    // The outermost rig has depth 0 and each base one more, so a chain of eight bases loads, and a
    // rig at depth 8 that extends yet another fails. A rig that extends itself, directly or
    // through others, ends here as well instead of recursing without end.
    if (depth >= kMaxExtendsDepth) {
      throw RigError{"extends", "\"" + baseName + "\" extends too deep (a loop?)"};
    }
    std::string baseError;
    auto base = LoadRigAt(*folder / (baseName + ".json"), depth + 1, baseError);
    // The base's message is nested in this one, so the final text names each file on the way down
    // to the mistake.
    if (!base) throw RigError{"extends", "base rig \"" + baseName + "\": " + baseError};
    return Parse(root, &*base);
  } catch (const json::exception& e) {
    error = source + ": " + e.what();
  } catch (const RigError& e) {
    error = source + ": " + e.where + ": " + e.why;
  }
  return std::nullopt;
}

std::optional<RigDefinition> LoadRigAt(const std::filesystem::path& path, int depth,
                                       std::string& error) {
  // The size limit handed to ReadWholeFile, 1,048,576 bytes.
  constexpr std::size_t kMaxRigFileBytes = 1u << 20;
  std::string text;
  std::string reason;
  if (!ReadWholeFile(path, kMaxRigFileBytes, text, reason)) {
    error = path.string() + ": cannot be read: " + reason;
    return std::nullopt;
  }
  const std::filesystem::path folder = path.parent_path();
  auto rig = ParseWithBase(text, path.string(), &folder, depth, error);
  // A rig read from "guard.json" without a name of its own is called "guard".
  if (rig && rig->name.empty()) rig->name = path.stem().string();
  return rig;
}

}  // namespace

std::optional<RigDefinition> ParseRigText(std::string_view text, const std::string& source,
                                          std::string& error) {
  // There is no folder to look for a base in, so "extends" is an error here. There is no file stem
  // either, so a rig without a name keeps an empty one.
  return ParseWithBase(text, source, nullptr, 0, error);
}

std::optional<RigDefinition> LoadRigFile(const std::filesystem::path& path, std::string& error) {
  return LoadRigAt(path, 0, error);
}

}  // namespace prank
