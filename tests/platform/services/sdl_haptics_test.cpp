#include "platform/services/sdl_haptics.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/services/log.h"
#include "support/text_checks.h"

namespace prank {
namespace {

int HapticsLines(const LogCapture& log) {
  return static_cast<int>(test::TaggedLines(log, "HAPTICS:").size());
}

// Test machines usually have no rumble device: then impulses must be quiet no-ops.
TEST(SdlHapticsTest, ImpulsesNeverCrashAndReportAMissingDeviceOnce) {
  for (int round = 0; round < 2; ++round) {  // the subsystem is started and stopped twice
    LogCapture log;
    {
      SdlHaptics haptics;
      EXPECT_TRUE(log.Lines().empty()) << "nothing happens before the first impulse";
      for (int i = 0; i < 5; ++i) {
        haptics.Light();
        haptics.Medium();
      }
      EXPECT_EQ(HapticsLines(log), haptics.HasDevice() ? 0 : 1)
          << "one line when there is nothing to rumble, none when there is";
    }
    EXPECT_LE(HapticsLines(log), 1) << "closing must not add lines";
  }
}

}  // namespace
}  // namespace prank
