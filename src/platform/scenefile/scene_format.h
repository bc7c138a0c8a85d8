// The one written style of scene and prefab files (`prankster fmt`): values that fit the line on
// one line, the rest one member per line; rewriting keeps every key, its order and every value.
#pragma once

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scenefile/scene_loader.h"

namespace prank {

// Lines of a formatted file are at most this wide, unless a single value is wider on its own.
inline constexpr std::size_t kSceneLineWidth = 100;

// The text in the written style, or nothing when it is not JSON or repeats a key (the reasons
// appended to errors against fileLabel).
std::optional<std::string> FormatSceneText(std::string_view text, const std::string& fileLabel,
                                           std::vector<SceneFileError>& errors);

// `prankster fmt [--check] PATH...`: each path is a file or a folder (its "*.json", subfolders
// included). Rewrites the files into the style, or with checkOnly names each file not in it.
// Returns 0 when every file is sound and (with checkOnly) already in the style, 1 otherwise.
int RunFormat(const std::vector<std::filesystem::path>& paths, bool checkOnly,
              std::ostream& out = std::cout);

}  // namespace prank
