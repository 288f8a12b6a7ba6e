// The save and load screens and their files: what a save writes, the pages, the overwrite
// question, the load screen opened from the title, and what a load puts back.
#include "screens/save_load_screen.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <random>

#include "platform/text_encoding.h"
#include "screens/save_files.h"
#include "script/save_tail.h"
#include "tests/screens/screen_rig.h"

namespace tamiru {
namespace {

using testing::ScreenRig;

// A game that shows a background, a layer being hidden and one fading out, plays looping
// music, and waits at a message.
constexpr const char* kGame =
    "#IFMode,1;\n"
    "#Layer,\"lay_bg01\";\n#Layer,\"lay_gone\";\n#Layer,\"lay_fade\";\n"
    "#TextLayer,\"MSG1Lay\",60,450;\n"
    "#Move \"Show\";\n0,\"A\",1\n1,\"END\",1\n}\n"
    "#Move \"Hide\";\n0,\"A\",0\n1,\"END\",1\n}\n"
    "#Move \"FadeOut\";\n0,\"A\",1\n0,\"VA\",-0.001\n500,\"END\",1\n}\n"
    "#MsgMove \"Msg\",0,0;\n0,\"A\",1\n1,\"END\",1\n}\n"
    "#LayerDraw,\"lay_bg01\",\"Show\";\n#LayerDraw,\"lay_gone\",\"Hide\";\n"
    "#LayerDraw,\"lay_fade\",\"FadeOut\";\n"
    "#BGMLoad,\"BGMLay\",\"data/bgm/bgm-02.ogg\";\n#BGMDraw,\"BGMLay\",\"Sound_Play_Loop\";\n"
    "#MsgDraw,1,\"MSG1Lay\",\"Msg\";\n一行目\n二行目のことば\n}\n"
    "#InputWait;\n"
    "#VarNum,\"after\",1;\n"
    "#InputWait;\n";

constexpr int kSlotX = 300;
int SlotY(int slot) {
  return 34 + 42 * slot + 10;
}
// The buttons of the save screen (element 7 to the load screen, 8 to the title, 10 back) and
// the page arrows.
constexpr int kPreviousX = 600, kPreviousY = 110;
constexpr int kNextX = 730, kNextY = 110;
constexpr int kSideX = 600;
constexpr int kToTitleY = 340, kBackY = 480;

class SaveLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.WriteGameFile("data/scp/AppAccess.txt", kGame);
    rig.WriteGameFile("data/bgm/bgm-02.ogg",
                      testing::ReadFile(TAMIRU_TESTDATA_DIR "/ogg/libnogg-square-stereo.ogg"));
    rig.Start();
    StartGame();
  }
  void StartGame() {
    rig.machine->state.screenMode = kScreenGame;
    rig.machine->state.screenPhase = kPhaseEnter;
    rig.Frame(6);
    ASSERT_EQ(rig.session.gameState.msgNumber, 1);
  }
  // Opens the save screen with S and lets it settle.
  void OpenSave() {
    rig.MoveTo(400, 100);
    rig.Tap(Key::kS);
    ASSERT_EQ(rig.mode(), kScreenSave);
    rig.Frame(12);
    ASSERT_EQ(rig.phase(), kPhaseRun);
  }
  const LayerManager& screen() { return *rig.Set("saveload"); }
  double Param(int element, int keyword) { return screen().at(element).parameters.at(keyword); }

  ScreenRig rig;
};

TEST_F(SaveLoadTest, ASaveWritesTheRecordItsSlotAndTheSettingsAndGoesBack) {
  OpenSave();
  EXPECT_EQ(screen().at(0).pictureName, "data/if/IF_save_bg.png");
  const ScriptContext* script = rig.machine->scenario().scripts()[0].get();
  rig.Click(kSlotX, SlotY(0));
  rig.Frame();
  EXPECT_EQ(rig.mode(), kScreenGame);
  EXPECT_EQ(rig.phase(), kPhaseRun);
  EXPECT_EQ(rig.machine->scenario().scripts()[0].get(), script);

  // The file starts with the record, byte for byte, with the hidden and the fading layer
  // stored hidden; the variables follow it.
  const std::string file = testing::ReadFile("save/save01.dat");
  ASSERT_GT(file.size(), GameStateBlock::kSize);
  const std::vector<uint8_t> expected = rig.session.gameState.Serialize();
  EXPECT_EQ(file.substr(0, GameStateBlock::kSize), std::string(expected.begin(), expected.end()));
  const GameStateBlock& record = rig.session.gameState;
  EXPECT_EQ(record.layerMotion[0], "Show");
  EXPECT_EQ(record.layerMotion[1], "sysHide_0ms");
  EXPECT_EQ(record.layerMotion[2], "sysHide_0ms");
  GameStateBlock saved;
  VariableStore variables;
  ASSERT_TRUE(save_files::Read(rig.playerFiles, 1, &saved, &variables));
  EXPECT_EQ(saved.bgmFile, "data/bgm/bgm-02.ogg");
  EXPECT_EQ(saved.bgmPlaying, 1);
  EXPECT_EQ(saved.bgmLoop, 1);

  // The slot's caption (the virtual calendar starts on 2000-01-01) and summary, and the
  // newest save in the settings file.
  SlotList list;
  ASSERT_EQ(list.Load(rig.playerFiles, 1), SlotList::State::kRead);
  EXPECT_EQ(list.Caption(0).substr(0, 17), "No.01\n2000/01/01 ");
  EXPECT_EQ(list.Summary(0), Utf8ToShiftJis("一行目二行目のことば"));
  EXPECT_EQ(list.Caption(1), "No.02\n----/--/-- --:--:--");
  ConfigRecord stored;
  stored.Load("config/conf.dat");
  EXPECT_EQ(stored.lastSavePage, 1);
  EXPECT_EQ(stored.lastSaveSlot, 0);
}

TEST_F(SaveLoadTest, OverwritingAsksAndNoKeepsTheOldSave) {
  OpenSave();
  rig.Click(kSlotX, SlotY(3));
  const std::string first = testing::ReadFile("save/save04.dat");
  rig.session.gameState.loveCountA = 7;
  OpenSave();
  rig.Click(kSlotX, SlotY(3));
  ASSERT_EQ(rig.boxes.boxes.size(), 1u);
  EXPECT_EQ(rig.boxes.boxes[0].caption, "確認");
  EXPECT_EQ(rig.boxes.boxes[0].text, "上書きしますか？");
  EXPECT_EQ(rig.mode(), kScreenSave);
  EXPECT_EQ(testing::ReadFile("save/save04.dat"), first);
  rig.boxes.answers.push_back(true);
  rig.Click(kSlotX, SlotY(3));
  rig.Frame();
  EXPECT_EQ(rig.mode(), kScreenGame);
  GameStateBlock saved;
  VariableStore variables;
  ASSERT_TRUE(save_files::Read(rig.playerFiles, 4, &saved, &variables));
  EXPECT_EQ(saved.loveCountA, 7);
}

TEST_F(SaveLoadTest, PagesWrapAroundAndNumberTheirSlots) {
  OpenSave();
  // Previous from page 1 is page 10; its slot 9 is the hundredth save.
  rig.Click(kPreviousX, kPreviousY);
  rig.Frame();
  EXPECT_EQ(rig.machine->state.savePage, 10);
  EXPECT_EQ(Param(1, MotionKeyword::kSY), 29);  // tens digit 1
  EXPECT_EQ(Param(2, MotionKeyword::kSY), 0);   // units digit 0
  EXPECT_EQ(screen().at(1).height, 29);
  EXPECT_EQ(rig.Set("uiText")->at(9).writtenText, "No.100\n----/--/-- --:--:--");
  EXPECT_TRUE(testing::FileExists("save/svl10.dat"));
  rig.Click(kSlotX, SlotY(9));
  EXPECT_TRUE(testing::FileExists("save/save100.dat"));
  SlotList list;
  ASSERT_EQ(list.Load(rig.playerFiles, 10), SlotList::State::kRead);
  EXPECT_EQ(list.Caption(9).substr(0, 7), "No.100\n");

  // Next from page 10 is page 1; the right arrow key does the same, the left the other way.
  OpenSave();
  EXPECT_EQ(rig.machine->state.savePage, 10);
  rig.Click(kNextX, kNextY);
  rig.Frame();
  EXPECT_EQ(rig.machine->state.savePage, 1);
  rig.Tap(Key::kRight);
  rig.Tap(Key::kRight);
  rig.Frame();
  EXPECT_EQ(rig.machine->state.savePage, 3);
  EXPECT_EQ(Param(1, MotionKeyword::kSY), 0);
  EXPECT_EQ(Param(2, MotionKeyword::kSY), 87);
  rig.Tap(Key::kLeft);
  rig.Frame();
  EXPECT_EQ(rig.machine->state.savePage, 2);
}

// What a save keeps of the sounds is what the commands named, not what the channels play when
// it is made: music from the title is not the story's, and a looping effect a choice silenced
// plays again when the game is loaded.
TEST(SaveSoundsTest, TheSoundsOfASaveAreThoseTheCommandsNamed) {
  ScreenRig rig;
  const std::string music = testing::ReadFile(TAMIRU_TESTDATA_DIR "/ogg/libnogg-square-stereo.ogg");
  rig.WriteGameFile("data/bgm/bgm-01.ogg", music);
  rig.WriteGameFile("data/se/loop.ogg", music);
  rig.WriteGameFile("data/se/shot.ogg", music);
  rig.WriteGameFile("data/scp/AppAccess.txt",
                    "#IFMode,1;\n"
                    "#SelLayer,\"lay_sel01\",200,40;\n#TextLayer,\"MSG1Lay\",60,450;\n"
                    "#Move \"Show\";\n0,\"A\",1\n1,\"END\",1\n}\n"
                    "#MsgMove \"Msg\",0,0;\n0,\"A\",1\n1,\"END\",1\n}\n"
                    "#SELoad,\"SE1Lay\",\"data/se/loop.ogg\";\n"
                    "#SEDraw,\"SE1Lay\",\"Sound_Play_Loop\";\n"
                    "#SELoad,\"SE2Lay\",\"data/se/shot.ogg\";\n"
                    "#SEDraw,\"SE2Lay\",\"Sound_Play_Loop\";\n"
                    "#SEDraw,\"SE2Lay\",\"Sound_Stop_Fade\";\n"
                    "#SELoad,\"SE2Lay\",\"data/se/shot.ogg\";\n"
                    "#LayerDraw,\"lay_sel01\",\"Show\";\n"
                    "#SelectWait;\n\"lay_sel01\",\"picked\",1,0,\"pick\"\n}\n"
                    "@picked;\n"
                    "#MsgDraw,1,\"MSG1Lay\",\"Msg\";\nafter\n}\n#InputWait;\n");
  rig.Start();
  // The title's music still plays when the story starts.
  rig.channels->Load(SoundChannels::kMusic, "data/bgm/bgm-01.ogg", 2, 32, 5);
  rig.channels->Draw(SoundChannels::kMusic, "Sound_Play_Loop", false);
  rig.machine->state.screenMode = kScreenGame;
  rig.machine->state.screenPhase = kPhaseEnter;
  rig.Frame(6);
  rig.Click(100, 20);  // the choice, which silences the effects
  rig.Frame(4);
  ASSERT_EQ(rig.session.gameState.msgNumber, 1);
  EXPECT_FALSE(rig.channels->Channel(SoundChannels::kEffectA).IsPlaying());
  rig.MoveTo(400, 100);
  rig.Tap(Key::kS);
  rig.Frame(12);
  rig.Click(kSlotX, SlotY(0));
  rig.Frame();
  GameStateBlock saved;
  VariableStore variables;
  ASSERT_TRUE(save_files::Read(rig.playerFiles, 1, &saved, &variables));
  EXPECT_EQ(saved.bgmFile, "");
  EXPECT_EQ(saved.bgmPlaying, 0);
  EXPECT_EQ(saved.se1File, "data/se/loop.ogg");
  EXPECT_EQ(saved.se1Playing, 1);
  EXPECT_EQ(saved.se1Looping, 1);
  // Stopped with a fade, then loaded anew: not playing, and still marked as faded out.
  EXPECT_EQ(saved.se2File, "data/se/shot.ogg");
  EXPECT_EQ(saved.se2Playing, 0);
  EXPECT_EQ(saved.se2Looping, 0);
  EXPECT_EQ(saved.se2FadeOut, 1);
}

// Only what the pointer is on is lit: the S key does not take the pointer onto the button it
// stands for (which would light the save screen's button at that place), and a slot is no
// longer lit once the pointer has moved on to a button.
TEST_F(SaveLoadTest, OnlyWhatThePointerIsOnIsLit) {
  rig.MoveTo(300, 580);
  rig.Frame();
  rig.Tap(Key::kS);
  ASSERT_EQ(rig.mode(), kScreenSave);
  rig.Frame(12);
  EXPECT_EQ(rig.mouse.mouseX, 300);
  EXPECT_EQ(Param(11, MotionKeyword::kA), 0);  // no button lit
  EXPECT_EQ(Param(4, MotionKeyword::kA), 0);   // no slot lit
  rig.MoveTo(kSlotX, SlotY(9));
  rig.Frame();
  EXPECT_EQ(Param(4, MotionKeyword::kA), 1);
  rig.MoveTo(kSideX, kBackY);
  rig.Frame();
  EXPECT_EQ(Param(4, MotionKeyword::kA), 0);
  EXPECT_EQ(Param(11, MotionKeyword::kA), 1);
}

TEST_F(SaveLoadTest, TheNewestSaveMarkerShowsOnlyOnItsPageAtItsRow) {
  OpenSave();
  rig.Tap(Key::kRight);
  rig.Frame();
  rig.Click(kSlotX, SlotY(4));  // page 2, slot 4
  OpenSave();
  ASSERT_EQ(rig.machine->state.savePage, 2);
  EXPECT_EQ(Param(3, MotionKeyword::kA), 1);
  // Beside its row: over the row's top right-hand corner, inside the slot list and clear of
  // the page arrows and the buttons on the right.
  EXPECT_EQ(Param(3, MotionKeyword::kX), 446);
  EXPECT_EQ(Param(3, MotionKeyword::kY), 25 + 42 * 4);
  EXPECT_LE(Param(3, MotionKeyword::kX) + 116, 562);
  rig.Tap(Key::kLeft);
  rig.Frame(2);
  EXPECT_EQ(Param(3, MotionKeyword::kA), 0);
}

TEST_F(SaveLoadTest, TheKeysMoveASlotCursorAndReturnSaves) {
  OpenSave();
  rig.MoveTo(20, 590);  // on no button: the keys move the cursor
  rig.Frame();
  rig.Tap(Key::kUp);  // from no slot: the first
  rig.Tap(Key::kUp);  // wraps to the last
  EXPECT_EQ(Param(4, MotionKeyword::kY), 34 + 42 * 9);
  EXPECT_EQ(Param(4, MotionKeyword::kA), 1);
  rig.Tap(Key::kDown);
  rig.Tap(Key::kDown);
  rig.Tap(Key::kReturn);
  EXPECT_TRUE(testing::FileExists("save/save02.dat"));
}

TEST_F(SaveLoadTest, TheTitleButtonFromTheGameAsksThenGivesTheGameUp) {
  OpenSave();
  rig.Click(kSideX, kToTitleY);
  ASSERT_EQ(rig.boxes.boxes.size(), 1u);
  EXPECT_EQ(rig.boxes.boxes[0].text, "タイトルに戻りますか？");
  EXPECT_EQ(rig.phase(), kPhaseRun);
  EXPECT_NE(rig.Set("scene"), nullptr);
  rig.boxes.answers.push_back(true);
  rig.Click(kSideX, kToTitleY);
  EXPECT_EQ(rig.Set("scene"), nullptr);
  EXPECT_TRUE(rig.machine->scenario().scripts().empty());
  EXPECT_EQ(rig.machine->state.saveLoadReturnMode, kScreenTitle);
  rig.Frame();
  EXPECT_EQ(rig.mode(), kScreenTitle);
  EXPECT_EQ(rig.phase(), kPhaseEnter);
}

TEST_F(SaveLoadTest, FromTheTitleOnlyTheTitleButtonShowsAndALoadResumesTheGame) {
  OpenSave();
  rig.Click(kSlotX, SlotY(0));
  rig.Frame();
  // Music changed, messages seen since: the load puts the saved state back.
  rig.channels->Stop(SoundChannels::kMusic);
  rig.session.backlog.Append("later", "");

  // Given up for the title, then continued from there.
  rig.boxes.answers.push_back(true);
  OpenSave();
  rig.Click(kSideX, kToTitleY);
  rig.Frame();
  ASSERT_EQ(rig.mode(), kScreenTitle);
  ScreenState& state = rig.machine->state;
  state.screenMode = kScreenLoadFromTitle;
  state.screenPhase = kPhaseEnter;
  state.saveLoadReturnMode = kScreenTitle;
  rig.Frame();
  EXPECT_EQ(screen().at(0).pictureName, "data/if/IF_load_bg.png");
  for (int hidden : {7, 9, 10}) {
    EXPECT_EQ(Param(hidden, MotionKeyword::kA), 0) << hidden;
    EXPECT_EQ(Param(hidden, MotionKeyword::kX), 850) << hidden;
  }
  EXPECT_EQ(Param(8, MotionKeyword::kX), 590);
  EXPECT_EQ(Param(8, MotionKeyword::kY), 470);
  // The way to the save screen does nothing; a slot without a save does nothing.
  rig.Click(kSideX, 270);
  rig.Click(kSlotX, SlotY(5));
  EXPECT_EQ(rig.mode(), kScreenLoadFromTitle);
  EXPECT_EQ(rig.phase(), kPhaseRun);

  rig.Click(kSlotX, SlotY(0));
  EXPECT_EQ(rig.session.gameState.resumeFlag, 1);
  EXPECT_EQ(rig.session.backlog.Count(), 0);
  EXPECT_TRUE(rig.channels->Channel(SoundChannels::kMusic).IsPlaying());
  EXPECT_TRUE(rig.channels->StateOf(SoundChannels::kMusic).looping);
  rig.Frame();
  EXPECT_EQ(rig.mode(), kScreenGame);
  EXPECT_EQ(rig.phase(), kPhaseEnter);
  EXPECT_EQ(state.saveLoadReturnMode, kScreenGame);
}

TEST_F(SaveLoadTest, ARightClickGoesBackTheWayTheScreenCame) {
  OpenSave();
  rig.RightClick();
  rig.Frame();
  EXPECT_EQ(rig.mode(), kScreenGame);
  EXPECT_EQ(rig.phase(), kPhaseRun);

  ScreenState& state = rig.machine->state;
  state.screenMode = kScreenLoadFromTitle;
  state.screenPhase = kPhaseEnter;
  state.saveLoadReturnMode = kScreenTitle;
  rig.Frame();
  rig.RightClick();
  rig.Frame();
  EXPECT_EQ(rig.mode(), kScreenTitle);
  EXPECT_EQ(rig.phase(), kPhaseEnter);
}

TEST(SaveFilesTest, SummariesDropLineFeedsAndKeepTheirLastCharacterWhole) {
  struct Case {
    std::string message;
    std::string summary;
  };
  const std::string wide = Utf8ToShiftJis("あ");  // two bytes
  const Case cases[] = {
      {"\n\nabc\ndef", "abcdef"},
      {std::string(40, 'x'), std::string(34, 'x')},
      // A two-byte character starting at index 33 is taken whole: 35 bytes.
      {std::string(33, 'x') + wide + "yy", std::string(33, 'x') + wide},
      {std::string(32, 'x') + wide + "yy", std::string(32, 'x') + wide},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(save_files::Summary(c.message), c.summary) << c.message;
}

TEST(SaveFilesTest, AShortSaveIsReadAsFarAsItGoes) {
  testing::TempDir dir;
  testing::ScopedCurrentDir inDir(dir.path());
  dir.WriteFile("save/.keep", "");
  const PlayerFiles files;  // in the game folder
  GameStateBlock record;
  record.resumeLine = 42;
  record.scriptName = "data/scp/a.txt";
  record.loveCountA = 3;
  record.choiceLine = 50;
  VariableStore variables;
  variables.AddNum("route", 2);
  variables.AddStr("name", "text");
  ASSERT_TRUE(save_files::Write(files, 7, record, variables));
  const std::string whole = testing::ReadFile("save/save07.dat");
  ASSERT_GT(whole.size(), GameStateBlock::kSize);
  GameStateBlock read;
  VariableStore readVariables;
  ASSERT_TRUE(save_files::Read(files, 7, &read, &readVariables));
  EXPECT_EQ(read, record);
  ASSERT_EQ(readVariables.Nums().size(), 1u);
  EXPECT_EQ(readVariables.FindNum("route")->value, 2);
  EXPECT_EQ(readVariables.FindStr("name")->value, "text");

  // Cut before the affection counters: the rest of the record is zero and there are no
  // variables.
  dir.WriteFile("save/save07.dat", whole.substr(0, 100));
  read.loveCountA = 9;
  ASSERT_TRUE(save_files::Read(files, 7, &read, &readVariables));
  EXPECT_EQ(read.resumeLine, 42);
  EXPECT_EQ(read.scriptName, "data/scp/a.txt");
  EXPECT_EQ(read.loveCountA, 0);
  EXPECT_TRUE(readVariables.Nums().empty());
  // The record with bytes after it that are not variables: the record, no variables.
  dir.WriteFile("save/save07.dat", whole.substr(0, GameStateBlock::kSize) + "extra");
  ASSERT_TRUE(save_files::Read(files, 7, &read, &readVariables));
  EXPECT_EQ(read.loveCountA, 3);
  EXPECT_EQ(read.choiceLine, 0);
  EXPECT_TRUE(readVariables.Nums().empty());
  EXPECT_FALSE(save_files::Read(files, 8, &read, &readVariables));
  EXPECT_EQ(save_files::SavePath(files, 100), "save/save100.dat");
}

TEST(SaveFilesTest, KilledWhileSavingLeavesEachFileOldOrNew) {
  testing::TempDir dir;
  testing::ScopedCurrentDir inDir(dir.path());
  dir.WriteFile("save/.keep", "");
  dir.WriteFile("config/.keep", "");
  const PlayerFiles files;  // in the game folder
  // Two versions of what a save writes (the save, the page's list, the settings), different
  // all through, so that a torn or short file matches neither.
  struct Version {
    GameStateBlock record;
    SlotList list;
    ConfigRecord config;
  };
  auto versions = std::make_unique<std::array<Version, 2>>();
  for (int v = 0; v < 2; ++v) {
    Version& version = (*versions)[static_cast<size_t>(v)];
    version.record.scriptName = v == 0 ? "data/scp/first.txt" : "data/scp/second.txt";
    version.record.msgText = std::string(200, v == 0 ? 'a' : 'b');
    for (auto& name : version.record.layerName)
      name = std::string(60, v == 0 ? 'c' : 'd');
    version.record.loveCountB = v + 1;
    version.list.SetEmpty(1);
    for (int slot = 0; slot < SlotList::kSlots; ++slot)
      version.list.SetSummary(slot, std::string(40, v == 0 ? 'e' : 'f'));
    version.config.SetDefaults();
    version.config.readFlags.fill(v);
    version.config.lastSaveSlot = v;
  }
  auto image = [](const auto& bytes) { return std::string(bytes.begin(), bytes.end()); };
  const VariableStore noVariables;
  auto saveImage = [&](const GameStateBlock& record) {
    return image(record.Serialize()) + image(SaveTail::Serialize(noVariables, 0));
  };
  const std::string saves[] = {saveImage((*versions)[0].record),
                               saveImage((*versions)[1].record)};
  const std::string lists[] = {image((*versions)[0].list.Bytes()),
                               image((*versions)[1].list.Bytes())};
  const std::string configs[] = {image((*versions)[0].config.Serialize()),
                                 image((*versions)[1].config.Serialize())};
  auto save = [&](const Version& version) {
    save_files::Write(files, 1, version.record, noVariables);
    version.list.Store(files, 1);
    version.config.Store("config/conf.dat");
  };
  save((*versions)[0]);

  std::mt19937 generator(20261213);
  // Kills fall anywhere across the first saves of a child (each file waits for the disk), so
  // they hit every file, before, during and after its rename.
  std::uniform_int_distribution<int> delayMicros(0, 30000);
  constexpr int kKills = 100;
  for (int round = 0; round < kKills; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      for (int i = 0; i < 1'000'000; ++i)
        save((*versions)[static_cast<size_t>((i + 1) % 2)]);
      _exit(0);
    }
    usleep(static_cast<useconds_t>(delayMicros(generator)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string nowSave = testing::ReadFile("save/save01.dat");
    const std::string nowList = testing::ReadFile("save/svl01.dat");
    const std::string nowConfig = testing::ReadFile("config/conf.dat");
    ASSERT_TRUE(nowSave == saves[0] || nowSave == saves[1]) << "round " << round;
    ASSERT_TRUE(nowList == lists[0] || nowList == lists[1]) << "round " << round;
    ASSERT_TRUE(nowConfig == configs[0] || nowConfig == configs[1]) << "round " << round;
  }
}

}  // namespace
}  // namespace tamiru
