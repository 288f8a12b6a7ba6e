// Sine, cosine, exponential, logarithm and power made of additions, multiplications,
// divisions and square roots only. Those are exactly rounded by IEEE 754, so these functions
// give the same bits on every machine; the C library's versions may not, since it picks code
// by processor (with or without fused multiply-add) at run time. Accurate to about 1e-15
// relative, for the arguments the demo's drawings and sounds use (|x| up to about 1e6).
#ifndef TAMIRU_DEMO_GENERATOR_EXACT_MATH_H_
#define TAMIRU_DEMO_GENERATOR_EXACT_MATH_H_

#include <cmath>

namespace tamiru::demo {

double Sin(double x);
double Cos(double x);
double Exp(double x);
// x > 0.
double Log(double x);
// base >= 0.
double Pow(double base, double exponent);
inline double Hypot(double x, double y) {
  return std::sqrt(x * x + y * y);
}

inline float Sin(float x) {
  return static_cast<float>(Sin(static_cast<double>(x)));
}
inline float Cos(float x) {
  return static_cast<float>(Cos(static_cast<double>(x)));
}
inline float Exp(float x) {
  return static_cast<float>(Exp(static_cast<double>(x)));
}
inline float Pow(float base, float exponent) {
  return static_cast<float>(Pow(static_cast<double>(base), static_cast<double>(exponent)));
}
inline float Hypot(float x, float y) {
  return std::sqrt(x * x + y * y);
}

}  // namespace tamiru::demo

#endif  // TAMIRU_DEMO_GENERATOR_EXACT_MATH_H_
