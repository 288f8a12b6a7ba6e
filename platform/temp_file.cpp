/*
 * Builds a mkostemp pattern from $TMPDIR (or /tmp when it is unset or empty), the prefix and six
 * X's, then closes the new file at once and keeps only its filled-in name.
 */
#include "platform/temp_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <vector>

namespace tamiru {

bool MakeTempFile(std::string_view prefix, std::string* path) {
  const char* dir = getenv("TMPDIR");
  std::string pattern = (dir != nullptr && *dir != '\0') ? dir : "/tmp";
  if (pattern.back() != '/') pattern += '/';
  pattern.append(prefix);
  pattern += "XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  int fd = mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  path->assign(buffer.data());
  return true;
}

}  // namespace tamiru
