#include "platform/scenefile/scene_loader.h"

#include <algorithm>

#include "platform/scenefile/json_source.h"
#include "platform/scenefile/scene_builder.h"

namespace prank {

std::string SceneFileError::Text() const {
  std::string text;
  for (const std::string* part : {&file, &object, &field, &message}) {
    if (part->empty()) continue;
    if (!text.empty()) text += ": ";
    text += *part;
  }
  return text;
}

bool LoadSceneText(std::string_view text, const std::string& fileLabel,
                   const std::filesystem::path& prefabDir, Scene& scene,
                   std::vector<SceneFileError>& errors) {
  const std::size_t before = errors.size();
  auto doc = scenefile::ParseJson(text, fileLabel, errors);
  if (doc) {
    scenefile::SceneBuilder builder(scene, prefabDir, errors);
    builder.Build(*doc, fileLabel);
  }
  return errors.size() == before;
}

bool LoadSceneFile(const std::filesystem::path& path, Scene& scene,
                   std::vector<SceneFileError>& errors) {
  const std::string label = path.generic_string();
  auto text = scenefile::ReadTextFile(path, label, errors);
  if (!text) return false;
  return LoadSceneText(*text, label, path.parent_path() / "prefabs", scene, errors);
}

bool LoadSceneFile(const std::filesystem::path& path, Scene& scene,
                   std::vector<std::string>& errors) {
  std::vector<SceneFileError> found;
  const bool ok = LoadSceneFile(path, scene, found);
  for (const SceneFileError& e : found) errors.push_back(e.Text());
  return ok;
}

}  // namespace prank
