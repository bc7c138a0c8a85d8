/*
 * Turns scene-file text into a JSON document and reads the text from disk. ParseJson goes over the
 * text twice: Scanner first follows the parser's events to find syntax errors, repeated keys and
 * overlong lists, then the library builds the document. The scan comes first because a built
 * object no longer shows that a key was repeated, and because an overlong list is refused before
 * it takes memory. Scanner keeps a stack with one level per open object or list, from which it
 * derives the places it reports.
 */
#include "platform/scenefile/json_source.h"

#include <set>

#include "platform/services/file_probe.h"

namespace prank::scenefile {

namespace {

// Walks the text once without building it, noting syntax errors and keys written twice.
class Scanner final : public nlohmann::json_sax<Json> {
 public:
  Scanner(std::string_view text, const std::string& fileLabel, std::vector<SceneFileError>& errors)
      : text_(text), file_(fileLabel), errors_(errors) {}

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    // The object counts as an entry of the list around it, so Value must run before the new level
    // is pushed.
    if (!Value()) return false;
    levels_.push_back({true, {}, {}, 0});
    return true;
  }
  bool key(string_t& k) override {
    Level& level = levels_.back();
    // A repeat is reported but the scan goes on, so one pass finds all repeats and the document
    // can still be returned.
    if (!level.keys.insert(k).second) {
      errors_.push_back({file_, "", Location(), "key \"" + k + "\" is written twice"});
    }
    level.key = k;
    return true;
  }
  bool end_object() override {
    levels_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    if (!Value()) return false;
    levels_.push_back({false, {}, {}, 0});
    return true;
  }
  bool end_array() override {
    levels_.pop_back();
    return true;
  }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    errors_.push_back({file_, "", LineColumn(position), Reason(ex.what())});
    // Returning false ends the scan and makes sax_parse fail, so ParseJson returns nothing with
    // this error already recorded.
    return false;
  }

 private:
  struct Level {
    bool object;
    std::set<std::string> keys;
    std::string key;    // objects: the key being read
    std::size_t count;  // arrays: values seen so far
  };

  // Called for each value as it starts; only entries directly in a list are counted. The entry
  // numbered kMaxListEntries still passes, and the next one stops the whole scan.
  bool Value() {
    if (levels_.empty() || levels_.back().object) return true;
    if (++levels_.back().count <= kMaxListEntries) return true;
    errors_.push_back({file_, "", ListLocation(),
                       "a list of more than " + std::to_string(kMaxListEntries) + " entries"});
    return false;
  }

  // Where the innermost list sits, as "objects[2].fields.points".
  std::string ListLocation() const {
    std::string where;
    for (std::size_t i = 0; i < levels_.size(); ++i) {
      if (levels_[i].object) {
        where += (where.empty() ? "" : ".") + levels_[i].key;
      } else if (i + 1 < levels_.size()) {
        where += "[" + std::to_string(levels_[i].count - 1) + "]";
      }
    }
    return where.empty() ? "top level" : where;
  }

  // Where the innermost object sits, as "objects[2].transform" ("top level" for the root).
  std::string Location() const {
    std::string where;
    // The last level is left out, since its key is the repeated one and not part of where the
    // object sits. For a repeat inside the transform of the third object, the levels give
    // "objects", "[2]" and ".transform".
    for (std::size_t i = 0; i + 1 < levels_.size(); ++i) {
      if (levels_[i].object) {
        where += (where.empty() ? "" : ".") + levels_[i].key;
      } else {
        where += "[" + std::to_string(levels_[i].count - 1) + "]";
      }
    }
    return where.empty() ? "top level" : where;
  }

  std::string LineColumn(std::size_t position) const {
    // position counts bytes from 1; the error sits at the last byte read.
    const std::size_t end = std::min(position > 0 ? position - 1 : 0, text_.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
      if (text_[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
  }

  // The library's message without its own prefix and position.
  static std::string Reason(std::string_view what) {
    const std::size_t column = what.find("column ");
    if (column != std::string_view::npos) {
      const std::size_t colon = what.find(": ", column);
      if (colon != std::string_view::npos) return std::string(what.substr(colon + 2));
    }
    const std::size_t bracket = what.find("] ");
    return std::string(bracket == std::string_view::npos ? what : what.substr(bracket + 2));
  }

  std::string_view text_;
  const std::string& file_;
  std::vector<SceneFileError>& errors_;
  std::vector<Level> levels_;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, const std::string& fileLabel,
                              std::vector<SceneFileError>& errors) {
  Scanner scanner(text, fileLabel, errors);
  if (!Json::sax_parse(text, &scanner)) return std::nullopt;
  // With exceptions turned off, a failure comes back as a discarded value, which has to be checked
  // before the document is used.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    errors.push_back({fileLabel, "", "", "the text is not JSON"});
    return std::nullopt;
  }
  return doc;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path,
                                        const std::string& fileLabel,
                                        std::vector<SceneFileError>& errors) {
  std::string text;
  std::string reason;
  if (!ReadWholeFile(path, kMaxSceneFileBytes, text, reason)) {
    // The probe only chooses the wording: for a missing file the reason stands alone, other
    // failures get "cannot be read" in front.
    const bool missing = ProbeFile(path).kind == FileProbe::Kind::Missing;
    errors.push_back({fileLabel, "", "", missing ? reason : "cannot be read: " + reason});
    return std::nullopt;
  }
  return text;
}

}  // namespace prank::scenefile
