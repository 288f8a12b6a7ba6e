#include "layers/animated_object.h"

#include "platform/numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstddef>
#include <optional>

namespace tamiru {
namespace {

using K = MotionKeyword;

// One quantity that the integration moves: value += rate, held to [min, max] in step-time mode.
// The defaults are the limits an attach sets.
struct Quantity {
  int32_t value;
  int32_t rate;
  int32_t min;
  int32_t max;
  double defaultMin;
  double defaultMax;
};

// In integration order, which is also the order of the settle flags. The last nine (from A) are
// the ones real-time mode clamps to [0, 1].
constexpr std::array<Quantity, AnimatedObject::kSettleCount> kQuantities = {{
    {K::kX, K::kVX, K::kXMin, K::kXMax, -1024, 1024},
    {K::kY, K::kVY, K::kYMin, K::kYMax, -1024, 1024},
    {K::kZ, K::kVZ, K::kZMin, K::kZMax, -1024, 1024},
    {K::kVX, K::kAX, K::kVXMin, K::kVXMax, -1024, 1024},
    {K::kVY, K::kAY, K::kVYMin, K::kVYMax, -1024, 1024},
    {K::kVZ, K::kAZ, K::kVZMin, K::kVZMax, -1024, 1024},
    {K::kW, K::kVW, K::kWMin, K::kWMax, -1, 2},
    {K::kH, K::kVH, K::kHMin, K::kHMax, -1, 2},
    {K::kVW, K::kAW, K::kVWMin, K::kVWMax, -1, 2},
    {K::kVH, K::kAH, K::kVHMin, K::kVHMax, -1, 2},
    {K::kSX, K::kVSX, K::kSXMin, K::kSXMax, -1024, 1024},
    {K::kSY, K::kVSY, K::kSYMin, K::kSYMax, -1024, 1024},
    {K::kVSX, K::kASX, K::kVSXMin, K::kVSXMax, -1024, 1024},
    {K::kVSY, K::kASY, K::kVSYMin, K::kVSYMax, -1024, 1024},
    {K::kT, K::kVT, K::kTMin, K::kTMax, -1, 1},
    {K::kVT, K::kAT, K::kVTMin, K::kVTMax, -1, 1},
    {K::kA, K::kVA, K::kAMin, K::kAMax, 0, 1},
    {K::kR, K::kVR, K::kRMin, K::kRMax, 0, 1},
    {K::kG, K::kVG, K::kGMin, K::kGMax, 0, 1},
    {K::kB, K::kVB, K::kBMin, K::kBMax, 0, 1},
    {K::kVA, K::kAA, K::kVAMin, K::kVAMax, -1, 1},
    {K::kVR, K::kAR, K::kVRMin, K::kVRMax, -1, 1},
    {K::kVG, K::kAG, K::kVGMin, K::kVGMax, -1, 1},
    {K::kVB, K::kAB, K::kVBMin, K::kVBMax, -1, 1},
    {K::kVol, K::kVVol, K::kVolMin, K::kVolMax, -1, 1},
}};
constexpr size_t kFirstClampedInRealTime = 16;  // A

enum class Rule : uint8_t {
  kNothing,  // accepted without effect
  kExact,    // the value as given
  kRandom,   // the value plus a random share of its range keyword
  kIndex,
  kAlignX,
  kAlignY,
  kTime,
  kEnd,
  kSkip,
  kRealTime,
  kStepTime,
  kWait,
  kRWait,
};

struct ItemRule {
  Rule rule = Rule::kNothing;
  int32_t range = -1;  // the range keyword of a kRandom rule
};

constexpr std::array<ItemRule, MotionKeyword::kCount> MakeItemRules() {
  std::array<ItemRule, MotionKeyword::kCount> rules{};
  // The value keywords are set exactly, except those below; acceleration, the scroll ranges and
  // the colour accelerations and ranges are accepted without effect.
  for (int32_t k = 0; k <= K::kRVB; ++k)
    rules[static_cast<size_t>(k)].rule = Rule::kExact;
  for (int32_t k = K::kVol; k <= K::kVVol; ++k)
    rules[static_cast<size_t>(k)].rule = Rule::kExact;
  for (int32_t k : {K::kAW, K::kAH, K::kASX, K::kASY, K::kRSX, K::kRSY, K::kRVSX, K::kRVSY, K::kAT})
    rules[static_cast<size_t>(k)].rule = Rule::kNothing;
  for (int32_t k = K::kAA; k <= K::kRVB; ++k)
    rules[static_cast<size_t>(k)].rule = Rule::kNothing;
  const std::array<std::array<int32_t, 2>, 16> randomized = {{
      {K::kX, K::kRX},
      {K::kY, K::kRY},
      {K::kZ, K::kRZ},
      {K::kVX, K::kRVX},
      {K::kVY, K::kRVY},
      {K::kVZ, K::kRVZ},
      {K::kW, K::kRW},
      {K::kH, K::kRH},
      {K::kVW, K::kRVW},
      {K::kVH, K::kRVH},
      {K::kSX, K::kRSX},
      {K::kSY, K::kRSY},
      {K::kVSX, K::kRVSX},
      {K::kVSY, K::kRVSY},
      {K::kT, K::kRT},
      {K::kVT, K::kRVT},
  }};
  for (const auto& [value, range] : randomized)
    rules[static_cast<size_t>(value)] = {Rule::kRandom, range};
  rules[K::kIndex].rule = Rule::kIndex;
  rules[K::kAlignX].rule = Rule::kAlignX;
  rules[K::kAlignY].rule = Rule::kAlignY;
  rules[K::kTime].rule = Rule::kTime;
  rules[K::kEnd].rule = Rule::kEnd;
  rules[K::kSkip].rule = Rule::kSkip;
  rules[K::kRealTime].rule = Rule::kRealTime;
  rules[K::kStepTime].rule = Rule::kStepTime;
  rules[K::kWait].rule = Rule::kWait;
  rules[K::kRWait].rule = Rule::kRWait;
  return rules;
}
constexpr std::array<ItemRule, MotionKeyword::kCount> kItemRules = MakeItemRules();

// The most updates one skip runs, so that a motion whose values creep towards far limits still
// ends the update that skips it (a fade or slide of the usual kind takes tens to hundreds).
constexpr int32_t kMostFastForwardUpdates = 1 << 16;

// 1 / 32767: turns a generator value 0..32767 into 0..1.
constexpr double kUnitPerDraw = 3.051850947599719e-05;

// The step counter is a 32-bit counter that wraps, so an object left idling for billions of
// updates keeps counting instead of overflowing.
int32_t StepPlus(int32_t step, int32_t delta) {
  return static_cast<int32_t>(static_cast<uint32_t>(step) + static_cast<uint32_t>(delta));
}

// The smallest step at or after `from` that has items.
std::optional<int32_t> NextStepWithItems(const Motion& motion, int32_t from) {
  std::optional<int32_t> next;
  for (const MotionItem& item : motion.items) {
    if (item.step >= from && (!next || item.step < *next))
      next = item.step;
  }
  return next;
}

// The largest step that has items; none for a motion without items.
std::optional<int32_t> LastStepWithItems(const Motion& motion) {
  std::optional<int32_t> last;
  for (const MotionItem& item : motion.items) {
    if (!last || item.step > *last)
      last = item.step;
  }
  return last;
}

bool HasItemsAt(const Motion& motion, int32_t step) {
  for (const MotionItem& item : motion.items) {
    if (item.step == step)
      return true;
  }
  return false;
}

// How many different steps have items.
int32_t CountStepsWithItems(const Motion& motion) {
  int32_t count = 0;
  for (size_t i = 0; i < motion.items.size(); ++i) {
    bool seen = false;
    for (size_t j = 0; j < i && !seen; ++j)
      seen = motion.items[j].step == motion.items[i].step;
    if (!seen)
      ++count;
  }
  return count;
}

}  // namespace

AnimatedObject::AnimatedObject(const Clock& clock, CrtRandom& random)
    : stopwatch(clock), generator(random) {
  ResetParameters();
  stopwatch.Restart();
}

void AnimatedObject::DetachMotion() {
  motion = nullptr;
}

void AnimatedObject::ResetParameters() {
  settled.fill(false);
  allSettled = false;
  step = 0;
  parameters.Clear();
  wait = 0;
  waitRange = 0;
  index = 0;
  alignX = 0;
  alignY = 0;
  skip = false;
  realTime = false;
  stepTime = false;
  parameters.at(K::kW) = 1;
  parameters.at(K::kH) = 1;
  parameters.at(K::kR) = 1;
  parameters.at(K::kG) = 1;
  parameters.at(K::kB) = 1;
  parameters.at(K::kVol) = 1;
  finished = true;
}

void AnimatedObject::AttachMotion(Motion* attached) {
  motion = attached;
  SetAttachState();
}

void AnimatedObject::RestartStopwatch() {
  stopwatch.Restart();
}

void AnimatedObject::RestartMotion() {
  bool keepSkip = skip;
  ResetParameters();
  SetAttachState();
  skip = keepSkip;
}

void AnimatedObject::Update() {
  // 1. A wait that has run out (or is skipped) lets the counter on to the next step.
  if (wait > 0 && (stopwatch.ElapsedSinceStart() >= wait || skip)) {
    wait = 0;
    stopwatch.Restart();
    step = StepPlus(step, 1);
  }
  if (skip && !finished && motion != nullptr) {
    // 2. Skipping runs the rest of the motion at once, integration included.
    FastForward();
    return;
  }
  // 3. The items of the current step, once the previous step has settled.
  if (motion != nullptr && wait <= 0 && allSettled)
    ApplyStepItems();
  // 4. Integration.
  Integrate();
}

bool AnimatedObject::IsFinished() const {
  return finished;
}

namespace {

// A colour channel: value x 255 truncated toward zero, not clamped.
uint32_t Channel(double value) {
  double scaled = std::trunc(value * 255.0);
  if (!(scaled == scaled)) return 0;  // NaN
  scaled = std::clamp(scaled, static_cast<double>(std::numeric_limits<int32_t>::min()),
                      static_cast<double>(std::numeric_limits<int32_t>::max()));
  return static_cast<uint32_t>(static_cast<int32_t>(scaled));
}

}  // namespace

Argb AnimatedObject::Colour() const {
  uint32_t a = Channel(parameters.at(K::kA));
  uint32_t r = Channel(parameters.at(K::kR));
  uint32_t g = Channel(parameters.at(K::kG));
  uint32_t b = Channel(parameters.at(K::kB));
  return ((((a << 8) | r) << 8 | g) << 8) | b;
}

void AnimatedObject::SetAttachState() {
  wait = 0;
  step = 0;
  stepTime = true;
  realTime = false;
  finished = false;
  allSettled = true;
  settled.fill(false);
  for (const Quantity& quantity : kQuantities) {
    parameters.at(quantity.min) = quantity.defaultMin;
    parameters.at(quantity.max) = quantity.defaultMax;
  }
}

void AnimatedObject::ApplyStepItems() {
  // The reader keeps its own step, so a TIME item moving `step` does not change which items
  // this pass applies.
  for (const MotionItem* item = motion->BeginStep(step); item != nullptr;
       item = motion->NextItem()) {
    ApplyItem(*item);
  }
}

void AnimatedObject::ApplyItem(const MotionItem& item) {
  if (item.keyword < 0 || item.keyword >= MotionKeyword::kCount)
    return;
  const ItemRule& rule = kItemRules[static_cast<size_t>(item.keyword)];
  const double v = item.value;
  switch (rule.rule) {
    case Rule::kNothing:
      break;
    case Rule::kExact:
      parameters.at(item.keyword) = v;
      break;
    case Rule::kRandom:
      parameters.at(item.keyword) = Randomized(v, parameters.at(rule.range));
      break;
    case Rule::kIndex:
      index = TruncateToInt32(v);
      break;
    case Rule::kAlignX:
      alignX = TruncateToInt32(v);
      break;
    case Rule::kAlignY:
      alignY = TruncateToInt32(v);
      break;
    case Rule::kTime:
      // The advance at the end of the update then lands on the step named.
      step = StepPlus(TruncateToInt32(v), -1);
      break;
    case Rule::kEnd:
      finished = true;
      break;
    case Rule::kSkip:
      skip = true;
      break;
    case Rule::kRealTime:
      realTime = true;
      stepTime = false;
      break;
    case Rule::kStepTime:
      stepTime = true;
      realTime = false;
      break;
    case Rule::kWait:
      wait = Randomized(v, waitRange);
      stopwatch.Restart();
      break;
    case Rule::kRWait:
      waitRange = v;
      stopwatch.Restart();
      break;
  }
}

double AnimatedObject::Randomized(double value, double range) {
  double u = generator.Next() * kUnitPerDraw;
  return value + (u - 0.5) * range;
}

void AnimatedObject::FastForward() {
  // The motion runs as it would if the player waited, update after update inside this one, with
  // every wait over at once: a skipped fade-in ends visible, a slide ends where it stops, and
  // the random draws come in the same order. Only the skip flag is not in force meanwhile (with
  // it the counter would leave a step before it settles, passing over the steps behind it).
  //
  // The run ends at END. A motion without END ends after its last step that has items, once
  // nothing moves; a run that applies more steps than the motion has steps with items can only
  // have been led back by TIME into steps already run, which would repeat forever, and ends
  // too. Steps in which nothing moves and nothing is applied are passed in one go, so a
  // character that starts hundreds of steps late costs no more than one that starts at once.
  const std::optional<int32_t> lastStep = LastStepWithItems(*motion);
  const int32_t stepsWithItems = CountStepsWithItems(*motion);
  int32_t passes = 0;
  skip = false;
  for (int32_t updates = 0; updates < kMostFastForwardUpdates; ++updates) {
    if (wait > 0) {
      wait = 0;
      stopwatch.Restart();
      step = StepPlus(step, 1);
    }
    if (wait <= 0 && allSettled) {
      if (HasItemsAt(*motion, step)) {
        if (passes == stepsWithItems)
          break;
        ++passes;
        ApplyStepItems();
      } else if (lastStep && step < *lastStep && IntegrationIsIdle()) {
        // Idle updates would only count the steps up to the next one with items.
        step = NextStepWithItems(*motion, step).value_or(*lastStep);
        if (stepTime)
          settled.fill(true);
        continue;
      }
    }
    skip = false;  // a SKIP item changes nothing while the run is skipping anyway
    Integrate();
    const bool resting = (allSettled || !stepTime) && wait <= 0;
    if (finished || !lastStep || (resting && step > *lastStep))
      break;
  }
  skip = true;
}

bool AnimatedObject::IntegrationIsIdle() const {
  for (size_t i = 0; i < kQuantities.size(); ++i) {
    const Quantity& quantity = kQuantities[i];
    const double value = parameters.at(quantity.value);
    const double rate = parameters.at(quantity.rate);
    double next = value + rate;
    if (stepTime) {
      const double max = parameters.at(quantity.max);
      const double min = parameters.at(quantity.min);
      if (next >= max) {
        next = max;
      } else if (next <= min) {
        next = min;
      } else if (rate != 0) {
        return false;  // still moving: not settled
      }
    } else if (i >= kFirstClampedInRealTime) {
      next = std::clamp(next, 0.0, 1.0);
    }
    if (!(next == value))
      return false;
  }
  return true;
}

void AnimatedObject::Integrate() {
  if (stepTime) {
    IntegrateStepTime();
  } else {
    IntegrateRealTime();
  }
}

void AnimatedObject::IntegrateStepTime() {
  bool all = true;
  for (size_t i = 0; i < kQuantities.size(); ++i) {
    const Quantity& quantity = kQuantities[i];
    double& value = parameters.at(quantity.value);
    const double rate = parameters.at(quantity.rate);
    bool flag = true;
    if (rate != 0) {
      value += rate;
      flag = false;
    }
    const double max = parameters.at(quantity.max);
    const double min = parameters.at(quantity.min);
    if (value >= max) {
      value = max;
      flag = true;
    } else if (value <= min) {
      value = min;
      flag = true;
    }
    settled[i] = flag;
    all = all && flag;
  }
  allSettled = all;
  if ((allSettled && wait <= 0) || skip)
    step = StepPlus(step, 1);
}

void AnimatedObject::IntegrateRealTime() {
  for (size_t i = 0; i < kQuantities.size(); ++i) {
    const Quantity& quantity = kQuantities[i];
    double& value = parameters.at(quantity.value);
    value += parameters.at(quantity.rate);
    if (i >= kFirstClampedInRealTime) {
      if (value > 1) {
        value = 1;
      } else if (value < 0) {
        value = 0;
      }
    }
  }
  if (wait <= 0)
    step = StepPlus(step, 1);
}

}  // namespace tamiru
