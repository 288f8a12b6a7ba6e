#include <time.h>

#include <chrono>

#include "platform/clock.h"

namespace tamiru {
namespace {

// The performance counter in nanoseconds since the clock was made; the millisecond clock is
// the same time in milliseconds, truncated to 32 bits as the system's would be.
class SteadyClock final : public Clock {
 public:
  int64_t CounterFrequency() const override { return 1'000'000'000; }
  int64_t CounterNow() const override {
    // Readings start at 1 s rather than 0 so that no reading is ever 0, the value the
    // stopwatch uses for "no period running".
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                origin)
               .count() +
           1'000'000'000;
  }
  uint32_t Milliseconds() const override { return static_cast<uint32_t>(CounterNow() / 1'000'000); }
  LocalTime Now() const override {
    const time_t now = time(nullptr);
    struct tm local {};
    if (localtime_r(&now, &local) == nullptr)
      return LocalTime{};
    return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour,        local.tm_min,     local.tm_sec};
  }

 private:
  std::chrono::steady_clock::time_point origin = std::chrono::steady_clock::now();
};

}  // namespace

LocalTime CalendarAfter(int64_t seconds) {
  if (seconds < 0)
    seconds = 0;
  // Days since 2000-01-01 become a civil date (the proleptic Gregorian calendar, counted from
  // 0000-03-01 so that the leap day ends each year).
  const int64_t days = seconds / 86400 + 730425;  // 2000-01-01 is day 730,425 after 0000-03-01
  const int64_t era = days / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  LocalTime time;
  time.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  time.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  time.year = static_cast<int>(yearOfEra + era * 400 + (time.month <= 2 ? 1 : 0));
  const int64_t secondOfDay = seconds % 86400;
  time.hour = static_cast<int>(secondOfDay / 3600);
  time.minute = static_cast<int>(secondOfDay / 60 % 60);
  time.second = static_cast<int>(secondOfDay % 60);
  return time;
}

std::unique_ptr<Clock> MakeSteadyClock() {
  return std::make_unique<SteadyClock>();
}

}  // namespace tamiru
