// Fuzzes the reading of input scripts (--input): any text is read or refused with a reason, and
// every event read writes back to a line that reads as exactly the same event.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/app/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  prank::InputScript script;
  std::string error;
  if (!prank::ParseInputScript(text, "fuzz.txt", script, error)) {
    if (error.rfind("fuzz.txt:", 0) != 0) std::abort();  // a refusal names the place
    return 0;
  }
  for (const prank::ScriptEvent& e : script.events) {
    prank::ScriptEvent back;
    if (!prank::ParseScriptEvent(prank::FormatScriptEvent(e), true, back, error)) std::abort();
    if (back.time != e.time || back.kind != e.kind || !(back.position == e.position) ||
        back.target != e.target) {
      std::abort();
    }
  }
  return 0;
}
