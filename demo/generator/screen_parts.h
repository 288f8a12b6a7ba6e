// Pieces shared by the pictures of the save, load and config screens: each screen's colours,
// the spring backdrop, the frosted panel the rows lie on and the screen's heading.
#ifndef TAMIRU_DEMO_GENERATOR_SCREEN_PARTS_H_
#define TAMIRU_DEMO_GENERATOR_SCREEN_PARTS_H_

#include <cassert>
#include <cstdint>
#include <string_view>
#include <vector>

#include "demo/generator/drawings.h"

namespace tamiru::demo {

// The colours of one screen.
struct Accent {
  Colour washTop;  // the backdrop, from top to bottom
  Colour washBottom;
  Colour deep;   // dark glass: rows and buttons; white text reads on it
  Colour vivid;  // lit glass and marks
  Colour pale;   // rims and glows
  Colour ink;    // the heading and the labels on the light backdrop
};

Accent AccentOf(MenuScreen screen);

// The entry for `state` of a table of looks in the order normal, under the mouse, pressed;
// the buttons of these screens are never inert.
template <typename Look>
const Look& ForState(const Look (&looks)[3], ButtonState state) {
  assert(state != ButtonState::kInert);
  return looks[static_cast<size_t>(state)];
}

// The centre of the right-hand column, where the heading and the buttons lie (x 590..770).
inline constexpr float kColumnCentre = 680;

// The whole picture: the accent's wash, soft light falling from the upper left, a branch in
// bloom reaching in at the lower left, a cloud at the lower right and petals drifting
// everywhere but in `keepClear`. `seed` scatters the petals.
void DrawBackdrop(Canvas& canvas,
                  const Accent& accent,
                  const std::vector<Bounds>& keepClear,
                  uint32_t seed);

// A panel of frosted glass over the backdrop, rimmed in the accent.
void DrawFrostedPanel(Canvas& canvas, Bounds box, const Accent& accent);

// The screen's name at the top of the right-hand column (y 4..66): a small Latin word above
// the Japanese one, blossoms either side and a line below.
void DrawHeading(Canvas& canvas,
                 Lettering& lettering,
                 const Accent& accent,
                 std::string_view latin,
                 std::string_view name);

// A line of advice centred on `centre`, between two small blossoms.
void DrawHint(Canvas& canvas,
              Lettering& lettering,
              const Accent& accent,
              std::string_view text,
              Point centre);

}  // namespace tamiru::demo

#endif  // TAMIRU_DEMO_GENERATOR_SCREEN_PARTS_H_
