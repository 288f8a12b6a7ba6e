/*
 * Warns on standard error that a named file could not be opened or written, at most once per path
 * and direction. The path, prefixed with "r" or "w", goes into `said`, so later failures for the
 * same path stay silent.
 */
#include "resources/file_reports.h"

#include <cstdio>

#include "platform/text_encoding.h"

namespace tamiru {

void FileReports::CannotOpen(std::string_view what, std::string_view path) {
  // An empty path is never reported. insert's second member is false when the key was already
  // said, which returns before printing.
  if (path.empty() || !said.insert("r" + std::string(path)).second)
    return;
  std::fprintf(stderr, "tamiru: warning: cannot open the %s %s (the game goes on without it)\n",
               std::string(what).c_str(), ShiftJisToUtf8(path).c_str());
}

void FileReports::CannotWrite(std::string_view what, std::string_view path) {
  if (path.empty() || !said.insert("w" + std::string(path)).second)
    return;
  std::fprintf(stderr, "tamiru: warning: cannot write the %s %s (is its folder writable?)\n",
               std::string(what).c_str(), ShiftJisToUtf8(path).c_str());
}

}  // namespace tamiru
