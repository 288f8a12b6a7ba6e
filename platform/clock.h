// The machine's clocks as the rest of the program sees them.
//
// Nothing outside platform/ reads the system time: every stopwatch, wait and fade asks a Clock.
// The real clock is std::chrono::steady_clock; the virtual clock of headless runs moves only
// when the main loop waits for its next frame, so runs repeat exactly.
#ifndef TAMIRU_PLATFORM_CLOCK_H_
#define TAMIRU_PLATFORM_CLOCK_H_

#include <cstdint>
#include <memory>

namespace tamiru {

// A moment on the calendar and the wall clock: year in full, month 1 to 12, day 1 to 31,
// hour 0 to 23, minute and second 0 to 59.
struct LocalTime {
  int year = 2000;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The calendar `seconds` after 2000-01-01 00:00:00 (no time zone, no leap seconds).
LocalTime CalendarAfter(int64_t seconds);

class Clock {
 public:
  virtual ~Clock() = default;

  // Ticks per second of the high-resolution counter, or 0 when there is no counter.
  virtual int64_t CounterFrequency() const = 0;
  // The counter's current reading (meaningless when CounterFrequency() is 0).
  virtual int64_t CounterNow() const = 0;
  // The millisecond system clock; it wraps after 2^32 ms (about 49.7 days).
  virtual uint32_t Milliseconds() const = 0;
  // The local date and time now (the save screens write it into a slot's caption).
  virtual LocalTime Now() const = 0;
};

// A clock whose time only moves when told to. Time starts at 0; the counter ticks in
// microseconds.
class VirtualClock final : public Clock {
 public:
  static constexpr int64_t kFrequency = 1'000'000;

  int64_t CounterFrequency() const override { return hasCounter ? kFrequency : 0; }
  int64_t CounterNow() const override { return micros; }
  uint32_t Milliseconds() const override { return static_cast<uint32_t>(micros / 1000); }
  // The calendar of a virtual run starts at 2000-01-01 00:00:00 and moves with its time, so
  // that what a run writes with the date is the same on every run.
  LocalTime Now() const override { return CalendarAfter(micros / 1'000'000); }

  // Moves time forward by the given microseconds (never backwards).
  void Advance(int64_t microseconds) {
    if (microseconds > 0) micros += microseconds;
  }
  void AdvanceMs(int64_t milliseconds) { Advance(milliseconds * 1000); }
  int64_t NowMicros() const { return micros; }
  // Tests use this to stand in for a machine without a performance counter.
  void SetHasCounter(bool has) { hasCounter = has; }

 private:
  int64_t micros = 0;
  bool hasCounter = true;
};

// The real clock (steady_clock in nanoseconds, and a millisecond clock derived from it; the
// local time of the system).
std::unique_ptr<Clock> MakeSteadyClock();

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_CLOCK_H_
