// Fixed-seed pseudo-random numbers and smooth noise for the demo's pictures and sounds. The
// same seed gives the same numbers everywhere: nothing here reads the machine.
#ifndef TAMIRU_DEMO_GENERATOR_NOISE_H_
#define TAMIRU_DEMO_GENERATOR_NOISE_H_

#include <cstdint>

namespace tamiru::demo {

// A SplitMix32-style sequence: every value a hash of a counter, so a seed gives one fixed run.
class Sequence {
 public:
  explicit Sequence(uint32_t seed) : state(seed) {}

  uint32_t Next();
  // Uniform in [0, 1).
  float Unit();
  // Uniform in [low, high).
  float Between(float low, float high) { return low + (high - low) * Unit(); }

 private:
  uint32_t state;
};

// A hash of a lattice point and a seed, uniform in [0, 1).
float LatticeValue(int x, int y, uint32_t seed);
// Smooth value noise in [0, 1) with features about one unit apart.
float ValueNoise(float x, float y, uint32_t seed);
// `octaves` layers of value noise, each twice as fine and half as strong; in [0, 1).
float FractalNoise(float x, float y, uint32_t seed, int octaves);

}  // namespace tamiru::demo

#endif  // TAMIRU_DEMO_GENERATOR_NOISE_H_
