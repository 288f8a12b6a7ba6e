// Writing pictures as PNG files (screenshots).
#ifndef TAMIRU_PLATFORM_PNG_FILE_H_
#define TAMIRU_PLATFORM_PNG_FILE_H_

#include <string>

#include "platform/graphics_device.h"

namespace tamiru {

// Writes the picture as an 8-bit RGBA PNG. False when the file cannot be written.
bool WritePng(const std::string& path, const Picture& picture);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_PNG_FILE_H_
