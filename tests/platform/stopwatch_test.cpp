#include "platform/stopwatch.h"

#include <gtest/gtest.h>

namespace tamiru {
namespace {

TEST(StopwatchTest, CounterAndMillisecondSources) {
  VirtualClock clock;
  clock.AdvanceMs(5);
  Stopwatch counter(clock);
  Stopwatch millis(clock, Stopwatch::Source::kMilliseconds);
  EXPECT_TRUE(counter.usesCounter());
  EXPECT_EQ(counter.frequency(), VirtualClock::kFrequency);
  EXPECT_FALSE(millis.usesCounter());
  EXPECT_EQ(millis.frequency(), 1000);

  // A machine without a counter falls back to the millisecond clock by itself.
  clock.SetHasCounter(false);
  Stopwatch fallback(clock);
  EXPECT_FALSE(fallback.usesCounter());
  EXPECT_EQ(fallback.frequency(), 1000);

  // The millisecond clock only sees whole milliseconds.
  clock.SetHasCounter(true);
  millis.Restart();
  counter.Restart();
  clock.Advance(1'500);  // 1.5 ms
  EXPECT_DOUBLE_EQ(counter.ElapsedSinceMark(), 0.0015);
  EXPECT_DOUBLE_EQ(millis.ElapsedSinceMark(), 0.001);
}

TEST(StopwatchTest, ConstructedPausedAndNeverStartedReportsWholeReading) {
  VirtualClock clock;
  clock.AdvanceMs(2500);
  Stopwatch watch(clock);
  EXPECT_TRUE(watch.paused());
  EXPECT_EQ(watch.periodsLeft(), -1);
  EXPECT_DOUBLE_EQ(watch.ElapsedSinceStart(), 2.5);
  EXPECT_DOUBLE_EQ(watch.AbsoluteSeconds(), 2.5);
}

TEST(StopwatchTest, LapMarksAndRestartAndResume) {
  VirtualClock clock;
  Stopwatch watch(clock);
  clock.AdvanceMs(1000);
  watch.Restart();
  EXPECT_FALSE(watch.paused());
  clock.AdvanceMs(250);
  EXPECT_DOUBLE_EQ(watch.Lap(), 0.25);
  EXPECT_DOUBLE_EQ(watch.Lap(), 0.0);  // the second lap right after the first is ~0
  clock.AdvanceMs(100);
  EXPECT_DOUBLE_EQ(watch.ElapsedSinceStart(), 0.35);

  // A fresh watch resumed starts at the reading: its start stamp moves on by the reading.
  Stopwatch fresh(clock);
  EXPECT_EQ(fresh.Resume(), static_cast<uint32_t>(clock.NowMicros()));
  EXPECT_FALSE(fresh.paused());
  clock.AdvanceMs(40);
  EXPECT_DOUBLE_EQ(fresh.ElapsedSinceStart(), 0.04);
  EXPECT_DOUBLE_EQ(fresh.ElapsedSinceMark(), 0.04);

  // Resuming a running watch only marks.
  fresh.Resume();
  clock.AdvanceMs(10);
  EXPECT_DOUBLE_EQ(fresh.ElapsedSinceStart(), 0.05);
  EXPECT_DOUBLE_EQ(fresh.ElapsedSinceMark(), 0.01);
}

TEST(StopwatchTest, PeriodWithCountZeroRepeatsOncePerPeriod) {
  VirtualClock clock;
  clock.AdvanceMs(1);
  Stopwatch watch(clock);
  int reported = 0;
  // Polled every 16 ms for ten seconds: true once a second, false in between.
  for (int frame = 0; frame < 625; ++frame) {
    if (watch.PeriodElapsed(1.0, 0)) ++reported;
    clock.AdvanceMs(16);
  }
  EXPECT_GE(reported, 9);
  EXPECT_LE(reported, 10);
}

TEST(StopwatchTest, PeriodWithCountReportsThatManyTimes) {
  VirtualClock clock;
  clock.AdvanceMs(1);
  Stopwatch watch(clock);
  int reported = 0;
  for (int i = 0; i < 100; ++i) {
    if (watch.PeriodElapsed(0.5, 3)) ++reported;
    clock.AdvanceMs(100);
  }
  EXPECT_EQ(reported, 3);
  EXPECT_EQ(watch.periodsLeft(), 0);
}

TEST(StopwatchTest, MillisecondClockWrapGivesOneWrongDifferenceOnly) {
  // The millisecond clock is 32 bits: across its wrap one difference is wrong, the next are
  // right again.
  VirtualClock clock;
  clock.AdvanceMs(0xFFFFFFFFLL - 5);
  Stopwatch watch(clock, Stopwatch::Source::kMilliseconds);
  watch.Restart();
  clock.AdvanceMs(10);
  EXPECT_LT(watch.Lap(), 0.0);
  clock.AdvanceMs(10);
  EXPECT_DOUBLE_EQ(watch.Lap(), 0.010);
}

}  // namespace
}  // namespace tamiru
