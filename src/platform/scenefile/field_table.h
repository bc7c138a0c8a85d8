// The behaviour classes' field tables as a level designer reads them: each field's default read
// off a default-constructed instance and written as a scene file writes it, and every class's
// fields as the Markdown tables that docs/scene-format.md carries (`prankster fields`).
#pragma once

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/type_info.h"

namespace prank {

// The value a scene that leaves field f out gets: f's value on a fresh instance of type, as a
// scene file writes it ("null", "[]", "0.25", "[0, 1, 0]", "\"Lamp\"").
std::string FieldDefaultText(const TypeInfo& type, const FieldInfo& f);

// How a scene file writes field f's kind: "Float", "Object", "Component (FieldOfView)", "list of
// Object".
std::string FieldKindText(const FieldInfo& f);

// Every class of the registry in name order, each a heading and a table of its fields in
// declaration order: name, kind, default and what the field means.
std::string FieldTablesMarkdown(const TypeRegistry& registry);

// The lines that open and close the generated part of a Markdown file.
inline constexpr std::string_view kFieldTablesBegin =
    "<!-- The field tables below are written by `prankster fields`: change the classes' Describe, "
    "then run it. -->";
inline constexpr std::string_view kFieldTablesEnd = "<!-- End of the field tables. -->";

// text with the part between its kFieldTablesBegin and kFieldTablesEnd lines replaced by tables;
// nothing when text lacks either line, or has them out of order (error says which).
std::optional<std::string> WithFieldTables(std::string_view text, std::string_view tables,
                                           std::string& error);

// `prankster fields [--check] FILE`: writes the registry's field tables into FILE between its
// two marker lines, or with checkOnly only says whether FILE holds them as they are now.
// Returns 0 when FILE holds the tables (written or already there), 1 when checkOnly finds them
// out of date, 2 when FILE cannot be read, lacks the markers or cannot be written.
int RunFieldTables(const TypeRegistry& registry, const std::filesystem::path& file, bool checkOnly,
                   std::ostream& out = std::cout, std::ostream& err = std::cerr);

}  // namespace prank
