#include "tests/support/png_bytes.h"

namespace tamiru::testing {
namespace {

// The chunk checksum (CRC-32, reflected, polynomial 0xEDB88320).
uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (char c : bytes) {
    crc ^= static_cast<uint8_t>(c);
    for (int bit = 0; bit < 8; ++bit)
      crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
  }
  return ~crc;
}

void PutBigEndian(uint32_t value, std::string* bytes, size_t at) {
  for (int i = 0; i < 4; ++i)
    (*bytes)[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

}  // namespace

std::string PngWithSize(std::string png, uint32_t width, uint32_t height) {
  // Signature (8), header length (4), "IHDR" (4), width (4), height (4), ..., checksum at 29.
  if (png.size() < 33)
    return png;
  PutBigEndian(width, &png, 16);
  PutBigEndian(height, &png, 20);
  PutBigEndian(Crc32(png.substr(12, 17)), &png, 29);  // over the type and the 13 data bytes
  return png;
}

}  // namespace tamiru::testing
