// PNG files of rendered frames: writing RGBA pixels as read from GL (bottom row first) and
// reading a file back the same way round. Errors name the file and the reason.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace prank {

// Writes w x h RGBA pixels (4 bytes each, bottom row first) to path; false and error on failure.
bool WritePng(const std::string& path, const std::uint8_t* rgba, int w, int h,
              std::string* error = nullptr);
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int w, int h,
              std::string* error = nullptr);

// Reads a PNG into RGBA pixels, bottom row first.
bool ReadPng(const std::string& path, std::vector<std::uint8_t>& rgba, int& w, int& h,
             std::string* error = nullptr);

}  // namespace prank
