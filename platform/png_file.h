// Writing pictures as PNG files (screenshots).
#ifndef TAMIRU_PLATFORM_PNG_FILE_H_
#define TAMIRU_PLATFORM_PNG_FILE_H_

#include <string>

#include "platform/graphics_device.h"

namespace tamiru {

// Writes the picture as an 8-bit RGBA PNG. False when the file cannot be written.
bool WritePng(const std::string& path, const Picture& picture);

// What writing a PNG that must not replace anything found.
enum class NewFileResult { kWritten, kExists, kFailed };

// As WritePng, but only into a new file: an existing file of that name is left alone
// (kExists). A file that was made but could not be written whole is removed again.
NewFileResult WriteNewPng(const std::string& path, const Picture& picture);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_PNG_FILE_H_
