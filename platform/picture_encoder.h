// Encoding pictures into the file formats the game reads: PNG, JPEG and BMP.
//
// Every encoder works in memory and returns the whole file, or an empty string when the
// picture is empty or its pixel count does not match its size. The output depends only on the
// pixels and the arguments (no time stamps, no text chunks), so the same picture gives the same
// bytes with the same libraries.
#ifndef TAMIRU_PLATFORM_PICTURE_ENCODER_H_
#define TAMIRU_PLATFORM_PICTURE_ENCODER_H_

#include <string>

#include "platform/graphics_device.h"

namespace tamiru {

// An 8-bit RGBA PNG, not interlaced, with libpng's default compression and filters.
std::string EncodePng(const Picture& picture);

// A baseline JPEG (YCbCr, chroma halved both ways, optimised Huffman tables, the integer DCT)
// at `quality` 1..100, values outside that range being clamped. Alpha is dropped.
std::string EncodeJpeg(const Picture& picture, int quality);

// An uncompressed 24-bit BMP with rows stored bottom-up. Alpha is dropped.
std::string EncodeBmp(const Picture& picture);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_PICTURE_ENCODER_H_
