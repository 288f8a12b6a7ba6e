// Small numeric helpers shared by every folder.
#ifndef TAMIRU_PLATFORM_NUMERIC_H_
#define TAMIRU_PLATFORM_NUMERIC_H_

#include <cmath>
#include <cstdint>

namespace tamiru {

// A value used as an integer (counts, indices, coordinates, steps): truncated toward zero, held
// to the 32-bit range rather than wrapped, 0 for NaN.
inline int32_t TruncateToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_NUMERIC_H_
