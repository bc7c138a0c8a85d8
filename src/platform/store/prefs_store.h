// PrefsStore: the game's persistent named 32-bit integers (progress, settings). The file-backed
// store writes atomically and survives a crash; the memory store serves tests.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace prank {

// One key and its value, for the changes that are stored together.
struct PrefsEntry {
  std::string_view key;
  std::int32_t value;
};

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;
  virtual bool HasKey(std::string_view key) const = 0;
  // The stored value, or fallback when the key is absent.
  virtual std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  // Stores the values of one change together: a store on disk writes them in one atomic write,
  // so a crash leaves either all of them or none (a new level with its pass count, the defaults).
  virtual void SetInts(std::span<const PrefsEntry> entries) = 0;
  // Every stored key and value (for reports).
  virtual std::map<std::string, std::int32_t> All() const = 0;
};

// Keeps its values in memory only.
class MemoryPrefsStore : public PrefsStore {
 public:
  bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
  }
  void SetInt(std::string_view key, std::int32_t value) override {
    if (auto it = values_.find(key); it != values_.end()) {
      it->second = value;
    } else {
      values_.emplace(std::string(key), value);
    }
  }
  void SetInts(std::span<const PrefsEntry> entries) override {
    for (const PrefsEntry& e : entries) SetInt(e.key, e.value);
  }
  std::map<std::string, std::int32_t> All() const override {
    return {values_.begin(), values_.end()};
  }

 private:
  std::map<std::string, std::int32_t, std::less<>> values_;
};

}  // namespace prank
