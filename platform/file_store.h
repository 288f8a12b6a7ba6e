// The files the game keeps on disk for the player (settings, saves, slot lists): read whole,
// and replaced whole through a side file, every failure with its reason in plain words.
//
// A replacement is written beside its file ("NAME.tmp"), flushed to the disk, and only then
// renamed over the file, so a crash or a full disk leaves the old file or the new one, never a
// torn one. Writing the side file and putting it in place are two steps, so that a change that
// touches two files (a save and its page's list) puts neither in place unless both reached the
// disk.
#ifndef TAMIRU_PLATFORM_FILE_STORE_H_
#define TAMIRU_PLATFORM_FILE_STORE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/status.h"

namespace tamiru {

// A side file written and flushed, waiting to be put in place. Dropped (the side file
// removed, the file left as it was) unless committed.
class PendingFile {
 public:
  virtual ~PendingFile() = default;
  // Renames the side file over its file.
  virtual Status Commit() = 0;
};

class FileStore {
 public:
  // What reading a file found.
  enum class Found { kRead, kMissing, kUnreadable };

  virtual ~FileStore() = default;

  // Reads up to `maxBytes` from the start of the regular file `path` (a shorter file gives
  // fewer bytes). kMissing when there is nothing of that name; kUnreadable, with `reason`, when
  // something is there that cannot be read as a file (`bytes` is then empty). Only regular
  // files are read: a named pipe or a device is never waited on.
  virtual Found Read(const std::string& path, size_t maxBytes, std::vector<uint8_t>* bytes,
                     std::string* reason) = 0;
  // Writes `bytes` into the side file of `path` and flushes it to the disk; on success
  // `pending` puts it in place when committed.
  virtual Status Prepare(const std::string& path, std::span<const uint8_t> bytes,
                         std::unique_ptr<PendingFile>* pending) = 0;
  // Whether a regular file is at `path`.
  virtual bool IsFile(const std::string& path) = 0;
  // When the file at `path` was last changed, in local time; false when there is none.
  virtual bool ChangedAt(const std::string& path, LocalTime* time) = 0;
  // Makes the folder `path` and the folders above it that are missing.
  virtual Status MakeFolders(const std::string& path) = 0;

  // Replaces the file whole: Prepare, then Commit.
  Status Replace(const std::string& path, std::span<const uint8_t> bytes);
};

// The files on this machine's disk.
FileStore& DiskFiles();

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_FILE_STORE_H_
