/*
 * Turns readings of the high-resolution counter, or of the millisecond clock, into seconds. The
 * constructor fixes the source and the seconds per tick. Each method takes the difference between
 * Now() and the start, mark or period stamp.
 */
#include "shell/stopwatch.h"

namespace tamiru {

Stopwatch::Stopwatch(const Clock& sourceClock, Source source) : clock(sourceClock) {
  // A counter that reports frequency 0 falls back to milliseconds, where a tick is 1/1000 s.
  int64_t counterFrequency = source == Source::kCounter ? clock.CounterFrequency() : 0;
  usesCounterFlag = counterFrequency > 0 ? 1 : 0;
  ticksPerSecond = usesCounterFlag ? counterFrequency : 1000;
  secondsPerTick = 1.0 / static_cast<double>(ticksPerSecond);
}

int64_t Stopwatch::Now() const {
  // The millisecond clock is 32 bits, widened with a zero high part: its wrap shows up as one
  // wrong difference and nothing more.
  return usesCounterFlag ? clock.CounterNow() : static_cast<int64_t>(clock.Milliseconds());
}

double Stopwatch::ElapsedSinceMark() const {
  return static_cast<double>(Now() - markStamp) * secondsPerTick;
}

double Stopwatch::Lap() {
  int64_t now = Now();
  double elapsed = static_cast<double>(now - markStamp) * secondsPerTick;
  markStamp = now;
  return elapsed;
}

double Stopwatch::ElapsedSinceStart() const {
  return static_cast<double>(Now() - startStamp) * secondsPerTick;
}

double Stopwatch::AbsoluteSeconds() const {
  return static_cast<double>(Now()) * secondsPerTick;
}

bool Stopwatch::PeriodElapsed(double period, int32_t count) {
  // A zero stamp starts a new period. With count <= 0 the count is reset to 1 at every start, so
  // it never runs out. With count 2, the first start sets the count to 2; the two periods then
  // return true and leave it at 0, and every later call returns false.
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

void Stopwatch::Restart() {
  startStamp = markStamp = Now();
  pausedFlag = 0;
}

uint32_t Stopwatch::Resume() {
  int64_t now = Now();
  if (pausedFlag) startStamp += now;
  markStamp = now;
  pausedFlag = 0;
  return static_cast<uint32_t>(now);
}

}  // namespace tamiru
