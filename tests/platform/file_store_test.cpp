// The player's files on disk: reading whole regular files only, and replacing files through a
// side file put in place only when asked, with the reason of each failure in plain words.
#include "platform/file_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

namespace fs = std::filesystem;

class FileStoreTest : public ::testing::Test {
 protected:
  std::string Get(const std::string& path) { return testing::ReadFile(path); }
  static std::vector<uint8_t> Bytes(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
  }

  testing::TempDir dir;
  testing::ScopedCurrentDir inDir{dir.path()};
  FileStore& store = DiskFiles();
};

// What reading finds: a named pipe, a directory or a device is there but cannot be read (so
// its owner keeps it), and none of them makes the read wait.
TEST_F(FileStoreTest, ReadTellsMissingFromUnreadable) {
  dir.WriteFile("record.dat", "abcdef");
  dir.WriteFile("plain", "");
  fs::create_directory("folder.dat");
  ASSERT_EQ(mkfifo("pipe.dat", 0600), 0);
  const struct {
    const char* path;
    size_t maxBytes;
    FileStore::Found found;
    std::string bytes;
  } cases[] = {
      {"record.dat", 4, FileStore::Found::kRead, "abcd"},
      {"record.dat", 100, FileStore::Found::kRead, "abcdef"},
      {"missing.dat", 4, FileStore::Found::kMissing, ""},
      {"plain/record.dat", 4, FileStore::Found::kMissing, ""},
      {"folder.dat", 4, FileStore::Found::kUnreadable, ""},
      {"pipe.dat", 4, FileStore::Found::kUnreadable, ""},
      {"/dev/null", 4, FileStore::Found::kUnreadable, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::vector<uint8_t> bytes = {1, 2, 3};
    std::string reason;
    EXPECT_EQ(store.Read(c.path, c.maxBytes, &bytes, &reason), c.found);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes);
    EXPECT_EQ(reason.empty(), c.found != FileStore::Found::kUnreadable) << reason;
  }
  EXPECT_TRUE(fs::is_fifo("pipe.dat"));
}

TEST_F(FileStoreTest, ReplaceWritesTheWholeFileAndLeavesNothingBehind) {
  dir.WriteFile("save/save01.dat", "old contents, longer than the new");
  const std::string block("new\0block", 9);
  EXPECT_TRUE(store.Replace("save/save01.dat", Bytes(block)));
  EXPECT_EQ(Get("save/save01.dat"), block);
  EXPECT_TRUE(store.Replace("save/save02.dat", Bytes("x")));
  EXPECT_TRUE(store.Replace("save/empty.dat", {}));
  EXPECT_EQ(Get("save/empty.dat"), "");
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator("save"))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"empty.dat", "save01.dat", "save02.dat"}));
  EXPECT_TRUE(store.IsFile("save/save01.dat"));
  EXPECT_FALSE(store.IsFile("save"));
  LocalTime changed;
  EXPECT_TRUE(store.ChangedAt("save/save01.dat", &changed));
  EXPECT_GE(changed.year, 2020);
  EXPECT_FALSE(store.ChangedAt("save/none.dat", &changed));
}

// A prepared file is in place only once committed; one that is dropped leaves the old file and
// no side file.
TEST_F(FileStoreTest, APreparedFileIsInPlaceOnlyWhenCommitted) {
  dir.WriteFile("save/save01.dat", "old");
  {
    std::unique_ptr<PendingFile> pending;
    ASSERT_TRUE(store.Prepare("save/save01.dat", Bytes("new"), &pending));
    EXPECT_EQ(Get("save/save01.dat"), "old");
    EXPECT_TRUE(fs::exists("save/save01.dat.tmp"));
  }
  EXPECT_EQ(Get("save/save01.dat"), "old");
  EXPECT_FALSE(fs::exists("save/save01.dat.tmp"));
  std::unique_ptr<PendingFile> pending;
  ASSERT_TRUE(store.Prepare("save/save01.dat", Bytes("new"), &pending));
  EXPECT_TRUE(pending->Commit());
  EXPECT_EQ(Get("save/save01.dat"), "new");
  EXPECT_FALSE(fs::exists("save/save01.dat.tmp"));
}

TEST_F(FileStoreTest, NeverWritesThroughALeftoverSideFile) {
  // A side file left by a crash, here a link to a file that must not change.
  dir.WriteFile("victim.dat", "keep");
  fs::create_directory("save");
  fs::create_symlink(fs::absolute("victim.dat"), "save/conf.dat.tmp");
  EXPECT_TRUE(store.Replace("save/conf.dat", Bytes("new")));
  EXPECT_EQ(Get("save/conf.dat"), "new");
  EXPECT_EQ(Get("victim.dat"), "keep");
  EXPECT_FALSE(fs::exists(fs::symlink_status("save/conf.dat.tmp")));
}

// Each failure says why, in words a player understands, and names the file.
TEST_F(FileStoreTest, FailuresSayWhy) {
  dir.WriteFile("plain", "");
  fs::create_directories("save/dir.dat/inside");
  const struct {
    const char* path;
    const char* words;
  } cases[] = {
      {"missing/save01.dat", "missing/save01.dat: its folder does not exist"},
      {"plain/save01.dat", "plain/save01.dat: a file stands where a folder should be"},
      {"save/dir.dat", "save/dir.dat: a folder stands where the file should be"},
      {"", "the file has no usable name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Status status = store.Replace(c.path, Bytes("x"));
    EXPECT_FALSE(status);
    EXPECT_EQ(status.reason(), c.words);
  }
  EXPECT_TRUE(fs::is_directory("save/dir.dat/inside"));
  EXPECT_FALSE(fs::exists("save/dir.dat.tmp"));
}

TEST_F(FileStoreTest, MakeFoldersMakesEveryMissingFolder) {
  EXPECT_TRUE(store.MakeFolders("a/b/c"));
  EXPECT_TRUE(fs::is_directory("a/b/c"));
  EXPECT_TRUE(store.MakeFolders("a/b/c"));
  dir.WriteFile("a/file", "");
  const Status status = store.MakeFolders("a/file/d");
  EXPECT_FALSE(status);
  EXPECT_NE(status.reason().find("a/file"), std::string::npos) << status.reason();
}

}  // namespace
}  // namespace tamiru
