// Prefab files read once per scene load: "<dir>/<name>.json" with its own tables and the one
// object every instance copies; a file that fails is reported once and stays unusable.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scenefile/file_scope.h"
#include "platform/scenefile/value_reader.h"

namespace prank::scenefile {

struct Prefab {
  bool usable = false;
  Json doc;
  const Json* object = nullptr;
  const Json* parameters = nullptr;  // what instances fill in, see prefab_parameters.h
  FileScope scope;
};

class PrefabCache {
 public:
  // A prefab's tables reach out to sceneScope's; problems go to errors.
  PrefabCache(std::filesystem::path dir, const FileScope& sceneScope,
              std::vector<SceneFileError>& errors);

  // A prefab name is a plain file name without extension.
  static bool IsPrefabName(const std::string& s);
  // The prefab of that name, or nullptr when it is missing (reported at w) or unusable.
  const Prefab* Load(const std::string& name, const Where& w);

 private:
  std::filesystem::path dir_;
  const FileScope& sceneScope_;
  std::vector<SceneFileError>& errors_;
  std::map<std::string, std::unique_ptr<Prefab>, std::less<>> prefabs_;
};

}  // namespace prank::scenefile
