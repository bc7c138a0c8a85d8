/*
 * Appends progression events to a log, one JSON object a line, and reads such a log back. Each
 * event goes through Open, which reuses the descriptor or reopens the file and ends a torn last
 * line; the line is then formatted on the stack or by the JSON library, and written whole. A
 * failed write closes the descriptor, so the next event starts again from Open. The reader accepts
 * only complete events and counts other non-blank lines as broken.
 */
#include "platform/services/jsonl_analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>

#include "platform/services/data_flush.h"
#include "platform/services/json_out.h"
#include "platform/services/log.h"

namespace prank {

namespace {

// Compares against ToString's own words, so the writer and the reader share one spelling of each
// status.
std::optional<ProgressionStatus> StatusFromText(std::string_view text) {
  for (auto status :
       {ProgressionStatus::Start, ProgressionStatus::Complete, ProgressionStatus::Fail}) {
    if (ToString(status) == text) return status;
  }
  return std::nullopt;
}

// The current time as ISO-8601 UTC with milliseconds: 2024-05-01T12:34:56.789Z, into text.
constexpr std::size_t kTimeRoom = 40;
void UtcNow(char (&text)[kTimeRoom]) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  // The date and time take 19 characters and the suffix 5 (7 ms gives ".007Z"), well within the 40
  // of the buffer.
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
}

// The event's line, as the JSON library writes the object {"time", "run", "status", "label"},
// into a buffer on the stack when every text is plain (the game's labels are level numbers);
// false when it does not fit or a text needs escaping.
bool PlainEventLine(std::string_view time, std::string_view run, std::string_view status,
                    std::string_view label, char* out, std::size_t room, std::size_t& length) {
  // The status needs no check, since ToString returns only plain words.
  if (!JsonPlainText(time) || !JsonPlainText(run) || !JsonPlainText(label)) return false;
  const int n = std::snprintf(
      out, room, "{\"time\":\"%.*s\",\"run\":\"%.*s\",\"status\":\"%.*s\",\"label\":\"%.*s\"}\n",
      static_cast<int>(time.size()), time.data(), static_cast<int>(run.size()), run.data(),
      static_cast<int>(status.size()), status.data(), static_cast<int>(label.size()), label.data());
  // snprintf returns the length the whole line needs, so a value of room or more means it was cut.
  // Keys, time and run id take 84 bytes, so a "start" with label "12" needs 91.
  if (n < 0 || static_cast<std::size_t>(n) >= room) return false;
  length = static_cast<std::size_t>(n);
  return true;
}

// Loops because write may take only part of the bytes or be interrupted by a signal. On failure
// errno is left for the caller's message.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// True when the file is empty or its last byte ends a line.
bool EndsWithNewline(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size == 0) return true;
  char last = '\n';
  // A failed read counts as a torn line too; the extra line break then leaves at most a blank
  // line, which ReadAnalyticsLog skips.
  return ::pread(fd, &last, 1, info.st_size - 1) == 1 && last == '\n';
}

}  // namespace

std::string_view ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  return "unknown";
}

const std::string& AnalyticsRunId() {
  // Drawn on the first call and kept until the process ends, so events written after a reopen
  // carry the same id.
  static const std::string id = [] {
    std::random_device device;
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string hex(16, '0');
    for (char& c : hex) c = "0123456789abcdef"[digit(device)];
    return hex;
  }();
  return id;
}

JsonlAnalytics::JsonlAnalytics(std::filesystem::path folder)
    : file_(std::move(folder) / "analytics.jsonl") {}

JsonlAnalytics::~JsonlAnalytics() {
  if (fd_ >= 0) ::close(fd_);
}

bool JsonlAnalytics::Open() {
  if (fd_ >= 0) return true;
  // Reading is needed for the look at the last byte; O_APPEND puts each write at the file's
  // current end.
  const int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  // A crash may have torn the last line; end it so that the next event starts a line of its own.
  if (fd >= 0 && (EndsWithNewline(fd) || WriteAll(fd, "\n"))) {
    fd_ = fd;
    return true;
  }
  // Copied before close, which may change errno.
  const std::string reason = std::strerror(errno);
  if (fd >= 0) ::close(fd);
  Report("cannot open " + file_.string() + ": " + reason + "; events are dropped");
  return false;
}

void JsonlAnalytics::Report(const std::string& problem) {
  // One report per run of failures: the flag stays set until ProgressionEvent writes a line.
  if (problemReported_) return;
  problemReported_ = true;
  Log::Write("ANALYTICS: " + problem);
}

void JsonlAnalytics::Initialize() {
  AnalyticsRunId();
  Open();
}

void JsonlAnalytics::ProgressionEvent(ProgressionStatus status, std::string_view label) {
  if (!Open()) return;
  char time[kTimeRoom];
  UtcNow(time);
  char plain[256];
  std::size_t length = 0;
  std::string escaped;
  std::string_view line;
  if (PlainEventLine(time, AnalyticsRunId(), ToString(status), label, plain, sizeof plain,
                     length)) {
    line = std::string_view(plain, length);
  } else {
    // The ordered type keeps insertion order, so these lines have the same key order as the plain
    // ones; nlohmann::json would sort the keys.
    nlohmann::ordered_json event;
    event["time"] = time;
    event["run"] = AnalyticsRunId();
    event["status"] = ToString(status);
    event["label"] = std::string(label);
    escaped = DumpJson(event) + "\n";
    line = escaped;
  }
  if (WriteAll(fd_, line)) {
    problemReported_ = false;
    DataWritten();
    return;
  }
  // The message is built before the close below, while errno still belongs to the write.
  Report("cannot write " + file_.string() + ": " + std::strerror(errno) + "; events are dropped");
  // Reopen next time; a torn line is then ended first.
  ::close(fd_);
  fd_ = -1;
}

AnalyticsLog ReadAnalyticsLog(const std::filesystem::path& path) {
  AnalyticsLog log;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log.error = "cannot read " + path.string() + ": " + std::strerror(errno);
    return log;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // With exceptions off, a line that does not parse gives a discarded value, which is no object
    // and so fails every isText check.
    const auto doc = nlohmann::json::parse(line, nullptr, false);
    const auto isText = [&](const char* key) {
      // The order matters: indexing a const object by a key it lacks is undefined, so contains
      // must come first.
      return doc.is_object() && doc.contains(key) && doc[key].is_string();
    };
    std::optional<ProgressionStatus> status;
    if (isText("time") && isText("run") && isText("label") && isText("status")) {
      status = StatusFromText(doc["status"].get<std::string>());
    }
    // Still empty when a field is missing or not text, or when the status is an unknown word.
    if (!status) {
      ++log.brokenLines;
      continue;
    }
    log.events.push_back({doc["time"].get<std::string>(), doc["run"].get<std::string>(), *status,
                          doc["label"].get<std::string>()});
  }
  return log;
}

}  // namespace prank
