#include "platform/scenefile/scene_format.h"
#include "platform/services/file_probe.h"

#include <algorithm>

#include "platform/scenefile/json_source.h"

namespace prank {

namespace {

// Key order is part of what a person reads, so the writer keeps it as written.
using OrderedJson = nlohmann::ordered_json;

std::string Scalar(const OrderedJson& v) {
  return v.dump(-1, ' ', false, OrderedJson::error_handler_t::strict);
}

std::string OneLine(const OrderedJson& v) {
  if (v.is_object()) {
    if (v.empty()) return "{}";
    std::string s = "{";
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it != v.begin()) s += ", ";
      s += Scalar(it.key()) + ": " + OneLine(it.value());
    }
    return s + "}";
  }
  if (v.is_array()) {
    if (v.empty()) return "[]";
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + OneLine(v[i]);
    return s + "]";
  }
  return Scalar(v);
}

// A list or object that holds plain values only.
bool IsFlatContainer(const OrderedJson& v) {
  return v.is_structured() &&
         std::none_of(v.begin(), v.end(), [](const OrderedJson& e) { return e.is_structured(); });
}

// What fills its lines instead of one item a line: a list of plain values or vectors (a path of
// points), or an object of plain values, vectors and small plain objects (a component's keys).
bool Packable(const OrderedJson& v) {
  const auto leaf = [&v](const OrderedJson& e) {
    return !e.is_structured() || (IsFlatContainer(e) && (e.is_array() || v.is_object()));
  };
  return v.is_structured() && std::all_of(v.begin(), v.end(), leaf);
}

// Items as many to a line as fit, the brackets on lines of their own.
void WritePacked(const std::vector<std::string>& items, bool object, std::size_t indent,
                 std::string& out) {
  const std::string inner(indent + 2, ' ');
  out += (object ? "{\n" : "[\n") + inner;
  std::size_t at = inner.size();
  for (const std::string& item : items) {
    if (at > inner.size() && at + 1 + item.size() > kSceneLineWidth) {
      out += "\n" + inner;
      at = inner.size();
    } else if (at > inner.size()) {
      out += " ";
      ++at;
    }
    out += item;
    at += item.size();
  }
  out += '\n';
  out.append(indent, ' ');
  out += object ? '}' : ']';
}

// Writes v starting at `column` on a line indented by `indent`; `tail` characters (a comma)
// follow it on its last line.
void Write(const OrderedJson& v, std::size_t indent, std::size_t column, std::size_t tail,
           std::string& out) {
  const std::string flat = OneLine(v);
  if (!v.is_structured() || v.empty() || column + flat.size() + tail <= kSceneLineWidth) {
    out += flat;
    return;
  }
  const std::string inner(indent + 2, ' ');
  std::vector<std::string> items;
  if (Packable(v)) {
    std::size_t i = 0;
    for (auto it = v.begin(); it != v.end(); ++it, ++i) {
      items.push_back((v.is_object() ? Scalar(it.key()) + ": " : "") + OneLine(*it) +
                      (i + 1 < v.size() ? "," : ""));
    }
  }
  const auto fits = [&inner](const std::string& item) {
    return inner.size() + item.size() <= kSceneLineWidth;
  };
  if (!items.empty() && std::all_of(items.begin(), items.end(), fits)) {
    WritePacked(items, v.is_object(), indent, out);
    return;
  }
  const std::size_t count = v.size();
  std::size_t i = 0;
  out += v.is_object() ? "{\n" : "[\n";
  for (auto it = v.begin(); it != v.end(); ++it, ++i) {
    out += inner;
    const std::size_t more = i + 1 < count ? 1 : 0;
    if (v.is_object()) {
      const std::string key = Scalar(it.key()) + ": ";
      out += key;
      Write(it.value(), indent + 2, inner.size() + key.size(), more, out);
    } else {
      Write(*it, indent + 2, inner.size(), more, out);
    }
    out += more ? ",\n" : "\n";
  }
  out.append(indent, ' ');
  out += v.is_object() ? '}' : ']';
}

void Collect(const std::filesystem::path& path, std::vector<std::filesystem::path>& files,
             std::vector<SceneFileError>& errors) {
  std::error_code ec;
  if (!std::filesystem::is_directory(path, ec)) {
    files.push_back(path);
    return;
  }
  std::vector<std::filesystem::path> found;
  for (auto it = std::filesystem::recursive_directory_iterator(path, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json") found.push_back(it->path());
  }
  if (ec) {
    errors.push_back({path.generic_string(), "", "", "cannot read the folder: " + ec.message()});
  } else if (found.empty()) {
    errors.push_back({path.generic_string(), "", "", "no scene files (*.json) in the folder"});
  }
  std::sort(found.begin(), found.end());
  files.insert(files.end(), found.begin(), found.end());
}

bool WriteTextFile(const std::filesystem::path& path, const std::string& text) {
  std::string reason;
  return WriteWholeFile(path, text, reason);
}

}  // namespace

std::optional<std::string> FormatSceneText(std::string_view text, const std::string& fileLabel,
                                           std::vector<SceneFileError>& errors) {
  // The loader's own reading reports syntax errors and repeated keys the way a scene load does;
  // a file with either is not rewritten.
  const std::size_t before = errors.size();
  if (!scenefile::ParseJson(text, fileLabel, errors)) return std::nullopt;
  OrderedJson doc = OrderedJson::parse(text, nullptr, false);
  if (doc.is_discarded() || errors.size() != before) return std::nullopt;
  std::string out;
  Write(doc, 0, 0, 0, out);
  return out + "\n";
}

int RunFormat(const std::vector<std::filesystem::path>& paths, bool checkOnly, std::ostream& out) {
  std::vector<SceneFileError> errors;
  std::vector<std::filesystem::path> files;
  for (const auto& path : paths) Collect(path, files, errors);
  std::size_t unformatted = 0;
  for (const auto& file : files) {
    const std::string label = file.generic_string();
    const std::size_t before = errors.size();
    std::optional<std::string> text = scenefile::ReadTextFile(file, label, errors);
    std::optional<std::string> formatted;
    if (text) formatted = FormatSceneText(*text, label, errors);
    if (!formatted) {
      // A file that cannot be read as JSON is left as it is, whatever the mode.
      if (errors.size() == before) errors.push_back({label, "", "", "cannot be formatted"});
      continue;
    }
    if (*formatted == *text) continue;
    if (checkOnly) {
      out << label << ": not in the scene file style (prankster fmt " << label << " rewrites it)\n";
      ++unformatted;
    } else if (!WriteTextFile(file, *formatted)) {
      errors.push_back({label, "", "", "the file cannot be written"});
    } else {
      out << "SCENE: formatted " << label << "\n";
    }
  }
  for (const SceneFileError& e : errors) out << e.Text() << "\n";
  return errors.empty() && unformatted == 0 ? 0 : 1;
}

}  // namespace prank
