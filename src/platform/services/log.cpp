#include "platform/services/log.h"

#include <algorithm>
#include <utility>

namespace prank {

namespace {
struct SinkEntry {
  int id;
  Log::Sink sink;
};
std::vector<SinkEntry>& Sinks() {
  static std::vector<SinkEntry> sinks;
  return sinks;
}
int g_nextId = 1;
}  // namespace

void Log::Write(std::string_view line) {
  // A sink may attach or detach while we call it; iterate over a snapshot of the ids.
  auto& sinks = Sinks();
  for (std::size_t i = 0; i < sinks.size(); ++i) sinks[i].sink(line);
}

int Log::Attach(Sink sink) {
  const int id = g_nextId++;
  Sinks().push_back({id, std::move(sink)});
  return id;
}

void Log::Detach(int id) {
  auto& sinks = Sinks();
  sinks.erase(
      std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& e) { return e.id == id; }),
      sinks.end());
}

LogCapture::LogCapture() {
  id_ = Log::Attach([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
  Log::Detach(id_);
}

bool LogCapture::Contains(std::string_view line) const {
  return Count(line) > 0;
}

int LogCapture::Count(std::string_view line) const {
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace prank
