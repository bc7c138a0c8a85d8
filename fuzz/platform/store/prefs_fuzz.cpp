// Fuzzes the prefs store's start on any pair of files: the first byte says which of prefs.json
// and prefs.json.bak exist, the rest is their text split at the first NUL. Whatever they hold,
// the store starts, a change is stored soundly and a restart reads back what was stored.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "platform/services/log.h"
#include "platform/store/file_prefs_store.h"

namespace {

using prank::FilePrefsStore;
using prank::PrefsFileSystem;

// A folder in memory: every operation succeeds, and nothing touches the disk.
class MemoryFiles final : public PrefsFileSystem {
 public:
  std::map<std::string, std::string> files;

  std::string WriteSynced(const std::filesystem::path& path, std::string_view bytes) override {
    files[path.string()] = std::string(bytes);
    return {};
  }
  std::string Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    auto it = files.find(from.string());
    if (it == files.end()) return "No such file or directory";
    std::string bytes = std::move(it->second);
    files.erase(it);
    files[to.string()] = std::move(bytes);
    return {};
  }
  std::string SyncFolder(const std::filesystem::path&) override { return {}; }
  std::string ReadAll(const std::filesystem::path& path, std::string& bytes,
                      bool& missing) override {
    auto it = files.find(path.string());
    missing = it == files.end();
    bytes = missing ? std::string() : it->second;
    return {};
  }
  void RemoveQuietly(const std::filesystem::path& path) override { files.erase(path.string()); }
  bool Exists(const std::filesystem::path& path) override { return files.count(path.string()) > 0; }
  std::filesystem::file_time_type LastWrite(const std::filesystem::path&) override {
    return std::filesystem::file_time_type::min();
  }
};

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int quiet = prank::Log::Attach([](std::string_view) {});
  (void)quiet;
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t split = rest.find('\0');
  auto files = std::make_shared<MemoryFiles>();
  const std::filesystem::path folder = "/fuzz";
  if (data[0] & 1) files->files["/fuzz/prefs.json"] = std::string(rest.substr(0, split));
  if ((data[0] & 2) && split != std::string_view::npos)
    files->files["/fuzz/prefs.json.bak"] = std::string(rest.substr(split + 1));

  FilePrefsStore store(folder, files);
  store.SetInt("Level", 3);
  Require(store.GetInt("Level") == 3);
  if (store.Saved()) {
    const prank::ParsedPrefs stored = prank::ParsePrefsText(files->files["/fuzz/prefs.json"]);
    Require(stored.error.empty());
    FilePrefsStore again(folder, files);
    Require(again.All() == store.All());
  }
  return 0;
}
