// The one clock of the game: frame pacing, motions, script waits and buttons each own one.
//
// A stopwatch reads the high-resolution counter when the machine has one, otherwise the
// millisecond clock, and reports seconds as doubles. All differences are taken on full 64-bit
// readings.
#ifndef TAMIRU_SHELL_STOPWATCH_H_
#define TAMIRU_SHELL_STOPWATCH_H_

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

}  // namespace tamiru

#endif  // TAMIRU_SHELL_STOPWATCH_H_
