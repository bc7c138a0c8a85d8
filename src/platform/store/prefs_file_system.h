// PrefsFileSystem: the few file operations the prefs store needs to write durably. The default
// works on the real disk; tests derive from it to make a write or a rename fail on purpose.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace prank {

class PrefsFileSystem {
 public:
  virtual ~PrefsFileSystem() = default;
  // Each returns an empty string on success, else the OS reason ("No space left on device").

  // Creates or truncates path, writes bytes, flushes them and syncs the file to disk.
  virtual std::string WriteSynced(const std::filesystem::path& path, std::string_view bytes);
  // Replaces to by from in one step (POSIX rename).
  virtual std::string Rename(const std::filesystem::path& from, const std::filesystem::path& to);
  // Syncs a folder so that a rename inside it is on disk.
  virtual std::string SyncFolder(const std::filesystem::path& folder);
  // Reads the whole file. missing is set (and the reason empty) when the file does not
  // exist, or a folder on its path is not a folder.
  virtual std::string ReadAll(const std::filesystem::path& path, std::string& bytes, bool& missing);
  // Removes a file; a file that is not there is no error.
  virtual void RemoveQuietly(const std::filesystem::path& path);
  virtual bool Exists(const std::filesystem::path& path);
  // When the file was last written (the earliest time when that cannot be told); the latest
  // time for a folder, which a rename cannot replace.
  virtual std::filesystem::file_time_type LastWrite(const std::filesystem::path& path);
};

}  // namespace prank
