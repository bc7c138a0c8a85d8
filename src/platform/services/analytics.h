// AnalyticsClient: progression events (start, complete, fail) with one label, sent by the level
// screens. The file client appends JSON lines; the recording client serves tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace prank {

enum class ProgressionStatus { Start, Complete, Fail };

std::string_view ToString(ProgressionStatus status);  // "start", "complete", "fail"

class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;
  virtual void Initialize() = 0;
  virtual void ProgressionEvent(ProgressionStatus status, std::string_view label) = 0;
};

// Keeps every call in memory, in order.
class RecordingAnalytics : public AnalyticsClient {
 public:
  struct Event {
    ProgressionStatus status;
    std::string label;
  };
  void Initialize() override { ++initializeCount; }
  void ProgressionEvent(ProgressionStatus status, std::string_view label) override {
    events.push_back({status, std::string(label)});
  }
  int initializeCount = 0;
  std::vector<Event> events;
};

}  // namespace prank
