/*
 * Holds named 32-bit integers in a map that answers reads from memory, and rewrites a JSON file
 * when they change. The constructor ends with Load, which takes the main file or falls back to the
 * backup. SetInt and SetInts change the map and then call Persist, which builds the text and hands
 * it to ReplaceFile, first for the main file and then for the backup. onDisk_ remembers the text
 * last read from or written to the main file, since that text becomes the next backup. Once
 * writable_ is false, Persist leaves the disk alone.
 */
#include "platform/store/file_prefs_store.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/services/data_flush.h"
#include "platform/services/json_out.h"
#include "platform/services/log.h"

namespace prank {

namespace {

// Broken files kept for someone to look at, as prefs.json.corrupt-1 and on.
constexpr int kMaxAsideSlots = 20;

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is the reason.
std::string WithoutExceptionTag(const std::string& what) {
  // The rfind from position 0 is a prefix test, so other text passes through whole. The 2 skips
  // the bracket and the space: "[json.exception.parse_error.101] parse error" gives "parse error".
  const auto end = what.find("] ");
  return (what.rfind("[json.exception.", 0) == 0 && end != std::string::npos) ? what.substr(end + 2)
                                                                              : what;
}

// The file's text into out, reusing its room: the game's own keys are written directly, in the
// layout the JSON library gives (two spaces of indent); any other key goes through the library.
void SerializePrefs(const std::map<std::string, std::int32_t, std::less<>>& values,
                    std::string& out) {
  out.clear();
  // One key that fails the test sends the whole map through the library, because the direct path
  // below copies keys between quotes without escaping them.
  if (!std::all_of(values.begin(), values.end(),
                   [](const auto& kv) { return JsonPlainText(kv.first); })) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values) doc[key] = value;
    out = DumpJson(doc, 2) + "\n";
    return;
  }
  // The loop below would leave a line break between the braces, while the library writes an empty
  // object as {}.
  if (values.empty()) {
    out = "{}\n";
    return;
  }
  out += '{';
  const char* separator = "\n  \"";
  for (const auto& [key, value] : values) {
    out += separator;
    out += key;
    out += "\": ";
    // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room and
    // its error code is not looked at.
    char number[16];
    const auto end = std::to_chars(number, number + sizeof number, value).ptr;
    out.append(number, end);
    separator = ",\n  \"";
  }
  out += "\n}\n";
}

// Adds to the full name and keeps the extension: prefs.json with .bak gives prefs.json.bak, where
// replace_extension would give prefs.bak.
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  result += std::string(suffix);
  return result;
}

}  // namespace

// The result is all or nothing: the first bad member clears the values gathered so far. Empty text
// is a parse error, not an empty set of prefs; that takes {}.
ParsedPrefs ParsePrefsText(std::string_view text) {
  ParsedPrefs parsed;
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    parsed.error = WithoutExceptionTag(e.what());
    return parsed;
  }
  if (!doc.is_object()) {
    parsed.error =
        std::string("expected a JSON object of names to integers, found ") + doc.type_name();
    return parsed;
  }
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_number_integer()) {
      parsed.error = "\"" + key + "\" holds " + value.dump() + ", not an integer";
      parsed.values.clear();
      return parsed;
    }
    // The library holds non-negative numbers as unsigned, and these must be compared before any
    // cast: 18446744073709551615 read as a signed 64-bit value would be -1 and seem to fit.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                          : value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax;
    if (!fits) {
      parsed.error = "\"" + key + "\" holds " + value.dump() + ", outside the 32-bit range";
      parsed.values.clear();
      return parsed;
    }
    parsed.values.emplace(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
  }
  return parsed;
}

// The paths are built from one another, so they rely on the members being declared in this order.
// Load comes last because it may call Persist, which needs the paths, files_ and the text buffers.
FilePrefsStore::FilePrefsStore(std::filesystem::path folder, std::shared_ptr<PrefsFileSystem> files)
    : folder_(std::move(folder)),
      file_(folder_ / "prefs.json"),
      backup_(WithSuffix(file_, ".bak")),
      fileTemp_(WithSuffix(file_, ".tmp")),
      backupTemp_(WithSuffix(backup_, ".tmp")),
      files_(files ? std::move(files) : std::make_shared<PrefsFileSystem>()) {
  // A write during play builds the text in these, so that it allocates nothing.
  text_.reserve(kTextRoom);
  onDisk_.reserve(kTextRoom);
  Load();
}

bool FilePrefsStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

std::int32_t FilePrefsStore::GetInt(std::string_view key, std::int32_t fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

// The map's transparent comparator lets find take the view directly, so changing a known key
// allocates nothing; only a new key makes a string.
void FilePrefsStore::Put(std::string_view key, std::int32_t value) {
  if (auto it = values_.find(key); it != values_.end()) {
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
}

// Setting a value that is already stored still writes the file.
void FilePrefsStore::SetInt(std::string_view key, std::int32_t value) {
  Put(key, value);
  Persist();
}

// When a key occurs twice, the later entry wins. An empty list still causes a write.
void FilePrefsStore::SetInts(std::span<const PrefsEntry> entries) {
  for (const PrefsEntry& e : entries) Put(e.key, e.value);
  Persist();
}

std::map<std::string, std::int32_t> FilePrefsStore::All() const {
  return {values_.begin(), values_.end()};
}

// There are three outcomes: missing set with no error, an error from the disk or the parser, or
// values with no error. Callers must test missing before they take an empty error to mean a sound
// file.
ParsedPrefs FilePrefsStore::ReadFile(const std::filesystem::path& path, std::string& text,
                                     bool& missing) {
  ParsedPrefs parsed;
  parsed.error = files_->ReadAll(path, text, missing);
  if (parsed.error.empty() && !missing) parsed = ParsePrefsText(text);
  return parsed;
}

std::filesystem::path FilePrefsStore::MoveAside(const std::filesystem::path& path,
                                                std::string& reason) {
  // The first free name; when every one is taken, the one set aside longest ago makes room.
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> taken;
  for (int n = 1; n <= kMaxAsideSlots; ++n) {
    const auto aside = WithSuffix(path, ".corrupt-" + std::to_string(n));
    if (!files_->Exists(aside)) {
      // A failed rename to a free name ends the search, and the broken file stays where it was.
      reason = files_->Rename(path, aside);
      if (!reason.empty()) return {};
      files_->SyncFolder(folder_);
      return aside;
    }
    taken.emplace_back(files_->LastWrite(aside), aside);
  }
  // Equal times keep their slot order, so corrupt-1 is tried before corrupt-2. If a rename over
  // one slot fails, the loop goes on to the next oldest, and reason ends up holding the last
  // failure.
  std::stable_sort(taken.begin(), taken.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [time, aside] : taken) {
    reason = files_->Rename(path, aside);
    if (reason.empty()) {
      files_->SyncFolder(folder_);
      return aside;
    }
  }
  return {};
}

void FilePrefsStore::Load() {
  std::string text;
  bool missing = false;
  ParsedPrefs main = ReadFile(file_, text, missing);
  if (!missing && main.error.empty()) {
    values_ = std::move(main.values);
    // Copied rather than moved, so that onDisk_ keeps the room reserved in the constructor.
    onDisk_.assign(text);
    return;
  }

  // The main file is missing (a crash between two renames, a user's mistake) or broken: the
  // backup, when sound, is the progress; a broken file is kept aside, never overwritten.
  std::string problem = "is missing";
  if (!missing) {
    std::string asideReason;
    const auto aside = MoveAside(file_, asideReason);
    if (aside.empty()) {
      // Nothing sets this back to true, so the store stays in memory for the rest of its life and
      // the broken file is not overwritten.
      writable_ = false;
      saved_ = false;
      problem = "is unreadable (" + main.error + "); it cannot be moved aside (" + asideReason +
                "), so it is left as it is and changes stay in memory";
    } else {
      problem = "is unreadable (" + main.error + "); moved aside to " + aside.string();
    }
  }

  std::string backupText;
  bool backupMissing = false;
  ParsedPrefs backup = ReadFile(backup_, backupText, backupMissing);
  if (missing && backupMissing) return;  // first run
  const bool restore = !backupMissing && backup.error.empty();
  Log::Write("PREFS: " + file_.string() + " " + problem + "; " +
             (restore ? "restored the values from " + backup_.string()
                      : std::string("starting with no stored values")));
  // A later Persist renames a new backup over this name, so the broken one is moved away first.
  if (!backupMissing && !restore) {
    std::string backupAsideReason;
    const auto backupAside = MoveAside(backup_, backupAsideReason);
    Log::Write("PREFS: backup " + backup_.string() + " is unreadable too (" + backup.error + "); " +
               (backupAside.empty() ? "it cannot be moved aside (" + backupAsideReason + ")"
                                    : "moved aside to " + backupAside.string()));
  }
  // onDisk_ is still empty here, so the Persist below writes only the main file and leaves the
  // sound backup untouched. If the broken main file could not be moved, it writes nothing and the
  // restored values live in memory.
  if (restore) {
    values_ = std::move(backup.values);
    // Put the main file back at once, so the next start does not take this for a first run.
    Persist();
  }
}

std::string FilePrefsStore::ReplaceFile(const std::filesystem::path& target,
                                        const std::filesystem::path& temp, std::string_view text) {
  // The text is synced under the temporary name before the rename, so a crash leaves target with
  // its old content or the new, not a part of it.
  std::string reason = files_->WriteSynced(temp, text);
  if (reason.empty()) reason = files_->Rename(temp, target);
  if (!reason.empty()) {
    files_->RemoveQuietly(temp);
    return reason;
  }
  // The rename has already taken effect, so a failed folder sync is logged but still counts as
  // success.
  if (auto syncReason = files_->SyncFolder(folder_); !syncReason.empty()) {
    Log::Write("PREFS: cannot sync folder " + folder_.string() + ": " + syncReason);
  }
  DataWritten();
  return {};
}

// After storing 1, 2 and 3 in turn under one key, the main file holds 3 and the backup 2.
void FilePrefsStore::Persist() {
  if (!writable_) {
    saved_ = false;
    return;
  }
  SerializePrefs(values_, text_);
  if (auto reason = ReplaceFile(file_, fileTemp_, text_); !reason.empty()) {
    // onDisk_ is left alone on failure, so it still matches the main file and the next successful
    // write backs up the right text.
    saved_ = false;
    Log::Write("PREFS: cannot write " + file_.string() + ": " + reason +
               "; the values are kept in memory");
    return;
  }
  saved_ = true;
  // The file just replaced becomes the backup: a good copy one change behind.
  // Swapped, not copied: each keeps its room for the next write.
  onDisk_.swap(text_);
  const std::string& previous = text_;
  // Empty means there was no sound main file before this write. A real one is at least {}, so the
  // two cannot be confused.
  if (previous.empty()) return;
  // A failed backup does not clear saved_, because the current values are already in the main
  // file.
  if (auto reason = ReplaceFile(backup_, backupTemp_, previous); !reason.empty()) {
    Log::Write("PREFS: cannot write backup " + backup_.string() + ": " + reason);
  }
}

}  // namespace prank
