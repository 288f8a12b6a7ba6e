// Cost of one motion update. The screens make up to 64 updates per frame (speedExponent 6) for
// every layer and every character of the message text, so an update must cost a small fraction
// of a microsecond.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "layers/animated_object.h"
#include "layers/motion.h"
#include "platform/clock.h"
#include "platform/crt_random.h"

namespace {

using K = tamiru::MotionKeyword;

// A typical step-time entrance: slide in from the left while fading in, hold, end. It takes 20
// updates to slide and fade, then two more steps; after END the object is attached again.
tamiru::Motion SlideFadeMotion() {
  tamiru::Motion motion;
  motion.items = {
      {0, K::kX, -40},   {0, K::kA, 0},    {0, K::kVX, 2},  {0, K::kXMax, 0},
      {0, K::kVA, 0.05}, {0, K::kRX, 4},   {1, K::kVX, 0},  {1, K::kVA, 0},
      {1, K::kX, 0},     {2, K::kNone, 0}, {3, K::kEnd, 0},
  };
  return motion;
}

// Updates of objects running the motion; `state.range(0)` objects share it, as the characters
// of a message share theirs.
void BM_SlideFade(benchmark::State& state) {
  tamiru::VirtualClock clock;
  tamiru::CrtRandom random;
  tamiru::Motion motion = SlideFadeMotion();
  std::vector<std::unique_ptr<tamiru::AnimatedObject>> objects;
  for (int64_t i = 0; i < state.range(0); ++i) {
    objects.push_back(std::make_unique<tamiru::AnimatedObject>(clock, random));
    objects.back()->AttachMotion(&motion);
  }
  for (auto _ : state) {
    for (auto& object : objects) {
      object->Update();
      if (object->IsFinished())
        object->AttachMotion(&motion);
    }
    benchmark::DoNotOptimize(objects.front()->parameters.at(K::kX));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SlideFade)->Arg(1)->Arg(100);

// A text character idling after its motion ended: integration only.
void BM_Idle(benchmark::State& state) {
  tamiru::VirtualClock clock;
  tamiru::CrtRandom random;
  tamiru::AnimatedObject object(clock, random);
  tamiru::Motion motion;
  motion.items = {{0, K::kA, 1}, {0, K::kEnd, 0}};
  object.AttachMotion(&motion);
  for (auto _ : state) {
    object.Update();
    benchmark::DoNotOptimize(object.step);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Idle);

}  // namespace
