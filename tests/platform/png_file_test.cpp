/*
 * WriteNewPng creates a PNG only where nothing exists yet: writing again to the same path, or to a
 * file with other content, returns kExists and leaves its bytes as they were, and a path in a
 * missing folder returns kFailed.
 */
#include "platform/png_file.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

TEST(PngFileTest, ANewFileNeverReplacesOne) {
  testing::TempDir dir;
  Picture picture{2, 1, {0xFF102030u, 0xFF405060u}};
  const std::string path = dir.Join("shot.png");
  ASSERT_EQ(WriteNewPng(path, picture), NewFileResult::kWritten);
  const std::string first = testing::ReadFile(path);
  // Bytes 1 to 3 of every PNG signature read "PNG".
  EXPECT_EQ(first.substr(1, 3), "PNG");
  picture.pixels[0] = 0xFFFFFFFFu;
  EXPECT_EQ(WriteNewPng(path, picture), NewFileResult::kExists);
  EXPECT_EQ(testing::ReadFile(path), first);
  // Someone else's file is left as it is too.
  dir.WriteFile("other.png", "not mine");
  EXPECT_EQ(WriteNewPng(dir.Join("other.png"), picture), NewFileResult::kExists);
  EXPECT_EQ(testing::ReadFile(dir.Join("other.png")), "not mine");
  EXPECT_EQ(WriteNewPng(dir.Join("missing/shot.png"), picture), NewFileResult::kFailed);
}

}  // namespace
}  // namespace tamiru
