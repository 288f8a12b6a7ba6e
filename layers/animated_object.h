// Animated objects: everything drawn on screen, run by an attached motion once per update.
//
// An update applies the items of the motion's current step, integrates velocities and
// accelerations, decides whether the object has settled and advances the step counter. The
// order of these operations is significant (later ones read what earlier ones wrote), and so
// is the order of random draws, which come from one generator shared by every object of a run.
#ifndef TAMIRU_LAYERS_ANIMATED_OBJECT_H_
#define TAMIRU_LAYERS_ANIMATED_OBJECT_H_

#include <array>
#include <cassert>
#include <cstdint>

#include "layers/motion.h"
#include "platform/clock.h"
#include "platform/crt_random.h"
#include "platform/graphics_device.h"
#include "platform/stopwatch.h"

namespace tamiru {

// The animated values of an object, one double per value keyword: 0..107 (X .. RVB) and
// 114..117 (VOL, VOLMIN, VOLMAX, VVOL). Positions and offsets are pixels, scales ratios,
// rotation turns, colour, opacity and volume 0..1; velocities are added once per update.
class ParameterBlock {
 public:
  // True for the keywords that name a stored value.
  static constexpr bool Holds(int32_t keyword) {
    return (keyword >= 0 && keyword <= MotionKeyword::kRVB) ||
           (keyword >= MotionKeyword::kVol && keyword <= MotionKeyword::kVVol);
  }

  double& at(int32_t keyword) {
    assert(Holds(keyword));
    return values[static_cast<size_t>(keyword)];
  }
  double at(int32_t keyword) const {
    assert(Holds(keyword));
    return values[static_cast<size_t>(keyword)];
  }
  void Clear() { values.fill(0); }

 private:
  // Indexed by keyword directly, so that a lookup is one load in the integration loop; the
  // entries of the keywords without a value (108..113, 118..125) are never used.
  std::array<double, MotionKeyword::kCount> values{};
};

// The base of everything drawn: layers and the characters of text layers.
//
// The object does not own its motion (the MotionTable does) and shares the random generator
// with every other object of the run. The state is public: layers read it to draw, text layers
// stagger their characters through `step`, and the script's skipping sets `skip` directly.
class AnimatedObject {
 public:
  // One settle flag per quantity that the step-time integration moves, in its order.
  static constexpr int kSettleCount = 25;

  // Starts reset (invisible, finished), with no motion and the stopwatch running.
  AnimatedObject(const Clock& clock, CrtRandom& random);
  virtual ~AnimatedObject() = default;
  AnimatedObject(const AnimatedObject&) = delete;
  AnimatedObject& operator=(const AnimatedObject&) = delete;

  // The operations, in the order of their slots.

  virtual void DetachMotion();
  // Every value, flag and counter becomes 0, then W = H = 1, R = G = B = 1, VOL = 1 and
  // finished is set: the object is invisible (A = 0) and all limits are 0. The motion and the
  // stopwatch stay.
  virtual void ResetParameters();
  // Attaches `attached` (not owned; may be null) from its step 0 in step-time mode, with every
  // limit at its default. Values, velocities, accelerations, ranges, the wait range, the layout
  // integers and the skip flag stay, so the motion continues from wherever the object is.
  virtual void AttachMotion(Motion* attached);
  virtual void RestartStopwatch();
  // Resets the parameters, then starts the attached motion over as attaching it would; the skip
  // flag keeps its value.
  virtual void RestartMotion();
  // One update: wait expiry, the items of the current step, then integration in the current
  // mode. While skipping, one update runs the rest of the motion as the updates to come would
  // have run it, so the object ends where the motion leaves it.
  virtual void Update();
  virtual bool IsFinished() const;

  // The colour the object is drawn with, ARGB(A, R, G, B): each value x 255 truncated toward
  // zero, combined without clamping.
  Argb Colour() const;

  // The data model.
  Stopwatch stopwatch;  // measures WAIT times, in seconds
  Motion* motion = nullptr;
  // X, Y, Z, VX, VY, VZ, W, H, VW, VH, SX, SY, VSX, VSY, T, VT, A, R, G, B, VA, VR, VG, VB, VOL.
  std::array<bool, kSettleCount> settled{};
  bool allSettled = false;  // all settle flags after the last step-time integration
  int32_t step = 0;
  ParameterBlock parameters;
  double wait = 0;        // seconds of WAIT left; <= 0: no wait
  double waitRange = 0;   // seconds, from RWAIT
  int32_t index = 0;      // INDEX: stored, read by nothing
  int32_t alignX = 0;     // 0: X is the left edge, 1: the centre, 2: the right edge
  int32_t alignY = 0;     // 0: Y is the top edge, 1: the centre, 2: the bottom edge
  bool finished = false;  // set by END; only a mark, later steps still run
  bool skip = false;      // run the rest of the motion within the next update
  bool realTime = false;  // set by REALTIME; read by nothing
  bool stepTime = false;  // chooses step-time integration; clear: real-time integration

 private:
  void SetAttachState();
  // Applies every item of the current step.
  void ApplyStepItems();
  void ApplyItem(const MotionItem& item);
  // value + (u - 0.5) x range, u drawn from the generator.
  double Randomized(double value, double range);
  // Skipping: the updates up to END (or the motion's end), with every wait over at once.
  void FastForward();
  // True when an integration would change no value and leave everything settled.
  bool IntegrationIsIdle() const;
  void Integrate();
  void IntegrateStepTime();
  void IntegrateRealTime();

  CrtRandom& generator;
};

}  // namespace tamiru

#endif  // TAMIRU_LAYERS_ANIMATED_OBJECT_H_
