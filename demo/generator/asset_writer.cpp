/*
 * Keeps only the first failure in `error`. MakeRoot checks the output folder before any work, and
 * Write refuses once anything has failed, so a single message reports the first problem. The file
 * and byte counts grow only after a write succeeds.
 */
#include "demo/generator/asset_writer.h"

#include <filesystem>
#include <fstream>

namespace tamiru::demo {

bool AssetWriter::MakeRoot() {
  std::error_code code;
  std::filesystem::create_directories(root, code);
  if (code || !std::filesystem::is_directory(root)) {
    error = "cannot make folder " + root + (code ? ": " + code.message() : "");
    return false;
  }
  return true;
}

bool AssetWriter::Write(std::string_view relative, const std::string& content) {
  if (Failed())
    return false;
  const std::filesystem::path path = std::filesystem::path(root) / relative;
  if (content.empty()) {
    error = "cannot encode " + path.string();
    return false;
  }
  std::error_code code;
  std::filesystem::create_directories(path.parent_path(), code);
  if (code) {
    error = "cannot make folder " + path.parent_path().string() + ": " + code.message();
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  out.close();
  // Checked after close, so a failure while flushing also counts.
  if (!out) {
    error = "cannot write " + path.string();
    return false;
  }
  ++files;
  bytes += content.size();
  return true;
}

}  // namespace tamiru::demo
