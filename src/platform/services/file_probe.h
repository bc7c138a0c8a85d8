// Paths that come from outside (the command line, scene folders, data folders), asked about and
// read without exceptions: a regular file, or the reason it is not one, for messages to name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace prank {

struct FileProbe {
  enum class Kind { Regular, Missing, Other };
  Kind kind = Kind::Missing;
  std::uintmax_t size = 0;  // bytes, for a regular file
  // Why the path is not a readable regular file: "no such file", "a folder, not a file",
  // "a loop of symbolic links", "a symbolic link to nothing", "not a regular file" or the
  // system's reason; empty for a regular file.
  std::string reason;
  bool Regular() const { return kind == Kind::Regular; }
};

// Follows symbolic links; never throws.
FileProbe ProbeFile(const std::filesystem::path& path);

// The whole of a regular file of at most maxBytes. On failure returns false with the reason
// (as ProbeFile gives it, "N bytes, more than the M bytes allowed" or the system's reason).
bool ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& text,
                   std::string& reason);

// Writes the whole text to path (created or truncated) and closes it. On failure returns false
// with the system's reason ("No space left on device").
bool WriteWholeFile(const std::filesystem::path& path, std::string_view text, std::string& reason);

// A text file written line by line, each line handed to the system at once, so that a crash
// loses nothing written before it. The first failure is kept; later lines are dropped.
class LineWriter {
 public:
  LineWriter() = default;
  ~LineWriter();
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  // Creates or truncates path; false with the reason when it cannot be opened.
  bool Open(const std::filesystem::path& path, std::string& reason);
  // Writes text and a line break.
  void WriteLine(std::string_view text);
  bool IsOpen() const { return fd_ >= 0; }
  // Empty while every line reached the file, else the system's reason.
  const std::string& Failure() const { return failure_; }

 private:
  int fd_ = -1;
  std::string failure_;
  std::string line_;
};

// The entries of a folder (not following into sub-folders), sorted by name. On failure returns
// what was listed before it and sets reason.
std::vector<std::filesystem::path> ListFolder(const std::filesystem::path& dir,
                                              std::string& reason);

}  // namespace prank
