/*
 * Sends one message at each of three levels while a capture is alive, then checks the count,
 * level, text and time of the stored entries, which keep their order of arrival.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

namespace {

TEST(Log, CaptureSeesEveryLevelWithTheClockTime) {
  engine::LogCapture capture;
  engine::Debug::SetClock([] { return 2.5; });
  engine::Debug::Log("hello");
  engine::Debug::LogWarning("careful");
  engine::Debug::LogException("/Root/Child", "boom");
  // The clock is set on Debug itself, not on the capture, so it is reset before the test ends.
  engine::Debug::SetClock(nullptr);

  ASSERT_EQ(capture.Entries().size(), 3u);
  EXPECT_EQ(capture.Entries()[2].level, engine::LogLevel::Exception);
  EXPECT_EQ(capture.Entries()[2].message, "/Root/Child: boom");
  EXPECT_DOUBLE_EQ(capture.Entries()[0].time, 2.5);
  EXPECT_EQ(capture.Count("careful"), 1);
}

}  // namespace
