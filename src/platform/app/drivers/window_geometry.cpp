// The window's remembered geometry: defaults for a first run, fitting to the desktop, and the
// window.json file.
#include <algorithm>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/app/drivers/window.h"
#include "platform/services/file_probe.h"
#include "platform/services/json_out.h"
#include "platform/services/log.h"

namespace prank {

// Takes the largest 9:16 size within 90% of the desktop's height and its full width, then centres
// it. For 1920 x 1080 at 0, 0, the height allows 60 steps and the width 213, so the window is 540
// x 960 at 690, 60.
WindowGeometry DefaultWindowGeometry(const DesktopArea& desktop) {
  // Heights in steps of 16 points keep the width a whole number of 9 points.
  int steps = static_cast<int>(static_cast<double>(desktop.h) * 0.9 / 16.0);
  steps = std::min(steps, desktop.w / 9);
  // At least one step, so a tiny or empty desktop still gives a 9 x 16 window and not one of size
  // zero.
  steps = std::max(steps, 1);
  WindowGeometry g;
  g.w = steps * 9;
  g.h = steps * 16;
  g.x = desktop.x + (desktop.w - g.w) / 2;
  g.y = desktop.y + (desktop.h - g.h) / 2;
  return g;
}

WindowGeometry FitToDesktop(WindowGeometry g, const DesktopArea& desktop) {
  // The size is cut down first, because the visible share below is measured against it. The inner
  // max keeps the upper bound from falling below 1, which clamp does not allow.
  g.w = std::clamp(g.w, 1, std::max(1, desktop.w));
  g.h = std::clamp(g.h, 1, std::max(1, desktop.h));
  const int visibleW = std::min(g.x + g.w, desktop.x + desktop.w) - std::max(g.x, desktop.x);
  const int visibleH = std::min(g.y + g.h, desktop.y + desktop.h) - std::max(g.y, desktop.y);
  // An overlap is negative when the window lies outside the desktop. Each is raised to 0 before
  // the product, or two negative ones would count as visible area.
  const long long visible = static_cast<long long>(std::max(0, visibleW)) * std::max(0, visibleH);
  // The place is kept when at least a quarter of the window shows. A 540 x 960 window with 120
  // columns visible over its full height is centred again (480 < 540), one with 220 stays.
  if (visible * 4 < static_cast<long long>(g.w) * g.h) {
    g.x = desktop.x + (desktop.w - g.w) / 2;
    g.y = desktop.y + (desktop.h - g.h) / 2;
  }
  return g;
}

std::optional<WindowGeometry> LoadWindowGeometry(const std::filesystem::path& file) {
  // No file is the normal first run, so it is not logged. One bad field rejects the whole file, so
  // no half-read geometry is returned.
  if (ProbeFile(file).kind == FileProbe::Kind::Missing) return std::nullopt;
  auto reject = [&](const std::string& why) -> std::optional<WindowGeometry> {
    Log::Write("WINDOW: " + file.string() + ": " + why + "; the window opens at its default size");
    return std::nullopt;
  };
  constexpr std::size_t kMaxGeometryFileBytes = 4096;
  std::string text;
  std::string reason;
  if (!ReadWholeFile(file, kMaxGeometryFileBytes, text, reason))
    return reject("cannot be read: " + reason);
  // With exceptions turned off, a syntax error gives a discarded value, tested next.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return reject("is not a JSON object");
  WindowGeometry g;
  struct Field {
    const char* name;
    int* value;
  };
  for (const Field& f :
       {Field{"x", &g.x}, Field{"y", &g.y}, Field{"width", &g.w}, Field{"height", &g.h}}) {
    const auto it = j.find(f.name);
    if (it == j.end()) return reject(std::string("has no \"") + f.name + "\"");
    // A value written as 540.0 is refused too, since the parser keeps it as a floating-point
    // number.
    if (!it->is_number_integer())
      return reject(std::string("\"") + f.name + "\" is not a whole number");
    const auto v = it->get<long long>();
    if (v < -100000 || v > 100000) return reject(std::string("\"") + f.name + "\" is out of range");
    *f.value = static_cast<int>(v);
  }
  if (g.w < 64 || g.h < 64) return reject("the size is smaller than 64 x 64");
  return g;
}

bool SaveWindowGeometry(const std::filesystem::path& file, const WindowGeometry& g) {
  std::error_code ec;
  // The error is not tested here: if the folder is missing, the write below fails and reports it.
  std::filesystem::create_directories(file.parent_path(), ec);
  // Written beside the target and then renamed over it, so a failed write leaves the previous file
  // intact.
  const std::filesystem::path temp = file.string() + ".tmp";
  const std::string text =
      DumpJson(nlohmann::json{{"x", g.x}, {"y", g.y}, {"width", g.w}, {"height", g.h}}) + "\n";
  if (std::string reason; !WriteWholeFile(temp, text, reason)) {
    Log::Write("WINDOW: " + temp.string() + ": cannot be written (" + reason +
               "); the window size is not kept");
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    Log::Write("WINDOW: " + file.string() + ": cannot be replaced (" + ec.message() +
               "); the window size is not kept");
    // Comes after the log line, because remove overwrites ec.
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace prank
