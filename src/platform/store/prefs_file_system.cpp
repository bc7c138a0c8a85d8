/*
 * Wraps POSIX calls and std::filesystem for files that must survive a crash, reporting failures as
 * text or a fallback value. Descriptors sit in an Fd, so an early return still closes them, after
 * errno has been turned into its message. A durable replacement takes three calls in order:
 * WriteSynced to a temporary file, Rename over the target, SyncFolder on the folder. Renaming
 * before the sync could leave the target's name on incomplete contents after a crash.
 */
#include "platform/store/prefs_file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace prank {

namespace {

std::string Reason(int err) {
  return std::strerror(err);
}

// Closes a descriptor when it leaves scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor twice.
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return fd_; }
  // Closes now and reports the close error (a delayed write error shows up here).
  int Close() {
    const int rc = ::close(fd_);
    // Forgets the number even when close failed, so the destructor cannot close a descriptor that
    // has since been reused.
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

}  // namespace

std::string PrefsFileSystem::WriteSynced(const std::filesystem::path& path,
                                         std::string_view bytes) {
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.Get() < 0) return Reason(errno);
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    // write may take fewer bytes than asked: if it accepts 4096 of 5000, the next round sends the
    // other 904.
    const ssize_t n = ::write(fd.Get(), data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Reason(errno);
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd.Get()) != 0) return Reason(errno);
  if (fd.Close() != 0) return Reason(errno);
  return {};
}

std::string PrefsFileSystem::Rename(const std::filesystem::path& from,
                                    const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return Reason(errno);
  return {};
}

std::string PrefsFileSystem::SyncFolder(const std::filesystem::path& folder) {
  Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() < 0) return Reason(errno);
  if (::fsync(fd.Get()) != 0) return Reason(errno);
  return {};
}

std::string PrefsFileSystem::ReadAll(const std::filesystem::path& path, std::string& bytes,
                                     bool& missing) {
  bytes.clear();
  missing = false;
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) {
    // ENOTDIR: a folder on the way is a file, so this file cannot be there either.
    if (errno == ENOENT || errno == ENOTDIR) {
      missing = true;
      return {};
    }
    return Reason(errno);
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Reason(errno);
    }
    // Zero is the end of the file, so an empty file succeeds with empty bytes and missing false.
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return {};
}

void PrefsFileSystem::RemoveQuietly(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

bool PrefsFileSystem::Exists(const std::filesystem::path& path) {
  std::error_code ec;
  // Looks at a link itself, so a dangling one exists. A status that cannot be read also counts as
  // existing.
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

std::filesystem::file_time_type PrefsFileSystem::LastWrite(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ec)))
    return std::filesystem::file_time_type::max();
  const auto time = std::filesystem::last_write_time(path, ec);
  return ec ? std::filesystem::file_time_type::min() : time;
}

}  // namespace prank
