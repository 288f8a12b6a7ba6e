#include "platform/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/regular_file.h"

namespace tamiru {
namespace {

// What errno says, in words a player understands, with the file it happened to.
std::string Reason(int error, const std::string& path) {
  const char* words = nullptr;
  switch (error) {
    case ENOSPC: words = "the disk is full"; break;
    case EDQUOT: words = "the disk quota is used up"; break;
    case EROFS: words = "the disk cannot be written (it is read-only)"; break;
    case EACCES:
    case EPERM: words = "permission is denied"; break;
    case ENOTDIR: words = "a file stands where a folder should be"; break;
    case EISDIR: words = "a folder stands where the file should be"; break;
    case ENOENT: words = "its folder does not exist"; break;
    case EIO: words = "the disk reported an error"; break;
    case ENAMETOOLONG: words = "the name is too long"; break;
    default: words = std::strerror(error); break;
  }
  return path + ": " + words;
}

// The folder a path lies in, for flushing a rename to the disk.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

class DiskPendingFile final : public PendingFile {
 public:
  DiskPendingFile(std::string target, std::string side)
      : path(std::move(target)), sidePath(std::move(side)) {}
  ~DiskPendingFile() override {
    if (!committed)
      unlink(sidePath.c_str());
  }

  Status Commit() override {
    if (committed)
      return Status();
    if (std::rename(sidePath.c_str(), path.c_str()) != 0)
      return Status::Failure(Reason(errno, path));
    committed = true;
    // The rename reaches the disk with its folder: flush that too, so that a power cut cannot
    // bring the old file back. A folder that cannot be flushed does not undo the rename.
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
      fsync(folder);
      close(folder);
    }
    return Status();
  }

 private:
  std::string path;
  std::string sidePath;
  bool committed = false;
};

class DiskFileStore final : public FileStore {
 public:
  Found Read(const std::string& path, size_t maxBytes, std::vector<uint8_t>* bytes,
             std::string* reason) override {
    bytes->clear();
    FileOpen found = FileOpen::kOpened;
    std::FILE* file = OpenRegularFile(path, &found);
    if (file == nullptr) {
      if (found == FileOpen::kMissing)
        return Found::kMissing;
      *reason = found == FileOpen::kNotRegular ? path + ": it is not a file"
                                               : Reason(errno, path);
      return Found::kUnreadable;
    }
    // Only what the file holds is taken (it may be far less than the most asked for).
    struct stat status;
    const size_t size =
        fstat(fileno(file), &status) == 0 && status.st_size > 0 ? static_cast<size_t>(status.st_size) : 0;
    bytes->resize(std::min(size, maxBytes));
    size_t got = std::fread(bytes->data(), 1, bytes->size(), file);
    // A file that grew since: the rest too, up to the most asked for.
    while (got == bytes->size() && got < maxBytes && std::ferror(file) == 0) {
      uint8_t block[4096];
      const size_t more = std::fread(block, 1, std::min(sizeof(block), maxBytes - got), file);
      if (more == 0)
        break;
      bytes->insert(bytes->end(), block, block + more);
      got += more;
    }
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) {
      bytes->clear();
      *reason = Reason(error, path);
      return Found::kUnreadable;
    }
    bytes->resize(got);
    return Found::kRead;
  }

  Status Prepare(const std::string& path, std::span<const uint8_t> bytes,
                 std::unique_ptr<PendingFile>* pending) override {
    pending->reset();
    if (path.empty() || path.find('\0') != std::string::npos || path.back() == '/')
      return Status::Failure("the file has no usable name");
    // The side file is made exclusively (never through a link someone left in its place); one
    // left over by an earlier crash is removed first. A name too long for ".tmp" after it (a
    // file name as long as the folder allows) gets a short side file of a unique name instead.
    std::string sidePath = path + ".tmp";
    int descriptor = -1;
    const size_t nameStart = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
    if (path.size() - nameStart + 4 <= static_cast<size_t>(LongestNameIn(FolderOf(path)))) {
      descriptor = open(sidePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (descriptor < 0 && errno == EEXIST && unlink(sidePath.c_str()) == 0)
        descriptor = open(sidePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } else {
      sidePath = FolderOf(path) + "/.tamiru-XXXXXX";
      descriptor = mkostemp(sidePath.data(), O_CLOEXEC);
      // Made private by mkostemp; the file gets the usual permissions.
      const mode_t mask = umask(0);
      umask(mask);
      if (descriptor >= 0 && fchmod(descriptor, 0666 & ~mask) != 0) {
        const int error = errno;
        close(descriptor);
        unlink(sidePath.c_str());
        return Status::Failure(Reason(error, path));
      }
    }
    if (descriptor < 0)
      return Status::Failure(Reason(errno, path));
    auto side = std::make_unique<DiskPendingFile>(path, sidePath);
    size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t wrote = write(descriptor, bytes.data() + written, bytes.size() - written);
      if (wrote < 0 && errno == EINTR)
        continue;
      if (wrote <= 0) {
        const int error = wrote < 0 ? errno : EIO;
        close(descriptor);
        return Status::Failure(Reason(error, path));
      }
      written += static_cast<size_t>(wrote);
    }
    if (fsync(descriptor) != 0) {
      const int error = errno;
      close(descriptor);
      return Status::Failure(Reason(error, path));
    }
    if (close(descriptor) != 0)
      return Status::Failure(Reason(errno, path));
    *pending = std::move(side);
    return Status();
  }

  bool IsFile(const std::string& path) override {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
  }

  bool ChangedAt(const std::string& path, LocalTime* time) override {
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
      return false;
    std::tm local{};
    const std::time_t when = status.st_mtime;
    if (localtime_r(&when, &local) == nullptr)
      return false;
    *time = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
             local.tm_hour,        local.tm_min,     local.tm_sec};
    return true;
  }

  Status MakeFolders(const std::string& path) override {
    std::string made;
    size_t at = 0;
    while (at <= path.size()) {
      const size_t slash = path.find('/', at);
      const size_t end = slash == std::string::npos ? path.size() : slash;
      made = path.substr(0, end);
      if (!made.empty() && mkdir(made.c_str(), 0777) != 0 && errno != EEXIST)
        return Status::Failure(Reason(errno, made));
      if (slash == std::string::npos)
        break;
      at = slash + 1;
    }
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
      return Status::Failure(path + ": a file stands where a folder should be");
    return Status();
  }
};

}  // namespace

Status FileStore::Replace(const std::string& path, std::span<const uint8_t> bytes) {
  std::unique_ptr<PendingFile> pending;
  Status prepared = Prepare(path, bytes, &pending);
  if (!prepared)
    return prepared;
  return pending->Commit();
}

FileStore& DiskFiles() {
  // It holds no state: one serves the whole program.
  static DiskFileStore store;
  return store;
}

}  // namespace tamiru
