// JsonlAnalytics: progression events appended to "analytics.jsonl" in the data folder, one JSON
// object a line; ReadAnalyticsLog reads such a file back, skipping lines a crash left broken.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/analytics.h"

namespace prank {

class JsonlAnalytics : public AnalyticsClient {
 public:
  explicit JsonlAnalytics(std::filesystem::path folder);
  ~JsonlAnalytics() override;
  JsonlAnalytics(const JsonlAnalytics&) = delete;
  JsonlAnalytics& operator=(const JsonlAnalytics&) = delete;

  // Opens (or creates) the log; later calls keep the open file. A failure is retried at the next
  // call and logged with the tag "ANALYTICS:" once until an event is written again.
  void Initialize() override;
  // Appends {"time", "run", "status", "label"} as one line and hands it to the OS at once.
  // An event sent before Initialize opens the log itself, so it is still recorded.
  void ProgressionEvent(ProgressionStatus status, std::string_view label) override;

  const std::filesystem::path& FilePath() const { return file_; }

 private:
  bool Open();
  void Report(const std::string& problem);

  std::filesystem::path file_;
  int fd_ = -1;
  bool problemReported_ = false;
};

// The id that every event of this process run carries: 16 random hex digits, drawn once.
const std::string& AnalyticsRunId();

struct AnalyticsRecord {
  std::string time;
  std::string run;
  ProgressionStatus status = ProgressionStatus::Start;
  std::string label;
};

struct AnalyticsLog {
  std::vector<AnalyticsRecord> events;  // the sound lines, in file order
  int brokenLines = 0;                  // lines that are not a whole event (blank lines aside)
  std::string error;                    // set when the file cannot be read at all
};

AnalyticsLog ReadAnalyticsLog(const std::filesystem::path& path);

}  // namespace prank
