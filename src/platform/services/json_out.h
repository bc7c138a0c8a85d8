// JSON text for everything the game writes out (answers, reports, logs of events, settings files):
// a text that is not valid UTF-8 is written with U+FFFD for each bad byte instead of throwing.
#pragma once

#include <string>

namespace prank {

// Works for nlohmann::json and nlohmann::ordered_json alike; indent -1 writes one line.
template <class Json>
std::string DumpJson(const Json& value, int indent = -1) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace prank
