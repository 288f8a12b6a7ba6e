// Opening files for reading without waiting on what is not a file.
//
// A named pipe, a device or a directory can stand where the game expects a data file, a record
// or an archive. A plain open of a named pipe for reading waits until some other process opens
// it for writing, which would stall the game for ever; a directory opens but reads nothing
// useful. Every read of a file by path goes through here: the path is opened without blocking
// and only a regular file is handed on, anything else counts as not readable.
#ifndef TAMIRU_PLATFORM_REGULAR_FILE_H_
#define TAMIRU_PLATFORM_REGULAR_FILE_H_

#include <cstdint>
#include <cstdio>
#include <string>

namespace tamiru {

// What opening a path for reading found.
enum class FileOpen {
  kOpened,
  kMissing,     // nothing of that name (or a directory on the way does not exist)
  kNotRegular,  // a named pipe, a device, a directory, ...
  kFailed,      // a regular file, or something unknown, that cannot be opened (errno says why)
};

// Opens `path` as a binary stdio stream for reading when it is a regular file; null otherwise.
// The caller closes the stream with fclose. `found`, when given, says what was found; on
// kMissing and kFailed errno still holds the reason the open failed.
std::FILE* OpenRegularFile(const std::string& path, FileOpen* found = nullptr);

// What is at a path.
enum class PathKind { kMissing, kRegular, kDirectory, kOther };
// What is at `path`; with `followLinks` false, a symbolic link counts as kOther.
PathKind KindOf(const std::string& path, bool followLinks = true);
// The size in bytes of the regular file an open stream reads; false for anything else.
bool StreamSize(std::FILE* file, uint64_t* size);
// Reads exactly `length` bytes at byte `offset` of the open stream; false when they are not all
// there.
bool ReadStreamAt(std::FILE* file, uint64_t offset, void* destination, size_t length);
// The longest file name, in bytes, the folder `folder` can hold.
long LongestNameIn(const std::string& folder);

// What tells one state of a regular file's bytes from another without reading them: the file
// itself (device and inode), its size, and the times its contents and its entry last changed.
struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t modifiedNs = 0;
  int64_t changedNs = 0;
  // The file last changed at least kSettleSeconds before the stamp was taken. File systems keep
  // these times to a tick of up to two seconds, so a file written twice within one tick can keep
  // the same stamp; but a write after a settled stamp was taken always gives a later change time
  // (every write sets it from the clock, and nothing sets it by hand). Two equal stamps, the
  // first of them settled, therefore stand for the same bytes.
  bool settled = false;

  static constexpr int64_t kSettleSeconds = 3;

  // Whether both stamps name the same file with the same size and times (settled aside).
  bool SameAs(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modifiedNs == other.modifiedNs && changedNs == other.changedNs;
  }
};
// The stamp of the regular file an open stream reads; false for anything else.
bool StampOf(std::FILE* file, FileStamp* stamp);

// Appends what is left of the open stream `file` to `contents`. False when a read fails.
bool ReadRest(std::FILE* file, std::string* contents);

// Reads the whole regular file `path` into `contents`. False (and `contents` empty) when there
// is no regular file of that name or reading it fails.
bool ReadRegularFile(const std::string& path, std::string* contents);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_REGULAR_FILE_H_
