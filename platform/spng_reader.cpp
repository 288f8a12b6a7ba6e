// libspng's PNG reader, kept to compare with the game's (libpng's): see png_reader.h.
//
// It reads what libpng reads, pixel for pixel, and refuses what libpng refuses when a file is cut
// short or damaged (tests/platform/png_reader_test.cpp). It differs on files made wrong with their
// chunk checksums made right: libspng stops reading the compressed data as soon as it has the last
// row, so it mostly never checks the data's Adler-32 checksum nor its end, and data that still
// inflates but is wrong (a byte changed, a piece missing) or whose end is broken is read, sometimes
// into other pixels, where libpng refuses it; it refuses an end chunk with data, an empty Exif
// chunk and a suggested palette whose length is not a multiple of three, which libpng ignores; and
// it ignores a transparent grey of 1, 2 or 4 bits given out of range, which libpng cuts to the bit
// depth.
//
// No memory of the whole picture is zero-filled, so a file claiming a large picture with little
// data behind it costs no more than the rows it holds. A picture that is not interlaced is read a
// row at a time into one small row buffer, packed there as ARGB and appended to the reserved pixel
// array. An interlaced one arrives pass by pass over the whole picture, so it is read whole into a
// buffer that is not zero-filled either: the seven passes between them hold every pixel once, so
// once libspng has returned the picture every sample has been written, and only then is the
// buffer packed into the pixel array.
#include <spng.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/png_reader.h"

namespace tamiru {
namespace {

// libspng parses and keeps the ancillary chunks the game never uses (text, colour profiles,
// unknown chunks), inflating the compressed ones. One chunk may take at most what libpng
// allows one (8,000,000 bytes) and all of them together this much, so a small file whose
// chunks inflate without end is refused instead of filling the memory.
constexpr size_t kMaxChunkBytes = 8'000'000;
constexpr size_t kMaxChunkCacheBytes = 64u << 20;

using SpngContext = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

uint32_t ReadBe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

bool IsLetter(uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// What libpng refuses and libspng would let through, found from the chunk headers alone: a
// chunk type that is not four letters (libspng skips it as an unknown chunk), a second
// palette, and an end chunk whose checksum is cut off (libspng reads the picture without it).
// The walk stops at the end chunk, as both readers do; a chunk that does not fit in the file is
// refused here as it would be there.
bool ChunksAsLibpngWants(const uint8_t* data, size_t size) {
  size_t at = 8;  // after the signature
  int palettes = 0;
  while (size - at >= 12) {
    const uint32_t length = ReadBe32(data + at);
    const uint8_t* type = data + at + 4;
    if (!IsLetter(type[0]) || !IsLetter(type[1]) || !IsLetter(type[2]) || !IsLetter(type[3]))
      return false;
    if (std::memcmp(type, "PLTE", 4) == 0 && ++palettes > 1)
      return false;
    if (length > size - at - 12)
      return false;
    if (std::memcmp(type, "IEND", 4) == 0)
      return true;
    at += 12 + static_cast<size_t>(length);
  }
  return false;
}

uint8_t To8(uint8_t sample) {
  return sample;
}

// 16 bits to 8, rounded to the nearest as libpng's png_set_scale_16 does (v * 255 / 65535).
uint8_t To8(uint16_t sample) {
  return static_cast<uint8_t>((sample * 255u + 32895u) >> 16);
}

// Packs one row of RGBA samples into `packed` as ARGB and appends it to `pixels`.
template <typename Sample>
void AppendRow(const Sample* rgba, std::vector<Argb>* packed, std::vector<Argb>* pixels) {
  for (Argb& pixel : *packed) {
    pixel = static_cast<Argb>(To8(rgba[3])) << 24 | static_cast<Argb>(To8(rgba[0])) << 16 |
            static_cast<Argb>(To8(rgba[1])) << 8 | To8(rgba[2]);
    rgba += 4;
  }
  pixels->insert(pixels->end(), packed->begin(), packed->end());
}

// A picture that is not interlaced, row by row. `Sample` is uint8_t or uint16_t, as the
// decoding format (8- or 16-bit RGBA) says.
template <typename Sample>
bool ReadRows(spng_ctx* ctx, int format, size_t width, size_t height, std::vector<Argb>* pixels) {
  if (spng_decode_image(ctx, nullptr, 0, format, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE) != 0)
    return false;
  std::vector<Sample> row(width * 4);
  std::vector<Argb> packed(width);
  pixels->reserve(width * height);
  for (size_t y = 0; y < height; ++y) {
    const int result = spng_decode_row(ctx, row.data(), row.size() * sizeof(Sample));
    // The last row is answered with "end of image".
    if (result != 0 && !(result == SPNG_EOI && y + 1 == height))
      return false;
    AppendRow(row.data(), &packed, pixels);
  }
  return true;
}

// An interlaced picture, whole.
template <typename Sample>
bool ReadWhole(spng_ctx* ctx, int format, size_t width, size_t height, std::vector<Argb>* pixels) {
  size_t bytes = 0;
  if (spng_decoded_image_size(ctx, format, &bytes) != 0 ||
      bytes != width * height * 4 * sizeof(Sample)) {
    return false;
  }
  const auto image = std::make_unique_for_overwrite<Sample[]>(width * height * 4);
  if (spng_decode_image(ctx, image.get(), bytes, format, SPNG_DECODE_TRNS) != 0)
    return false;
  std::vector<Argb> packed(width);
  pixels->reserve(width * height);
  for (size_t y = 0; y < height; ++y)
    AppendRow(image.get() + y * width * 4, &packed, pixels);
  return true;
}

}  // namespace

bool ReadPngWithSpng(const uint8_t* data, size_t size, DecodedPicture* out) {
  if (size < 8 || !ChunksAsLibpngWants(data, size))
    return false;
  SpngContext context(spng_ctx_new(0), spng_ctx_free);
  spng_ctx* ctx = context.get();
  spng_ihdr header{};
  if (ctx == nullptr || spng_set_image_limits(ctx, kMaxPictureSide, kMaxPictureSide) != 0 ||
      spng_set_chunk_limits(ctx, kMaxChunkBytes, kMaxChunkCacheBytes) != 0 ||
      spng_set_png_buffer(ctx, data, size) != 0 || spng_get_ihdr(ctx, &header) != 0) {
    return false;
  }
  if (header.width == 0 || header.height == 0 || header.width > kMaxPictureSide ||
      header.height > kMaxPictureSide) {
    return false;
  }
  const size_t width = header.width;
  const size_t height = header.height;
  const bool interlaced = header.interlace_method != SPNG_INTERLACE_NONE;
  std::vector<Argb> pixels;
  bool ok = false;
  // libspng's own conversion of 16-bit samples to 8 bits rounds otherwise than libpng's (25 of
  // PngSuite's 33 good 16-bit files come out different), so those are read as 16-bit RGBA and
  // scaled here.
  if (header.bit_depth == 16) {
    ok = interlaced ? ReadWhole<uint16_t>(ctx, SPNG_FMT_RGBA16, width, height, &pixels)
                    : ReadRows<uint16_t>(ctx, SPNG_FMT_RGBA16, width, height, &pixels);
  } else {
    ok = interlaced ? ReadWhole<uint8_t>(ctx, SPNG_FMT_RGBA8, width, height, &pixels)
                    : ReadRows<uint8_t>(ctx, SPNG_FMT_RGBA8, width, height, &pixels);
  }
  // The chunks after the picture are read up to the end chunk, which must be there.
  if (!ok || spng_decode_chunks(ctx) != 0)
    return false;
  out->width = static_cast<int>(width);
  out->height = static_cast<int>(height);
  out->pixels = std::move(pixels);
  return true;
}

}  // namespace tamiru
