// Rig files: a character or prop built from primitives (joints with optional mesh leaves) and its
// animation clips and states. A state is chosen by a condition on an AnimDriver parameter.
//
// File layout (JSON object; unknown keys are errors so that typos show):
//   "name": text (defaults to the file's stem), "blend": seconds of cross-fade (>= 0),
//   "extends": the name of a rig in the same folder whose parts, clips and states this one starts
//              from (its blend too, unless given); own parts are added, own clips replace those of
//              the same name, own states come before the base's,
//   "parts": [{"name", "parent" (a part listed before, "" or absent: the driver's object),
//              "position": [x,y,z], "euler": [x,y,z], "scale": the joint's scale where the
//              playing clip has no scale track (default 1; 0 hides a prop until a clip shows it),
//              "mesh": {"primitive", "color": "#rrggbb[aa]", "position", "euler", "scale",
//                       "castShadow"} or {"model", "node", "position", "euler", "scale",
//                       "castShadow"}: a node of a model in the models folder (with the nodes
//                       under it), in its own colours}],
//   "clips": {NAME: {"length": seconds, "loop": bool,
//                    "tracks": [{"part" ("." the driver's object), "channel", "interp":
//                                "smooth" | "linear", "keys": [[time, value], ...]}]}},
//   "states": [{"name", "clip", "when": {"param", "above": number} | {"param", "is": bool}}],
//   "layers": [{"clip", "when": {...}}]: while its condition holds, a layer's clip adds its offsets
//              over whatever state plays (a head that looks around on top of a slumped body);
//              it fades in and out over the blend time. Own layers come after the base's.
// Channels: position.x/y/z (units), rotation.x/y/z (degrees): offsets from the rest pose; scale:
// the joint's scale itself, in a layer's clip set over the state's as far as the layer has faded
// in (so a layer can show a part hidden at rest and hide another: a face's moods).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/math.h"
#include "platform/render/view/mesh_view.h"

namespace prank {

struct RigMesh {
  Primitive primitive = Primitive::Box;
  std::string model;  // when given, the mesh is this model's node (primitive and color unused)
  std::string node;
  Rgba color{1, 1, 1, 1};
  Vec3 position{};
  Vec3 euler{};
  Vec3 scale{1, 1, 1};
  bool castShadow = false;
};

struct RigPart {
  std::string name;    // "." is the driver's own object (props animate themselves)
  std::string parent;  // "" : the driver's object
  Vec3 position{};
  Vec3 euler{};
  std::optional<RigMesh> mesh;
  float scale = 1.0f;  // where the playing clip has no scale track
};

enum class RigChannel { PositionX, PositionY, PositionZ, RotationX, RotationY, RotationZ, Scale };

struct RigTrack {
  std::size_t part = 0;  // index into RigDefinition::parts
  RigChannel channel = RigChannel::RotationX;
  bool linear = false;  // false: eased between keys (motion turns smoothly at each key)
  std::vector<std::pair<float, float>> keys;  // (time, value), time ascending
  float Sample(float t) const;
};

struct RigClip {
  float length = 1.0f;
  bool loop = true;
  std::vector<RigTrack> tracks;
};

struct RigCondition {
  std::string param;
  bool isBool = false;
  float above = 0.5f;  // float parameters: holds when the value is above this
  bool is = true;      // bool parameters: holds when the value equals this
};

struct RigState {
  std::string name;
  std::string clip;
  std::optional<RigCondition> when;  // none: the fallback state
};

struct RigLayer {
  std::string clip;
  RigCondition when;
};

struct RigDefinition {
  std::string name;
  std::vector<RigPart> parts;
  std::map<std::string, RigClip> clips;
  std::vector<RigState> states;  // the first whose condition holds plays
  std::vector<RigLayer> layers;  // each adds over the state while its condition holds
  float blend = 0.15f;           // seconds of cross-fade between states
};

// Reads a rig file; on failure returns nullopt and sets error to "FILE: place: reason".
std::optional<RigDefinition> LoadRigFile(const std::filesystem::path& path, std::string& error);

// Reads rig text; `source` names it in errors ("FILE: place: reason").
std::optional<RigDefinition> ParseRigText(std::string_view text, const std::string& source,
                                          std::string& error);

}  // namespace prank
