// The one clock of the game: frame pacing, motions, script waits and buttons each own one.
//
// A stopwatch reads the high-resolution counter when the machine has one, otherwise the
// millisecond clock, and reports seconds as doubles. All differences are taken on full 64-bit
// readings.
#ifndef TAMIRU_PLATFORM_STOPWATCH_H_
#define TAMIRU_PLATFORM_STOPWATCH_H_

#include <cstdint>

#include "platform/clock.h"

namespace tamiru {

class Stopwatch {
 public:
  enum class Source {
    kCounter,       // the counter when there is one, else the millisecond clock
    kMilliseconds,  // always the millisecond clock
  };

  explicit Stopwatch(const Clock& clock, Source source = Source::kCounter);

  double ElapsedSinceMark() const;
  // The seconds since the last mark; then marks now.
  double Lap();
  double ElapsedSinceStart() const;
  // The raw reading in seconds.
  double AbsoluteSeconds() const;
  // True once each time `period` seconds have passed since the current period began. With
  // count <= 0 periods repeat forever; with count > 0 only `count` periods are reported.
  bool PeriodElapsed(double period, int32_t count);
  void Restart();
  // Starts a paused watch (its start moves on by the reading) and marks now. Returns the low
  // 32 bits of the reading.
  uint32_t Resume();

  bool usesCounter() const { return usesCounterFlag != 0; }
  bool paused() const { return pausedFlag != 0; }
  int64_t frequency() const { return ticksPerSecond; }
  int32_t periodsLeft() const { return periodsLeftCount; }

 private:
  int64_t Now() const;

  const Clock& clock;
  int32_t usesCounterFlag = 0;
  int32_t pausedFlag = 1;
  int64_t ticksPerSecond = 0;
  int64_t markStamp = 0;
  int64_t startStamp = 0;
  int64_t periodStamp = 0;  // 0: no period running
  int32_t periodsLeftCount = -1;
  double secondsPerTick = 0;
};

// Defined here so that every folder can own stopwatches without linking the shell.

inline Stopwatch::Stopwatch(const Clock& sourceClock, Source source) : clock(sourceClock) {
  int64_t counterFrequency = source == Source::kCounter ? clock.CounterFrequency() : 0;
  usesCounterFlag = counterFrequency > 0 ? 1 : 0;
  ticksPerSecond = usesCounterFlag ? counterFrequency : 1000;
  secondsPerTick = 1.0 / static_cast<double>(ticksPerSecond);
}

inline int64_t Stopwatch::Now() const {
  // The millisecond clock is 32 bits, widened with a zero high part: its wrap shows up as one
  // wrong difference and nothing more.
  return usesCounterFlag ? clock.CounterNow() : static_cast<int64_t>(clock.Milliseconds());
}

inline double Stopwatch::ElapsedSinceMark() const {
  return static_cast<double>(Now() - markStamp) * secondsPerTick;
}

inline double Stopwatch::Lap() {
  int64_t now = Now();
  double elapsed = static_cast<double>(now - markStamp) * secondsPerTick;
  markStamp = now;
  return elapsed;
}

inline double Stopwatch::ElapsedSinceStart() const {
  return static_cast<double>(Now() - startStamp) * secondsPerTick;
}

inline double Stopwatch::AbsoluteSeconds() const {
  return static_cast<double>(Now()) * secondsPerTick;
}

inline bool Stopwatch::PeriodElapsed(double period, int32_t count) {
  if (periodStamp == 0) {
    if (count <= 0) {
      periodsLeftCount = 1;
    } else if (periodsLeftCount < 0) {
      periodsLeftCount = count;
    }
    periodStamp = Now();
  }
  if (periodsLeftCount <= 0) return false;
  double elapsed = static_cast<double>(Now()) * secondsPerTick -
                   secondsPerTick * static_cast<double>(periodStamp);
  if (elapsed >= period) {
    --periodsLeftCount;
    periodStamp = 0;
    return true;
  }
  return false;
}

inline void Stopwatch::Restart() {
  startStamp = markStamp = Now();
  pausedFlag = 0;
}

inline uint32_t Stopwatch::Resume() {
  int64_t now = Now();
  if (pausedFlag) startStamp += now;
  markStamp = now;
  pausedFlag = 0;
  return static_cast<uint32_t>(now);
}

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_STOPWATCH_H_
