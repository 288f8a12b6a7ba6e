// Process-wide services: the current directory and where the program file lives.
#ifndef TAMIRU_PLATFORM_SYSTEM_H_
#define TAMIRU_PLATFORM_SYSTEM_H_

#include <string>

namespace tamiru {

// Makes `path` the current directory; false when it cannot be entered.
bool ChangeDirectory(const std::string& path);
std::string CurrentDirectory();
// The directory of the running program file, with a trailing '/'.
std::string ExecutableDirectory();
// `path` made absolute against the current directory (unchanged when already absolute).
std::string AbsolutePath(const std::string& path);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_SYSTEM_H_
