/*
 * Probes, reads, writes and lists files, reporting failures as a reason text. ReadWholeFile starts
 * with ProbeFile, so a path that is not a regular file is turned away before it is opened. Both
 * writers share OpenForWriting and WriteAll, which leave the cause in errno for the caller to turn
 * into text. A LineWriter keeps its descriptor between calls: Open must succeed before WriteLine
 * does anything, and one failed write stops the later ones until the next Open.
 */
#include "platform/services/file_probe.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace prank {

namespace fs = std::filesystem;

namespace {

std::string ReasonOf(const std::error_code& ec) {
  // Comparing with std::errc matches by meaning, so codes of the system and the generic category
  // both work here.
  if (ec == std::errc::too_many_symbolic_link_levels) return "a loop of symbolic links";
  if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
    return "no such file";
  return ec.message();
}

}  // namespace

FileProbe ProbeFile(const fs::path& path) {
  FileProbe probe;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A missing path may set ec as well; it goes on to the switch, where a dangling link is told
  // apart from nothing at all.
  if (ec && status.type() != fs::file_type::not_found) {
    probe.kind = FileProbe::Kind::Other;
    probe.reason = ReasonOf(ec);
    return probe;
  }
  switch (status.type()) {
    case fs::file_type::regular:
      probe.kind = FileProbe::Kind::Regular;
      probe.size = fs::file_size(path, ec);
      // The file can vanish or change between the two calls, so the size query has its own failure
      // path.
      if (ec) {
        probe.kind = FileProbe::Kind::Other;
        probe.reason = ReasonOf(ec);
      }
      return probe;
    case fs::file_type::not_found: {
      // fs::status follows links, so a link whose target is gone also ends up here; symlink_status
      // looks at the link itself. If that query fails, the path counts as Missing.
      std::error_code linkEc;
      const bool danglingLink = fs::is_symlink(fs::symlink_status(path, linkEc));
      probe.kind = danglingLink ? FileProbe::Kind::Other : FileProbe::Kind::Missing;
      probe.reason = danglingLink ? "a symbolic link to nothing" : "no such file";
      return probe;
    }
    case fs::file_type::directory:
      probe.kind = FileProbe::Kind::Other;
      probe.reason = "a folder, not a file";
      return probe;
    default:
      probe.kind = FileProbe::Kind::Other;
      probe.reason = "not a regular file";
      return probe;
  }
}

// The limit is inclusive: with maxBytes 10, a file of 10 bytes is read and one of 11 is refused.
// On failure text is left empty.
bool ReadWholeFile(const fs::path& path, std::size_t maxBytes, std::string& text,
                   std::string& reason) {
  text.clear();
  const FileProbe probe = ProbeFile(path);
  if (!probe.Regular()) {
    reason = probe.reason;
    return false;
  }
  const auto tooBig = [&](std::uintmax_t size) {
    reason = std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
             " bytes allowed";
    return false;
  };
  if (probe.size > maxBytes) return tooBig(probe.size);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    reason = ReasonOf(std::error_code(errno, std::generic_category()));
    return false;
  }
  char buffer[8192];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal arrived before any byte was read, so nothing is lost by asking again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = std::strerror(errno);
      ok = false;
      break;
    }
    if (n == 0) break;
    // The file may grow while it is read.
    if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
      ok = tooBig(text.size() + static_cast<std::size_t>(n));
      break;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // Bytes gathered before the failure are dropped, so a caller cannot take part of a file for the
  // whole.
  if (!ok) text.clear();
  return ok;
}

namespace {

// Writes every byte, going on after interrupted or short writes; false with errno set.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // The system may accept only part: if 4 of 10 bytes went out, the next round offers the other
    // 6.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

int OpenForWriting(const fs::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

}  // namespace

bool WriteWholeFile(const fs::path& path, std::string_view text, std::string& reason) {
  const int fd = OpenForWriting(path);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  const bool written = WriteAll(fd, text);
  // Read errno before close can overwrite it. When the write failed, its reason stands even if
  // close fails too.
  if (!written) reason = std::strerror(errno);
  // A delayed write error shows up at close.
  if (::close(fd) != 0 && written) {
    reason = std::strerror(errno);
    return false;
  }
  return written;
}

LineWriter::~LineWriter() {
  if (fd_ >= 0) ::close(fd_);
}

// Reopening closes the earlier file and forgets its failure. After a failed open fd_ is negative,
// so WriteLine drops its lines.
bool LineWriter::Open(const fs::path& path, std::string& reason) {
  if (fd_ >= 0) ::close(fd_);
  failure_.clear();
  fd_ = OpenForWriting(path);
  if (fd_ < 0) {
    reason = std::strerror(errno);
    return false;
  }
  return true;
}

void LineWriter::WriteLine(std::string_view text) {
  if (fd_ < 0 || !failure_.empty()) return;
  // Text and line break are joined first so that they normally leave in one write; the member
  // buffer is reused from line to line.
  line_.assign(text);
  line_ += '\n';
  if (!WriteAll(fd_, line_)) failure_ = std::strerror(errno);
}

std::vector<fs::path> ListFolder(const fs::path& dir, std::string& reason) {
  std::vector<fs::path> entries;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  // An error ends the loop but keeps the entries found so far. reason is set only on failure, so a
  // caller that tests it must pass it in empty.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) entries.push_back(it->path());
  if (ec) reason = ec == std::errc::no_such_file_or_directory ? "no such folder" : ReasonOf(ec);
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace prank
