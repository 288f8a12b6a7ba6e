// The demo game installed read-only, as a package puts a game under /usr/share/games: it
// plays, saves and keeps its settings across two runs, with its settings file, saves and slot
// lists below $XDG_DATA_HOME/tamiru/ instead of its own folder.
//
// Root writes into any folder whatever its mode says, so when the tests run as root the game
// runs as the unprivileged user 65534 (through setpriv), from a copy of the binary that user
// can reach, and the folders the player owns (data, home, runtime, output) are given to it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "records/config_record.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;

constexpr uid_t kUnprivileged = 65534;  // "nobody" on Debian
constexpr const char* kNote = "tamiru: the game folder ";

// The first whole-number value of `key` in a dump.
int64_t Field(const std::string& dump, const std::string& key) {
  const size_t at = dump.find("\"" + key + "\": ");
  return at == std::string::npos ? -1 : std::stoll(dump.substr(at + key.size() + 4));
}

// Sets the write bits of everything below `root` (and `root` itself) off or back on.
void SetWritable(const std::string& root, bool writable) {
  const fs::perms write =
      writable ? fs::perms::owner_write
               : fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  const fs::perm_options how = writable ? fs::perm_options::add : fs::perm_options::remove;
  fs::permissions(root, write, how);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
    fs::permissions(entry.path(), write, how);
}

// Gives the game back its write bits when the test ends, so that the temporary folder can be
// removed by a user that is not root.
struct WritableAgain {
  std::string root;
  ~WritableAgain() {
    std::error_code ignored;
    if (fs::exists(root, ignored))
      SetWritable(root, true);
  }
};

class ReadOnlyGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Others must be able to walk into the temporary folder (mkdtemp makes it 0700).
    fs::permissions(dir.path(), fs::perms::others_exec | fs::perms::group_exec,
                    fs::perm_options::add);
    fs::copy(TAMIRU_DEMO_DIR, game, fs::copy_options::recursive);
    fs::remove_all(game + "/config");
    fs::remove_all(game + "/save");
    fs::create_directories(dir.Join("bin"));
    fs::copy_file(TAMIRU_BINARY, binary);
    for (const char* folder : {"data", "home", "runtime", "out"}) {
      fs::create_directories(dir.Join(folder));
      if (asRoot) {
        ASSERT_EQ(chown(dir.Join(folder).c_str(), kUnprivileged, kUnprivileged), 0);
      }
    }
    SetWritable(game, false);
    if (asRoot) {
      if (access(kSetpriv, X_OK) != 0)
        GTEST_SKIP() << "running as root without " << kSetpriv
                     << ": there is no way to run the game as a user that cannot write its folder";
      testing::ProcessResult probe = RunAsPlayer({binary, "--version"});
      if (probe.exitCode != 0)
        GTEST_SKIP() << "running as root, and user " << kUnprivileged << " cannot run " << binary
                     << " (is " << dir.path()
                     << " or a folder above it closed to others?): " << probe.err;
    }
    // Whoever plays really cannot write the game's folder.
    testing::ProcessResult touch = RunAsPlayer({"/usr/bin/touch", game + "/probe"});
    ASSERT_NE(touch.exitCode, 0) << "the player can write " << game;
  }

  testing::ProcessResult RunAsPlayer(std::vector<std::string> argv) const {
    if (asRoot) {
      argv.insert(argv.begin(),
                  {kSetpriv, "--reuid=" + std::to_string(kUnprivileged),
                   "--regid=" + std::to_string(kUnprivileged), "--clear-groups", "--"});
    }
    testing::ProcessOptions options;
    options.workingDir = dir.Join("out");
    options.env = {{"HOME", dir.Join("home")},
                   {"XDG_DATA_HOME", dir.Join("data")},
                   {"XDG_RUNTIME_DIR", dir.Join("runtime")},
                   {"XDG_CONFIG_HOME", dir.Join("home")},
                   {"TMPDIR", dir.Join("out")}};
    options.timeoutSeconds = 300;
    return testing::RunProcess(argv, options);
  }

  testing::ProcessResult Play(const std::string& input, int frames) const {
    dir.WriteFile("out/input.txt", input);
    return RunAsPlayer({binary, "--headless", "--seed", "1", "--frames", std::to_string(frames),
                        "--input", "input.txt", game});
  }

  static constexpr const char* kSetpriv = "/usr/bin/setpriv";
  testing::TempDir dir;
  const std::string game = dir.Join("game");
  const std::string binary = dir.Join("bin/tamiru");
  const bool asRoot = geteuid() == 0;
  WritableAgain writableAgain{game};
};

TEST_F(ReadOnlyGameTest, SavesAndSettingsLiveInTheDataFolderAcrossTwoRuns) {
  // Past the logo, the notice and the title's "start"; clicks away from the choices until the
  // choice is open; S, the first slot; then Escape, answered yes.
  std::string input = "20 click 400 300\n40 click 400 300\n110 click 400 340\n";
  for (int frame = 160; frame <= 520; frame += 15)
    input += std::to_string(frame) + " click 400 150\n";
  input += "560 press S\n590 click 300 44\n615 answer yes\n620 press Escape\n";
  testing::ProcessResult first = Play(input, 900);
  ASSERT_EQ(first.exitCode, 0) << first.err;

  // Said once, naming the folder the files went to: below the data folder, named after the game.
  const std::string lead = kNote + game + " cannot be written; settings and saves are kept in ";
  const size_t at = first.err.find(lead);
  ASSERT_NE(at, std::string::npos) << first.err;
  EXPECT_EQ(first.err.find(kNote, at + 1), std::string::npos) << first.err;
  const size_t end = first.err.find('\n', at);
  const std::string kept = first.err.substr(at + lead.size(), end - at - lead.size());
  EXPECT_EQ(fs::path(kept).parent_path(), fs::path(dir.Join("data/tamiru")));
  EXPECT_EQ(fs::path(kept).filename().string().rfind("game-", 0), 0u) << kept;
  EXPECT_GT(ReadFile(kept + "/save/save01.dat").size(), 7576u);
  EXPECT_EQ(ReadFile(kept + "/save/svl01.dat").size(), 1280u);
  EXPECT_FALSE(fs::exists(game + "/save"));
  EXPECT_FALSE(fs::exists(game + "/config"));
  const std::string settings = ReadFile(kept + "/config/conf.dat");
  ConfigRecord record;
  record.Deserialize(std::span(reinterpret_cast<const uint8_t*>(settings.data()), settings.size()));
  EXPECT_EQ(record.lastSavePage, 1);
  EXPECT_EQ(record.lastSaveSlot, 0);
  EXPECT_TRUE(record.IsRead(1));

  // A second run finds both: the settings at start-up, the save's slot on the load screen, and
  // the save itself, back at the open choice.
  input =
      "3 dump start.json\n20 click 400 300\n40 click 400 300\n110 click 400 410\n"
      "125 dump load.json\n130 click 300 44\n200 dump loaded.json\n";
  testing::ProcessResult second = Play(input, 210);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_NE(second.err.find(lead + kept + "\n"), std::string::npos) << second.err;
  const std::string start = ReadFile(dir.Join("out/start.json"));
  EXPECT_EQ(Field(start, "lastSavePage"), 1) << start;
  EXPECT_NE(start.find(R"("readFlags": [1,)"), std::string::npos) << start;
  const std::string load = ReadFile(dir.Join("out/load.json"));
  EXPECT_EQ(Field(load, "screenMode"), 10) << load;
  EXPECT_NE(load.find(R"("text": "No.01\n2000/01/01)"), std::string::npos) << load;
  const std::string loaded = ReadFile(dir.Join("out/loaded.json"));
  EXPECT_EQ(Field(loaded, "screenMode"), 9) << loaded;
  EXPECT_NE(loaded.find(R"("scriptName": "data/scp/ch01.txt")"), std::string::npos) << loaded;
  EXPECT_EQ(Field(loaded, "choiceOpen"), 1) << loaded;
  EXPECT_FALSE(fs::exists(game + "/save"));
}

// A game whose folder held the player's settings and saves, then became read-only (a package
// upgrade, a folder moved under /usr/share/games): the player finds every save and unlock in
// the new place, copied there once, and the game folder is left as it was.
TEST_F(ReadOnlyGameTest, SavesLeftInTheGameFolderComeAlongToTheNewPlace) {
  // A save at the open choice, with the settings it leaves, made in a writable copy.
  testing::TempDir writable;
  fs::copy(TAMIRU_DEMO_DIR, writable.Join("game"), fs::copy_options::recursive);
  fs::remove_all(writable.Join("game/config"));
  fs::remove_all(writable.Join("game/save"));
  std::string input = "20 click 400 300\n40 click 400 300\n110 click 400 340\n";
  for (int frame = 160; frame <= 520; frame += 15)
    input += std::to_string(frame) + " click 400 150\n";
  input += "560 press S\n590 click 300 44\n";
  writable.WriteFile("input.txt", input);
  testing::ProcessOptions options;
  options.workingDir = writable.path();
  options.env = {{"XDG_RUNTIME_DIR", writable.path()}, {"XDG_CONFIG_HOME", writable.path()}};
  ASSERT_EQ(testing::RunProcess({TAMIRU_BINARY, "--headless", "--frames", "620", "--input",
                                 "input.txt", "game"},
                                options)
                .exitCode,
            0);
  // The settings also hold an unlocked picture.
  ConfigRecord settings;
  ASSERT_EQ(settings.Load(writable.Join("game/config/conf.dat")), FileStore::Found::kRead);
  settings.UnlockPicture(2, 1);
  ASSERT_TRUE(settings.Store(writable.Join("game/config/conf.dat")));

  // Into the read-only game folder, where they were left.
  SetWritable(game, true);
  for (const char* file : {"config/conf.dat", "save/save01.dat", "save/svl01.dat"}) {
    fs::create_directories(fs::path(game + "/" + file).parent_path());
    fs::copy_file(writable.Join(std::string("game/") + file), game + "/" + file);
  }
  SetWritable(game, false);
  const std::string before = ReadFile(game + "/save/save01.dat");

  input =
      "3 dump start.json\n20 click 400 300\n40 click 400 300\n110 click 400 410\n"
      "125 dump load.json\n130 click 300 44\n200 dump loaded.json\n";
  testing::ProcessResult played = Play(input, 210);
  ASSERT_EQ(played.exitCode, 0) << played.err;
  EXPECT_NE(played.err.find("copied from the game folder to "), std::string::npos) << played.err;
  EXPECT_NE(played.err.find(": the settings, 1 saves and 1 slot lists"), std::string::npos)
      << played.err;
  const std::string start = ReadFile(dir.Join("out/start.json"));
  EXPECT_NE(start.find(R"("cgFlags": [61])"), std::string::npos) << start;
  const std::string load = ReadFile(dir.Join("out/load.json"));
  EXPECT_NE(load.find(R"("text": "No.01\n2000/01/01)"), std::string::npos) << load;
  const std::string loaded = ReadFile(dir.Join("out/loaded.json"));
  EXPECT_EQ(Field(loaded, "screenMode"), 9) << loaded;
  EXPECT_EQ(Field(loaded, "choiceOpen"), 1) << loaded;
  EXPECT_EQ(ReadFile(game + "/save/save01.dat"), before);

  // Copied once: a second start finds the files in the new place and copies nothing.
  testing::ProcessResult again = Play("", 5);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.err.find("copied from the game folder"), std::string::npos) << again.err;
}

}  // namespace
}  // namespace tamiru
