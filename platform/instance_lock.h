// The lock that keeps a second copy of the game from running (the named mutex of Windows).
#ifndef TAMIRU_PLATFORM_INSTANCE_LOCK_H_
#define TAMIRU_PLATFORM_INSTANCE_LOCK_H_

#include <memory>
#include <string_view>

namespace tamiru {

enum class LockResult { kAcquired, kHeldElsewhere, kFailed };

// Holds the lock from a successful Acquire until destruction. The lock file lives in
// $XDG_RUNTIME_DIR (or the temporary directory when that is unset) and is named after the
// lock's name; the kernel frees it when the process ends, however it ends.
class InstanceLock {
 public:
  virtual ~InstanceLock() = default;
  virtual LockResult Acquire(std::string_view name) = 0;
};

std::unique_ptr<InstanceLock> MakeFileInstanceLock();

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_INSTANCE_LOCK_H_
