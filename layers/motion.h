// Motions: named, step-numbered programs of parameter assignments that animate layers and the
// characters of text layers.
//
// A motion is a list of (step, keyword, value) items in the order they were defined. The motion
// table owns every motion of a run; scripts define them with `Move` and `MsgMove` blocks, the
// interface screens build a few in code, and animated objects run them (animated_object.h).
#ifndef TAMIRU_LAYERS_MOTION_H_
#define TAMIRU_LAYERS_MOTION_H_

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tamiru {

// The keyword vocabulary of motion items, by index.
//
// The indices are an unscoped enum inside a struct rather than an enum class: the number itself
// is the data (a MotionItem stores it, a ParameterBlock is indexed by it, the interpreter works
// on ranges of it), so it has to convert to int32_t freely, while the struct still keeps the
// names out of the surrounding namespace (MotionKeyword::kX).
struct MotionKeyword {
  // One row per group of related keywords.
  // clang-format off
  enum Index : int32_t {
    // Position, its limits, velocity, velocity limits, acceleration and random ranges.
    kX = 0, kY, kZ,
    kXMin, kYMin, kZMin,
    kXMax, kYMax, kZMax,
    kVX, kVY, kVZ,
    kVXMin, kVYMin, kVZMin,
    kVXMax, kVYMax, kVZMax,
    kAX, kAY, kAZ,
    kRX, kRY, kRZ,
    kRVX, kRVY, kRVZ,
    // Scale factors.
    kW = 27, kH,
    kWMin, kHMin,
    kWMax, kHMax,
    kVW, kVH,
    kVWMin, kVHMin,
    kVWMax, kVHMax,
    kAW, kAH,
    kRW, kRH,
    kRVW, kRVH,
    // Source offset inside the picture (scrolling).
    kSX = 45, kSY,
    kSXMin, kSYMin,
    kSXMax, kSYMax,
    kVSX, kVSY,
    kVSXMin, kVSYMin,
    kVSXMax, kVSYMax,
    kASX, kASY,
    kRSX, kRSY,
    kRVSX, kRVSY,
    // Rotation in turns.
    kT = 63, kTMin, kTMax,
    kVT, kVTMin, kVTMax,
    kAT, kRT, kRVT,
    // Opacity and colour factors, 0..1.
    kA = 72, kR, kG, kB,
    kAMin, kRMin, kGMin, kBMin,
    kAMax, kRMax, kGMax, kBMax,
    kVA, kVR, kVG, kVB,
    kVAMin, kVRMin, kVGMin, kVBMin,
    kVAMax, kVRMax, kVGMax, kVBMax,
    kAA, kAR, kAG, kAB,
    kRA, kRR, kRG, kRB,
    kRVA, kRVR, kRVG, kRVB,
    // Layout integers.
    kIndex = 108, kAlignX, kAlignY,
    // Sound.
    kPlay = 111, kPlay2, kStop,
    kVol, kVolMin, kVolMax, kVVol,
    // Control of the step counter and the modes.
    kTime = 118, kEnd, kSkip, kRealTime, kStepTime, kWait, kRWait, kNone,
  };
  // clang-format on

  static constexpr int32_t kCount = 126;

  // The index of the keyword spelled exactly `name` (byte for byte, case-sensitive, whole
  // string), or -1.
  static int32_t Find(std::string_view name);
  // The spelling of keyword `index`; empty outside 0..125.
  static std::string_view Name(int32_t index);
};

// One line of a motion definition.
struct MotionItem {
  int32_t step = 0;     // the step at which the item is applied; the first step is 0
  int32_t keyword = 0;  // MotionKeyword index, 0..125
  double value = 0;
};

// A named motion and its items, kept in the order they were added.
//
// The reader (BeginStep, NextItem) lives in the motion and is shared by every object the motion
// is attached to; each object positions it right before it reads, so nothing of it carries over
// from one object to the next.
struct Motion {
  // The items of `step` in the order they were added, wherever they stand in the list: the first
  // one, or null. Positions the reader on that step.
  const MotionItem* BeginStep(int32_t step);
  // The next item of the reader's step, or null.
  const MotionItem* NextItem();

  int32_t id = -1;   // position in the MotionTable
  std::string name;  // Shift-JIS; compared byte for byte
  std::vector<MotionItem> items;
  int32_t readerPosition = 0;  // index of the next item the reader examines
  int32_t readerStep = 0;
  int32_t startDelay = 0;  // steps by which each further character of a text starts later
  // The font characters driven by this motion are drawn with (set by MsgMove); -1 for the
  // default font. The text renderer fills it and owns what the number stands for.
  int32_t fontId = -1;
};

// All motions of a run, in creation order. Nothing is removed while the table lives, so a
// motion's id is its position, and references to motions stay valid as the table grows.
class MotionTable {
 public:
  // The id of the first motion named exactly `name`, or -1.
  int32_t Find(std::string_view name) const;
  // Appends an empty motion with the next id and returns that id.
  int32_t Create(std::string_view name);
  // The motion with that id; the id must be one handed out by Create.
  Motion& at(int32_t id);
  const Motion& at(int32_t id) const;
  // Appends an item to the motion with that id. A keyword outside the vocabulary (negative, as
  // a failed lookup gives, or past the last index) adds nothing.
  void AddItem(int32_t id, int32_t step, int32_t keyword, double value);
  int32_t size() const { return static_cast<int32_t>(motions.size()); }

 private:
  // A deque keeps every motion where it is when another is appended: attached objects hold
  // plain pointers to them.
  std::deque<Motion> motions;
};

}  // namespace tamiru

#endif  // TAMIRU_LAYERS_MOTION_H_
