// Laying a row of ARGB texels over a row of ARGB pixels with alpha blending, with the exact
// arithmetic of SDL 2's software blitters (SDL 2.26 on x86-64), so that the software graphics
// device can draw unscaled quads itself and show the same pixels SDL's own copy would.
//
// SDL picks its blitter by the texture's modulation, and the two do not round alike:
//  - colour white (no modulation): the per-pixel alpha blitter. Texel alpha 0 leaves the pixel,
//    255 replaces it (alpha included); any other alpha a gives each colour channel
//    (s x a >> 8) + (d x (255 - a) >> 8) and the alpha channel (a x 255 >> 8) +
//    (dA x (255 - a) >> 8).
//  - any other colour (m): the generic blitter, every step a truncating division by 255:
//    a' = sA x mA / 255, s' = (s x m / 255) x a' / 255, then d = s' + (255 - a') x d / 255 for
//    each colour channel and dA = a' + (255 - a') x dA / 255 for alpha.
#ifndef TAMIRU_PLATFORM_TEXEL_BLEND_H_
#define TAMIRU_PLATFORM_TEXEL_BLEND_H_

#include "platform/graphics_device.h"

namespace tamiru {

// Blends `count` texels, each multiplied by `colour`, over `pixels` (rows may not overlap).
// Uses SSE2 where the machine has it, four pixels at a time.
void BlendTexels(const Argb* texels, Argb* pixels, int count, Argb colour);

// The same, one pixel at a time in plain integer arithmetic: what BlendTexels does without
// SSE2 and for the last pixels of a row. Tests hold the two against each other.
void BlendTexelsPortable(const Argb* texels, Argb* pixels, int count, Argb colour);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_TEXEL_BLEND_H_
