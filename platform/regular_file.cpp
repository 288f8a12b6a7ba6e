/*
 * Small POSIX helpers for reading files. OpenRegularFile refuses anything but a regular file,
 * checking the descriptor it has just opened, so the check and the later reads concern the same
 * file. ReadRegularFile uses it together with ReadRest to load a whole file. StreamSize, StampOf
 * and ReadStreamAt work on a stream that is already open, while KindOf and LongestNameIn query
 * paths.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <time.h>

#include <cerrno>
#include <climits>
#include <limits>

namespace tamiru {

std::FILE* OpenRegularFile(const std::string& path, FileOpen* found) {
  FileOpen scratch = FileOpen::kOpened;
  // `found` is optional; without it the outcome goes to a local and is dropped.
  FileOpen& result = found != nullptr ? *found : scratch;
  // O_NONBLOCK makes the open of a named pipe return at once instead of waiting for a writer;
  // on a regular file it changes nothing, so the stream reads as any other.
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    // A missing file or a non-directory on the path is kMissing; any other error, such as
    // permission denied, is kFailed.
    result = errno == ENOENT || errno == ENOTDIR ? FileOpen::kMissing : FileOpen::kFailed;
    return nullptr;
  }
  struct stat status;
  // fstat inspects the file actually opened, not whatever the path names by now.
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    result = FileOpen::kNotRegular;
    return nullptr;
  }
  std::FILE* stream = fdopen(descriptor, "rb");
  if (stream == nullptr) {
    // errno is saved because close may overwrite it, so callers still see fdopen's error.
    const int error = errno;
    close(descriptor);
    errno = error;
    result = FileOpen::kFailed;
    return nullptr;
  }
  result = FileOpen::kOpened;
  return stream;
}

PathKind KindOf(const std::string& path, bool followLinks) {
  struct stat status;
  // With followLinks false, a symbolic link is reported as kOther.
  const int result = followLinks ? stat(path.c_str(), &status) : lstat(path.c_str(), &status);
  // Any stat failure, not only a missing path, counts as kMissing.
  if (result != 0)
    return PathKind::kMissing;
  if (S_ISREG(status.st_mode))
    return PathKind::kRegular;
  return S_ISDIR(status.st_mode) ? PathKind::kDirectory : PathKind::kOther;
}

bool StreamSize(std::FILE* file, uint64_t* size) {
  struct stat status;
  if (file == nullptr || fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_size < 0) {
    return false;
  }
  *size = static_cast<uint64_t>(status.st_size);
  return true;
}

bool StampOf(std::FILE* file, FileStamp* stamp) {
  struct stat status;
  if (file == nullptr || fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_size < 0) {
    return false;
  }
  auto nanoseconds = [](const struct timespec& time) {
    return static_cast<int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
  };
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  stamp->device = static_cast<uint64_t>(status.st_dev);
  stamp->inode = static_cast<uint64_t>(status.st_ino);
  stamp->size = static_cast<uint64_t>(status.st_size);
  stamp->modifiedNs = nanoseconds(status.st_mtim);
  stamp->changedNs = nanoseconds(status.st_ctim);
  // The change time is the one to go by: every write sets it to the clock, and nothing can set
  // it by hand (touch sets the other).
  stamp->settled = stamp->changedNs < nanoseconds(now) - FileStamp::kSettleSeconds * 1'000'000'000;
  return true;
}

bool ReadStreamAt(std::FILE* file, uint64_t offset, void* destination, size_t length) {
  // An offset that off_t cannot hold is refused before the cast could wrap it.
  if (offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max()) ||
      fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) {
    return false;
  }
  return std::fread(destination, 1, length, file) == length;
}

long LongestNameIn(const std::string& folder) {
  const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
  // pathconf returns -1 on error or when there is no limit, and NAME_MAX is used then.
  return limit > 0 ? limit : NAME_MAX;
}

bool ReadRest(std::FILE* file, std::string* contents) {
  char block[65536];
  size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0)
    contents->append(block, got);
  // fread returns 0 at end of file and on error alike; ferror tells them apart.
  return std::ferror(file) == 0;
}

bool ReadRegularFile(const std::string& path, std::string* contents) {
  contents->clear();
  std::FILE* file = OpenRegularFile(path);
  if (file == nullptr)
    return false;
  const bool read = ReadRest(file, contents);
  std::fclose(file);
  // A failed read leaves `contents` empty rather than partly filled.
  if (!read)
    contents->clear();
  return read;
}

}  // namespace tamiru
