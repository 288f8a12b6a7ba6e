// The demo game played headless as a player would: past the logo and the notice, "start" on
// the title, through the story along each branch of its choice, back to the title, and out
// through the title's exit button.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>

#include "records/config_record.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

using testing::ReadFile;

// The first whole-number value of `key` in a dump.
int64_t Field(const std::string& dump, const std::string& key) {
  const size_t at = dump.find("\"" + key + "\": ");
  return at == std::string::npos ? -1 : std::stoll(dump.substr(at + key.size() + 4));
}

struct Route {
  const char* name;
  int clickY;  // where every click goes: on the first or the second choice
  const char* cgFlags;
  int32_t pictureGroup;  // the event picture only this route unlocks
  const char* lastMessage;
};

void PrintTo(const Route& route, std::ostream* out) {
  *out << route.name;
}

class DemoTest : public ::testing::TestWithParam<Route> {};

TEST_P(DemoTest, PlaysThroughToTheTitle) {
  const Route& route = GetParam();
  testing::TempDir dir;
  // A copy of the assembled demo, so that its settings file starts fresh.
  std::filesystem::copy(TAMIRU_DEMO_DIR, dir.Join("game"),
                        std::filesystem::copy_options::recursive);
  std::filesystem::remove_all(dir.Join("game/config"));
  std::filesystem::create_directories(dir.Join("runtime"));
  // A click past the logo and one past the notice; "start" once the title has faded in; then
  // a click every quarter of a second on the chosen choice's place (which is no button of the
  // title); at last the title's exit button, answered yes.
  std::string input = "20 click 400 300\n40 click 400 300\n110 click 400 340\n";
  for (int frame = 160; frame < 1900; frame += 15)
    input += std::to_string(frame) + " click 400 " + std::to_string(route.clickY) + "\n";
  input += "1950 dump title.json\n1990 answer yes\n2000 click 400 550\n";
  dir.WriteFile("input.txt", input);

  testing::ProcessOptions options;
  options.workingDir = dir.path();
  options.env = {{"XDG_RUNTIME_DIR", dir.Join("runtime")},
                 {"XDG_CONFIG_HOME", dir.Join("runtime")},
                 {"TMPDIR", dir.path()}};
  options.timeoutSeconds = 300;
  testing::ProcessResult r =
      testing::RunProcess({TAMIRU_BINARY, "--headless", "--seed", "1", "--frames", "2400",
                           "--input", "input.txt", "--dump", "d.json", "game"},
                          options);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string dump = ReadFile(dir.Join("d.json"));

  // No script error on the way; the boxes are the farewell before the title and the exit
  // question, answered yes: the game ended there, long before its last frame.
  EXPECT_EQ(r.err.find("スクリプトエラー"), std::string::npos) << r.err;
  EXPECT_NE(dump.find(R"("caption": "情報", "text": "体験版はここまでです。)"), std::string::npos)
      << dump;
  EXPECT_NE(dump.find(R"("caption": "終了確認", "text": "終了しますか？", "answer": "yes")"),
            std::string::npos)
      << dump;
  EXPECT_LT(Field(dump, "frame"), 2010);
  // Back on the title after TitleBack: the scenario's sets and scripts are gone, its music
  // plays.
  const std::string title = ReadFile(dir.Join("title.json"));
  EXPECT_EQ(Field(title, "screenMode"), 8) << title;
  EXPECT_EQ(Field(title, "screenPhase"), 2);
  EXPECT_EQ(title.find(R"("scene": )"), std::string::npos);
  EXPECT_EQ(title.find(R"("scripts": )"), std::string::npos);
  EXPECT_NE(title.find(R"("file": "data/bgm/bgm-01.ogg", "playing": true)"), std::string::npos)
      << title;
  EXPECT_NE(title.find(route.cgFlags), std::string::npos) << title;
  // The backlog was cleared when the title was left for the story; the story's last message
  // is in it.
  EXPECT_NE(title.find(route.lastMessage), std::string::npos) << title;

  // The unlocks are in the settings file, not only in memory.
  const std::string file = ReadFile(dir.Join("game/config/conf.dat"));
  ConfigRecord record;
  record.Deserialize(std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
  EXPECT_TRUE(record.IsPictureUnlocked(route.pictureGroup, 1));
  EXPECT_TRUE(record.IsPictureUnlocked(3, 1));
  EXPECT_TRUE(record.IsSceneUnlocked(route.pictureGroup, 1));
  EXPECT_TRUE(record.IsRead(1));
  EXPECT_TRUE(record.IsRead(34));
}

TEST(DemoSaveTest, SavedAtTheChoiceThenContinuedOnTheOtherBranch) {
  testing::TempDir dir;
  std::filesystem::copy(TAMIRU_DEMO_DIR, dir.Join("game"),
                        std::filesystem::copy_options::recursive);
  std::filesystem::remove_all(dir.Join("game/config"));
  std::filesystem::remove_all(dir.Join("game/save"));
  std::filesystem::create_directories(dir.Join("runtime"));
  testing::ProcessOptions options;
  options.workingDir = dir.path();
  options.env = {{"XDG_RUNTIME_DIR", dir.Join("runtime")},
                 {"XDG_CONFIG_HOME", dir.Join("runtime")},
                 {"TMPDIR", dir.path()}};
  options.timeoutSeconds = 300;
  auto play = [&](const std::string& input, int frames) {
    dir.WriteFile("input.txt", input);
    return testing::RunProcess(
        {TAMIRU_BINARY, "--headless", "--seed", "1", "--frames", std::to_string(frames), "--input",
         "input.txt", "--dump", "d.json", "game"},
        options);
  };

  // Past the logo, the notice and the title's "start"; clicks away from the choices until the
  // choice is open; S, the first slot; then Escape, answered yes.
  std::string input = "20 click 400 300\n40 click 400 300\n110 click 400 340\n";
  for (int frame = 160; frame <= 520; frame += 15)
    input += std::to_string(frame) + " click 400 150\n";
  input += "560 press S\n590 click 300 44\n600 dump saved.json\n615 answer yes\n620 press Escape\n";
  testing::ProcessResult first = play(input, 900);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const std::string saved = ReadFile(dir.Join("saved.json"));
  EXPECT_EQ(Field(saved, "screenMode"), 9) << saved;
  EXPECT_NE(saved.find(R"("choiceActive": 1)"), std::string::npos) << saved;
  const std::string save = ReadFile(dir.Join("game/save/save01.dat"));
  ASSERT_GT(save.size(), 7576u);  // the record, then the variables
  EXPECT_LT(Field(ReadFile(dir.Join("d.json")), "frame"), 630);

  // A fresh start: "continue" on the title, the first slot, then clicks on the second
  // choice's place through the rest of the story.
  input =
      "20 click 400 300\n40 click 400 300\n110 click 400 410\n125 dump load.json\n"
      "130 click 300 44\n";
  for (int frame = 160; frame <= 1800; frame += 15)
    input += std::to_string(frame) + " click 400 300\n";
  testing::ProcessResult second = play(input, 1900);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.err.find("スクリプトエラー"), std::string::npos) << second.err;
  const std::string load = ReadFile(dir.Join("load.json"));
  EXPECT_EQ(Field(load, "screenMode"), 10) << load;
  EXPECT_NE(load.find(R"("text": "No.01\n)"), std::string::npos) << load;
  const std::string end = ReadFile(dir.Join("d.json"));
  EXPECT_EQ(Field(end, "screenMode"), 8) << end;
  // The other branch's event picture, its messages since the load (the backlog starts at the
  // message the game was saved at), and the end.
  EXPECT_NE(end.find(R"("cgFlags": [61, 91])"), std::string::npos) << end;
  EXPECT_NE(end.find(R"("backlog": ["二人の視線が、僕に集まる。)"), std::string::npos) << end;
  EXPECT_NE(end.find("【凛】"), std::string::npos) << end;
  EXPECT_NE(end.find("おわり"), std::string::npos) << end;
}

TEST(DemoGalleryTest, BothBranchesThenTheGalleriesAReplayAndTheMusicRoom) {
  testing::TempDir dir;
  std::filesystem::copy(TAMIRU_DEMO_DIR, dir.Join("game"),
                        std::filesystem::copy_options::recursive);
  std::filesystem::remove_all(dir.Join("game/config"));
  std::filesystem::create_directories(dir.Join("runtime"));
  testing::ProcessOptions options;
  options.workingDir = dir.path();
  options.env = {{"XDG_RUNTIME_DIR", dir.Join("runtime")},
                 {"XDG_CONFIG_HOME", dir.Join("runtime")},
                 {"TMPDIR", dir.path()}};
  options.timeoutSeconds = 300;
  auto play = [&](const std::string& input, int frames) {
    dir.WriteFile("input.txt", input);
    return testing::RunProcess({TAMIRU_BINARY, "--headless", "--seed", "1", "--frames",
                                std::to_string(frames), "--input", "input.txt", "game"},
                               options);
  };
  // The story along one branch: clicks on that choice's place until the title is back.
  auto story = [](int choiceY) {
    std::string input = "20 click 400 300\n40 click 400 300\n110 click 400 340\n";
    for (int frame = 160; frame <= 1300; frame += 15)
      input += std::to_string(frame) + " click 400 " + std::to_string(choiceY) + "\n";
    return input;
  };
  ASSERT_EQ(play(story(250), 1350).exitCode, 0);

  // The other branch, then the title's extras: the pictures (event 3 in its two variations),
  // a scene replayed to its end, and the first track of the music room.
  std::string input = story(300);
  input +=
      "1400 click 400 480\n1420 click 400 340\n1450 dump gallery.json\n"
      "1460 click 440 85\n1470 dump first.json\n1480 click 400 300\n1490 dump second.json\n"
      "1500 click 400 300\n1510 dump closed.json\n1520 click 740 555\n"
      "1600 click 400 480\n1620 click 400 410\n1650 click 105 85\n1660 dump replay.json\n";
  for (int frame = 1680; frame <= 2150; frame += 15)
    input += std::to_string(frame) + " click 400 150\n";
  input +=
      "2200 dump scenes.json\n2210 click 740 555\n2290 click 400 480\n2310 click 400 480\n"
      "2330 click 150 80\n2340 dump music.json\n";
  testing::ProcessResult r = play(input, 2350);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("スクリプトエラー"), std::string::npos) << r.err;

  const std::string gallery = ReadFile(dir.Join("gallery.json"));
  EXPECT_EQ(Field(gallery, "screenMode"), 11) << gallery;
  for (const char* thumbnail : {"IF_cg_bg_ev01s_n.png", "IF_cg_bg_ev02s_n.png",
                                "IF_cg_bg_ev03s_n.png", "IF_cg_bg_minyusyu.png"}) {
    EXPECT_NE(gallery.find(thumbnail), std::string::npos) << thumbnail;
  }
  EXPECT_NE(gallery.find(R"("file": "data/bgm/bgm-05.ogg", "playing": true)"), std::string::npos);
  EXPECT_NE(ReadFile(dir.Join("first.json")).find(R"("picture": "data/ev/ev_03_01.png")"),
            std::string::npos);
  EXPECT_NE(ReadFile(dir.Join("second.json")).find(R"("picture": "data/ev/ev_03_02.png")"),
            std::string::npos);
  const std::string replay = ReadFile(dir.Join("replay.json"));
  EXPECT_EQ(Field(replay, "screenMode"), 9) << replay;
  EXPECT_EQ(Field(replay, "sceneReplay"), 1);
  EXPECT_NE(replay.find(R"("path": "data/scp/sceview01.txt")"), std::string::npos) << replay;
  const std::string scenes = ReadFile(dir.Join("scenes.json"));
  EXPECT_EQ(Field(scenes, "screenMode"), 12) << scenes;
  EXPECT_EQ(Field(scenes, "sceneReplay"), 0);
  const std::string music = ReadFile(dir.Join("music.json"));
  EXPECT_EQ(Field(music, "screenMode"), 13) << music;
  EXPECT_NE(music.find(R"("file": "data/bgm/bgm-00.ogg", "playing": true)"), std::string::npos)
      << music;
}

// A session played in a window under a virtual display with --record, then the recording
// played headless on a fresh copy of the game: the two runs end in the same state, saved game
// and settings included.
TEST(DemoRecordTest, AWindowedSessionReplaysHeadlessToTheSameState) {
  if (!testing::FileExists("/usr/bin/xvfb-run"))
    GTEST_SKIP() << "xvfb-run is not installed";
  testing::TempDir dir;
  for (const char* copy : {"played", "replayed"}) {
    std::filesystem::copy(TAMIRU_DEMO_DIR, dir.Join(copy),
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(dir.Join(std::string(copy) + "/config"));
    std::filesystem::remove_all(dir.Join(std::string(copy) + "/save"));
  }
  testing::ProcessOptions options;
  options.workingDir = dir.path();
  // The desktop libraries keep allocations to the end of the process on purpose; the game's
  // own leaks are checked by the headless runs.
  options.env = {{"XDG_RUNTIME_DIR", dir.Join("runtime")},
                 {"XDG_CONFIG_HOME", dir.Join("runtime")},
                 {"SDL_AUDIODRIVER", "dummy"},
                 {"ASAN_OPTIONS", "detect_leaks=0"}};
  options.timeoutSeconds = 300;
  std::filesystem::create_directories(dir.Join("runtime"));

  // Past the logo, the notice and the title's "start"; the story to its choice with clicks,
  // and a key; S, the first slot (its caption holds the date) and back; the wheel; the exit
  // question answered no, then yes.
  std::string input = "20 click 400 300\n40 click 400 300\n110 click 400 340\n";
  for (int frame = 160; frame <= 520; frame += 15)
    input += std::to_string(frame) + (frame % 45 == 10 ? " press Return\n" : " click 400 150\n");
  input += "560 press S\n590 click 300 44\n620 rclick 400 300\n650 wheel 120\n";
  input += "700 answer no\n700 close\n760 answer yes\n760 close\n";
  dir.WriteFile("input.txt", input);
  testing::ProcessResult played = testing::RunProcess(
      {"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1024x768x24", TAMIRU_BINARY, "--input",
       "input.txt", "--record", "session.txt", "--frames", "2000", "--dump", "played.json",
       "played"},
      options);
  ASSERT_EQ(played.exitCode, 0) << played.err;
  const std::string session = ReadFile(dir.Join("session.txt"));
  EXPECT_NE(session.find("\n760 answer yes\n760 close\n"), std::string::npos) << session;

  testing::ProcessResult replayed =
      testing::RunProcess({TAMIRU_BINARY, "--headless", "--input", "session.txt", "--frames",
                           "2000", "--dump", "replayed.json", "replayed"},
                          options);
  ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
  const std::string dump = ReadFile(dir.Join("played.json"));
  EXPECT_EQ(Field(dump, "frame"), 760);
  EXPECT_GT(ReadFile(dir.Join("played/save/save01.dat")).size(), 7576u);
  EXPECT_NE(dump.find(R"("answer": "no")"), std::string::npos);
  const std::string replayedDump = ReadFile(dir.Join("replayed.json"));
  const auto [mismatch, unused] =
      std::mismatch(dump.begin(), dump.end(), replayedDump.begin(), replayedDump.end());
  EXPECT_TRUE(replayedDump == dump)
      << "the dumps differ from byte " << (mismatch - dump.begin()) << ": "
      << std::string(mismatch, dump.end()).substr(0, 200);
  for (const char* file : {"save/save01.dat", "save/svl01.dat", "config/conf.dat"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(ReadFile(dir.Join(std::string("replayed/") + file)),
              ReadFile(dir.Join(std::string("played/") + file)));
  }
}

TEST(DemoScriptsTest, PassTheCheckerWithoutAWord) {
  testing::ProcessResult r = testing::RunProcess({TAMIRU_LINT_BINARY, TAMIRU_DEMO_DIR});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("0 errors, 0 warnings"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(BothBranches,
                         DemoTest,
                         ::testing::Values(Route{"together", 250, R"("cgFlags": [31, 91, 92])", 1,
                                                 "ひなたから短いメッセージが届いた"},
                                           Route{"library", 300, R"("cgFlags": [61, 91])", 2,
                                                 "凛から短いメッセージが届いた"}),
                         [](const ::testing::TestParamInfo<Route>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace tamiru
