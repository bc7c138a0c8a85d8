/*
 * Generates the Markdown tables of the behaviour classes' fields and keeps the copy inside a
 * document up to date. RunFieldTables reads the document, has the tables built from the registry,
 * swaps them in between the two marker lines and compares the result with what it read, which
 * decides whether there is anything to report or write. Defaults are not kept in a list of their
 * own: each is read through the field's address function from a newly created instance, so it
 * follows the class's initializers.
 */
#include "platform/scenefile/field_table.h"

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/number_text.h"
#include "platform/scene/behaviour.h"
#include "platform/scenefile/json_source.h"
#include "platform/services/file_probe.h"

namespace prank {

namespace {

// The browser build's C++ library has no float to_chars: the game's own shortest text serves both.
std::string Number(float v) {
  return ShortestText(v);
}

// The JSON library adds the quotes and the escapes, so a quote or line break inside s cannot break
// the value. It throws if s is not valid UTF-8.
std::string Quoted(const std::string& s) {
  return nlohmann::json(s).dump();
}

std::string List(std::initializer_list<float> values) {
  std::string out = "[";
  // A size above 1 means something already follows the bracket: for {0, 1} the text is "[" at the
  // first value, so no comma, and "[0" at the second, which gets one.
  for (const float v : values) out += (out.size() > 1 ? ", " : "") + Number(v);
  return out + "]";
}

// One value of kind k at p, as a scene file writes it.
std::string ValueText(FieldKind k, const void* p) {
  // The casts are unchecked, so k must be the kind of what p points at. TypeBuilder::Field ensures
  // this by taking kind and address from the same member; for a list, p is one element, not the
  // vector.
  switch (k) {
    case FieldKind::Bool:
      return *static_cast<const bool*>(p) ? "true" : "false";
    case FieldKind::Int:
      return std::to_string(*static_cast<const std::int32_t*>(p));
    case FieldKind::Float:
      return Number(*static_cast<const float*>(p));
    case FieldKind::String:
      return Quoted(*static_cast<const std::string*>(p));
    case FieldKind::Vec2: {
      const Vec2& v = *static_cast<const Vec2*>(p);
      return List({v.x, v.y});
    }
    case FieldKind::Vec3: {
      const Vec3& v = *static_cast<const Vec3*>(p);
      return List({v.x, v.y, v.z});
    }
    case FieldKind::Rgba: {
      const Rgba& c = *static_cast<const Rgba*>(p);
      return List({c.r, c.g, c.b, c.a});
    }
    case FieldKind::Layers:
      return std::to_string(static_cast<const LayerSet*>(p)->mask);
    case FieldKind::Object:
    case FieldKind::Component:
      // Every Ref<T> is a RefBase; a fresh instance's names nothing yet.
      return static_cast<const RefBase*>(p)->id == RefBase{}.id ? "null" : "(set)";
    case FieldKind::Clip:
      return Quoted(static_cast<const SoundClip*>(p)->name);
    case FieldKind::Sprite:
      return Quoted(static_cast<const SpritePicture*>(p)->name);
  }
  return "";
}

// These names appear in the document's kind column. A new FieldKind needs a case here and in
// ValueText, otherwise its cells come out empty.
const char* KindName(FieldKind k) {
  switch (k) {
    case FieldKind::Bool:
      return "Bool";
    case FieldKind::Int:
      return "Int";
    case FieldKind::Float:
      return "Float";
    case FieldKind::String:
      return "String";
    case FieldKind::Vec2:
      return "Vec2";
    case FieldKind::Vec3:
      return "Vec3";
    case FieldKind::Rgba:
      return "Rgba";
    case FieldKind::Layers:
      return "Layers";
    case FieldKind::Object:
      return "Object";
    case FieldKind::Component:
      return "Component";
    case FieldKind::Clip:
      return "Clip";
    case FieldKind::Sprite:
      return "Sprite";
  }
  return "";
}

// A table cell: a | in the text would end the cell.
std::string Cell(const std::string& text) {
  // For example, a|b becomes a\|b. Line breaks are not changed, so a field's doc has to be a
  // single line to stay inside its row.
  std::string out;
  for (const char c : text) {
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

// The position of the line that is exactly `line` in text, from `from` on, or npos.
std::size_t FindLine(std::string_view text, std::string_view line, std::size_t from) {
  // A hit inside a longer line is passed over and the search goes on one character later. Looking
  // for END in "xEND\nEND", the hit at 1 is rejected because an x comes before it, and the one at
  // 5 is returned.
  for (std::size_t at = text.find(line, from); at != std::string_view::npos;
       at = text.find(line, at + 1)) {
    const bool starts = at == 0 || text[at - 1] == '\n';
    const std::size_t end = at + line.size();
    if (starts && (end == text.size() || text[end] == '\n')) return at;
  }
  return std::string_view::npos;
}

}  // namespace

std::string FieldDefaultText(const TypeInfo& type, const FieldInfo& f) {
  // The instance must outlive every use of at, which points into it.
  const std::unique_ptr<Behaviour> fresh = type.create();
  void* at = f.address(*fresh);
  // The size and element functions are set for lists only, so a single value has to return before
  // they are called. An empty list skips the loop and gives "[]".
  if (!f.isList) return ValueText(f.kind, at);
  std::string out = "[";
  for (std::size_t i = 0, n = f.size(at); i < n; ++i)
    out += (i ? ", " : "") + ValueText(f.kind, f.element(at, i));
  return out + "]";
}

// refType is shown for components only, and the list prefix goes on last, giving for instance
// "list of Component (FieldOfView)".
std::string FieldKindText(const FieldInfo& f) {
  std::string kind = KindName(f.kind);
  if (f.kind == FieldKind::Component) kind += " (" + f.refType + ")";
  return f.isList ? "list of " + kind : kind;
}

std::string FieldTablesMarkdown(const TypeRegistry& registry) {
  std::string out;
  for (const auto& [name, type] : registry.All()) {
    // The leading line break leaves a blank line between one class's table and the next heading,
    // and between the opening marker and the first heading.
    out += "\n### " + name + "\n\n";
    if (type->fields.empty()) {
      out += "No fields.\n";
      continue;
    }
    out += "| field | kind | default | meaning |\n|---|---|---|---|\n";
    for (const FieldInfo& f : type->fields) {
      // The default and the doc can hold any text, so they go through Cell; the name and the kind
      // are inserted as they are.
      out += "| `" + f.name + "` | " + FieldKindText(f) + " | `" +
             Cell(FieldDefaultText(*type, f)) + "` | " + Cell(f.doc) + " |\n";
    }
  }
  return out;
}

std::optional<std::string> WithFieldTables(std::string_view text, std::string_view tables,
                                           std::string& error) {
  const std::size_t begin = FindLine(text, kFieldTablesBegin, 0);
  if (begin == std::string_view::npos) {
    error = "no line \"" + std::string(kFieldTablesBegin) + "\" opens the field tables";
    return std::nullopt;
  }
  // The 1 skips the line break after the marker. With the marker at 100 and 120 characters long,
  // the break is at 220 and the tables start at 221.
  const std::size_t afterBegin = begin + kFieldTablesBegin.size() + 1;
  // Searching from the opening marker's line break means a closing marker placed earlier in the
  // text is not found and is reported as missing. If the opening marker ends the text, nothing is
  // found either, and the function returns before substr could be given a position past the end.
  const std::size_t end = FindLine(text, kFieldTablesEnd, afterBegin - 1);
  if (end == std::string_view::npos || end < afterBegin) {
    error = "no line \"" + std::string(kFieldTablesEnd) + "\" closes the field tables";
    return std::nullopt;
  }
  // Both marker lines are kept and everything between them is dropped, so running this again on
  // its own result with the same tables gives the same text.
  std::string out(text.substr(0, afterBegin));
  out += tables;
  out += "\n";
  out += text.substr(end);
  return out;
}

int RunFieldTables(const TypeRegistry& registry, const std::filesystem::path& file, bool checkOnly,
                   std::ostream& out, std::ostream& err) {
  // Written with forward slashes, so the messages look alike on every platform.
  const std::string label = file.generic_string();
  std::vector<SceneFileError> errors;
  const std::optional<std::string> text = scenefile::ReadTextFile(file, label, errors);
  if (!text) {
    for (const SceneFileError& e : errors) err << e.Text() << "\n";
    return 2;
  }
  std::string error;
  const std::optional<std::string> written =
      WithFieldTables(*text, FieldTablesMarkdown(registry), error);
  if (!written) {
    err << label << ": " << error << "\n";
    return 2;
  }
  // Compared before checkOnly is looked at: a current document returns 0 in both modes, with no
  // message and without being rewritten.
  if (*written == *text) return 0;
  // Outdated tables are a finding, not a failure, so the message goes to out and the result is 1;
  // the failures go to err and return 2.
  if (checkOnly) {
    out << label << ": the field tables are out of date (prankster fields " << label
        << " writes them)\n";
    return 1;
  }
  std::string reason;
  if (!WriteWholeFile(file, *written, reason)) {
    err << label << ": cannot be written: " << reason << "\n";
    return 2;
  }
  out << "SCENE: wrote the field tables into " << label << "\n";
  return 0;
}

}  // namespace prank
