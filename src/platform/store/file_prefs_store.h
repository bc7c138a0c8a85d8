// FilePrefsStore: the prefs kept in "prefs.json" in the data folder, one JSON object of names to
// 32-bit integers. Every write goes to disk at once and atomically; a broken file is set aside.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/prefs_file_system.h"
#include "platform/store/prefs_store.h"

namespace prank {

// The values of a prefs file, or the reason it cannot be read as one (empty when sound).
struct ParsedPrefs {
  std::map<std::string, std::int32_t, std::less<>> values;
  std::string error;
};

// Reads the text of a prefs file: a JSON object whose every member is an integer that fits in
// 32 bits. Anything else (bad JSON, other types, out of range values) gives an error.
ParsedPrefs ParsePrefsText(std::string_view text);

class FilePrefsStore : public PrefsStore {
 public:
  // Loads folder/prefs.json at once. A broken file is reported on the log and moved aside to
  // prefs.json.corrupt-<n> (up to 20 kept; then the oldest makes room). A missing or broken file
  // is replaced by prefs.json.bak when that is sound (and the log says so), else the store starts
  // from no keys: with neither file there, a first run. files may be swapped in by tests.
  explicit FilePrefsStore(std::filesystem::path folder,
                          std::shared_ptr<PrefsFileSystem> files = nullptr);

  bool HasKey(std::string_view key) const override;
  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
  // Stores the value and writes the whole file at once. When the disk refuses the write the
  // value stays in memory, the file on disk is left as it was and the log says why.
  void SetInt(std::string_view key, std::int32_t value) override;
  // All the values in memory, then one write of the whole file.
  void SetInts(std::span<const PrefsEntry> entries) override;
  std::map<std::string, std::int32_t> All() const override;

  const std::filesystem::path& FilePath() const { return file_; }
  const std::filesystem::path& BackupPath() const { return backup_; }
  // False while the last change could not be written (it lives in memory only).
  bool Saved() const { return saved_; }

 private:
  void Load();
  // Reads one file; returns its text in text when it parses. Sets missing when it is not there.
  ParsedPrefs ReadFile(const std::filesystem::path& path, std::string& text, bool& missing);
  // Renames a broken file to <path>.corrupt-<n>, the first free n, else over the oldest; returns
  // the new path, or empty with reason set.
  std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& reason);
  // Writes text to target through a temporary file in the same folder. Returns the OS reason
  // of a failure, empty on success.
  std::string ReplaceFile(const std::filesystem::path& target, const std::filesystem::path& temp,
                          std::string_view text);
  void Persist();
  // Puts the value in memory only.
  void Put(std::string_view key, std::int32_t value);

  std::filesystem::path folder_;
  std::filesystem::path file_;
  std::filesystem::path backup_;
  std::filesystem::path fileTemp_;  // where each is written before it replaces the file
  std::filesystem::path backupTemp_;
  std::shared_ptr<PrefsFileSystem> files_;
  std::map<std::string, std::int32_t, std::less<>> values_;
  static constexpr std::size_t kTextRoom = 512;  // a file of the game's few keys fits
  std::string onDisk_;    // text of the sound file now stored at file_ (empty: none)
  std::string text_;      // the text being written
  bool writable_ = true;  // false when a broken file could not be moved out of the way
  bool saved_ = true;
};

}  // namespace prank
