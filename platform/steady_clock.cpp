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
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now() - origin)
               .count() +
           1'000'000'000;
  }
  uint32_t Milliseconds() const override {
    return static_cast<uint32_t>(CounterNow() / 1'000'000);
  }

 private:
  std::chrono::steady_clock::time_point origin = std::chrono::steady_clock::now();
};

}  // namespace

std::unique_ptr<Clock> MakeSteadyClock() {
  return std::make_unique<SteadyClock>();
}

}  // namespace tamiru
