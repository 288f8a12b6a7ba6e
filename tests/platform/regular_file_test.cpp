// Opening files for reading: only regular files open, and nothing that is not one (above all a
// named pipe that nobody writes to) makes the open wait.
#include "platform/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

TEST(RegularFileTest, OnlyRegularFilesOpenAndNothingWaits) {
  testing::TempDir dir;
  dir.WriteFile("text.txt", "line one\nline two\n");
  dir.WriteFile("empty.txt", "");
  dir.WriteFile("file/.keep", "");
  std::filesystem::create_directory(dir.Join("folder"));
  ASSERT_EQ(mkfifo(dir.Join("pipe").c_str(), 0600), 0);
  const struct {
    std::string path;
    FileOpen found;
    const char* contents;  // what ReadRegularFile gives; null when it fails
  } cases[] = {
      {dir.Join("text.txt"), FileOpen::kOpened, "line one\nline two\n"},
      {dir.Join("empty.txt"), FileOpen::kOpened, ""},
      {dir.Join("missing.txt"), FileOpen::kMissing, nullptr},
      {dir.Join("missing/text.txt"), FileOpen::kMissing, nullptr},
      {dir.Join("file/.keep/text.txt"), FileOpen::kMissing, nullptr},
      {dir.Join("folder"), FileOpen::kNotRegular, nullptr},
      {dir.Join("pipe"), FileOpen::kNotRegular, nullptr},
      {"/dev/null", FileOpen::kNotRegular, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    FileOpen found = FileOpen::kFailed;
    std::FILE* file = OpenRegularFile(c.path, &found);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(file != nullptr, c.found == FileOpen::kOpened);
    if (file != nullptr)
      std::fclose(file);
    std::string contents = "left over";
    EXPECT_EQ(ReadRegularFile(c.path, &contents), c.contents != nullptr);
    EXPECT_EQ(contents, c.contents != nullptr ? c.contents : "");
  }
  EXPECT_TRUE(std::filesystem::is_fifo(dir.Join("pipe")));
}

}  // namespace
}  // namespace tamiru
