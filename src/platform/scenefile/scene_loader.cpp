/*
 * Lists the scene files of a folder and fills a Scene from one of them. The path overload of
 * LoadSceneFile reads the text and passes it to LoadSceneText, which parses it and gives the
 * document to a SceneBuilder. Problems from all these stages gather in one error list, and the
 * overload for plain strings turns them into text at the end.
 */
#include "platform/scenefile/scene_loader.h"

#include <algorithm>

#include "platform/scenefile/json_source.h"
#include "platform/scenefile/scene_builder.h"
#include "platform/services/file_probe.h"

namespace prank {

namespace {

// "2.json" before "10.json": numbered scenes in level order, other names after them.
bool SceneOrder(const std::filesystem::path& a, const std::filesystem::path& b) {
  const std::string sa = a.stem().string();
  const std::string sb = b.stem().string();
  const auto numeric = [](const std::string& s) {
    return !s.empty() && s.size() < 9 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (numeric(sa) != numeric(sb)) return numeric(sa);
  // For two numbers the shorter name is the smaller one, so "2" comes before "10" without
  // converting either. With equal lengths the text comparison below gives the numeric order.
  if (numeric(sa) && sa.size() != sb.size()) return sa.size() < sb.size();
  return sa < sb;
}

}  // namespace

std::string SceneFileError::Text() const {
  std::string text;
  for (const std::string* part : {&file, &object, &field, &message}) {
    // An empty object leaves no gap: "a.json", "", "layer", "bad" gives "a.json: layer: bad".
    if (part->empty()) continue;
    if (!text.empty()) text += ": ";
    text += *part;
  }
  return text;
}

bool LoadSceneText(std::string_view text, const std::string& fileLabel,
                   const std::filesystem::path& prefabDir, Scene& scene,
                   std::vector<SceneFileError>& errors) {
  // The caller's list may already hold problems, so success means that this call added none, not
  // that the list is empty.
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

namespace prank {

SceneFolder ListSceneFolder(const std::filesystem::path& dir) {
  SceneFolder folder;
  std::string reason;
  for (const std::filesystem::path& entry : ListFolder(dir, reason)) {
    if (entry.extension() != ".json") continue;
    const FileProbe probe = ProbeFile(entry);
    if (probe.Regular()) {
      folder.files.push_back(entry);
    } else if (probe.kind == FileProbe::Kind::Other) {
      folder.problems.push_back(
          {entry.generic_string(), "", "", "cannot be read: " + probe.reason});
    }
  }
  if (!reason.empty())
    folder.problems.push_back({dir.generic_string(), "", "", "cannot read the folder: " + reason});
  std::sort(folder.files.begin(), folder.files.end(), SceneOrder);
  return folder;
}

}  // namespace prank
