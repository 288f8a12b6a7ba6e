#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "layers/animated_object.h"
#include "layers/motion.h"
#include "platform/clock.h"
#include "platform/crt_random.h"

namespace tamiru {
namespace {

using K = MotionKeyword;

// Probes name what to read by the keyword that writes it: a value keyword reads the parameter,
// the others the field they set.
constexpr int32_t kStep = K::kTime;
constexpr int32_t kFinished = K::kEnd;
constexpr int32_t kSkipFlag = K::kSkip;
constexpr int32_t kStepTimeMode = K::kStepTime;

double Probe(const AnimatedObject& object, int32_t keyword) {
  if (ParameterBlock::Holds(keyword))
    return object.parameters.at(keyword);
  switch (keyword) {
    case K::kIndex:
      return object.index;
    case K::kAlignX:
      return object.alignX;
    case K::kAlignY:
      return object.alignY;
    case K::kTime:
      return object.step;
    case K::kEnd:
      return object.finished;
    case K::kSkip:
      return object.skip;
    case K::kRealTime:
      return object.realTime;
    case K::kStepTime:
      return object.stepTime;
    case K::kWait:
      return object.wait;
    case K::kRWait:
      return object.waitRange;
    default:
      ADD_FAILURE() << "no probe for keyword " << keyword;
      return std::nan("");
  }
}

TEST(CrtRandomTest, RuntimeSequence) {
  const std::vector<int32_t> expected = {41, 18467, 6334, 26500, 19169};
  CrtRandom fresh;
  CrtRandom seeded(7);
  seeded.Seed(1);
  for (int32_t value : expected) {
    EXPECT_EQ(fresh.Next(), value);
    EXPECT_EQ(seeded.Next(), value);
  }
}

class AnimatedObjectTest : public testing::Test {
 protected:
  VirtualClock clock;
  CrtRandom random;  // seed 1
};

enum class Start {
  kAttach,          // attach the motion
  kAttachSkipping,  // set the skip flag, then attach (attaching keeps it)
  kDetached,        // attach, then detach: step-time mode without a motion
  kNoMotion,        // never attach: the reset state, real-time mode
};

TEST_F(AnimatedObjectTest, Updates) {
  struct Case {
    std::string name;
    std::vector<MotionItem> items;
    Start start;
    std::vector<std::pair<int32_t, double>> initial;  // parameters set before the start
    int32_t startStep;                                // the step counter after the start
    int updates;
    std::vector<std::pair<int32_t, double>> expected;
  };
  const Case cases[] = {
      // Step-time mode: a step's items apply once, the step advances when nothing moves.
      {"item then END, one update",
       {{0, K::kX, 100}, {1, K::kEnd, 0}},
       Start::kAttach,
       {},
       0,
       1,
       {{K::kX, 100}, {kStep, 1}, {kFinished, 0}}},
      {"item then END, two updates",
       {{0, K::kX, 100}, {1, K::kEnd, 0}},
       Start::kAttach,
       {},
       0,
       2,
       {{K::kX, 100}, {kStep, 2}, {kFinished, 1}}},
      {"velocity short of its limit",
       {{0, K::kVX, 3}, {0, K::kXMax, 10}},
       Start::kAttach,
       {},
       0,
       3,
       {{K::kX, 9}, {kStep, 0}}},
      {"velocity reaches its limit",
       {{0, K::kVX, 3}, {0, K::kXMax, 10}},
       Start::kAttach,
       {},
       0,
       4,
       {{K::kX, 10}, {K::kVX, 3}, {kStep, 1}}},
      {"velocity held to its own limit",
       {{0, K::kSYMax, 5000}, {0, K::kVSY, 2000}},
       Start::kAttach,
       {},
       0,
       1,
       {{K::kVSY, 1024}, {K::kSY, 2000}}},
      {"step-time fade-out reaches 0",
       {{0, K::kA, 1}, {0, K::kVA, -0.5}},
       Start::kAttach,
       {},
       0,
       2,
       {{K::kA, 0}, {K::kVA, -0.5}, {kStep, 1}}},
      {"END is only a mark",
       {{0, K::kEnd, 0}, {1, K::kX, 4}},
       Start::kAttach,
       {},
       0,
       2,
       {{K::kX, 4}, {kFinished, 1}}},
      {"TIME jumps to its step",
       {{0, K::kTime, 5}, {1, K::kX, 1}, {5, K::kY, 2}},
       Start::kAttach,
       {},
       0,
       2,
       {{K::kX, 0}, {K::kY, 2}, {kStep, 6}}},
      {"TIME to a step without items idles",
       {{0, K::kTime, 10}, {1, K::kX, 1}},
       Start::kAttach,
       {},
       0,
       5,
       {{K::kX, 0}, {kStep, 14}}},
      {"layout integers truncate toward zero",
       {{0, K::kIndex, 2.9}, {0, K::kAlignX, -1.7}, {0, K::kAlignY, 1}},
       Start::kAttach,
       {},
       0,
       1,
       {{K::kIndex, 2}, {K::kAlignX, -1}, {K::kAlignY, 1}}},
      {"keywords without effect",
       {{0, K::kAW, 5},
        {0, K::kASX, 3},
        {0, K::kAA, 0.5},
        {0, K::kRSX, 7},
        {0, K::kPlay, 1},
        {0, K::kNone, 1}},
       Start::kAttach,
       {},
       0,
       1,
       {{K::kAW, 0}, {K::kASX, 0}, {K::kAA, 0}, {K::kRSX, 0}, {kStep, 1}}},
      {"delayed start runs negative steps",
       {{-1, K::kX, 3}, {0, K::kY, 4}},
       Start::kAttach,
       {},
       -2,
       2,
       {{K::kX, 3}, {K::kY, 0}, {kStep, 0}}},
      {"delayed start reaches step 0",
       {{-1, K::kX, 3}, {0, K::kY, 4}},
       Start::kAttach,
       {},
       -2,
       3,
       {{K::kY, 4}, {kStep, 1}}},

      // Real-time mode: the step counts updates; colour and volume are held to [0, 1] only.
      {"real-time step n applies in update n+1, not before",
       {{0, K::kRealTime, 0}, {2, K::kX, 5}},
       Start::kAttach,
       {},
       0,
       2,
       {{K::kX, 0}, {kStep, 2}, {kStepTimeMode, 0}}},
      {"real-time step n applies in update n+1",
       {{0, K::kRealTime, 0}, {2, K::kX, 5}},
       Start::kAttach,
       {},
       0,
       3,
       {{K::kX, 5}, {kStep, 3}}},
      {"real-time fade-out adds once",
       {{0, K::kRealTime, 0}, {0, K::kA, 1}, {0, K::kVA, -0.1}},
       Start::kAttach,
       {},
       0,
       1,
       {{K::kA, 0.9}, {K::kVA, 0}}},
      {"real-time fade-out stays",
       {{0, K::kRealTime, 0}, {0, K::kA, 1}, {0, K::kVA, -0.1}},
       Start::kAttach,
       {},
       0,
       5,
       {{K::kA, 0.9}, {K::kVA, 0}, {kStep, 5}}},
      {"real-time ignores position limits",
       {{0, K::kRealTime, 0}, {0, K::kX, 1000}, {0, K::kVX, 100}},
       Start::kAttach,
       {},
       0,
       1,
       {{K::kX, 1100}}},
      {"real-time holds opacity to 1",
       {{0, K::kRealTime, 0}, {0, K::kA, 0.95}, {0, K::kVA, 0.1}},
       Start::kAttach,
       {},
       0,
       1,
       {{K::kA, 1}, {K::kVA, 0.1}}},
      {"STEPTIME switches back",
       {{0, K::kRealTime, 0}, {1, K::kStepTime, 0}},
       Start::kAttach,
       {},
       0,
       2,
       {{kStepTimeMode, 1}, {K::kRealTime, 0}}},

      // Skipping runs the rest of the motion in one update, as the updates to come would have
      // run it: the object ends where the motion leaves it.
      {"skip runs a fade-in to its end",
       {{0, K::kA, 0}, {0, K::kVA, 0.05}, {5, K::kEnd, 0}},
       Start::kAttachSkipping,
       {},
       0,
       1,
       {{K::kA, 1}, {K::kVA, 0.05}, {kFinished, 1}, {kStep, 6}, {kSkipFlag, 1}}},
      {"skip runs a step-time slide to its limit",
       {{0, K::kX, 120}, {0, K::kVX, -2}, {0, K::kXMin, 0}, {10, K::kEnd, 0}},
       Start::kAttachSkipping,
       {},
       0,
       1,
       {{K::kX, 0}, {kFinished, 1}}},
      {"skip runs a real-time motion step by step",
       {{0, K::kRealTime, 0}, {0, K::kVX, 2}, {20, K::kVX, 0}, {21, K::kEnd, 0}},
       Start::kAttachSkipping,
       {{K::kX, -40}},
       0,
       1,
       {{K::kX, 0}, {K::kVX, 0}, {kFinished, 1}}},
      {"skip of a fade-out leaves the layer hidden",
       {{0, K::kA, 1}, {0, K::kAMin, 0}, {0, K::kVA, -0.04}, {10, K::kEnd, 0}},
       Start::kAttachSkipping,
       {},
       0,
       1,
       {{K::kA, 0}, {kFinished, 1}}},
      {"skip stops at END",
       {{0, K::kX, 1}, {3, K::kEnd, 0}, {5, K::kY, 9}},
       Start::kAttachSkipping,
       {},
       0,
       1,
       {{K::kX, 1}, {K::kY, 0}, {kFinished, 1}, {kStep, 4}}},
      {"SKIP item starts skipping",
       {{0, K::kSkip, 0}, {3, K::kX, 9}, {4, K::kEnd, 0}},
       Start::kAttach,
       {},
       0,
       2,
       {{kSkipFlag, 1}, {K::kX, 9}, {kFinished, 1}, {kStep, 5}}},
      {"skip after END advances while moving",
       {{0, K::kEnd, 0}, {0, K::kVX, 5}},
       Start::kAttachSkipping,
       {},
       0,
       2,
       {{K::kX, 10}, {kStep, 1}, {kFinished, 1}}},

      // Attaching and running without a motion.
      {"attach keeps values and sets the limits",
       {},
       Start::kAttach,
       {{K::kX, 50}, {K::kVX, 1}, {K::kA, 0.5}, {K::kXMin, 7}, {K::kRX, 3}},
       0,
       0,
       {{K::kX, 50},
        {K::kVX, 1},
        {K::kA, 0.5},
        {K::kRX, 3},
        {K::kXMin, -1024},
        {K::kVSYMax, 1024},
        {K::kWMin, -1},
        {K::kVHMax, 2},
        {K::kTMin, -1},
        {K::kVTMax, 1},
        {K::kAMin, 0},
        {K::kBMax, 1},
        {K::kVAMin, -1},
        {K::kVBMax, 1},
        {K::kVolMin, -1},
        {K::kVolMax, 1},
        {kStepTimeMode, 1},
        {kFinished, 0},
        {kStep, 0}}},
      {"no motion: real-time integration only",
       {{0, K::kX, 100}},
       Start::kNoMotion,
       {{K::kVX, 2}},
       0,
       3,
       {{K::kX, 6}, {K::kXMax, 0}, {K::kR, 1}, {kStep, 3}}},
      {"detached: step-time integration only",
       {{0, K::kX, 100}},
       Start::kDetached,
       {{K::kVX, 2}},
       0,
       3,
       {{K::kX, 6}, {kStep, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Motion motion;
    motion.items = c.items;
    AnimatedObject object(clock, random);
    for (const auto& [keyword, value] : c.initial)
      object.parameters.at(keyword) = value;
    switch (c.start) {
      case Start::kAttachSkipping:
        object.skip = true;
        object.AttachMotion(&motion);
        break;
      case Start::kAttach:
        object.AttachMotion(&motion);
        break;
      case Start::kDetached:
        object.AttachMotion(&motion);
        object.DetachMotion();
        break;
      case Start::kNoMotion:
        break;
    }
    if (c.startStep != 0)
      object.step = c.startStep;
    for (int i = 0; i < c.updates; ++i)
      object.Update();
    for (const auto& [probe, value] : c.expected)
      EXPECT_DOUBLE_EQ(Probe(object, probe), value) << "probe " << K::Name(probe);
  }
}

// One generator serves every object: each item with a random range takes one draw, in the
// order the items are applied, also when its range is 0. Seed 1 draws 41, 18467, 6334.
TEST_F(AnimatedObjectTest, RandomRangesDrawInItemOrder) {
  Motion first;
  first.items = {{0, K::kRX, 10}, {0, K::kX, 100}, {0, K::kY, 5}, {0, K::kA, 0.5}};
  Motion second;
  second.items = {{0, K::kRX, 10}, {0, K::kX, 100}};
  AnimatedObject a(clock, random);
  AnimatedObject b(clock, random);
  a.AttachMotion(&first);
  b.AttachMotion(&second);
  a.Update();
  b.Update();
  EXPECT_DOUBLE_EQ(a.parameters.at(K::kX), 95.01251258888516);  // 41
  EXPECT_EQ(a.parameters.at(K::kY), 5);                         // 18467, range 0
  EXPECT_EQ(a.parameters.at(K::kA), 0.5);                       // no draw
  EXPECT_DOUBLE_EQ(b.parameters.at(K::kX), 96.93304239020966);  // 6334
  EXPECT_EQ(random.Next(), 26500);
}

// A wait holds the step counter, in either mode, until the stopwatch reaches it; the update in
// which it runs out moves to the next step and applies that step's items.
TEST_F(AnimatedObjectTest, WaitHoldsTheStep) {
  for (int32_t mode : {K::kStepTime, K::kRealTime}) {
    SCOPED_TRACE(K::Name(mode));
    Motion motion;
    motion.items = {{0, mode, 0}, {0, K::kWait, 0.5}, {1, K::kX, 7}};
    AnimatedObject object(clock, random);
    object.AttachMotion(&motion);
    object.Update();
    EXPECT_EQ(object.wait, 0.5);
    EXPECT_EQ(object.step, 0);
    clock.AdvanceMs(499);
    object.Update();
    EXPECT_EQ(object.step, 0);
    EXPECT_EQ(object.parameters.at(K::kX), 0);
    clock.AdvanceMs(1);
    object.Update();
    EXPECT_EQ(object.wait, 0);
    EXPECT_EQ(object.parameters.at(K::kX), 7);
    EXPECT_EQ(object.step, 2);
  }
}

TEST_F(AnimatedObjectTest, SkipEndsAWaitAtOnce) {
  Motion motion;
  motion.items = {{0, K::kWait, 0.5}, {1, K::kX, 7}};
  AnimatedObject object(clock, random);
  object.AttachMotion(&motion);
  object.Update();
  object.skip = true;
  object.Update();
  EXPECT_EQ(object.wait, 0);
  EXPECT_EQ(object.parameters.at(K::kX), 7);
}

// RWAIT widens later waits by a random share and restarts the stopwatch. Seed 1 draws 41 first:
// 0.5 + (41 / 32767 - 0.5) x 0.2 = 0.40025... seconds.
TEST_F(AnimatedObjectTest, RandomWaitRange) {
  Motion motion;
  motion.items = {{0, K::kRWait, 0.2}, {0, K::kWait, 0.5}, {1, K::kX, 7}};
  AnimatedObject object(clock, random);
  object.AttachMotion(&motion);
  object.Update();
  EXPECT_DOUBLE_EQ(object.waitRange, 0.2);
  EXPECT_DOUBLE_EQ(object.wait, 0.4002502517777032);
  clock.AdvanceMs(400);
  object.Update();
  EXPECT_EQ(object.parameters.at(K::kX), 0);
  clock.AdvanceMs(1);
  object.Update();
  EXPECT_EQ(object.parameters.at(K::kX), 7);
}

// Skipping a motion that never reaches END must still end the update.
TEST_F(AnimatedObjectTest, SkipRunWithoutEndStops) {
  struct Case {
    std::string name;
    std::vector<MotionItem> items;
    std::vector<std::pair<int32_t, double>> expected;  // after one update
  };
  const Case cases[] = {
      // The run stops once the last step with items (7) has run and nothing moves.
      {"no END",
       {{0, K::kX, 1}, {3, K::kY, 2}, {7, K::kZ, 3}},
       {{K::kX, 1}, {K::kY, 2}, {K::kZ, 3}, {kFinished, 0}, {kStep, 8}}},
      // A TIME back to the start would repeat the same steps forever.
      {"TIME loop", {{0, K::kX, 1}, {1, K::kTime, 0}}, {{K::kX, 1}, {kFinished, 0}}},
      // Jumping back is fine as long as the run reaches END: steps 0, 3, 4, 1.
      {"TIME back to END",
       {{0, K::kTime, 3}, {1, K::kEnd, 0}, {3, K::kX, 5}, {4, K::kTime, 1}},
       {{K::kX, 5}, {kFinished, 1}}},
      {"no items", {}, {{kFinished, 0}, {kStep, 1}}},
      // A velocity that would take millions of updates to reach its limit.
      {"creeping to a far limit",
       {{0, K::kVX, 1e-6}, {1, K::kEnd, 0}},
       {{kFinished, 0}, {kStep, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Motion motion;
    motion.items = c.items;
    AnimatedObject object(clock, random);
    object.skip = true;
    object.AttachMotion(&motion);
    object.Update();
    for (const auto& [probe, value] : c.expected)
      EXPECT_EQ(Probe(object, probe), value) << "probe " << K::Name(probe);
    object.Update();  // a further update past the end terminates too
  }
}

// A skipped motion ends exactly where the same motion run update by update leaves the object:
// position, opacity, step and the random draws, for the shapes of motion games use.
TEST_F(AnimatedObjectTest, SkippedMotionEndsWhereItsUpdatesEnd) {
  const std::vector<std::vector<MotionItem>> motions = {
      {{0, K::kA, 0}, {0, K::kAMax, 1}, {0, K::kVA, 0.04}, {10, K::kEnd, 0}},
      {{0, K::kA, 0}, {0, K::kAMax, 0.85}, {0, K::kVA, 0.01}, {0, K::kY, -30}, {0, K::kVY, 0.5},
       {0, K::kYMax, 0}, {10, K::kEnd, 0}},
      {{0, K::kRX, 40}, {0, K::kX, 100}, {0, K::kWait, 2}, {1, K::kVX, -3}, {1, K::kXMin, 10},
       {2, K::kRT, 0.5}, {2, K::kT, 0.25}, {4, K::kEnd, 0}},
      {{0, K::kRealTime, 0}, {0, K::kX, -40}, {0, K::kVX, 2}, {0, K::kA, 0}, {0, K::kVA, 0.05},
       {20, K::kVX, 0}, {20, K::kVA, 0}, {20, K::kWait, 0.5}, {21, K::kEnd, 0}},
      {{0, K::kVX, 1}, {0, K::kAX, 0.5}, {0, K::kVXMax, 8}, {0, K::kXMax, 300}, {3, K::kEnd, 0}},
  };
  for (size_t m = 0; m < motions.size(); ++m) {
    SCOPED_TRACE(m);
    Motion motion;
    motion.items = motions[m];
    CrtRandom playedRandom(5), skippedRandom(5);
    AnimatedObject played(clock, playedRandom), skipped(clock, skippedRandom);
    played.AttachMotion(&motion);
    int updates = 0;
    while (!played.IsFinished() && updates < 100000) {
      played.Update();
      clock.AdvanceMs(16);
      ++updates;
    }
    ASSERT_TRUE(played.IsFinished());
    skipped.skip = true;
    skipped.AttachMotion(&motion);
    skipped.Update();
    EXPECT_TRUE(skipped.IsFinished());
    EXPECT_EQ(skipped.step, played.step);
    for (int32_t k = 0; k <= K::kRVB; ++k)
      EXPECT_EQ(skipped.parameters.at(k), played.parameters.at(k)) << K::Name(k);
    EXPECT_EQ(skippedRandom.Next(), playedRandom.Next());
  }
}

TEST_F(AnimatedObjectTest, ResetAttachRestartDetach) {
  Motion motion;
  motion.items = {{0, K::kX, 5}};
  AnimatedObject object(clock, random);

  // A new object is reset: invisible, finished, natural size and colour, every limit 0.
  EXPECT_EQ(object.motion, nullptr);
  EXPECT_TRUE(object.IsFinished());
  EXPECT_FALSE(object.stepTime);
  EXPECT_FALSE(object.allSettled);
  for (int32_t k : {K::kA, K::kX, K::kXMax, K::kAMax, K::kVolMin})
    EXPECT_EQ(object.parameters.at(k), 0) << K::Name(k);
  for (int32_t k : {K::kW, K::kH, K::kR, K::kG, K::kB, K::kVol})
    EXPECT_EQ(object.parameters.at(k), 1) << K::Name(k);

  object.AttachMotion(&motion);
  EXPECT_EQ(object.motion, &motion);
  EXPECT_FALSE(object.IsFinished());
  EXPECT_TRUE(object.allSettled);
  object.Update();
  object.skip = true;
  object.waitRange = 0.3;
  object.alignX = 1;

  // Restart resets the values and starts the same motion over; only the skip flag survives.
  object.RestartMotion();
  EXPECT_EQ(object.motion, &motion);
  EXPECT_TRUE(object.skip);
  EXPECT_EQ(object.parameters.at(K::kX), 0);
  EXPECT_EQ(object.parameters.at(K::kXMax), 1024);
  EXPECT_EQ(object.waitRange, 0);
  EXPECT_EQ(object.alignX, 0);
  EXPECT_EQ(object.step, 0);
  EXPECT_FALSE(object.IsFinished());
  EXPECT_TRUE(object.stepTime);

  // Reset keeps the motion and the stopwatch.
  clock.AdvanceMs(300);
  object.ResetParameters();
  EXPECT_EQ(object.motion, &motion);
  EXPECT_FALSE(object.skip);
  EXPECT_EQ(object.parameters.at(K::kXMax), 0);
  EXPECT_DOUBLE_EQ(object.stopwatch.ElapsedSinceStart(), 0.3);
  object.RestartStopwatch();
  EXPECT_EQ(object.stopwatch.ElapsedSinceStart(), 0);

  object.DetachMotion();
  EXPECT_EQ(object.motion, nullptr);
}

}  // namespace
}  // namespace tamiru
