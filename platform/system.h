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
// Ends the process with `status` at once, after writing out what the standard streams hold:
// nothing else is closed or destroyed (the system takes back memory, files, the window, the
// sound device and the threads).
[[noreturn]] void EndProcessNow(int status);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_SYSTEM_H_
