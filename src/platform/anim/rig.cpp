#include "platform/anim/rig.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace prank {

namespace {

using nlohmann::json;

struct RigError {
  std::string where;
  std::string why;
};

Vec3 ReadVec3(const json& j, const char* key, Vec3 fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  const json& v = j.at(key);
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
      !v[2].is_number()) {
    throw RigError{where + "." + key, "must be [x, y, z]"};
  }
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

Rgba ReadColor(const json& j, const std::string& where) {
  if (!j.contains("color")) return {1, 1, 1, 1};
  const json& c = j.at("color");
  if (c.is_string()) {
    const std::string s = c.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      auto hex = [&s, &where](std::size_t i) {
        try {
          return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
        } catch (...) {
          throw RigError{where + ".color", "\"" + s + "\" is not #rrggbb"};
        }
      };
      return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    }
  }
  throw RigError{where + ".color", "must be \"#rrggbb\" or \"#rrggbbaa\""};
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

RigDefinition Parse(const json& root) {
  RigDefinition rig;
  if (!root.is_object()) throw RigError{"(file)", "must be a JSON object"};
  rig.name = root.value("name", std::string());
  rig.blend = root.value("blend", 0.15f);
  std::map<std::string, std::size_t> partIndex;
  partIndex["."] = 0;
  rig.parts.push_back({".", "", {}, {}, std::nullopt});
  for (const json& p : root.value("parts", json::array())) {
    const std::string name = p.value("name", std::string());
    const std::string where = "parts[" + name + "]";
    if (name.empty() || partIndex.count(name)) throw RigError{where, "needs a unique name"};
    RigPart part;
    part.name = name;
    part.parent = p.value("parent", std::string());
    if (!part.parent.empty() && !partIndex.count(part.parent)) {
      throw RigError{where + ".parent", "\"" + part.parent + "\" is not a part listed before it"};
    }
    part.position = ReadVec3(p, "position", {}, where);
    part.euler = ReadVec3(p, "euler", {}, where);
    if (p.contains("mesh")) {
      const json& m = p.at("mesh");
      RigMesh mesh;
      mesh.primitive = ReadPrimitive(m.value("primitive", std::string("box")), where + ".mesh");
      mesh.color = ReadColor(m, where + ".mesh");
      mesh.position = ReadVec3(m, "position", {}, where + ".mesh");
      mesh.euler = ReadVec3(m, "euler", {}, where + ".mesh");
      mesh.scale = ReadVec3(m, "scale", {1, 1, 1}, where + ".mesh");
      mesh.castShadow = m.value("castShadow", false);
      part.mesh = mesh;
    }
    partIndex[name] = rig.parts.size();
    rig.parts.push_back(std::move(part));
  }
  for (const auto& [clipName, c] : root.value("clips", json::object()).items()) {
    const std::string where = "clips." + clipName;
    RigClip clip;
    clip.length = c.value("length", 1.0f);
    clip.loop = c.value("loop", true);
    if (!(clip.length > 0.0f)) throw RigError{where + ".length", "must be above 0"};
    for (const json& t : c.value("tracks", json::array())) {
      RigTrack track;
      const std::string part = t.value("part", std::string("."));
      auto it = partIndex.find(part);
      if (it == partIndex.end()) throw RigError{where + ".tracks", "unknown part \"" + part + "\""};
      track.part = it->second;
      track.channel =
          ReadChannel(t.value("channel", std::string()), where + ".tracks[" + part + "]");
      for (const json& k : t.value("keys", json::array())) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
          throw RigError{where + ".tracks[" + part + "].keys", "each key is [time, value]"};
        }
        if (!track.keys.empty() && k[0].get<float>() < track.keys.back().first) {
          throw RigError{where + ".tracks[" + part + "].keys", "times must not go back"};
        }
        track.keys.emplace_back(k[0].get<float>(), k[1].get<float>());
      }
      if (track.keys.empty())
        throw RigError{where + ".tracks[" + part + "].keys", "needs at least one key"};
      clip.tracks.push_back(std::move(track));
    }
    rig.clips[clipName] = std::move(clip);
  }
  for (const json& s : root.value("states", json::array())) {
    RigState state;
    state.name = s.value("name", std::string());
    state.clip = s.value("clip", std::string());
    const std::string where = "states[" + state.name + "]";
    if (!rig.clips.count(state.clip))
      throw RigError{where + ".clip", "unknown clip \"" + state.clip + "\""};
    if (s.contains("when")) {
      const json& w = s.at("when");
      RigCondition cond;
      cond.param = w.value("param", std::string());
      if (cond.param.empty()) throw RigError{where + ".when", "needs a param"};
      if (w.contains("is")) {
        cond.isBool = true;
        cond.is = w.at("is").get<bool>();
      } else {
        cond.above = w.value("above", 0.5f);
      }
      state.when = cond;
    }
    rig.states.push_back(std::move(state));
  }
  return rig;
}

}  // namespace

float RigTrack::Sample(float t) const {
  if (keys.empty()) return 0.0f;
  if (t <= keys.front().first) return keys.front().second;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].first) {
      const auto& [t0, v0] = keys[i - 1];
      const auto& [t1, v1] = keys[i];
      const float span = t1 - t0;
      const float r = span > 0.0f ? (t - t0) / span : 1.0f;
      // Eased between keys so that motion turns smoothly at each key.
      return v0 + (v1 - v0) * SmoothStep01(r);
    }
  }
  return keys.back().second;
}

std::optional<RigDefinition> LoadRigFile(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path.string() + ": cannot be read";
    return std::nullopt;
  }
  try {
    json root = json::parse(in);
    RigDefinition rig = Parse(root);
    if (rig.name.empty()) rig.name = path.stem().string();
    return rig;
  } catch (const json::exception& e) {
    error = path.string() + ": " + e.what();
  } catch (const RigError& e) {
    error = path.string() + ": " + e.where + ": " + e.why;
  }
  return std::nullopt;
}

}  // namespace prank
