#include "platform/picture_decoder.h"

#include <SDL.h>
#include <setjmp.h>
#include <stdio.h>

// jpeglib.h needs size_t and FILE declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include <cstring>
#include <vector>

#include "platform/png_reader.h"
#include "platform/regular_file.h"

namespace tamiru {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// libjpeg keeps whole progressive images in memory; refuse those needing more than this.
constexpr long kJpegMemoryLimit = 512L * 1024 * 1024;
// A progressive JPEG may carry any number of scans, each costing a pass over the whole image;
// real encoders write about ten.
constexpr int kJpegMaxScans = 100;
// Files larger than this are not pictures the game can show.
constexpr long kMaxFileSize = 256L * 1024 * 1024;

Argb PackArgb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<Argb>(a) << 24 | static_cast<Argb>(r) << 16 | static_cast<Argb>(g) << 8 | b;
}

bool SideOk(uint64_t side) {
  return side > 0 && side <= static_cast<uint64_t>(kMaxPictureSide);
}

// --- JPEG --------------------------------------------------------------------------------

struct JpegErrors {
  jpeg_error_mgr manager;
  jmp_buf jump;
};

void StopOnJpegError(j_common_ptr cinfo) {
  longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}

// Warnings are silent, except those saying the data ended early: libjpeg would go on with
// grey blocks, but a cut file is refused.
void CheckJpegWarning(j_common_ptr cinfo, int level) {
  if (level >= 0)
    return;  // trace messages
  int code = cinfo->err->msg_code;
  if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)
    StopOnJpegError(cinfo);
}

void LimitJpegScans(j_common_ptr cinfo) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (decompress->input_scan_number > kJpegMaxScans)
    StopOnJpegError(cinfo);
}

bool ReadJpeg(jpeg_decompress_struct* cinfo,
              JpegErrors* errors,
              const uint8_t* data,
              size_t size,
              std::vector<Argb>* pixels,
              std::vector<uint8_t>* row,
              int* width,
              int* height) {
  if (setjmp(errors->jump))
    return false;
  cinfo->mem->max_memory_to_use = kJpegMemoryLimit;
  jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(cinfo, TRUE);
  bool cmyk = false;
  switch (cinfo->jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_RGB:
    case JCS_YCbCr:
      cinfo->out_color_space = JCS_RGB;
      break;
    case JCS_CMYK:
    case JCS_YCCK:
      cinfo->out_color_space = JCS_CMYK;
      cmyk = true;
      break;
    default:
      return false;
  }
  jpeg_calc_output_dimensions(cinfo);
  if (!SideOk(cinfo->output_width) || !SideOk(cinfo->output_height))
    return false;
  jpeg_start_decompress(cinfo);
  const size_t w = cinfo->output_width;
  const size_t h = cinfo->output_height;
  const int components = cinfo->output_components;
  if (components != (cmyk ? 4 : 3))
    return false;
  // Adobe writes CMYK inverted (0 is full ink), and that is what such files hold.
  const bool inverted = cinfo->saw_Adobe_marker;
  pixels->resize(w * h);
  row->resize(w * components);
  JSAMPROW rowPointer = row->data();
  while (cinfo->output_scanline < h) {
    size_t y = cinfo->output_scanline;
    if (jpeg_read_scanlines(cinfo, &rowPointer, 1) != 1)
      return false;
    Argb* outRow = pixels->data() + y * w;
    const uint8_t* in = row->data();
    for (size_t x = 0; x < w; ++x, in += components) {
      if (!cmyk) {
        outRow[x] = PackArgb(0xFF, in[0], in[1], in[2]);
        continue;
      }
      // Ink to light: each channel is what the ink and the black leave of white.
      int c = inverted ? in[0] : 255 - in[0];
      int m = inverted ? in[1] : 255 - in[1];
      int yel = inverted ? in[2] : 255 - in[2];
      int k = inverted ? in[3] : 255 - in[3];
      outRow[x] = PackArgb(0xFF, static_cast<uint8_t>((c * k + 127) / 255),
                           static_cast<uint8_t>((m * k + 127) / 255),
                           static_cast<uint8_t>((yel * k + 127) / 255));
    }
  }
  jpeg_finish_decompress(cinfo);
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

bool DecodeJpeg(const uint8_t* data, size_t size, DecodedPicture* out) {
  jpeg_decompress_struct cinfo;
  JpegErrors errors;
  cinfo.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = StopOnJpegError;
  errors.manager.emit_message = CheckJpegWarning;
  if (setjmp(errors.jump))
    return false;  // jpeg_create_decompress may fail too
  jpeg_create_decompress(&cinfo);
  jpeg_progress_mgr progress{};
  progress.progress_monitor = LimitJpegScans;
  cinfo.progress = &progress;
  std::vector<Argb> pixels;
  std::vector<uint8_t> row;
  int width = 0;
  int height = 0;
  bool ok = ReadJpeg(&cinfo, &errors, data, size, &pixels, &row, &width, &height);
  jpeg_destroy_decompress(&cinfo);
  if (!ok)
    return false;
  out->width = width;
  out->height = height;
  out->pixels = std::move(pixels);
  return true;
}

// --- BMP ---------------------------------------------------------------------------------

uint32_t ReadLe(const uint8_t* p, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i)
    value = value << 8 | p[i];
  return value;
}

// SDL makes the surface from the header's size before it reads any pixel, so the size is
// checked here first.
bool BmpSizeOk(const uint8_t* data, size_t size) {
  constexpr size_t kInfoHeader = 14;  // after the file header
  if (size < kInfoHeader + 12)
    return false;
  uint32_t headerSize = ReadLe(data + kInfoHeader, 4);
  int64_t width = 0;
  int64_t height = 0;
  if (headerSize == 12) {  // OS/2 1.x: 16-bit sizes
    width = ReadLe(data + 18, 2);
    height = ReadLe(data + 20, 2);
  } else {
    if (size < kInfoHeader + 16)
      return false;
    width = static_cast<int32_t>(ReadLe(data + 18, 4));
    height = static_cast<int32_t>(ReadLe(data + 22, 4));
    if (height < 0)
      height = -height;  // rows stored top-down
  }
  return SideOk(width > 0 ? static_cast<uint64_t>(width) : 0) &&
         SideOk(height > 0 ? static_cast<uint64_t>(height) : 0);
}

// One channel of a bit-field pixel, scaled to 8 bits.
struct BitField {
  explicit BitField(uint32_t mask) : mask(mask) {
    while (mask != 0 && (mask >> shift & 1) == 0)
      ++shift;
    maximum = mask >> shift;
  }
  uint8_t Of(uint32_t pixel) const {
    if (maximum == 0)
      return 0;
    return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / maximum);
  }
  uint32_t mask;
  int shift = 0;
  uint64_t maximum;
};

// Uncompressed 16- and 32-bit pictures with bit-field masks. SDL reads only the masks of its
// own pixel formats; this reads any.
bool DecodeBitFieldBmp(const uint8_t* data, size_t size, DecodedPicture* out) {
  constexpr size_t kMasks = 54;  // after the file header and the 40-byte info header
  if (size < kMasks + 12)
    return false;
  const uint32_t pixelOffset = ReadLe(data + 10, 4);
  const uint32_t headerSize = ReadLe(data + 14, 4);
  const int32_t width = static_cast<int32_t>(ReadLe(data + 18, 4));
  const int32_t rawHeight = static_cast<int32_t>(ReadLe(data + 22, 4));
  const uint32_t bits = ReadLe(data + 28, 2);
  const uint32_t compression = ReadLe(data + 30, 4);
  constexpr uint32_t kBitFields = 3;
  constexpr uint32_t kAlphaBitFields = 6;
  if (headerSize < 40 || (compression != kBitFields && compression != kAlphaBitFields) ||
      (bits != 16 && bits != 32) || width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) {
    return false;
  }
  const bool hasAlphaMask = compression == kAlphaBitFields || headerSize >= 56;
  if (hasAlphaMask && size < kMasks + 16)
    return false;
  const BitField red(ReadLe(data + kMasks, 4));
  const BitField green(ReadLe(data + kMasks + 4, 4));
  const BitField blue(ReadLe(data + kMasks + 8, 4));
  const BitField alpha(hasAlphaMask ? ReadLe(data + kMasks + 12, 4) : 0);
  const size_t w = static_cast<size_t>(width);
  const size_t h = static_cast<size_t>(rawHeight < 0 ? -int64_t{rawHeight} : rawHeight);
  const size_t stride = (w * bits + 31) / 32 * 4;
  if (pixelOffset > size || (size - pixelOffset) / stride < h)
    return false;  // cut short
  std::vector<Argb> pixels(w * h);
  for (size_t row = 0; row < h; ++row) {
    // Rows are stored bottom-up unless the height is negative.
    const size_t y = rawHeight < 0 ? row : h - 1 - row;
    const uint8_t* in = data + pixelOffset + row * stride;
    for (size_t x = 0; x < w; ++x) {
      uint32_t pixel = ReadLe(in + x * bits / 8, static_cast<int>(bits / 8));
      pixels[y * w + x] = PackArgb(alpha.mask != 0 ? alpha.Of(pixel) : 0xFF, red.Of(pixel),
                                   green.Of(pixel), blue.Of(pixel));
    }
  }
  out->width = static_cast<int>(w);
  out->height = static_cast<int>(h);
  out->pixels = std::move(pixels);
  return true;
}

bool DecodeBmp(const uint8_t* data, size_t size, DecodedPicture* out) {
  if (!BmpSizeOk(data, size))
    return false;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (rw == nullptr)
    return false;
  SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
  if (loaded == nullptr)
    return DecodeBitFieldBmp(data, size, out);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (argb == nullptr)
    return false;
  bool ok = SideOk(static_cast<uint64_t>(argb->w)) && SideOk(static_cast<uint64_t>(argb->h)) &&
            SDL_LockSurface(argb) == 0;
  if (ok) {
    std::vector<Argb> pixels(static_cast<size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
      std::memcpy(&pixels[static_cast<size_t>(y) * argb->w],
                  static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                  static_cast<size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
    out->width = argb->w;
    out->height = argb->h;
    out->pixels = std::move(pixels);
  }
  SDL_FreeSurface(argb);
  return ok;
}

}  // namespace

PictureFormat SniffPictureFormat(const uint8_t* data, size_t size) {
  if (data == nullptr)
    return PictureFormat::kUnknown;
  if (size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0) {
    return PictureFormat::kPng;
  }
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
    return PictureFormat::kJpeg;
  }
  if (size >= 2 && data[0] == 'B' && data[1] == 'M')
    return PictureFormat::kBmp;
  if (size >= 4 && std::memcmp(data, "GIF8", 4) == 0)
    return PictureFormat::kGif;
  return PictureFormat::kUnknown;
}

bool DecodePicture(const uint8_t* data, size_t size, DecodedPicture* out) {
  if (size > static_cast<size_t>(kMaxFileSize))
    return false;
  switch (SniffPictureFormat(data, size)) {
    case PictureFormat::kPng:
      return ReadPngWithLibpng(data, size, out);
    case PictureFormat::kJpeg:
      return DecodeJpeg(data, size, out);
    case PictureFormat::kBmp:
      return DecodeBmp(data, size, out);
    case PictureFormat::kGif:
    case PictureFormat::kUnknown:
      break;
  }
  return false;
}

bool DecodePictureFile(const std::string& path, DecodedPicture* out) {
  // Only a regular file is read: a named pipe in a picture's place is no picture.
  FILE* file = OpenRegularFile(path);
  if (file == nullptr)
    return false;
  std::vector<uint8_t> bytes;
  long length = -1;
  if (fseek(file, 0, SEEK_END) == 0)
    length = ftell(file);
  bool ok = length >= 0 && length <= kMaxFileSize && fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    bytes.resize(static_cast<size_t>(length));
    ok = fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }
  fclose(file);
  return ok && DecodePicture(bytes.data(), bytes.size(), out);
}

}  // namespace tamiru
