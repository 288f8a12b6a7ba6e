// Decoding picture files (PNG, JPEG, BMP) into ARGB pixels.
//
// The format is recognised from the first bytes, never from a name. PNG is read with libpng
// (every colour type and bit depth, interlaced, palettes with transparency; 16-bit samples are
// scaled to 8 bits; gamma and background chunks are not applied), JPEG with libjpeg (colour,
// greyscale, CMYK and YCCK), BMP with SDL's reader (1 to 32 bits, RLE, bit fields, top-down).
// GIF files are recognised but not decoded.
//
// Pictures without alpha come out opaque. Files that are damaged or cut short are refused as a
// whole, as are pictures wider or higher than kMaxPictureSide, so a small file cannot make the
// decoder allocate or work without bound.
#ifndef TAMIRU_PLATFORM_PICTURE_DECODER_H_
#define TAMIRU_PLATFORM_PICTURE_DECODER_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/graphics_device.h"

namespace tamiru {

// A decoded picture: width x height ARGB pixels, rows top to bottom.
using DecodedPicture = Picture;

// The largest width and height a picture may have, in pixels.
inline constexpr int kMaxPictureSide = 8192;

enum class PictureFormat { kUnknown, kPng, kJpeg, kBmp, kGif };

// The format the bytes start like; kUnknown when none.
PictureFormat SniffPictureFormat(const uint8_t* data, size_t size);

// Decodes a whole picture file held in memory. False when the format is not recognised or not
// decoded, or the file is damaged, cut short or too large; `out` is then left as it was.
bool DecodePicture(const uint8_t* data, size_t size, DecodedPicture* out);

// The same for a file on disk; false also when the path is not a regular file that can be read.
bool DecodePictureFile(const std::string& path, DecodedPicture* out);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_PICTURE_DECODER_H_
