// Editing a PNG file's bytes for tests that need a header no encoder writes.
#ifndef TAMIRU_TESTS_SUPPORT_PNG_BYTES_H_
#define TAMIRU_TESTS_SUPPORT_PNG_BYTES_H_

#include <cstdint>
#include <string>

namespace tamiru::testing {

// `png` (a whole file, header first) with the header's width and height replaced and the
// header's checksum made right again, so that only the size is wrong.
std::string PngWithSize(std::string png, uint32_t width, uint32_t height);

}  // namespace tamiru::testing

#endif  // TAMIRU_TESTS_SUPPORT_PNG_BYTES_H_
