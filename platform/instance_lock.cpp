#include "platform/instance_lock.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace tamiru {
namespace {

// An exclusive flock on a file named after the lock. The descriptor is kept open for the
// life of the object; the kernel drops the lock when the process ends, even after a kill.
class FileInstanceLock final : public InstanceLock {
 public:
  ~FileInstanceLock() override {
    if (fd >= 0) close(fd);
  }

  LockResult Acquire(std::string_view name) override {
    std::string path = LockPath(name);
    int newFd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (newFd < 0) return LockResult::kFailed;
    if (flock(newFd, LOCK_EX | LOCK_NB) != 0) {
      int error = errno;
      close(newFd);
      return error == EWOULDBLOCK ? LockResult::kHeldElsewhere : LockResult::kFailed;
    }
    if (fd >= 0) close(fd);
    fd = newFd;
    return LockResult::kAcquired;
  }

 private:
  static std::string LockPath(std::string_view name) {
    const char* runtimeDir = getenv("XDG_RUNTIME_DIR");
    if (runtimeDir != nullptr && *runtimeDir != '\0') {
      return std::string(runtimeDir) + "/tamiru-" + std::string(name) + ".lock";
    }
    // Without a login session there is no runtime directory; the user id keeps two users'
    // locks apart in the shared temporary directory.
    const char* tmp = getenv("TMPDIR");
    std::string dir = (tmp != nullptr && *tmp != '\0') ? tmp : "/tmp";
    return dir + "/tamiru-" + std::to_string(getuid()) + "-" + std::string(name) + ".lock";
  }

  int fd = -1;
};

}  // namespace

std::unique_ptr<InstanceLock> MakeFileInstanceLock() {
  return std::make_unique<FileInstanceLock>();
}

}  // namespace tamiru
