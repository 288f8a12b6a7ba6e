#include "platform/png_file.h"

#include <errno.h>
#include <stdio.h>
#include <unistd.h>

#include "platform/picture_encoder.h"

namespace tamiru {
namespace {

// Writes the encoded picture through a stream opened with `mode`. `created` says whether the
// file was opened (and so made, for a mode that creates).
NewFileResult WriteEncoded(const std::string& path,
                           const Picture& picture,
                           const char* mode,
                           bool* created) {
  *created = false;
  const std::string bytes = EncodePng(picture);
  if (bytes.empty())
    return NewFileResult::kFailed;
  FILE* file = fopen(path.c_str(), mode);
  if (file == nullptr)
    return errno == EEXIST ? NewFileResult::kExists : NewFileResult::kFailed;
  *created = true;
  const bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return fclose(file) == 0 && written ? NewFileResult::kWritten : NewFileResult::kFailed;
}

}  // namespace

bool WritePng(const std::string& path, const Picture& picture) {
  bool opened = false;
  return WriteEncoded(path, picture, "wb", &opened) == NewFileResult::kWritten;
}

NewFileResult WriteNewPng(const std::string& path, const Picture& picture) {
  // "x": the file is created here or not at all (O_EXCL), so nothing is ever replaced.
  bool created = false;
  const NewFileResult result = WriteEncoded(path, picture, "wbx", &created);
  if (result == NewFileResult::kFailed && created)
    unlink(path.c_str());
  return result;
}

}  // namespace tamiru
