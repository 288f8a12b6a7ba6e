#include "platform/user_dirs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

TEST(UserDirsTest, ReadsTheEntryOfAUserDirsFile) {
  struct Case {
    const char* text;
    bool found;
    const char* folder;
  } cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", true, "/home/p/Pictures"},
      {"XDG_PICTURES_DIR=\"/srv/pics\"\n", true, "/srv/pics"},
      // Shell escapes inside the quotes; blanks before the name.
      {"  XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\" \\$x\"\n", true, "/home/p/My \"Pics\" $x"},
      // "$HOME/" is the home folder itself.
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", true, "/home/p"},
      // Unquoted, and a later line wins over an earlier one.
      {"XDG_PICTURES_DIR=/a\nXDG_PICTURES_DIR=/b\n", true, "/b"},
      // Comments, other names, relative values, names that only start alike and open quotes
      // are no entry.
      {"# XDG_PICTURES_DIR=\"/c\"\n", false, ""},
      {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", false, ""},
      {"XDG_PICTURES_DIR=\"Pictures\"\n", false, ""},
      {"XDG_PICTURES_DIR=\"$HOMEPAGE/x\"\n", false, ""},
      {"XDG_PICTURES_DIRS=\"/d\"\n", false, ""},
      {"XDG_PICTURES_DIR=\"/e\n", false, ""},
      // A usable line survives a later unusable one.
      {"XDG_PICTURES_DIR=\"/f\"\r\nXDG_PICTURES_DIR=\"g\"\n", true, "/f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string folder = "untouched";
    EXPECT_EQ(UserDirsEntry(c.text, "XDG_PICTURES_DIR", "/home/p", &folder), c.found);
    if (c.found) {
      EXPECT_EQ(folder, c.folder);
    }
  }
  std::string folder;
  EXPECT_FALSE(UserDirsEntry("XDG_PICTURES_DIR=\"$HOME/P\"\n", "XDG_PICTURES_DIR", "", &folder));
}

TEST(UserDirsTest, FindsThePicturesFolder) {
  testing::TempDir dir;
  const std::string home = dir.Join("home");
  dir.WriteFile("conf/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  dir.WriteFile("home/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"/from/home/config\"\n");
  struct Case {
    UserDirsEnvironment env;
    std::string folder;
  } cases[] = {
      {{home, dir.Join("conf"), "", "/env/pics"}, "/env/pics"},
      {{home, dir.Join("conf"), "", ""}, home + "/Bilder"},
      {{home, "", "", ""}, "/from/home/config"},
      // A relative value is not a folder; without a user-dirs file, ~/Pictures.
      {{home, dir.Join("conf"), "", "pics"}, home + "/Bilder"},
      {{home, dir.Join("none"), "", ""}, home + "/Pictures"},
      {{"", "", "", ""}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(UserPicturesDirectory(c.env), c.folder);
  }
}

TEST(UserDirsTest, FindsTheDataHome) {
  EXPECT_EQ(UserDataHome({"/home/p", "", "/data", ""}), "/data");
  EXPECT_EQ(UserDataHome({"/home/p", "", "", ""}), "/home/p/.local/share");
  EXPECT_EQ(UserDataHome({"/home/p", "", "relative", ""}), "/home/p/.local/share");
  EXPECT_EQ(UserDataHome({"", "", "", ""}), "");
}

TEST(UserDirsTest, AFolderIsWritableWhenAFileCanBeMadeThere) {
  testing::TempDir dir;
  EXPECT_TRUE(CanCreateFilesIn(dir.path()));
  // The probe is gone again.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_FALSE(CanCreateFilesIn(dir.Join("missing")));
  dir.WriteFile("file", "");
  EXPECT_FALSE(CanCreateFilesIn(dir.Join("file")));
  // Root writes whatever the permission bits say; the end-to-end tests cover a read-only
  // game for root too.
  if (geteuid() != 0) {
    std::filesystem::create_directory(dir.Join("locked"));
    chmod(dir.Join("locked").c_str(), 0555);
    EXPECT_FALSE(CanCreateFilesIn(dir.Join("locked")));
    chmod(dir.Join("locked").c_str(), 0755);
  }
}

}  // namespace
}  // namespace tamiru
