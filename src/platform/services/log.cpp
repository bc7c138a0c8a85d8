#include "platform/services/log.h"

#include <algorithm>
#include <mutex>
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
// Lines may come from more than one thread (a level loading while the renderer is built); each
// line reaches every sink whole, one line at a time. Recursive: a sink may write, attach or
// detach.
std::recursive_mutex& Lock() {
  static std::recursive_mutex lock;
  return lock;
}
}  // namespace

void Log::Write(std::string_view line) {
  const std::lock_guard<std::recursive_mutex> hold(Lock());
  // A sink may attach or detach while we call it; index, so the loop survives the list growing.
  auto& sinks = Sinks();
  for (std::size_t i = 0; i < sinks.size(); ++i) sinks[i].sink(line);
}

int Log::Attach(Sink sink) {
  const std::lock_guard<std::recursive_mutex> hold(Lock());
  const int id = g_nextId++;
  Sinks().push_back({id, std::move(sink)});
  return id;
}

void Log::Detach(int id) {
  const std::lock_guard<std::recursive_mutex> hold(Lock());
  auto& sinks = Sinks();
  sinks.erase(
      std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& e) { return e.id == id; }),
      sinks.end());
}

LogCapture::LogCapture(std::size_t keep) : keep_(keep) {
  id_ = Log::Attach([this](std::string_view line) {
    lines_.emplace_back(line);
    // Trimmed in halves, so that each line is moved about once.
    if (keep_ > 0 && lines_.size() >= 2 * keep_) {
      const std::size_t old = lines_.size() - keep_;
      lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(old));
      dropped_ += old;
    }
  });
}

std::span<const std::string> LogCapture::Recent() const {
  const std::span<const std::string> all(lines_);
  return keep_ > 0 && all.size() > keep_ ? all.last(keep_) : all;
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
