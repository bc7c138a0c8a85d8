// Level scenes from JSON files: objects, components, behaviours with their fields, prefabs with
// overrides and bindings, checked in full before a scene may start (docs/scene-format.md).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene.h"

namespace prank {

// One problem in a scene file: where it is and why it is wrong.
struct SceneFileError {
  std::string file;     // the file as it was named to the loader
  std::string object;   // path of the object ("Level/Victim"); "" for the file as a whole
  std::string field;    // "EnemyMovementScript.timeOfNormalPath", "layer", "line 3, column 7"
  std::string message;  // the reason

  // "file: object: field: message", leaving out the empty parts.
  std::string Text() const;
};

// Fills scene (normally empty) with the objects of the scene file at path; prefabs are read
// from the "prefabs" folder beside it. Behaviour classes are looked up in TypeRegistry::Get().
// Appends every problem found to errors and returns true only when there is none; a scene
// that failed may hold part of its objects and must not be started.
bool LoadSceneFile(const std::filesystem::path& path, Scene& scene,
                   std::vector<SceneFileError>& errors);

// The same from text already read; fileLabel names it in messages.
bool LoadSceneText(std::string_view text, const std::string& fileLabel,
                   const std::filesystem::path& prefabDir, Scene& scene,
                   std::vector<SceneFileError>& errors);

// The scene files of a folder: every "*.json" directly in it, in level order ("2.json" before
// "10.json", other names after the numbers). An entry that is not a readable regular file (a
// folder, a loop of symbolic links) and a folder that cannot be listed are problems.
struct SceneFolder {
  std::vector<std::filesystem::path> files;
  std::vector<SceneFileError> problems;
};
SceneFolder ListSceneFolder(const std::filesystem::path& dir);

// The same, each problem appended as its one-line text (SceneFileError::Text).
bool LoadSceneFile(const std::filesystem::path& path, Scene& scene,
                   std::vector<std::string>& errors);

}  // namespace prank
