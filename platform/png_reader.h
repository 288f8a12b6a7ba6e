// Reading PNG files into the game's pictures, by two libraries that must agree.
//
// Both readers give the same DecodedPicture for the same bytes: every colour type and bit depth
// becomes 8-bit ARGB (palettes and low bit depths expanded, grey copied into the three colours,
// transparency chunks turned into alpha, pictures without alpha opaque, 16-bit samples scaled
// to 8 bits by rounding v * 255 / 65535), interlaced pictures are put together, and gamma,
// background, significant-bit and colour-profile chunks are not applied. A file cut short
// anywhere up to its end chunk, or with a byte damaged in a chunk the reader needs (its
// checksum then no longer matches), is refused as a whole, as is a picture wider or higher
// than kMaxPictureSide; `out` is then left as it was.
//
// ReadPngWithLibpng (libpng) is the reader the game uses (DecodePicture). ReadPngWithSpng
// (libspng) was measured against it and is not used: with Debian 12's libspng 0.7.3 it takes 12
// to 26 % longer on the demo's backgrounds, characters and interface pictures and on
// photographs, and is a few per cent faster only on PngSuite's 32x32 palette pictures, where
// setting up dominates (bench/platform/png_reader_bench.cpp); and it does not check the
// compressed picture data to its end, so a file whose data is wrong there (its chunk checksums
// made right) is read where libpng refuses it. It lives in its own library, tamiru_spng_reader,
// built when libspng is installed, which only the test and the benchmark that compare the two
// readers link (tests/platform/png_reader_test.cpp).
#ifndef TAMIRU_PLATFORM_PNG_READER_H_
#define TAMIRU_PLATFORM_PNG_READER_H_

#include <cstddef>
#include <cstdint>

#include "platform/picture_decoder.h"

namespace tamiru {

bool ReadPngWithLibpng(const uint8_t* data, size_t size, DecodedPicture* out);

bool ReadPngWithSpng(const uint8_t* data, size_t size, DecodedPicture* out);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_PNG_READER_H_
