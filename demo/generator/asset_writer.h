// Writes the generated files below the output folder, making folders as needed, and keeps
// the count, the total size and the first failure.
#ifndef TAMIRU_DEMO_GENERATOR_ASSET_WRITER_H_
#define TAMIRU_DEMO_GENERATOR_ASSET_WRITER_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace tamiru::demo {

class AssetWriter {
 public:
  explicit AssetWriter(std::string root) : root(std::move(root)) {}

  // Makes the output folder (and its parents) so that a folder that cannot be written is
  // reported before any work is done. False, with the error set, when it cannot be made.
  bool MakeRoot();

  // Writes `bytes` as `relative` (with '/' between folders). An empty `bytes` means the
  // encoder failed and is reported as such. False once anything has failed; later writes are
  // then skipped.
  bool Write(std::string_view relative, const std::string& bytes);

  bool Failed() const { return !error.empty(); }
  const std::string& Error() const { return error; }
  int Files() const { return files; }
  uint64_t Bytes() const { return bytes; }

 private:
  std::string root;
  std::string error;
  int files = 0;
  uint64_t bytes = 0;
};

}  // namespace tamiru::demo

#endif  // TAMIRU_DEMO_GENERATOR_ASSET_WRITER_H_
