/*
 * Checks where the player's files go. A default PlayerFiles keeps paths relative to the game
 * folder, and a rooted one joins them below its root. GameFolderName turns a game's path into one
 * folder component: a cleaned base name followed by nine characters that end in eight hex digits.
 * LocatePlayerFiles uses a writability probe to choose between the game folder and a per-game
 * folder under the data directory, and creates that folder when it chooses it. The last test
 * writes settings, a save and a slot list through a rooted PlayerFiles and reads them back.
 */
#include "records/player_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "records/config_record.h"
#include "records/save_files.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

TEST(PlayerFilesTest, PathsAreTheGameFoldersOrBelowTheRoot) {
  EXPECT_EQ(PlayerFiles().Path("config/conf.dat"), "config/conf.dat");
  EXPECT_TRUE(PlayerFiles().InGameFolder());
  const PlayerFiles elsewhere("/data/tamiru/game-0000abcd");
  // Root ends with a separator, so file names join straight onto it. Save 7 is padded to two
  // digits ("save07"), and list 10 becomes "svl10".
  EXPECT_EQ(elsewhere.Root(), "/data/tamiru/game-0000abcd/");
  EXPECT_EQ(save_files::SavePath(elsewhere, 7), "/data/tamiru/game-0000abcd/save/save07.dat");
  EXPECT_EQ(SlotList::ListPath(elsewhere, 10), "/data/tamiru/game-0000abcd/save/svl10.dat");
}

TEST(PlayerFilesTest, AGameFolderNameIsOneSafeComponentOfItsOwn) {
  struct Case {
    const char* folder;
    const char* base;  // the name before the hash
  } cases[] = {
      {"/usr/share/games/pirupo", "pirupo"},
      {"/usr/share/games/pirupo/", "pirupo"},
      {"/opt/My Game (v1.0)", "My_Game__v1.0_"},
      {"/games/\xE3\x81\xB4\xE3\x82\x8B", "______"},
      {"/games/.hidden", "game.hidden"},
      {"/games/..", "game.."},
      {"/", "game"},
  };
  std::set<std::string> names;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string name = GameFolderName(c.folder);
    // The base plus nine more characters, so "pirupo" gives a name of 15 characters whose last
    // eight are hex digits.
    ASSERT_EQ(name.size(), std::string(c.base).size() + 9);
    EXPECT_EQ(name.substr(0, name.size() - 9), c.base);
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef", name.size() - 8), std::string::npos);
    names.insert(name);
  }
  // Two games of one base name in different places have different folders; a trailing
  // separator names the same folder.
  EXPECT_NE(GameFolderName("/usr/share/games/pirupo"), GameFolderName("/opt/pirupo"));
  // The two pirupo cases differ only by a trailing separator and give one name, so the set holds
  // one name fewer than there are cases.
  EXPECT_EQ(names.size(), std::size(cases) - 1);
  // A 300-character base is cut, keeping the whole name within 48 + 9 = 57 characters.
  EXPECT_LE(GameFolderName("/g/" + std::string(300, 'x')).size(), 48u + 9u);
}

TEST(PlayerFilesTest, TheGameFolderIsLeftOnlyWhenItsFoldersCannotBeWritten) {
  testing::TempDir dir;
  const std::string game = dir.Join("game");
  const std::string data = dir.Join("data");
  // The folder LocatePlayerFiles is expected to choose when it leaves the game folder.
  const std::string moved = data + "/tamiru/" + GameFolderName(game) + "/";
  struct Case {
    const char* name;
    bool saveExists;
    std::set<std::string> writable;  // relative to the temporary folder
    std::string root;
  } cases[] = {
      {"all writable", false, {"game", "data"}, ""},
      {"read-only game", false, {"data"}, moved},
      {"read-only game with writable folders", true, {"game/save", "game/config", "data"}, ""},
      {"one folder read-only", true, {"game", "game/config", "data"}, moved},
      {"nowhere to go", false, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(game);
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(game);
    if (c.saveExists) {
      std::filesystem::create_directories(game + "/save");
      std::filesystem::create_directories(game + "/config");
    }
    // A folder counts as writable when it equals a listed path. Anything below "data" also counts,
    // so the per-game folder created under it can be written too.
    auto probe = [&](const std::string& folder) {
      for (const std::string& w : c.writable) {
        const std::string path = dir.Join(w);
        if (folder == path || (w == "data" && folder.rfind(path + "/", 0) == 0))
          return true;
      }
      return false;
    };
    const PlayerFiles files = LocatePlayerFiles(game, data, probe);
    EXPECT_EQ(files.Root(), c.root);
    if (!c.root.empty()) {
      EXPECT_TRUE(std::filesystem::is_directory(moved));
    }
  }
  // With no data directory and nothing writable, the files stay in the game folder.
  EXPECT_TRUE(LocatePlayerFiles(game, "", [](const std::string&) { return false; }).InGameFolder());
}

TEST(PlayerFilesTest, SettingsSavesAndListsGoBelowTheRoot) {
  testing::TempDir dir;
  // The current directory becomes dir, so a file wrongly written relative to the game folder would
  // show up at dir.Join(file), which the loop below checks.
  testing::ScopedCurrentDir inGame(dir.path());
  const PlayerFiles files(dir.Join("player"));
  files.MakeFolders();
  ConfigRecord config;
  ConfigStore store(config, files, "config/conf.dat");
  store.Load();
  config.lastSaveSlot = 4;
  ASSERT_TRUE(store.Store());
  GameStateBlock record;
  record.loveCountA = 2;
  ASSERT_TRUE(save_files::Write(files, 3, record, VariableStore()));
  SlotList list;
  ASSERT_EQ(list.Load(files, 1), SlotList::State::kMissing);
  for (const char* file : {"config/conf.dat", "save/save03.dat", "save/svl01.dat"}) {
    EXPECT_TRUE(testing::FileExists(dir.Join("player/") + file)) << file;
    EXPECT_FALSE(testing::FileExists(dir.Join(file))) << file;
  }
  ConfigRecord read;
  read.Load(files.Path("config/conf.dat"));
  EXPECT_EQ(read.lastSaveSlot, 4);
  GameStateBlock saved;
  VariableStore variables;
  ASSERT_TRUE(save_files::Read(files, 3, &saved, &variables));
  EXPECT_EQ(saved.loveCountA, 2);
}

}  // namespace
}  // namespace tamiru
