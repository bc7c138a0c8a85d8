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

// The document, or nothing when the text is not JSON (the reason appended to errors). A
// document with a repeated key is returned too, each repeat reported.
std::optional<Json> ParseJson(std::string_view text, const std::string& fileLabel,
                              std::vector<SceneFileError>& errors);

// The whole file as text, or nothing (the reason appended to errors).
std::optional<std::string> ReadTextFile(const std::filesystem::path& path,
                                        const std::string& fileLabel,
                                        std::vector<SceneFileError>& errors);

}  // namespace prank::scenefile
