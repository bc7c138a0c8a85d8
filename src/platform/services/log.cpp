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
// The text WriteParts builds its lines in, made at start-up with room for a long line.
std::string& PartsLine() {
  static std::string line = [] {
    std::string s;
    s.reserve(1024);
    return s;
  }();
  return line;
}
const bool kPartsLineMade = (PartsLine(), true);
}  // namespace

void Log::Write(std::string_view line) {
  const std::lock_guard<std::recursive_mutex> hold(Lock());
  // A sink may attach or detach while we call it; index, so the loop survives the list growing.
  auto& sinks = Sinks();
  for (std::size_t i = 0; i < sinks.size(); ++i) sinks[i].sink(line);
}

void Log::WriteParts(std::initializer_list<std::string_view> parts) {
  const std::lock_guard<std::recursive_mutex> hold(Lock());
  // Built under the lock, in a text made at start-up; a sink that writes parts of its own while
  // its line is delivered gets a text of its own.
  static bool building = false;
  if (building) {
    std::string own;
    for (std::string_view p : parts) own += p;
    Write(own);
    return;
  }
  building = true;
  std::string& line = PartsLine();
  line.clear();
  for (std::string_view p : parts) line += p;
  Write(line);
  building = false;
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
  if (keep_ > 0) {
    lines_.reserve(2 * keep_);
    spare_.resize(2 * keep_);
    for (std::string& s : spare_) s.reserve(kLineRoom);
  }
  id_ = Log::Attach([this](std::string_view line) { Add(line); });
}

void LogCapture::Add(std::string_view line) {
  if (keep_ == 0) {
    lines_.emplace_back(line);
    return;
  }
  std::string text = std::move(spare_.back());
  spare_.pop_back();
  text.assign(line);
  lines_.push_back(std::move(text));
  // Trimmed in halves, so that each line is moved about once; the texts of the dropped lines
  // go back to the spares. Strings are swapped and moved, never copied, so each keeps its room.
  if (lines_.size() >= 2 * keep_) {
    const std::size_t old = lines_.size() - keep_;
    std::swap_ranges(lines_.begin() + static_cast<std::ptrdiff_t>(old), lines_.end(),
                     lines_.begin());
    for (std::size_t i = 0; i < old; ++i) {
      spare_.push_back(std::move(lines_.back()));
      lines_.pop_back();
    }
    dropped_ += old;
  }
}

void LogCapture::Clear() {
  while (!lines_.empty()) {
    if (keep_ > 0) spare_.push_back(std::move(lines_.back()));
    lines_.pop_back();
  }
  dropped_ = 0;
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
