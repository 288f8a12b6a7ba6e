/*
 * Turns a Picture of packed ARGB pixels into a complete PNG, JPEG or BMP file held in a
 * std::string. Each public encoder first checks with IsWhole that the pixel vector matches the
 * size. It then converts one row at a time into a scratch row buffer, in the byte order its format
 * wants. The PNG and JPEG paths send library errors to handlers that longjmp back to a setjmp in
 * WritePngRows, CompressJpeg or EncodeJpeg, so a failure becomes a false return and an empty
 * result, and the public function destroys the library state either way. BMP is written by hand
 * into a zero-filled string.
 */
#include "platform/picture_encoder.h"

#include <png.h>
#include <setjmp.h>
#include <stdio.h>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace tamiru {
namespace {

// Pixels are row-major, width per row. The product is taken in size_t so that width times height
// cannot overflow int. A 3x2 picture needs exactly 6 pixels, and a zero side gives false.
bool IsWhole(const Picture& picture) {
  return picture.width > 0 && picture.height > 0 &&
         picture.pixels.size() == static_cast<size_t>(picture.width) * picture.height;
}

// Argb packs alpha in bits 24..31, then red, green and blue; the cast keeps the low byte, so
// 0x80FF4020 gives red 0xFF, green 0x40, blue 0x20 and alpha 0x80.
uint8_t Red(Argb pixel) {
  return static_cast<uint8_t>(pixel >> 16);
}
uint8_t Green(Argb pixel) {
  return static_cast<uint8_t>(pixel >> 8);
}
uint8_t Blue(Argb pixel) {
  return static_cast<uint8_t>(pixel);
}
uint8_t Alpha(Argb pixel) {
  return static_cast<uint8_t>(pixel >> 24);
}

// --- PNG ---------------------------------------------------------------------------------

void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
  // The io pointer is the std::string handed to png_set_write_fn, so encoded bytes accumulate in
  // memory in the order libpng emits them.
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

void FlushNothing(png_structp) {}

// libpng's error callback must not return; jumping to the setjmp in WritePngRows makes that call
// return false.
void StopOnPngError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

// Writes the picture into `out`; false on any libpng error. Everything that lives across
// setjmp is made before it.
bool WritePngRows(png_structp png,
                  png_infop info,
                  const Picture& picture,
                  std::vector<png_byte>* row,
                  std::string* out) {
  // setjmp returns nonzero when StopOnPngError jumps here; EncodePng then discards whatever part
  // of `out` was already appended.
  if (setjmp(png_jmpbuf(png)))
    return false;
  png_set_write_fn(png, out, AppendPngBytes, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    const Argb* src = &picture.pixels[static_cast<size_t>(y) * picture.width];
    // Each pixel becomes four bytes R, G, B, A, matching PNG_COLOR_TYPE_RGB_ALPHA at 8 bits, so
    // `row` must hold width * 4 bytes.
    for (int x = 0; x < picture.width; ++x) {
      (*row)[x * 4 + 0] = Red(src[x]);
      (*row)[x * 4 + 1] = Green(src[x]);
      (*row)[x * 4 + 2] = Blue(src[x]);
      (*row)[x * 4 + 3] = Alpha(src[x]);
    }
    png_write_row(png, row->data());
  }
  // With a null info pointer, only the end chunk follows the image data.
  png_write_end(png, nullptr);
  return true;
}

// --- JPEG --------------------------------------------------------------------------------

struct JpegErrors {
  // Must stay the first member: cinfo->err points at it, and StopOnJpegError casts that pointer
  // back to the whole struct to reach `jump`.
  jpeg_error_mgr manager;
  jmp_buf jump;
};

void StopOnJpegError(j_common_ptr cinfo) {
  longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}

// Dropping every message keeps libjpeg from printing warnings and trace output.
void IgnoreJpegMessage(j_common_ptr, int) {}

// Compresses into the memory destination set up here; false on any libjpeg error. libjpeg
// owns `*buffer` (allocated with malloc) until the caller frees it.
bool CompressJpeg(jpeg_compress_struct* cinfo,
                  JpegErrors* errors,
                  const Picture& picture,
                  int quality,
                  std::vector<uint8_t>* row,
                  unsigned char** buffer,
                  unsigned long* size) {
  if (setjmp(errors->jump))
    return false;
  jpeg_mem_dest(cinfo, buffer, size);
  cinfo->image_width = static_cast<JDIMENSION>(picture.width);
  cinfo->image_height = static_cast<JDIMENSION>(picture.height);
  cinfo->input_components = 3;
  // in_color_space must be set before jpeg_set_defaults, which derives the colour conversion and
  // component settings from it.
  cinfo->in_color_space = JCS_RGB;
  jpeg_set_defaults(cinfo);
  // TRUE keeps the quantisation values in the baseline 8-bit range, so even low qualities give a
  // baseline file.
  jpeg_set_quality(cinfo, quality, TRUE);
  cinfo->dct_method = JDCT_ISLOW;
  // Builds Huffman tables from this picture instead of the standard ones, at the cost of an extra
  // pass.
  cinfo->optimize_coding = TRUE;
  // The defaults already halve the chroma both ways; said here so a change of library
  // defaults cannot change the files.
  cinfo->comp_info[0].h_samp_factor = 2;
  cinfo->comp_info[0].v_samp_factor = 2;
  jpeg_start_compress(cinfo, TRUE);
  JSAMPROW rowPointer = row->data();
  // jpeg_write_scanlines advances next_scanline by the one row given, so next_scanline also picks
  // the source row to convert.
  while (cinfo->next_scanline < cinfo->image_height) {
    const Argb* src = &picture.pixels[static_cast<size_t>(cinfo->next_scanline) * picture.width];
    for (int x = 0; x < picture.width; ++x) {
      (*row)[x * 3 + 0] = Red(src[x]);
      (*row)[x * 3 + 1] = Green(src[x]);
      (*row)[x * 3 + 2] = Blue(src[x]);
    }
    jpeg_write_scanlines(cinfo, &rowPointer, 1);
  }
  jpeg_finish_compress(cinfo);
  return true;
}

// --- BMP ---------------------------------------------------------------------------------

// The file header (14 bytes) and the BITMAPINFOHEADER (40 bytes) that follows it.
constexpr size_t kBmpFileSize = 2;
constexpr size_t kBmpPixelOffset = 10;
constexpr size_t kBmpInfoSize = 14;
constexpr size_t kBmpWidth = 18;
constexpr size_t kBmpHeight = 22;
constexpr size_t kBmpPlanes = 26;
constexpr size_t kBmpBitCount = 28;
constexpr size_t kBmpCompression = 30;
constexpr size_t kBmpImageSize = 34;
constexpr size_t kBmpXPixelsPerMetre = 38;
constexpr size_t kBmpYPixelsPerMetre = 42;
constexpr size_t kBmpHeadersSize = 54;
constexpr uint32_t kBmpPixelsPerMetre = 2835;  // 72 dots per inch

// Stores `value` little-endian in `bytes` bytes at `offset`, which must lie inside `out`; for
// example 54 in 4 bytes becomes 36 00 00 00 hex.
void PutLe(std::string* out, size_t offset, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    (*out)[offset + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

}  // namespace

std::string EncodePng(const Picture& picture) {
  if (!IsWhole(picture))
    return {};
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, StopOnPngError, IgnorePngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // A null info covers both failures, since info is only created when png was.
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return {};
  }
  std::vector<png_byte> row(static_cast<size_t>(picture.width) * 4);
  std::string out;
  bool ok = WritePngRows(png, info, picture, &row, &out);
  // Runs on success and failure alike, so both structures are always released.
  png_destroy_write_struct(&png, &info);
  // A failed write may have appended part of a file; only a complete one is returned.
  return ok ? out : std::string();
}

std::string EncodeJpeg(const Picture& picture, int quality) {
  if (!IsWhole(picture))
    return {};
  jpeg_compress_struct cinfo;
  JpegErrors errors;
  // The handlers are installed before jpeg_create_compress, so an error during creation already
  // jumps to the setjmp below.
  cinfo.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = StopOnJpegError;
  errors.manager.emit_message = IgnoreJpegMessage;
  if (setjmp(errors.jump))
    return {};  // jpeg_create_compress may fail too
  jpeg_create_compress(&cinfo);
  std::vector<uint8_t> row(static_cast<size_t>(picture.width) * 3);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  bool ok =
      CompressJpeg(&cinfo, &errors, picture, std::clamp(quality, 1, 100), &row, &buffer, &size);
  jpeg_destroy_compress(&cinfo);
  std::string out;
  // buffer can still be null when the failure came before jpeg_mem_dest set it; std::free accepts
  // null.
  if (ok && buffer != nullptr)
    out.assign(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return out;
}

std::string EncodeBmp(const Picture& picture) {
  if (!IsWhole(picture))
    return {};
  // Each BMP row is padded to a multiple of 4 bytes: width 5 needs 15 bytes, and (15 + 3) / 4 * 4
  // = 16.
  const size_t stride = (static_cast<size_t>(picture.width) * 3 + 3) / 4 * 4;
  const size_t imageSize = stride * picture.height;
  // Zero filling leaves the row padding, and every header field not set below, as zero.
  std::string out(kBmpHeadersSize + imageSize, '\0');
  out[0] = 'B';
  out[1] = 'M';
  PutLe(&out, kBmpFileSize, static_cast<uint32_t>(out.size()), 4);
  PutLe(&out, kBmpPixelOffset, kBmpHeadersSize, 4);
  PutLe(&out, kBmpInfoSize, 40, 4);
  PutLe(&out, kBmpWidth, static_cast<uint32_t>(picture.width), 4);
  PutLe(&out, kBmpHeight, static_cast<uint32_t>(picture.height), 4);  // positive: bottom-up
  PutLe(&out, kBmpPlanes, 1, 2);
  PutLe(&out, kBmpBitCount, 24, 2);
  PutLe(&out, kBmpCompression, 0, 4);  // BI_RGB
  PutLe(&out, kBmpImageSize, static_cast<uint32_t>(imageSize), 4);
  PutLe(&out, kBmpXPixelsPerMetre, kBmpPixelsPerMetre, 4);
  PutLe(&out, kBmpYPixelsPerMetre, kBmpPixelsPerMetre, 4);
  for (int y = 0; y < picture.height; ++y) {
    const Argb* src = &picture.pixels[static_cast<size_t>(y) * picture.width];
    // Source row y goes to file row height - 1 - y, so the top row is stored last, as a positive
    // height requires.
    char* dst = &out[kBmpHeadersSize + stride * (picture.height - 1 - y)];
    for (int x = 0; x < picture.width; ++x) {
      // BMP stores each pixel as blue, green, red.
      dst[x * 3 + 0] = static_cast<char>(Blue(src[x]));
      dst[x * 3 + 1] = static_cast<char>(Green(src[x]));
      dst[x * 3 + 2] = static_cast<char>(Red(src[x]));
    }
  }
  return out;
}

}  // namespace tamiru
