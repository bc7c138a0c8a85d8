// Rig files: a character or prop built from primitives (joints with optional mesh leaves) and its
// animation clips and states. A state is chosen by a condition on an AnimDriver parameter.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/math.h"
#include "platform/render/mesh_view.h"

namespace prank {

struct RigMesh {
  Primitive primitive = Primitive::Box;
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
};

enum class RigChannel { PositionX, PositionY, PositionZ, RotationX, RotationY, RotationZ, Scale };

struct RigTrack {
  std::size_t part = 0;  // index into RigDefinition::parts
  RigChannel channel = RigChannel::RotationX;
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

struct RigDefinition {
  std::string name;
  std::vector<RigPart> parts;
  std::map<std::string, RigClip> clips;
  std::vector<RigState> states;  // the first whose condition holds plays
  float blend = 0.15f;           // seconds of cross-fade between states
};

// Reads a rig file; on failure returns nullopt and sets error to "FILE: place: reason".
std::optional<RigDefinition> LoadRigFile(const std::filesystem::path& path, std::string& error);

}  // namespace prank
