// JSON text for everything the game writes out (answers, reports, logs of events, settings files):
// a text that is not valid UTF-8 is written with U+FFFD for each bad byte instead of throwing.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace prank {

// Works for nlohmann::json and nlohmann::ordered_json alike; indent -1 writes one line.
template <class Json>
std::string DumpJson(const Json& value, int indent = -1) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// True when JSON writes the text as it stands between its quotes: printable ASCII without a quote
// or a backslash. Such texts may be written into a line directly, without the library.
inline bool JsonPlainText(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
}

}  // namespace prank
