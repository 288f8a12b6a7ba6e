// Reading PNG files into the game's pictures.
//
// Every colour type and bit depth becomes 8-bit ARGB (palettes and low bit depths expanded,
// grey copied into the three colours, transparency chunks turned into alpha, pictures without
// alpha opaque, 16-bit samples scaled to 8 bits by rounding v * 255 / 65535), interlaced
// pictures are put together, and gamma, background, significant-bit and colour-profile chunks
// are not applied. A file cut short anywhere up to its end chunk, or with a byte damaged in a
// chunk the reader needs (its checksum then no longer matches), is refused as a whole, as is a
// picture wider or higher than kMaxPictureSide; `out` is then left as it was.
#ifndef TAMIRU_PLATFORM_PNG_READER_H_
#define TAMIRU_PLATFORM_PNG_READER_H_

#include <cstddef>
#include <cstdint>

#include "platform/picture_decoder.h"

namespace tamiru {

// libpng: the reader the game uses (DecodePicture).
bool ReadPngWithLibpng(const uint8_t* data, size_t size, DecodedPicture* out);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_PNG_READER_H_
