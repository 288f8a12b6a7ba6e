// Success, or a failure and its reason in plain English words ("the disk is full").
//
// The one way the seams of the game that can fail say so, where no numeric code of the game's
// own is seen by a player or a file.
#ifndef TAMIRU_PLATFORM_STATUS_H_
#define TAMIRU_PLATFORM_STATUS_H_

#include <string>
#include <utility>

namespace tamiru {

class Status {
 public:
  // Success.
  Status() = default;
  static Status Failure(std::string reason) {
    Status status;
    status.failed = true;
    status.why = reason.empty() ? std::string("it failed") : std::move(reason);
    return status;
  }

  bool ok() const { return !failed; }
  explicit operator bool() const { return !failed; }
  // Why it failed; empty on success.
  const std::string& reason() const { return why; }

 private:
  bool failed = false;
  std::string why;
};

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_STATUS_H_
