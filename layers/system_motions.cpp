/*
 * Builds the built-in motions into a motion table, each as one Create followed by AddItem calls of
 * step, keyword and value. Define turns a list of Line items into those calls, and DefineFade
 * fills in the shape shared by the four opacity fades. The order of the Create calls matters: on
 * an empty table it gives each motion its SystemMotion index, so a motion added, removed or moved
 * here must be matched in that enum.
 */
#include "layers/system_motions.h"

#include <initializer_list>

namespace tamiru {
namespace {

using K = MotionKeyword;

// One item of a motion, passed unchanged to AddItem: at step `step`, keyword `keyword` takes
// `value`.
struct Line {
  int32_t step;
  int32_t keyword;
  double value;
};

// Items are added in list order under the id Create returned, so a name's items all go to that one
// motion.
void Define(MotionTable& table, const char* name, std::initializer_list<Line> lines) {
  int32_t id = table.Create(name);
  for (const Line& line : lines) table.AddItem(id, line.step, line.keyword, line.value);
}

// A fade of the opacity from `from` by `velocity` a step (steps 10 to 20).
void DefineFade(MotionTable& table, const char* name, double from, double velocity) {
  // The opacity starts at `from`, is held between AMin 0 and AMax 1, and does not move until step
  // 10, when its velocity becomes `velocity`; the motion ends at step 20.
  Define(table, name,
         {{0, K::kStepTime, 1}, {0, K::kA, from}, {0, K::kAMax, 1}, {0, K::kAMin, 0},
          {0, K::kVA, 0}, {10, K::kVA, velocity}, {20, K::kEnd, 1}});
}

}  // namespace

// Each Create here takes the next index, so this order is SystemMotion's order, from
// kSysResetParam 0 to kSysSndPlay2 14.
void BuildSystemMotions(MotionTable& table) {
  // Every value, velocity, acceleration and range back to 0, and the layout integers.
  int32_t reset = table.Create("sysResetParam");
  table.AddItem(reset, 0, K::kRealTime, 1);
  static constexpr int32_t kCleared[] = {
      K::kX,   K::kY,   K::kZ,   K::kVX,  K::kVY,  K::kVZ,  K::kAX,  K::kAY,    K::kAZ,
      K::kRX,  K::kRY,  K::kRZ,  K::kRVX, K::kRVY, K::kRVZ, K::kW,   K::kH,     K::kVW,
      K::kVH,  K::kAW,  K::kAH,  K::kRW,  K::kRH,  K::kRVW, K::kRVH, K::kT,     K::kVT,
      K::kAT,  K::kRT,  K::kRVT, K::kA,   K::kR,   K::kG,   K::kB,   K::kVA,    K::kVR,
      K::kVG,  K::kVB,  K::kAA,  K::kAR,  K::kAG,  K::kAB,  K::kRA,  K::kRR,    K::kRG,
      K::kRB,  K::kRVA, K::kRVR, K::kRVG, K::kRVB, K::kIndex, K::kAlignX, K::kAlignY,
  };
  // Each keyword gets its own item at step 0 with value 0, so adding a keyword to kCleared is all
  // it takes for the reset to clear it.
  for (int32_t keyword : kCleared) table.AddItem(reset, 0, keyword, 0);

  DefineFade(table, "sysFadein_500ms", 0, 0.004);
  // Mirror of the fade-in: it starts from the other end and uses the same velocity with the sign
  // reversed.
  DefineFade(table, "sysFadeout_500ms", 1, -0.004);
  Define(table, "sysTimeWait_3000ms",
         {{0, K::kStepTime, 1}, {0, K::kWait, 3}, {10, K::kA, 1}, {20, K::kEnd, 1}});
  // Show and Hide set the opacity at step 0 and zero its velocity, then end at step 10.
  Define(table, "sysShow_0ms", {{0, K::kStepTime, 1}, {0, K::kA, 1}, {0, K::kVA, 0},
                                {10, K::kEnd, 1}});
  Define(table, "sysHide_0ms", {{0, K::kStepTime, 1}, {0, K::kA, 0}, {0, K::kVA, 0},
                                {10, K::kEnd, 1}});
  DefineFade(table, "sysFadein_250ms", 0, 0.015);
  DefineFade(table, "sysFadeout_250ms", 1, -0.015);

  // Sound motions: the object stands for a sound at the listener's place.
  Define(table, "sysSndPlay",
         {{0, K::kRealTime, 1}, {0, K::kX, 0}, {0, K::kY, 0}, {0, K::kZ, 1}, {0, K::kVol, 1},
          {0, K::kPlay, 1}, {10, K::kEnd, 1}});
  // Differs from sysSndPlay only in kPlay being -1 instead of 1.
  Define(table, "sysSndLoopPlay",
         {{0, K::kRealTime, 1}, {0, K::kX, 0}, {0, K::kY, 0}, {0, K::kZ, 1}, {0, K::kVol, 1},
          {0, K::kPlay, -1}, {10, K::kEnd, 1}});
  Define(table, "sysSndStop",
         {{0, K::kRealTime, 1}, {0, K::kX, 0}, {0, K::kY, 0}, {0, K::kZ, 1}, {0, K::kVol, 0},
          {0, K::kStop, 1}, {10, K::kEnd, 1}});
  // The volume starts at 0, stays between VolMin 0 and VolMax 1, and rises at 0.008 from step 10.
  Define(table, "sysSndPlay_250ms",
         {{0, K::kVVol, 0}, {0, K::kVolMax, 1}, {0, K::kVolMin, 0}, {0, K::kX, 0}, {0, K::kY, 0},
          {0, K::kZ, 1}, {0, K::kVol, 0}, {0, K::kPlay, 1}, {10, K::kVVol, 0.008},
          {20, K::kEnd, 1}});
  Define(table, "sysSndLoopPlay_250ms",
         {{0, K::kStepTime, 1}, {0, K::kVVol, 0}, {0, K::kVolMax, 1}, {0, K::kVolMin, 0},
          {0, K::kX, 0}, {0, K::kY, 0}, {0, K::kZ, 1}, {0, K::kVol, 0}, {0, K::kPlay, -1},
          {10, K::kVVol, 0.008}, {20, K::kEnd, 1}});
  // The volume starts at 1 and falls at -0.008 from step 10; kStop comes at step 15, before the
  // end at step 20.
  Define(table, "sysSndStop_250ms",
         {{0, K::kStepTime, 1}, {0, K::kVVol, 0}, {0, K::kVolMax, 1}, {0, K::kVolMin, 0},
          {0, K::kX, 0}, {0, K::kY, 0}, {0, K::kZ, 1}, {0, K::kVol, 1}, {10, K::kVVol, -0.008},
          {15, K::kStop, 1}, {20, K::kEnd, 1}});
  // Stop at step 0 and Play at step 5 means a sound that is already playing starts again from a
  // stop.
  Define(table, "sysSndPlay2",
         {{0, K::kRealTime, 1}, {0, K::kX, 0}, {0, K::kY, 0}, {0, K::kZ, 1}, {0, K::kVol, 1},
          {0, K::kStop, 1}, {5, K::kPlay, 1}, {10, K::kEnd, 1}});
}

}  // namespace tamiru
