/*
 * Turns integers into well-mixed 32-bit hashes and those into floats in [0, 1). Sequence steps a
 * counter by a fixed increment and hashes each new value. LatticeValue hashes a grid point with a
 * seed, ValueNoise blends the four lattice values around a point, and FractalNoise averages
 * several octaves of ValueNoise.
 */
#include "demo/generator/noise.h"

#include <cmath>

namespace tamiru::demo {
namespace {

uint32_t Mix32(uint32_t z) {
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}

float ToUnit(uint32_t bits) {
  return static_cast<float>(bits >> 8) / 16777216.0f;  // 24 bits: exact in a float
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, so neighbouring cells meet
// without a crease.
float Smooth(float t) {
  return t * t * (3 - 2 * t);
}

}  // namespace

uint32_t Sequence::Next() {
  state += 0x9E3779B9u;
  return Mix32(state);
}

float Sequence::Unit() {
  return ToUnit(Next());
}

float LatticeValue(int x, int y, uint32_t seed) {
  return ToUnit(Mix32(static_cast<uint32_t>(x) * 0x27D4EB2Du ^
                      Mix32(static_cast<uint32_t>(y) * 0x165667B1u ^ seed)));
}

float ValueNoise(float x, float y, uint32_t seed) {
  // Flooring rather than truncating keeps the fraction in [0, 1) for negatives: x = -0.3 gives
  // cell -1 and fraction 0.7.
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const float tx = Smooth(x - fx);
  const float ty = Smooth(y - fy);
  const float top = LatticeValue(ix, iy, seed) +
                    (LatticeValue(ix + 1, iy, seed) - LatticeValue(ix, iy, seed)) * tx;
  const float bottom = LatticeValue(ix, iy + 1, seed) +
                       (LatticeValue(ix + 1, iy + 1, seed) - LatticeValue(ix, iy + 1, seed)) * tx;
  return top + (bottom - top) * ty;
}

float FractalNoise(float x, float y, uint32_t seed, int octaves) {
  float sum = 0;
  float weight = 0;
  float strength = 1;
  for (int i = 0; i < octaves; ++i) {
    // Each octave gets its own seed offset, so layers do not repeat each other's pattern.
    sum += ValueNoise(x, y, seed + static_cast<uint32_t>(i) * 7919u) * strength;
    weight += strength;
    x *= 2;
    y *= 2;
    strength /= 2;
  }
  // Dividing by the summed strengths keeps the result in range: three octaves weigh 1 + 0.5 + 0.25
  // = 1.75.
  return sum / weight;
}

}  // namespace tamiru::demo
