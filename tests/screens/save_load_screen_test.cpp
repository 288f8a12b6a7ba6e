// The save and load screens and their files: what a save writes, the pages, the overwrite
// question, the load screen opened from the title, and what a load puts back.
#include "screens/save_load_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/text_encoding.h"
#include "records/save_files.h"
#include "records/save_tail.h"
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
  rig.narration.told.clear();
  rig.Tap(Key::kUp);  // from no slot: the first
  rig.Tap(Key::kUp);  // wraps to the last
  EXPECT_EQ(Param(4, MotionKeyword::kY), 34 + 42 * 9);
  EXPECT_EQ(Param(4, MotionKeyword::kA), 1);
  rig.Tap(Key::kDown);
  rig.Tap(Key::kDown);
  rig.Tap(Key::kReturn);
  EXPECT_TRUE(testing::FileExists("save/save02.dat"));
  rig.Frame(2);
  // Each slot the keys came onto was told as it shows: its number, its time and its message,
  // or that it is empty.
  const std::vector<std::string> told = {
      "item: No.01 ----/--/-- --:--:-- セーブデータがありません",
      "item: No.10 ----/--/-- --:--:-- セーブデータがありません",
      "item: No.01 ----/--/-- --:--:-- セーブデータがありません",
      "item: No.02 ----/--/-- --:--:-- セーブデータがありません",
      "screen: ゲーム",
  };
  EXPECT_EQ(rig.narration.told, told);
  // On the load screen the save made is told with its time and the message it was made at.
  rig.Tap(Key::kL);
  rig.Frame(2);
  EXPECT_EQ(rig.narration.told.back(), "screen: ロード");
  rig.Tap(Key::kDown);
  rig.Tap(Key::kDown);
  EXPECT_TRUE(std::regex_match(
      rig.narration.told.back(),
      std::regex(R"(item: No\.02 \d{4}/\d\d/\d\d \d\d:\d\d:\d\d 一行目二行目のことば)")))
      << rig.narration.told.back();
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

TEST_F(SaveLoadTest, ARightClickOrCGoesBackTheWayTheScreenCame) {
  for (bool key : {false, true}) {
    SCOPED_TRACE(key ? "C" : "right click");
    const auto back = [&] { key ? rig.Tap(Key::kC) : rig.RightClick(); };
    StartGame();
    OpenSave();
    back();
    rig.Frame();
    EXPECT_EQ(rig.mode(), kScreenGame);
    EXPECT_EQ(rig.phase(), kPhaseRun);

    ScreenState& state = rig.machine->state;
    state.screenMode = kScreenLoadFromTitle;
    state.screenPhase = kPhaseEnter;
    state.saveLoadReturnMode = kScreenTitle;
    rig.Frame();
    back();
    rig.Frame();
    EXPECT_EQ(rig.mode(), kScreenTitle);
    EXPECT_EQ(rig.phase(), kPhaseEnter);
  }
}

}  // namespace
}  // namespace tamiru
