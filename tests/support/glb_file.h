// GlbFile: a glTF binary file put together from its JSON text and binary chunk, for tests that
// hand the model loader a small or a spoiled file.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace prank::test {

inline void PutWord(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The JSON chunk padded with spaces and the binary one with zeros, as the format asks.
inline std::vector<std::uint8_t> GlbFile(std::string json, std::vector<std::uint8_t> bin) {
  while (json.size() % 4) json.push_back(' ');
  while (bin.size() % 4) bin.push_back(0);
  std::vector<std::uint8_t> out;
  const std::uint32_t total = 12 + 8 + static_cast<std::uint32_t>(json.size()) +
                              (bin.empty() ? 0 : 8 + static_cast<std::uint32_t>(bin.size()));
  PutWord(out, 0x46546C67);  // "glTF"
  PutWord(out, 2);
  PutWord(out, total);
  PutWord(out, static_cast<std::uint32_t>(json.size()));
  PutWord(out, 0x4E4F534A);  // "JSON"
  out.insert(out.end(), json.begin(), json.end());
  if (!bin.empty()) {
    PutWord(out, static_cast<std::uint32_t>(bin.size()));
    PutWord(out, 0x004E4942);  // "BIN"
    out.insert(out.end(), bin.begin(), bin.end());
  }
  return out;
}

template <typename T>
void PutValues(std::vector<std::uint8_t>& out, std::initializer_list<T> values) {
  for (T v : values) {
    std::uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.insert(out.end(), b, b + sizeof(T));
  }
}

}  // namespace prank::test
