/*
 * Looks keyword spellings up in both directions, reads a motion's items step by step, and creates
 * and fills the motions of a table. The reader scans the whole item list from its start for each
 * step, so a step's items may be spread anywhere in the list.
 */
#include "layers/motion.h"

#include <array>
#include <cassert>

namespace tamiru {
namespace {

// The spellings, in index order: lookups compare in this order and take the first match.
constexpr std::array<std::string_view, MotionKeyword::kCount> kKeywordNames = {
    // 0..26
    "X", "Y", "Z", "XMIN", "YMIN", "ZMIN", "XMAX", "YMAX", "ZMAX", "VX", "VY", "VZ", "VXMIN",
    "VYMIN", "VZMIN", "VXMAX", "VYMAX", "VZMAX", "AX", "AY", "AZ", "RX", "RY", "RZ", "RVX", "RVY",
    "RVZ",
    // 27..44
    "W", "H", "WMIN", "HMIN", "WMAX", "HMAX", "VW", "VH", "VWMIN", "VHMIN", "VWMAX", "VHMAX", "AW",
    "AH", "RW", "RH", "RVW", "RVH",
    // 45..62
    "SX", "SY", "SXMIN", "SYMIN", "SXMAX", "SYMAX", "VSX", "VSY", "VSXMIN", "VSYMIN", "VSXMAX",
    "VSYMAX", "ASX", "ASY", "RSX", "RSY", "RVSX", "RVSY",
    // 63..71
    "T", "TMIN", "TMAX", "VT", "VTMIN", "VTMAX", "AT", "RT", "RVT",
    // 72..107
    "A", "R", "G", "B", "AMIN", "RMIN", "GMIN", "BMIN", "AMAX", "RMAX", "GMAX", "BMAX", "VA", "VR",
    "VG", "VB", "VAMIN", "VRMIN", "VGMIN", "VBMIN", "VAMAX", "VRMAX", "VGMAX", "VBMAX", "AA", "AR",
    "AG", "AB", "RA", "RR", "RG", "RB", "RVA", "RVR", "RVG", "RVB",
    // 108..125
    "INDEX", "ALIGNX", "ALIGNY", "PLAY", "PLAY2", "STOP", "VOL", "VOLMIN", "VOLMAX", "VVOL", "TIME",
    "END", "SKIP", "REALTIME", "STEPTIME", "WAIT", "RWAIT", "NONE"};

// The enum and the spellings must agree at both ends of every group.
static_assert(kKeywordNames[MotionKeyword::kRVZ] == "RVZ");
// Adding or removing a keyword inside a group shifts the spellings after it, so the check at that
// group's end fails to compile.
static_assert(kKeywordNames[MotionKeyword::kRVH] == "RVH");
static_assert(kKeywordNames[MotionKeyword::kRVSY] == "RVSY");
static_assert(kKeywordNames[MotionKeyword::kRVT] == "RVT");
static_assert(kKeywordNames[MotionKeyword::kRVB] == "RVB");
static_assert(kKeywordNames[MotionKeyword::kVVol] == "VVOL");
static_assert(kKeywordNames[MotionKeyword::kNone] == "NONE");

}  // namespace

int32_t MotionKeyword::Find(std::string_view name) {
  for (size_t i = 0; i < kKeywordNames.size(); ++i) {
    // A linear scan, exact and case-sensitive: "VX" gives 9, "vx" gives -1.
    if (kKeywordNames[i] == name)
      return static_cast<int32_t>(i);
  }
  return -1;
}

std::string_view MotionKeyword::Name(int32_t index) {
  if (index < 0 || index >= kCount)
    return {};
  return kKeywordNames[static_cast<size_t>(index)];
}

const MotionItem* Motion::BeginStep(int32_t step) {
  // The position goes back to 0, so items of this step added after items of later steps are still
  // found.
  readerStep = step;
  readerPosition = 0;
  return NextItem();
}

const MotionItem* Motion::NextItem() {
  const auto count = static_cast<int32_t>(items.size());
  while (readerPosition < count) {
    // The position advances before the test, so the next call starts after the item returned: with
    // items of steps 0, 1, 0, BeginStep(0) gives the first, NextItem the third, then null.
    const MotionItem& item = items[static_cast<size_t>(readerPosition++)];
    if (item.step == readerStep)
      return &item;
  }
  return nullptr;
}

int32_t MotionTable::Find(std::string_view name) const {
  for (const Motion& motion : motions) {
    // Create does not check names, so of two motions with one name only the first is found.
    if (motion.name == name)
      return motion.id;
  }
  return -1;
}

int32_t MotionTable::Create(std::string_view name) {
  Motion& motion = motions.emplace_back();
  // After the append the size less one is the new motion's position: the third motion gets id 2.
  motion.id = static_cast<int32_t>(motions.size()) - 1;
  motion.name.assign(name);
  return motion.id;
}

Motion& MotionTable::at(int32_t id) {
  assert(id >= 0 && id < size());
  return motions[static_cast<size_t>(id)];
}

const Motion& MotionTable::at(int32_t id) const {
  assert(id >= 0 && id < size());
  return motions[static_cast<size_t>(id)];
}

void MotionTable::AddItem(int32_t id, int32_t step, int32_t keyword, double value) {
  // Only the keyword is checked; the step is stored as given.
  if (keyword < 0 || keyword >= MotionKeyword::kCount)
    return;
  at(id).items.push_back({step, keyword, value});
}

}  // namespace tamiru
