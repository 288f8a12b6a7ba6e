// A save onto a full disk, for real: the demo's save folder is a file system of 16 KB (in a
// mount namespace of its own, so nothing outside the test sees it), holding an earlier save and
// its page list. Saving over it fails for want of room: the game says so in a box, stays on
// the save screen, and the earlier save and list are exactly as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/e2e/demo_game.h"

namespace tamiru {
namespace {

namespace fs = std::filesystem;
using testing::ClicksEvery;
using testing::DemoGame;
using testing::Json;
using testing::kStartNewGame;
using testing::ReadFile;

TEST(FullDiskTest, ASaveOntoAFullDiskSaysSoAndKeepsTheEarlierSave) {
  if (geteuid() != 0 || access("/usr/bin/unshare", X_OK) != 0)
    GTEST_SKIP() << "needs root and unshare to make a small file system";
  DemoGame game;
  const testing::ProcessResult probe = testing::RunProcess(
      {"/usr/bin/unshare", "-m", "/bin/sh", "-c",
       "mount -t tmpfs -o size=16k tmpfs " + game.dir()});
  if (probe.exitCode != 0)
    GTEST_SKIP() << "cannot mount a small file system here: " << probe.err;

  // An earlier save in the first slot, at the third message.
  std::string input = kStartNewGame + ClicksEvery(160, 235, 15, 400, testing::kAwayY);
  input += "260 press S\n290 click 300 44\n";
  ASSERT_EQ(game.Play(input, 300).exitCode, 0);
  const std::string save = ReadFile(game.GamePath("save/save01.dat"));
  const std::string list = ReadFile(game.GamePath("save/svl01.dat"));
  ASSERT_FALSE(save.empty());
  fs::create_directories(game.dir() + "/kept");
  fs::copy_file(game.GamePath("save/save01.dat"), game.dir() + "/kept/save01.dat");
  fs::copy_file(game.GamePath("save/svl01.dat"), game.dir() + "/kept/svl01.dat");

  // Loaded from the title, a message further, then saved over the first slot.
  input =
      "20 click 400 300\n40 click 400 300\n110 click 400 410\n130 click 300 44\n"
      "300 click 400 150\n320 click 400 150\n400 press S\n430 answer yes\n430 click 300 44\n"
      "440 dump full.json\n";
  std::string script =
      "mount -t tmpfs -o size=16k tmpfs game/save && cp kept/save01.dat kept/svl01.dat "
      "game/save/ && \"$0\" --headless --seed 1 --frames 441 --input input.txt --dump d.json "
      "game; status=$?; mkdir -p after && cp game/save/* after/; exit $status";
  const std::string inputPath = game.dir() + "/input.txt";
  {
    std::FILE* file = std::fopen(inputPath.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(input.c_str(), file);
    std::fclose(file);
  }
  testing::ProcessOptions options;
  options.workingDir = game.dir();
  options.env = {{"XDG_RUNTIME_DIR", game.dir() + "/runtime"},
                 {"XDG_CONFIG_HOME", game.dir() + "/runtime"},
                 {"TMPDIR", game.dir()}};
  options.timeoutSeconds = 300;
  const testing::ProcessResult played = testing::RunProcess(
      {"/usr/bin/unshare", "-m", "/bin/sh", "-c", script, TAMIRU_BINARY}, options);
  ASSERT_EQ(played.exitCode, 0) << played.err;

  const Json full = game.Dump("full.json");
  EXPECT_EQ(full["screenMode"].Number(), 16) << "the save screen stays";
  const Json& boxes = full["dialogs"];
  ASSERT_GE(boxes.size(), 2u) << boxes.Text();
  const Json& last = boxes[boxes.size() - 1];
  EXPECT_EQ(last["caption"].String(), "エラー");
  EXPECT_EQ(last["text"].String(),
            "セーブできませんでした。\nThe game could not be saved: save/save01.dat: the disk is "
            "full.");
  EXPECT_EQ(ReadFile(game.dir() + "/after/save01.dat"), save);
  EXPECT_EQ(ReadFile(game.dir() + "/after/svl01.dat"), list);
  EXPECT_FALSE(fs::exists(game.dir() + "/after/save01.dat.tmp"));
}

}  // namespace
}  // namespace tamiru
