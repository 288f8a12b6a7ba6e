#include "demo/generator/exact_math.h"

#include <array>
#include <limits>

namespace tamiru::demo {
namespace {

// pi/2 and ln 2 split in two (Cody and Waite): the first part has trailing zero bits, so
// multiplying it by a whole number of moderate size is exact.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
constexpr double kLn2 = 6.93147180559945309417e-01;
constexpr double kHalfPi = 1.57079632679489661923;

// 1 / (n (n + 1)) and 1 / n, worked out by the compiler (exactly rounded constants), so the
// series below multiply instead of divide.
constexpr auto kFactorials = [] {
  std::array<double, 20> table{};
  for (int n = 1; n < 20; ++n)
    table[n] = 1.0 / (n * (n + 1));
  return table;
}();
constexpr auto kReciprocals = [] {
  std::array<double, 26> table{};
  for (int n = 1; n < 26; ++n)
    table[n] = 1.0 / n;
  return table;
}();

// sin and cos of r, |r| <= pi/4, by their Taylor series in Horner form (the first term left
// out is below 1e-19 there): sin r = r (1 - r^2/(2*3) (1 - r^2/(4*5) (1 - ...))).
double SinNear(double r) {
  const double r2 = r * r;
  double p = 1;
  for (int n = 19; n >= 3; n -= 2)
    p = 1 - r2 * kFactorials[n - 1] * p;
  return r * p;
}

// cos r = 1 - r^2/(1*2) (1 - r^2/(3*4) (1 - ...)).
double CosNear(double r) {
  const double r2 = r * r;
  double p = 1;
  for (int n = 18; n >= 2; n -= 2)
    p = 1 - r2 * kFactorials[n - 1] * p;
  return p;
}

// sin(x + quarter * pi/2).
double SinQuadrant(double x, int quarter) {
  const double k = std::floor(x / kHalfPi + 0.5);
  const double r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
  const long long turns = static_cast<long long>(k) + quarter;
  switch (((turns % 4) + 4) % 4) {
    case 0:
      return SinNear(r);
    case 1:
      return CosNear(r);
    case 2:
      return -SinNear(r);
    default:
      return -CosNear(r);
  }
}

}  // namespace

double Sin(double x) {
  return SinQuadrant(x, 0);
}

double Cos(double x) {
  return SinQuadrant(x, 1);
}

double Exp(double x) {
  if (x < -745)
    return 0;
  if (x > 709)
    return std::numeric_limits<double>::infinity();
  // e^x = 2^k * e^r with |r| <= ln2 / 2; the series for e^r to r^14.
  const double k = std::floor(x / kLn2 + 0.5);
  const double r = (x - k * kLn2High) - k * kLn2Low;
  double sum = 1;
  for (int n = 14; n >= 1; --n)
    sum = 1 + sum * r * kReciprocals[n];
  return std::ldexp(sum, static_cast<int>(k));
}

double Log(double x) {
  if (x <= 0)
    return -std::numeric_limits<double>::infinity();
  // x = m * 2^e with m near 1, and ln m = 2 atanh(s), s = (m - 1) / (m + 1), |s| < 0.172.
  int e = 0;
  double m = std::frexp(x, &e);
  if (m < 0.70710678118654752440) {
    m *= 2;
    --e;
  }
  const double s = (m - 1) / (m + 1);
  const double s2 = s * s;
  double sum = 0;
  for (int n = 25; n >= 1; n -= 2)
    sum = kReciprocals[n] + s2 * sum;
  return e * kLn2 + 2 * s * sum;
}

double Pow(double base, double exponent) {
  if (base <= 0)
    return exponent == 0 ? 1 : 0;
  return Exp(exponent * Log(base));
}

}  // namespace tamiru::demo
