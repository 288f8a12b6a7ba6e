// Unique temporary files, for decoders that can only open a file by name.
#ifndef TAMIRU_PLATFORM_TEMP_FILE_H_
#define TAMIRU_PLATFORM_TEMP_FILE_H_

#include <string>
#include <string_view>

namespace tamiru {

// Creates a new empty file named prefix + a unique suffix in the temporary directory ($TMPDIR,
// default /tmp) and stores its path. Returns false when no file could be made.
bool MakeTempFile(std::string_view prefix, std::string* path);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_TEMP_FILE_H_
