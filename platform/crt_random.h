// The pseudo-random sequence of the Microsoft C runtime's rand(), which the game's motions draw
// their random ranges from.
//
// One generator is shared by every animated object of a run, so the order of the draws (one per
// random motion item, in the order the items are applied) decides every value. Keeping the
// runtime's own sequence means a run seeded alike repeats the original game's numbers exactly.
#ifndef TAMIRU_PLATFORM_CRT_RANDOM_H_
#define TAMIRU_PLATFORM_CRT_RANDOM_H_

#include <cstdint>

namespace tamiru {

// A linear congruential generator: state = state x 214013 + 2531011 (mod 2^32), and each value
// is bits 16..30 of the new state. The state starts at 1, as the runtime's does before any seed.
class CrtRandom {
 public:
  static constexpr int32_t kMax = 32767;

  CrtRandom() = default;
  explicit CrtRandom(uint32_t seed) : state(seed) {}

  void Seed(uint32_t seed) { state = seed; }

  // The next value, 0..32767.
  int32_t Next() {
    // Unsigned arithmetic wraps at 2^32, exactly as the runtime's 32-bit state does.
    state = state * 214013u + 2531011u;
    return static_cast<int32_t>((state >> 16) & 0x7FFFu);
  }

 private:
  uint32_t state = 1;
};

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_CRT_RANDOM_H_
