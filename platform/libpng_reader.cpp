// The game's PNG reader: libpng. Besides the chunk checksums, libpng checks the compressed
// picture data to its end (its Adler-32 checksum), so data that is wrong after the last row is
// refused too.
#include <png.h>
#include <setjmp.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/png_reader.h"

namespace tamiru {
namespace {

struct PngInput {
  const uint8_t* data;
  size_t size;
  size_t position;
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
  if (length > input->size - input->position)
    png_error(png, "file cut short");
  std::memcpy(out, input->data + input->position, length);
  input->position += length;
}

void IgnorePngWarning(png_structp, png_const_charp) {}

void StopOnPngError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

// Packs RGBA bytes, as libpng writes them, into ARGB pixels in place.
void PackInPlace(Argb* pixels, size_t count) {
  for (Argb* pixel = pixels; pixel != pixels + count; ++pixel) {
    const auto* rgba = reinterpret_cast<const uint8_t*>(pixel);
    *pixel = static_cast<Argb>(rgba[3]) << 24 | static_cast<Argb>(rgba[0]) << 16 |
             static_cast<Argb>(rgba[1]) << 8 | rgba[2];
  }
}

// What ReadPng reads into. Its caller owns it: a libpng error leaves ReadPng by longjmp, which
// would skip the destructors of anything ReadPng made itself.
struct PngBuffers {
  std::vector<Argb> pixels;
  std::vector<Argb> row;          // one row of a picture that is not interlaced
  std::unique_ptr<Argb[]> whole;  // an interlaced picture, not zero-filled
  std::vector<png_bytep> rows;    // each row of `whole`
};

// Reads the picture into `buffers->pixels` and returns its size; false on any error. Locals
// that live across setjmp are set before it, so a longjmp leaves nothing undefined.
//
// No memory of the whole picture is zero-filled, so a file claiming a large picture with little
// data behind it costs no more than the rows it holds. A picture that is not interlaced is read
// a row at a time into `row`, packed there and appended to the reserved pixel array. An
// interlaced one arrives pass by pass over the whole picture, so it is read into `whole`, which
// is not zero-filled either: the seven passes between them hold every pixel once, so once
// png_read_image has returned every pixel has been written, and only then is `whole` packed
// and copied into the pixel array.
bool ReadPng(png_structp png,
             png_infop info,
             PngInput* input,
             PngBuffers* buffers,
             int* width,
             int* height) {
  if (setjmp(png_jmpbuf(png)))
    return false;
  png_set_read_fn(png, input, ReadPngBytes);
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
  png_read_info(png, info);
  png_uint_32 w = png_get_image_width(png, info);
  png_uint_32 h = png_get_image_height(png, info);
  if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide)
    return false;
  // Everything becomes 8-bit RGBA: palettes and low bit depths expanded, transparency chunks
  // turned into alpha, 16-bit samples scaled, grey copied into the three channels.
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4)
    return false;
  std::vector<Argb>& pixels = buffers->pixels;
  if (passes == 1) {
    pixels.reserve(static_cast<size_t>(w) * h);
    buffers->row.resize(w);
    for (png_uint_32 y = 0; y < h; ++y) {
      png_read_row(png, reinterpret_cast<png_bytep>(buffers->row.data()), nullptr);
      PackInPlace(buffers->row.data(), w);
      pixels.insert(pixels.end(), buffers->row.begin(), buffers->row.end());
    }
  } else {
    const size_t count = static_cast<size_t>(w) * h;
    buffers->whole = std::make_unique_for_overwrite<Argb[]>(count);
    buffers->rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) {
      buffers->rows[y] = reinterpret_cast<png_bytep>(&buffers->whole[static_cast<size_t>(y) * w]);
    }
    png_read_image(png, buffers->rows.data());
    PackInPlace(buffers->whole.get(), count);
    pixels.assign(buffers->whole.get(), buffers->whole.get() + count);
  }
  png_read_end(png, nullptr);
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

}  // namespace

bool ReadPngWithLibpng(const uint8_t* data, size_t size, DecodedPicture* out) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, StopOnPngError, IgnorePngWarning);
  if (png == nullptr)
    return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  PngInput input{data, size, 0};
  PngBuffers buffers;
  int width = 0;
  int height = 0;
  bool ok = ReadPng(png, info, &input, &buffers, &width, &height);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok)
    return false;
  out->width = width;
  out->height = height;
  out->pixels = std::move(buffers.pixels);
  return true;
}

}  // namespace tamiru
