// The fifteen built-in system motions the screens show and hide their layers with.
//
// They are made once at start-up, first in the motion table and always in the same order, so
// a screen can name one by its index; scripts may attach them by name like any other motion.
#ifndef TAMIRU_LAYERS_SYSTEM_MOTIONS_H_
#define TAMIRU_LAYERS_SYSTEM_MOTIONS_H_

#include <cstdint>

#include "layers/motion.h"

namespace tamiru {

// Indices of the system motions in the motion table.
enum SystemMotion : int32_t {
  kSysResetParam = 0,
  kSysFadeIn500 = 1,
  kSysFadeOut500 = 2,
  kSysTimeWait3000 = 3,
  kSysShow = 4,
  kSysHide = 5,
  kSysFadeIn250 = 6,
  kSysFadeOut250 = 7,
  kSysSndPlay = 8,
  kSysSndLoopPlay = 9,
  kSysSndStop = 10,
  kSysSndPlay250 = 11,
  kSysSndLoopPlay250 = 12,
  kSysSndStop250 = 13,
  kSysSndPlay2 = 14,
};

inline constexpr int32_t kSystemMotionCount = 15;

// Appends the fifteen system motions to `table`. On an empty table they get the indices of
// SystemMotion.
void BuildSystemMotions(MotionTable& table);

}  // namespace tamiru

#endif  // TAMIRU_LAYERS_SYSTEM_MOTIONS_H_
