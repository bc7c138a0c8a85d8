/*
 * Loads prefab files on first use and keeps them by name, so all instances in a scene share one
 * parsed document. Load parses the text, reads the file's own tables, then notes where "object"
 * and "parameters" sit in the document. A file that exists but fails is kept too, marked unusable,
 * so its errors are not repeated for the next instance. The scene's scope and the error list are
 * held by reference and must outlive the cache.
 */
#include "platform/scenefile/prefab_cache.h"

#include <algorithm>

#include "platform/scenefile/json_source.h"
#include "platform/services/file_probe.h"

namespace prank::scenefile {

PrefabCache::PrefabCache(std::filesystem::path dir, const FileScope& sceneScope,
                         std::vector<SceneFileError>& errors)
    : dir_(std::move(dir)), sceneScope_(sceneScope), errors_(errors) {}

bool PrefabCache::IsPrefabName(const std::string& s) {
  if (s.empty() || s == "." || s == "..") return false;
  // No slash, backslash or colon passes, so a name stays a single file name inside dir_. Load puts
  // the name into the path as it is, so it must have passed this check before.
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ' ';
  });
}

const Prefab* PrefabCache::Load(const std::string& name, const Where& w) {
  auto found = prefabs_.find(name);
  if (found == prefabs_.end()) {
    const std::filesystem::path file = dir_ / (name + ".json");
    auto prefab = std::make_unique<Prefab>();
    prefab->scope.label = file.generic_string();
    prefab->scope.outer = &sceneScope_;
    // Starting from a copy of the scene's layers lets the prefab use those names and exposes a
    // name it gives another number. The scene's own table must therefore be read before the first
    // Load.
    prefab->scope.layers = sceneScope_.layers;
    if (const FileProbe probe = ProbeFile(file); probe.kind == FileProbe::Kind::Missing) {
      // Not cached as a failure report: every instance names its own place.
      w.Fail("no prefab " + Quoted(name) + " (no file " + file.generic_string() + ")");
      // Returns before the entry is stored, so the next instance probes again and reports the
      // missing file at its own place.
      return nullptr;
    }
    if (auto text = ReadTextFile(file, prefab->scope.label, errors_)) {
      if (auto doc = ParseJson(*text, prefab->scope.label, errors_)) {
        // The document moves to its final home before any key is taken, because parameters and
        // object point into it. The Prefab itself sits behind a unique_ptr, so these pointers hold
        // as the map grows.
        prefab->doc = std::move(*doc);
        const Where top{&errors_, prefab->scope.label, "", ""};
        Keys k(prefab->doc, top);
        if (k.Valid()) {
          if (const Json* v = k.Take("layers")) {
            ReadLayerTable(*v, k.At("layers"), prefab->scope.layers);
          }
          if (const Json* v = k.Take("materials")) {
            ReadMaterialTable(*v, k.At("materials"), prefab->scope);
          }
          prefab->parameters = k.Take("parameters");
          prefab->object = k.Take("object");
          if (!prefab->object) top.Field("object").Fail("missing: a prefab holds one object");
          k.Finish();
          // Only a missing object matters here; problems in the tables are reported, yet the
          // prefab stays usable.
          prefab->usable = prefab->object != nullptr;
        }
      }
    }
    found = prefabs_.emplace(name, std::move(prefab)).first;
  }
  return found->second->usable ? found->second.get() : nullptr;
}

}  // namespace prank::scenefile
