// A fresh directory for one test, removed with everything in it when the test ends.
#ifndef TAMIRU_TESTS_SUPPORT_TEMP_DIR_H_
#define TAMIRU_TESTS_SUPPORT_TEMP_DIR_H_

#include <string>
#include <string_view>

namespace tamiru::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return dirPath; }
  // path() + "/" + relative.
  std::string Join(std::string_view relative) const;
  // Writes a file below the directory (making its parent directories); returns its path.
  std::string WriteFile(std::string_view relative, std::string_view content) const;

 private:
  std::string dirPath;
};

// Reads a whole file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

// Changes the current directory for one scope and restores it afterwards.
class ScopedCurrentDir {
 public:
  explicit ScopedCurrentDir(const std::string& path);
  ~ScopedCurrentDir();
  ScopedCurrentDir(const ScopedCurrentDir&) = delete;
  ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

 private:
  std::string previous;
};

}  // namespace tamiru::testing

#endif  // TAMIRU_TESTS_SUPPORT_TEMP_DIR_H_
