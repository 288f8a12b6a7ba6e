// End-to-end runs of the tamiru binary through its headless command line.
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <regex>

#include "platform/instance_lock.h"
#include "platform/png_file.h"
#include "platform/text_encoding.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

using testing::ProcessResult;
using testing::ReadFile;

// Reads a whole-number field of the dump ("name": 12).
int64_t Field(const std::string& json, const std::string& name) {
  std::smatch match;
  std::regex pattern("\"" + name + "\": (-?[0-9]+)");
  if (!std::regex_search(json, match, pattern)) {
    ADD_FAILURE() << "no field " << name << " in " << json;
    return -999;
  }
  return std::stoll(match[1]);
}

class HeadlessRunTest : public ::testing::Test {
 protected:
  HeadlessRunTest() {
    // A game: its first script exists (empty here).
    dir.WriteFile("game/data/scp/AppAccess.txt", "");
    dir.WriteFile("config/.keep", "");
    dir.WriteFile("runtime/.keep", "");
  }

  // Runs the binary in the test's directory; a run still going after `timeoutSeconds` is killed
  // (and then ends with 128 + 9).
  ProcessResult Run(std::vector<std::string> args, int timeoutSeconds = 60) {
    args.insert(args.begin(), TAMIRU_BINARY);
    testing::ProcessOptions options;
    options.workingDir = dir.path();
    options.env = {{"XDG_RUNTIME_DIR", dir.Join("runtime")},
                   {"XDG_CONFIG_HOME", dir.Join("config")},
                   {"TMPDIR", dir.path()}};
    options.timeoutSeconds = timeoutSeconds;
    return testing::RunProcess(args, options);
  }
  std::string Input(std::string_view text) { return dir.WriteFile("input.txt", text); }

  testing::TempDir dir;
};

TEST_F(HeadlessRunTest, WithoutInstallationShowsTheBoxAndExitsWithOne) {
  ProcessResult r = Run({"--headless", "--frames", "5", "--dump", "d.json"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("dialog: エラー: インストールされていません。\\nSetup.exeを実行してください "
                       "-> ok"),
            std::string::npos)
      << r.err;
  // Said in English too, with how to start a game.
  EXPECT_NE(r.err.find("tamiru: error: no game is installed"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("  tamiru GAME_DIR "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("  tamiru --install GAME_DIR "), std::string::npos) << r.err;
  std::string dump = ReadFile(dir.Join("d.json"));
  EXPECT_NE(
      dump.find(
          R"("caption": "エラー", "text": "インストールされていません。\nSetup.exeを実行してください", "answer": "ok")"),
      std::string::npos)
      << dump;
}

// A folder that holds no game is refused before anything is made in it; one with only archives
// of a game is taken as a game.
TEST_F(HeadlessRunTest, AFolderThatIsNotAGameIsRefusedUntouched) {
  dir.WriteFile("notes/README", "");
  ProcessResult r = Run({"--headless", "--frames", "5", "--dump", "d.json", "notes"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("is not a game: it has no data/scp/AppAccess.txt and no archives"),
            std::string::npos)
      << r.err;
  const std::string dump = ReadFile(dir.Join("d.json"));
  EXPECT_NE(dump.find(R"("caption": "エラー", "text": "ゲームのデータが見つかりません。\n)"),
            std::string::npos)
      << dump;
  EXPECT_EQ(Field(dump, "frame"), 0) << "no frame ran";
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Join("notes")))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"README"}) << "nothing was made in the folder";

  dir.WriteFile("packed/data.cab", "");
  ProcessResult packed = Run({"--headless", "--frames", "2", "packed"});
  EXPECT_EQ(packed.exitCode, 0) << packed.err;
}

TEST_F(HeadlessRunTest, InstalledGameRunsWithoutGameDir) {
  ProcessResult install = Run({"--install", "game", "--install-type", "2"});
  ASSERT_EQ(install.exitCode, 0) << install.err;
  ProcessResult r = Run({"--headless", "--frames", "3", "--dump", "d.json"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Field(ReadFile(dir.Join("d.json")), "frame"), 3);
}

TEST_F(HeadlessRunTest, SecondInstanceIsRefused) {
  setenv("XDG_RUNTIME_DIR", dir.Join("runtime").c_str(), 1);
  auto lock = MakeFileInstanceLock();
  ASSERT_EQ(lock->Acquire("mutexname"), LockResult::kAcquired);
  ProcessResult r = Run({"--headless", "--frames", "3", "game"});
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_NE(r.err.find("dialog: エラー: 二重起動できません -> ok"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("tamiru: error: another copy of the game is already running"),
            std::string::npos)
      << r.err;
  lock.reset();
  EXPECT_EQ(Run({"--headless", "--frames", "3", "game"}).exitCode, 0);
}

TEST_F(HeadlessRunTest, TheScreensStartAtBootAndReachTheDump) {
  // The logo skipped at frame 10, the notice at frame 20; F12 over the title at frame 30.
  Input(
      "1 dump d1.json\n2 dump d2.json\n5 dump d5.json\n10 click 400 300\n20 click 400 300\n"
      "25 dump d25.json\n30 press F12\n33 dump d33.json\n");
  ProcessResult r = Run({"--headless", "--frames", "40", "--input", "input.txt", "game"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  struct Expected {
    const char* file;
    int mode;
    int phase;
    std::vector<const char*> sets;  // the layer sets the dump lists
  };
  const Expected steps[] = {
      {"d1.json", 5, 0, {}},
      {"d2.json", 6, 1, {"uiText"}},
      {"d5.json", 6, 2, {"logo", "uiText"}},
      {"d25.json", 8, 1, {"title", "uiText"}},
      {"d33.json", 8, 1, {"title", "uiText", "shortcut"}},
  };
  for (const Expected& step : steps) {
    SCOPED_TRACE(step.file);
    const std::string dump = ReadFile(dir.Join(step.file));
    EXPECT_EQ(Field(dump, "screenMode"), step.mode);
    EXPECT_EQ(Field(dump, "screenPhase"), step.phase);
    EXPECT_EQ(Field(dump, "sceneReplay"), 0);
    EXPECT_EQ(Field(dump, "exitRequest"), 0);
    EXPECT_EQ(Field(dump, "messageHidden"), 0);
    for (const char* set : {"logo", "attention", "title", "scene", "uiText", "shortcut"}) {
      const bool listed = std::find_if(step.sets.begin(), step.sets.end(), [&](const char* s) {
                            return std::string_view(s) == set;
                          }) != step.sets.end();
      EXPECT_EQ(dump.find("\"" + std::string(set) + "\": [") != std::string::npos, listed) << set;
    }
  }
  EXPECT_EQ(Field(ReadFile(dir.Join("d5.json")), "savePage"), 1);
}

TEST_F(HeadlessRunTest, FramesEndNormallyOnTheVirtualClock) {
  ProcessResult r =
      Run({"--headless", "--frames", "40", "--dump", "d.json", "--screenshot", "s.png", "game"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string dump = ReadFile(dir.Join("d.json"));
  EXPECT_EQ(Field(dump, "frame"), 40);
  EXPECT_EQ(Field(dump, "clockMs"), 640);
  EXPECT_EQ(Field(dump, "closeConfirmMode"), 3);
  EXPECT_EQ(Field(dump, "isFullScreen"), 0);
  EXPECT_NE(dump.find(R"("caption": "ぴるぽらん！ ～Ver1.00～")"), std::string::npos);
  EXPECT_NE(dump.find(R"("dialogs": [])"), std::string::npos);

  // Up to the title screen the picture is cleared to white.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::string shot = dir.Join("s.png");
  ASSERT_TRUE(png_image_begin_read_from_file(&image, shot.c_str()));
  EXPECT_EQ(image.width, 800u);
  EXPECT_EQ(image.height, 600u);
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
  for (size_t i : {size_t{0}, pixels.size() / 2, pixels.size() - 4}) {
    EXPECT_EQ(pixels[i], 255);
    EXPECT_EQ(pixels[i + 3], 255);
  }
}

TEST_F(HeadlessRunTest, EscapeAsksAndNoKeepsTheGameRunning) {
  Input("5 press Escape\n9 answer yes\n10 press Escape\n");
  ProcessResult r =
      Run({"--headless", "--frames", "50", "--input", "input.txt", "--dump", "d.json", "game"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string dump = ReadFile(dir.Join("d.json"));
  // The second Escape is answered yes before frame 10 runs, so the run ends there.
  EXPECT_EQ(Field(dump, "frame"), 10);
  EXPECT_NE(
      dump.find(
          R"({"frame": 5, "caption": "終了確認", "text": "終了しますか？", "answer": "no"}, {"frame": 10, "caption": "終了確認", "text": "終了しますか？", "answer": "yes"})"),
      std::string::npos)
      << dump;
  EXPECT_NE(r.err.find("dialog: 終了確認: 終了しますか？ -> no"), std::string::npos);
}

TEST_F(HeadlessRunTest, CloseBoxAsksLikeEscape) {
  Input("4 close\n6 answer yes\n6 close\n");
  ProcessResult r =
      Run({"--headless", "--frames", "50", "--input", "input.txt", "--dump", "d.json", "game"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Field(ReadFile(dir.Join("d.json")), "frame"), 6);
}

TEST_F(HeadlessRunTest, MouseAndDisplayModeReachTheDumpAndDumpsAtFrames) {
  Input(
      "3 click 100 200\n"
      "3 dump early.json\n"
      "4 altenter\n"
      "6 rclick 5 6\n"
      "6 dump late.json\n");
  ProcessResult r = Run({"--headless", "--frames", "8", "--input", "input.txt", "game"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string early = ReadFile(dir.Join("early.json"));
  EXPECT_EQ(Field(early, "frame"), 3);
  EXPECT_EQ(Field(early, "x"), 100);
  EXPECT_EQ(Field(early, "y"), 200);
  EXPECT_EQ(Field(early, "leftDown"), 1);  // the button goes up before frame 4
  EXPECT_EQ(Field(early, "isFullScreen"), 0);
  std::string late = ReadFile(dir.Join("late.json"));
  EXPECT_EQ(Field(late, "leftDown"), 0);
  EXPECT_EQ(Field(late, "rightDown"), 1);
  EXPECT_EQ(Field(late, "x"), 5);
  EXPECT_EQ(Field(late, "isFullScreen"), 1);
}

TEST_F(HeadlessRunTest, SameInputsGiveIdenticalRuns) {
  Input(
      "2 move 10 10\n3 click 400 300\n5 altenter\n7 focus lost\n12 focus gained\n"
      "14 press Escape\n20 shot mid.png\n");
  std::string first, firstShot;
  for (int run = 0; run < 2; ++run) {
    ProcessResult r = Run({"--headless", "--frames", "30", "--seed", "9", "--input", "input.txt",
                           "--dump", "d.json", "--screenshot", "s.png", "game"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string dump = ReadFile(dir.Join("d.json"));
    std::string shot = ReadFile(dir.Join("s.png")) + ReadFile(dir.Join("mid.png"));
    if (run == 0) {
      first = dump;
      firstShot = shot;
    } else {
      EXPECT_EQ(dump, first);
      EXPECT_EQ(shot, firstShot);
    }
  }
  EXPECT_EQ(Field(first, "frame"), 30);
}

TEST_F(HeadlessRunTest, UsageErrorsExitWithTwo) {
  Input("1 teleport\n");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--headless", "--input", "missing.txt", "game"}, "cannot read the input file"},
      {{"--headless", "--input", "input.txt", "game"}, "line 1: unknown event teleport"},
      {{"--headless", "--frames", "x", "game"}, "--frames"},
      {{"--headless", "no-such-game"}, "does not exist"},
  };
  for (const Case& c : cases) {
    ProcessResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args[0];
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  ProcessResult help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("usage: tamiru"), std::string::npos);
  ProcessResult version = Run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_TRUE(std::regex_match(version.out, std::regex("tamiru [0-9]+\\.[0-9]+\n"))) << version.out;
}

// Writes a script in UTF-8 with LF line ends as Shift-JIS with CR LF, as games ship them.
std::string ShiftJisScript(std::string_view utf8) {
  std::string out;
  for (char c : Utf8ToShiftJis(utf8)) {
    if (c == '\n')
      out += "\r\n";
    else
      out += c;
  }
  return out;
}

TEST_F(HeadlessRunTest, ScriptRunsIntoItsEndAndIsReported) {
  dir.WriteFile("game/data/scp/test.txt",
                ShiftJisScript("#VarNum,\"n\",2;\n#VarStr,\"名前\",\"[n]です\";\n#InputWait;\n"
                               "#VarSet,\"n\",[n]*10;\n"));
  Input("5 click 10 10\n");
  ProcessResult r = Run({"--headless", "--frames", "10", "--input", "input.txt", "--script",
                         "data/scp/test.txt", "--dump", "d.json", "game"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("dialog: スクリプトエラー: 5行目：スクリプトの終端に達しました。\\n -> ok"),
            std::string::npos)
      << r.err;
  // The maker reads it with the script's name and in English too.
  EXPECT_NE(r.err.find("data/scp/test.txt:5: error: the script ended before the command did "
                       "[5行目：スクリプトの終端に達しました。]"),
            std::string::npos)
      << r.err;
  std::string dump = ReadFile(dir.Join("d.json"));
  EXPECT_NE(
      dump.find(
          R"("scripts": [{"path": "data/scp/test.txt", "kind": 1, "state": 6, "lineNumber": 5, "linesRead": 5)"),
      std::string::npos)
      << dump;
  EXPECT_NE(dump.find(R"("variables": {"num": {"n": 20}, "str": {"名前": "2.000です"}})"),
            std::string::npos)
      << dump;
  EXPECT_NE(
      dump.find(
          R"({"frame": 6, "caption": "スクリプトエラー", "text": "5行目：スクリプトの終端に達しました。\n", "answer": "ok"})"),
      std::string::npos)
      << dump;
}

TEST_F(HeadlessRunTest, FilesThatCannotBeReadAreSaidOnceEach) {
  dir.WriteFile("game/data/scp/missing.txt",
                ShiftJisScript("#Layer,\"lay_a\";\n#LayerLoad,\"lay_a\",\"data/bg/gone.png\";\n"
                               "#LayerLoad,\"lay_a\",\"data/bg/gone.png\";\n"
                               "#BGMLoad,\"BGMLay\",\"data/bgm/gone.ogg\";\n"
                               "#BGMLoad,\"BGMLay\",\"data/bgm/gone.ogg\";\n"
                               "#ScpCall,\"data/scp/gone.txt\";\n"));
  ProcessResult r =
      Run({"--headless", "--frames", "10", "--script", "data/scp/missing.txt", "game"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* line :
       {"tamiru: warning: cannot open the picture data/bg/gone.png (the game goes on without it)\n",
        "tamiru: warning: cannot open the sound data/bgm/gone.ogg (the game goes on without it)\n",
        "tamiru: warning: cannot open the script data/scp/gone.txt (the game goes on without "
        "it)\n"}) {
    const size_t first = r.err.find(line);
    EXPECT_NE(first, std::string::npos) << line << r.err;
    EXPECT_EQ(r.err.find(line, first + 1), std::string::npos) << "said twice: " << line;
  }
}

TEST_F(HeadlessRunTest, ScriptShowsLayersInTheDumpAndTheScreenshot) {
  // A red 800x600 background, and a 100x100 blue square on pure green (keyed out).
  Picture bg{800, 600, std::vector<Argb>(800 * 600, 0xFFFF0000u)};
  Picture square{200, 200, std::vector<Argb>(200 * 200, 0xFF00FF00u)};
  for (int y = 50; y < 150; ++y) {
    for (int x = 50; x < 150; ++x)
      square.pixels[static_cast<size_t>(y) * 200 + x] = 0xFF0000FFu;
  }
  dir.WriteFile("game/data/bg/.keep", "");
  ASSERT_TRUE(WritePng(dir.Join("game/data/bg/bg01.png"), bg));
  ASSERT_TRUE(WritePng(dir.Join("game/data/bg/square.png"), square));
  dir.WriteFile("game/data/scp/scene.txt",
                ShiftJisScript("#Move \"Show\";\n0,\"A\",1\n1,\"END\",0\n}\n"
                               "#Move \"Slide\";\n0,\"A\",1\n0,\"X\",0\n0,\"VX\",10\n"
                               "0,\"XMAX\",300\n1,\"END\",0\n}\n"
                               "#Layer,\"lay_bg01\";\n#Layer,\"lay_sq\",200,200;\n"
                               "#LayerLoad,\"lay_bg01\",\"data/bg/bg01\";\n"
                               "#LayerLoad,\"lay_sq\",\"data/bg/square\";\n"
                               "#LayerDraw,\"lay_bg01\",\"Show\";\n"
                               "#LayerDraw,\"lay_sq\",\"Slide\";\n#MoveWait;\n#InputWait;\n"));
  ProcessResult r = Run({"--headless", "--frames", "40", "--script", "data/scp/scene.txt", "--dump",
                         "d.json", "--screenshot", "s.png", "game"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string dump = ReadFile(dir.Join("d.json"));
  EXPECT_NE(
      dump.find(
          R"("layerSets": {"scene": [{"name": "lay_bg01", "kind": 0, "picture": "data/bg/bg01", "X": 0, "Y": 0)"),
      std::string::npos)
      << dump;
  EXPECT_NE(dump.find(R"({"name": "lay_sq", "kind": 0, "picture": "data/bg/square", "X": 300,)"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find(R"("motion": "Slide", "step": )"), std::string::npos);
  EXPECT_NE(dump.find(R"("state": 2, "lineNumber": 19)"), std::string::npos) << dump;

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::string shot = dir.Join("s.png");
  ASSERT_TRUE(png_image_begin_read_from_file(&image, shot.c_str()));
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
  auto at = [&](int x, int y) {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * 800 + x) * 4];
    return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  };
  EXPECT_EQ(at(10, 10), 0xFF0000u);         // the background
  EXPECT_EQ(at(300 + 49, 100), 0xFF0000u);  // the keyed-out green shows the background
  EXPECT_EQ(at(300 + 50, 100), 0x0000FFu);  // the square, slid to X = 300
  EXPECT_EQ(at(300 + 149, 149), 0x0000FFu);
  EXPECT_EQ(at(300 + 150, 149), 0xFF0000u);
}

TEST_F(HeadlessRunTest, FlagAndSystemCommandsReachTheRecordAndTheWindow) {
  dir.WriteFile("game/data/scp/flags.txt",
                ShiftJisScript("#CGFlag,3,4;\n#SCEFlag,2;\n#CGFlag,100,0;\n"
                               "#SetCaption,\"体験版\";\n#MsgBox,\"こんにちは\";\n"
                               "#LoveFlag,2;\n#LoveFlag;\n#IFMode,1;\n#MovieLoad,\"op.mpg\";\n"
                               "#IFMode;\n"));
  ProcessResult r = Run({"--headless", "--frames", "8", "--script", "data/scp/flags.txt", "--dump",
                         "d.json", "game"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string dump = ReadFile(dir.Join("d.json"));
  EXPECT_NE(dump.find(R"("cgFlags": [94], "sceneFlags": [60], )"), std::string::npos) << dump;
  EXPECT_NE(dump.find(R"("caption": "体験版")"), std::string::npos);
  EXPECT_NE(dump.find(R"("caption": "情報", "text": "こんにちは", "answer": "ok")"),
            std::string::npos);
  EXPECT_NE(dump.find(R"("text": "10行目：パラメータが見つかりません\n")"), std::string::npos)
      << dump;
  // The unlock was stored at once; the file is the record.
  std::string record = ReadFile(dir.Join("game/config/conf.dat"));
  ASSERT_EQ(record.size(), 89652u);
  EXPECT_EQ(record.substr(0x74 + 94 * 4, 4), std::string("\x01\0\0\0", 4));
}

TEST_F(HeadlessRunTest, MusicFadesInAndAPackedEffectPlaysOnce) {
  std::string music = ReadFile(TAMIRU_TESTDATA_DIR "/ogg/libnogg-sketch008.ogg");
  std::string effect = ReadFile(TAMIRU_TESTDATA_DIR "/ogg/libnogg-square-stereo.ogg");
  ASSERT_FALSE(music.empty());
  dir.WriteFile("game/data/bgm/bgm-01.ogg", music);
  // The effect comes from an archive, so it is extracted to a temporary file to be streamed.
  std::string loose = dir.WriteFile("se.ogg", effect);
  ASSERT_EQ(testing::RunProcess({TAMIRU_PACK_BINARY, "create", dir.Join("game/data/se.cab"), loose})
                .exitCode,
            0);
  dir.WriteFile("game/data/scp/sound.txt",
                ShiftJisScript("#BGMLoad,\"BGMLay\",\"data/bgm/bgm-01.ogg\";\n"
                               "#BGMDraw,\"BGMLay\",\"Sound_Play_Loop_Fade\";\n"
                               "#SELoad,\"SE2Lay\",\"data/se/se.ogg\";\n"
                               "#SEDraw,\"SE2Lay\",\"Sound_Play\";\n#InputWait;\n"));
  // The script's first step runs in frame 4: start-up takes frames 1 and 2, the game screen
  // enters in frame 3.
  Input("5 dump early.json\n");
  ProcessResult r = Run({"--headless", "--frames", "93", "--input", "input.txt", "--script",
                         "data/scp/sound.txt", "--dump", "d.json", "game"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string early = ReadFile(dir.Join("early.json"));
  EXPECT_NE(
      early.find(
          R"({"channel": 0, "file": "data/bgm/bgm-01.ogg", "playing": true, "looping": true, "volume": -4000})"),
      std::string::npos)
      << early;
  EXPECT_NE(
      early.find(R"({"channel": 3, "file": "data/se/se.ogg", "playing": true, "looping": false)"),
      std::string::npos)
      << early;
  std::string last = ReadFile(dir.Join("d.json"));
  // Half a second later the music is at full volume; the short effect has ended by itself.
  EXPECT_NE(
      last.find(
          R"({"channel": 0, "file": "data/bgm/bgm-01.ogg", "playing": true, "looping": true, "volume": 0})"),
      std::string::npos)
      << last;
  EXPECT_NE(last.find(R"({"channel": 3, "file": "data/se/se.ogg", "playing": false)"),
            std::string::npos);
  // The temporary copy is gone with the game.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().rfind("APPTMP", 0), std::string::npos);
  }
}

// A message window with its text layer and a message motion that shows each character two
// steps after it starts.
constexpr std::string_view kMessageSetup =
    "#IFMode,1;\n#TextLayer,\"lay_msg\",60,450;\n"
    "#MsgMove \"MsgIn\",0,0;\n0,\"STEPTIME\",1\n0,\"A\",0\n2,\"A\",1\n3,\"END\",1\n}\n";

TEST_F(HeadlessRunTest, MessagesAppearCharacterByCharacterAndWaitForClicks) {
  dir.WriteFile("game/data/scp/msg.txt",
                ShiftJisScript(std::string(kMessageSetup) +
                               "#MsgDraw,1,\"lay_msg\",\"MsgIn\";\n一つ目のメッセージです。\n}\n"
                               "#InputWait;\n"
                               "#MsgDraw,2,\"lay_msg\",\"MsgIn\";\n二つ目。\n}\n#InputWait;\n"
                               "#MsgDraw,3,\"lay_msg\",\"MsgIn\";\n三つ目。\n}\n#InputWait;\n"
                               "#ExitScp;\n"));
  // The script's first step runs in frame 4. Frame 12: a click while the first text appears
  // completes it; frame 19 advances. The second text has fully appeared by frame 44: one click
  // moves on to the third message.
  Input(
      "7 dump d7.json\n11 click 400 300\n13 dump d13.json\n18 click 400 300\n"
      "20 dump d20.json\n43 click 400 300\n46 dump d46.json\n63 click\n68 click\n");
  ProcessResult r = Run({"--headless", "--frames", "83", "--input", "input.txt", "--script",
                         "data/scp/msg.txt", "--dump", "d.json", "game"});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  std::string early = ReadFile(dir.Join("d7.json"));
  EXPECT_NE(early.find(R"("text": "一つ目のメッセージです。\n", "shownCharacters": )"),
            std::string::npos)
      << early;
  EXPECT_GT(Field(early, "shownCharacters"), 0);
  EXPECT_LT(Field(early, "shownCharacters"), 12);
  EXPECT_EQ(Field(early, "textPending"), 1);

  std::string completed = ReadFile(dir.Join("d13.json"));
  EXPECT_EQ(Field(completed, "shownCharacters"), 12);
  EXPECT_EQ(Field(completed, "textPending"), 0);
  EXPECT_EQ(Field(completed, "clickCount"), 1);
  EXPECT_NE(completed.find(R"("readFlags": [1])"), std::string::npos) << completed;

  std::string second = ReadFile(dir.Join("d20.json"));
  EXPECT_NE(second.find(R"("text": "二つ目。\n")"), std::string::npos) << second;
  EXPECT_EQ(Field(second, "resumeLine"), 13);
  EXPECT_EQ(Field(second, "msgNumber"), 2);

  std::string third = ReadFile(dir.Join("d46.json"));
  EXPECT_NE(third.find(R"("text": "三つ目。\n")"), std::string::npos) << third;
  EXPECT_EQ(Field(third, "msgNumber"), 3);

  std::string last = ReadFile(dir.Join("d.json"));
  EXPECT_NE(last.find(R"("backlog": ["一つ目のメッセージです。\n", "二つ目。\n", "三つ目。\n"])"),
            std::string::npos)
      << last;
  EXPECT_NE(last.find(R"("readFlags": [1, 2, 3])"), std::string::npos) << last;
  EXPECT_NE(last.find(R"("resumeFlag": 0, "resumeLine": 17, )"), std::string::npos) << last;
  EXPECT_NE(last.find(R"("msgParam1": "MsgIn", "msgParam2": "lay_msg", "msgText": "三つ目。\n")"),
            std::string::npos)
      << last;
  EXPECT_NE(last.find(R"("state": 4)"), std::string::npos) << last;
  EXPECT_NE(last.find(R"("dialogs": [])"), std::string::npos) << last;
}

TEST_F(HeadlessRunTest, ChoiceMenuJumpsToThePickedLabel) {
  dir.WriteFile("game/data/sel/.keep", "");
  for (const char* name : {"yes", "no"}) {
    for (const char* state : {"_n_1", "_o_1", "_c_1"}) {
      Picture button{200, 40, std::vector<Argb>(200 * 40, 0xFF204080u)};
      ASSERT_TRUE(
          WritePng(dir.Join(std::string("game/data/sel/") + name + state + ".png"), button));
    }
  }
  dir.WriteFile(
      "game/data/scp/sel.txt",
      ShiftJisScript("#SelLayer,\"lay_sel1\",200,40;\n#SelLayer,\"lay_sel2\",200,40;\n"
                     "#LayerLoad,\"lay_sel1\",\"data/sel/yes_n_1.png\";\n"
                     "#LayerLoad,\"lay_sel2\",\"data/sel/no_n_1.png\";\n"
                     "#Move \"At1\";\n0,\"A\",1\n0,\"X\",300\n0,\"Y\",200\n1,\"END\",0\n}\n"
                     "#Move \"At2\";\n0,\"A\",1\n0,\"X\",300\n0,\"Y\",300\n1,\"END\",0\n}\n"
                     "#LayerDraw,\"lay_sel1\",\"At1\";\n#LayerDraw,\"lay_sel2\",\"At2\";\n"
                     "#MoveWait;\n"
                     "#SelectWait;\n\"lay_sel1\",\"first\",1,0,\"はい\"\n"
                     "\"lay_sel2\",\"second\",2,0,\"いいえ\"\n}\n"
                     "@first;\n#VarNum,\"pick\",1;\n#ExitScp;\n"
                     "@second;\n#VarNum,\"pick\",2;\n#ExitScp;\n"));
  struct Case {
    const char* name;
    const char* input;
  } cases[] = {
      {"mouse", "5 move 310 310\n6 dump open.json\n8 click 310 310\n"},
      // The first Down selects the first choice, the second Down the second; Return picks.
      {"keys", "5 press Down\n7 press Down\n9 press Return\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input(c.input);
    ProcessResult r = Run({"--headless", "--frames", "20", "--input", "input.txt", "--script",
                           "data/scp/sel.txt", "--dump", "d.json", "game"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string dump = ReadFile(dir.Join("d.json"));
    EXPECT_NE(dump.find(R"("num": {"pick": 2})"), std::string::npos) << dump;
    EXPECT_NE(dump.find(R"("picture": "data/sel/no_c_1.png")"), std::string::npos) << dump;
    EXPECT_NE(dump.find(R"("choiceOpen": 0)"), std::string::npos) << dump;
  }
  std::string open = ReadFile(dir.Join("open.json"));
  EXPECT_NE(open.find(R"("choiceActive": 1)"), std::string::npos) << open;
  EXPECT_NE(open.find(R"("choiceOpen": 1)"), std::string::npos) << open;
  EXPECT_NE(open.find(R"("picture": "data/sel/no_o_1.png")"), std::string::npos) << open;
}

TEST_F(HeadlessRunTest, WindowedRunUnderAVirtualDisplay) {
  if (!testing::FileExists("/usr/bin/xvfb-run"))
    GTEST_SKIP() << "xvfb-run is not installed";
  Input("3 answer no\n3 press Escape\n");
  testing::ProcessOptions options;
  options.workingDir = dir.path();
  // The desktop libraries (D-Bus, X11, GL) keep allocations to the end of the process on
  // purpose; the sanitizer build checks the game's own leaks in the headless runs.
  options.env = {{"XDG_RUNTIME_DIR", dir.Join("runtime")},
                 {"XDG_CONFIG_HOME", dir.Join("config")},
                 {"ASAN_OPTIONS", "detect_leaks=0"}};
  options.timeoutSeconds = 60;
  ProcessResult r = testing::RunProcess(
      {"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1024x768x24", TAMIRU_BINARY, "--frames", "20",
       "--input", "input.txt", "--dump", "d.json", "--screenshot", "s.png", "game"},
      options);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string dump = ReadFile(dir.Join("d.json"));
  EXPECT_EQ(Field(dump, "frame"), 20);
  EXPECT_NE(dump.find(R"("answer": "no")"), std::string::npos);
  EXPECT_EQ(ReadFile(dir.Join("s.png")).substr(1, 3), "PNG");
}

// Offsets of the settings record's fields that bad data can make dangerous (config/conf.dat,
// 89,652 bytes, little-endian).
constexpr size_t kVolumeAOffset = 0x00;  // music
constexpr size_t kVolumeBOffset = 0x04;  // effects
constexpr size_t kVolumeCOffset = 0x08;  // voice
constexpr size_t kVolumeDOffset = 0x0C;  // system sounds
constexpr size_t kTextSpeedOffset = 0x10;
constexpr size_t kAutoWaitOffset = 0x14;
constexpr size_t kSpeedExponentOffset = 0x18;
constexpr size_t kFirstPictureFlagOffset = 0x74;

void PutField(std::string* record, size_t offset, uint32_t bits) {
  for (size_t i = 0; i < 4; ++i)
    (*record)[offset + i] = static_cast<char>(bits >> (8 * i));
}

uint32_t FloatBits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Whatever a run printed must hold no report of the sanitizers (the sanitizer build stops at
// the first one, which the exit status shows too).
void ExpectNoSanitizerReport(const ProcessResult& r) {
  EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("AddressSanitizer"), std::string::npos) << r.err;
}

// A message window with two messages (number 0: they mark nothing read, so the run changes
// nothing in the settings), the first with a voice, music fading in from its own file, and the
// system sounds.
class DamagedDataTest : public HeadlessRunTest {
 protected:
  DamagedDataTest() {
    dir.WriteFile("game/data/bgm/bgm-01.ogg",
                  ReadFile(TAMIRU_TESTDATA_DIR "/ogg/libnogg-sketch008.ogg"));
    const std::string click =
        ReadFile(TAMIRU_TESTDATA_DIR "/wav/hound-pcmwaveformat-16bit-44100Hz-mono.wav");
    dir.WriteFile("game/data/sysse/sysclick.wav", click);
    dir.WriteFile("game/data/sysse/sysover.wav", click);
    // A short voice is played whole: the auto mode then waits 60 frames more than its wait.
    dir.WriteFile("game/data/voice/v01.ogg",
                  ReadFile(TAMIRU_TESTDATA_DIR "/ogg/oggvorbis-go-test.ogg"));
    dir.WriteFile("game/data/scp/play.txt",
                  ShiftJisScript("#BGMLoad,\"BGMLay\",\"data/bgm/bgm-01.ogg\";\n"
                                 "#BGMDraw,\"BGMLay\",\"Sound_Play_Loop_Fade\";\n"
                                 "#IFMode,1;\n#TextLayer,\"lay_msg\",60,450;\n"
                                 "#MsgMove \"MsgIn\",0,0;\n0,\"STEPTIME\",1\n0,\"A\",0\n"
                                 "2,\"A\",1\n3,\"END\",1\n}\n"
                                 "#MsgDraw,0,\"lay_msg\",\"MsgIn\",\"data/voice/v01.ogg\";\n"
                                 "壊れた設定でも動きます。\n}\n"
                                 "#InputWait;\n"
                                 "#MsgDraw,0,\"lay_msg\",\"MsgIn\";\n二つ目。\n}\n#InputWait;\n"
                                 "#ExitScp;\n"));
    // The auto mode on (its key), clicks that complete and move on the messages, and the auto
    // mode off again.
    Input("8 press A\n30 click 400 300\n45 click 400 300\n70 click 400 300\n90 press A\n");
  }

  ProcessResult Play(int frames) {
    return Run({"--headless", "--frames", std::to_string(frames), "--input", "input.txt",
                "--script", "data/scp/play.txt", "--dump", "d.json", "game"},
               kTimeoutSeconds);
  }
  // The record of a first start: the defaults.
  std::string DefaultRecord() {
    EXPECT_EQ(Run({"--headless", "--frames", "3", "game"}).exitCode, 0);
    std::string record = ReadFile(dir.Join("game/config/conf.dat"));
    EXPECT_EQ(record.size(), 89652u);
    return record;
  }

  // Far longer than a run of a hundred frames takes, even under the sanitizers.
  static constexpr int kTimeoutSeconds = 30;
};

// Values a damaged settings file can hold are kept in the file as they were, but where the game
// uses them they are bounded: no run overflows, divides by zero or stalls on them.
TEST_F(DamagedDataTest, DamagedSettingsPlayAndStayAsTheyWere) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const struct {
    const char* what;
    std::vector<std::pair<size_t, uint32_t>> fields;
  } cases[] = {
      {"volumes not a number",
       {{kVolumeAOffset, FloatBits(kNaN)},
        {kVolumeBOffset, FloatBits(kNaN)},
        {kVolumeCOffset, FloatBits(kNaN)},
        {kVolumeDOffset, FloatBits(kNaN)}}},
      {"volumes infinite",
       {{kVolumeAOffset, FloatBits(kInfinity)},
        {kVolumeBOffset, FloatBits(-kInfinity)},
        {kVolumeDOffset, FloatBits(kInfinity)}}},
      {"volumes huge", {{kVolumeAOffset, FloatBits(1e30f)}, {kVolumeDOffset, FloatBits(-1e30f)}}},
      {"text speed at the 32-bit limit", {{kTextSpeedOffset, 0x7FFFFFFF}}},
      {"auto wait at the 32-bit limit", {{kAutoWaitOffset, 0x7FFFFFFF}}},
      {"speed exponent 10", {{kSpeedExponentOffset, 10}}},
      {"speed exponent 31", {{kSpeedExponentOffset, 31}}},
      {"speed exponent -5", {{kSpeedExponentOffset, static_cast<uint32_t>(-5)}}},
      {"everything at once",
       {{kVolumeAOffset, FloatBits(kNaN)},
        {kVolumeDOffset, FloatBits(kInfinity)},
        {kTextSpeedOffset, 0x7FFFFFFF},
        {kAutoWaitOffset, 0x7FFFFFFF},
        {kSpeedExponentOffset, 31}}},
  };
  const std::string defaults = DefaultRecord();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string record = defaults;
    for (const auto& [offset, bits] : c.fields)
      PutField(&record, offset, bits);
    dir.WriteFile("game/config/conf.dat", record);
    ProcessResult r = Play(100);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ExpectNoSanitizerReport(r);
    if (r.exitCode != 0)
      continue;
    EXPECT_EQ(Field(ReadFile(dir.Join("d.json")), "frame"), 100);
    EXPECT_EQ(ReadFile(dir.Join("game/config/conf.dat")), record);
  }
}

// A named pipe, which blocks a plain open for reading until some writer comes, stands where the
// game reads a file. Each is treated as missing (or, for the settings, as a file that cannot be
// read and is kept): the run ends normally and the pipe is still there.
TEST_F(DamagedDataTest, NamedPipesWhereFilesShouldBeNeitherStallNorAreReplaced) {
  dir.WriteFile("game/data/bg/.keep", "");
  dir.WriteFile("game/data/scp/pictures.txt",
                ShiftJisScript("#Layer,\"lay_bg01\";\n#LayerLoad,\"lay_bg01\",\"data/bg/bg01\";\n"
                               "#SELoad,\"SE2Lay\",\"data/se/se.ogg\";\n"
                               "#SEDraw,\"SE2Lay\",\"Sound_Play\";\n#CGFlag,3,4;\n#InputWait;\n"));
  const struct {
    const char* pipe;  // relative to the game directory
    const char* script;
    const char* stderrText;  // what the run says about it, if anything
  } cases[] = {
      {"config/conf.dat", "data/scp/play.txt", "config/conf.dat cannot be read"},
      {"data/bg/bg01.png", "data/scp/pictures.txt", ""},
      {"data/se.cab", "data/scp/pictures.txt", ""},
      {"data/sysse/sysclick.wav", "data/scp/play.txt", ""},
      {"data/bgm/bgm-01.ogg", "data/scp/play.txt", ""},
      {"data/scp/pipe.txt", "data/scp/pipe.txt", "スクリプトエラー"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pipe);
    const std::string pipe = dir.Join(std::string("game/") + c.pipe);
    const bool existed = std::filesystem::exists(pipe);
    const std::string original = existed ? ReadFile(pipe) : "";
    std::filesystem::remove(pipe);
    std::filesystem::create_directories(std::filesystem::path(pipe).parent_path());
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ProcessResult r = Run({"--headless", "--frames", "60", "--input", "input.txt", "--script",
                           c.script, "--dump", "d.json", "game"},
                          kTimeoutSeconds);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ExpectNoSanitizerReport(r);
    EXPECT_NE(r.err.find(c.stderrText), std::string::npos) << r.err;
    if (r.exitCode == 0) {
      EXPECT_EQ(Field(ReadFile(dir.Join("d.json")), "frame"), 60);
    }
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    std::filesystem::remove(pipe);
    if (existed)
      dir.WriteFile(std::string("game/") + c.pipe, original);
  }
  // Nothing was left beside the settings pipe either.
  EXPECT_FALSE(std::filesystem::exists(dir.Join("game/config/conf.dat.tmp")));
}

TEST_F(DamagedDataTest, NamedPipeAsTheInputFileIsAUsageError) {
  ASSERT_EQ(mkfifo(dir.Join("pipe.txt").c_str(), 0600), 0);
  ProcessResult r = Run({"--headless", "--input", "pipe.txt", "game"}, kTimeoutSeconds);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("cannot read the input file"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::is_fifo(dir.Join("pipe.txt")));
}

// The player's unlocks are safe from damaged neighbours: with the settings file a pipe, a script
// that unlocks a picture writes nothing; with a valid record beside pipes in place of the slot
// list and a save, the unlocks already in it stay and the new one joins them.
TEST_F(DamagedDataTest, UnlocksSurviveDamagedNeighbours) {
  dir.WriteFile("game/data/scp/unlock.txt", ShiftJisScript("#CGFlag,3,4;\n#InputWait;\n"));
  const std::string settings = dir.Join("game/config/conf.dat");
  std::filesystem::create_directories(dir.Join("game/config"));
  ASSERT_EQ(mkfifo(settings.c_str(), 0600), 0);
  ProcessResult piped = Run({"--headless", "--frames", "20", "--script", "data/scp/unlock.txt",
                             "--dump", "d.json", "game"},
                            kTimeoutSeconds);
  ASSERT_EQ(piped.exitCode, 0) << piped.err;
  ExpectNoSanitizerReport(piped);
  // The unlock holds in memory for the run, but nothing is stored.
  EXPECT_NE(ReadFile(dir.Join("d.json")).find(R"("cgFlags": [94])"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_fifo(settings));
  EXPECT_FALSE(std::filesystem::exists(settings + ".tmp"));
  std::filesystem::remove(settings);

  std::string record = DefaultRecord();
  PutField(&record, kFirstPictureFlagOffset + 7 * 4, 1);  // group 0, variant 7
  dir.WriteFile("game/config/conf.dat", record);
  std::filesystem::create_directories(dir.Join("game/save"));
  for (const char* name : {"game/save/svl01.dat", "game/save/save01.dat"}) {
    std::filesystem::remove(dir.Join(name));  // the first start made the slot list
    ASSERT_EQ(mkfifo(dir.Join(name).c_str(), 0600), 0);
  }
  ProcessResult beside = Run({"--headless", "--frames", "20", "--script", "data/scp/unlock.txt",
                              "--dump", "d.json", "game"},
                             kTimeoutSeconds);
  ASSERT_EQ(beside.exitCode, 0) << beside.err;
  ExpectNoSanitizerReport(beside);
  PutField(&record, kFirstPictureFlagOffset + 94 * 4, 1);  // group 3, variant 4
  EXPECT_EQ(ReadFile(dir.Join("game/config/conf.dat")), record);
  for (const char* name : {"game/save/svl01.dat", "game/save/save01.dat"})
    EXPECT_TRUE(std::filesystem::is_fifo(dir.Join(name))) << name;
}

}  // namespace
}  // namespace tamiru
