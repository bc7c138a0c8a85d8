// Reading scene-file JSON: syntax errors with their line and column, keys written twice in one
// object, and files that cannot be read, all reported against the file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scenefile/value_reader.h"

namespace prank::scenefile {

// The document, or nothing when the text is not JSON or holds a list longer than
// kMaxListEntries (the reason appended to errors). A document with a repeated key is returned
// too, each repeat reported.
std::optional<Json> ParseJson(std::string_view text, const std::string& fileLabel,
                              std::vector<SceneFileError>& errors);

// The longest list a scene or prefab file may hold (points of a route, sprites, children).
constexpr std::size_t kMaxListEntries = 10000;

// The largest scene or prefab file that is read at all.
constexpr std::size_t kMaxSceneFileBytes = 4u << 20;

// The whole file as text, or nothing (the reason appended to errors): missing, a folder, a loop
// of symbolic links, unreadable, or larger than kMaxSceneFileBytes.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path,
                                        const std::string& fileLabel,
                                        std::vector<SceneFileError>& errors);

}  // namespace prank::scenefile
