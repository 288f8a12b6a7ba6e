// Pieces shared by the pictures of the menu screens (save, load, config, the message history,
// the galleries and the music room): each screen's colours, the spring backdrop, the frosted
// panel the rows lie on, the screen's heading, the page plate and the glass buttons.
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

// Whether the backdrop has its branch in bloom at the lower left.
enum class Branch { kLowerLeft, kNone };

// The whole picture: the accent's wash, soft light falling from the upper left, a branch in
// bloom reaching in at the lower left (unless `branch` says not), a cloud at the lower right
// and petals drifting everywhere but in `keepClear`. `seed` scatters the petals.
void DrawBackdrop(Canvas& canvas,
                  const Accent& accent,
                  const std::vector<Bounds>& keepClear,
                  uint32_t seed,
                  Branch branch = Branch::kLowerLeft);

// A panel of frosted glass over the backdrop, rimmed in the accent.
void DrawFrostedPanel(Canvas& canvas, Bounds box, const Accent& accent);

// The screen's name: a small Latin word above the Japanese one (32 pixels high, centred on
// `centre`), blossoms either side and a line below; 66 pixels from the Latin word's top to the
// line. By default at the top of the right-hand column (y 4..66).
void DrawHeading(Canvas& canvas,
                 Lettering& lettering,
                 const Accent& accent,
                 std::string_view latin,
                 std::string_view name,
                 Point centre = {kColumnCentre, 40});

// The plate around a screen's two page buttons, and on it the dark window the page number
// shows in.
void DrawPagePlate(Canvas& canvas, const Accent& accent, Bounds plate, Bounds window);

// A line of advice centred on `centre`, between two small blossoms.
void DrawHint(Canvas& canvas,
              Lettering& lettering,
              const Accent& accent,
              std::string_view text,
              Point centre);

// The glass of the screen's buttons in each state: the deep colour at rest, lit in the vivid
// colour under the mouse, sunk and darker when pressed.
GlassLook AccentGlass(const Accent& accent, ButtonState state);

// A button of that glass filling a `width` x `height` picture, its label set `fontHeight`
// pixels high (blank when empty), with a small blossom at each end when `blossoms` is set.
Canvas DrawAccentButton(Lettering& lettering,
                        const Accent& accent,
                        int width,
                        int height,
                        int fontHeight,
                        std::string_view label,
                        ButtonState state,
                        bool blossoms);

}  // namespace tamiru::demo

#endif  // TAMIRU_DEMO_GENERATOR_SCREEN_PARTS_H_
