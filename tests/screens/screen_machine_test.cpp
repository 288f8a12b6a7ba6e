// The screen machine: start-up, the modes that do nothing, the end-of-frame duties and the
// speed of the layer sets.
#include "screens/screen_machine.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "layers/system_motions.h"
#include "platform/text_encoding.h"
#include "tests/screens/screen_rig.h"

namespace tamiru {
namespace {

using testing::ScreenRig;

TEST(ScreenMachineTest, StartUpTakesTwoFramesAndPreparesTheGame) {
  ScreenRig rig;
  // Settings of a player who set the volumes apart, and a slot list of page 1 already saved to.
  ConfigRecord settings;
  settings.SetDefaults();
  settings.volumeA = 0.25f;
  settings.volumeB = 0.5f;
  settings.volumeC = 0.75f;
  settings.volumeD = 0.125f;
  settings.radioChoice = {4, 5, 7, 0, 0, 0, 8, 10, 9, 0, 12, 13, 0};
  std::filesystem::create_directories("config");
  ASSERT_TRUE(settings.Store("config/conf.dat"));

  rig.Frame();
  EXPECT_EQ(rig.mode(), kScreenInit);
  rig.Frame();
  EXPECT_EQ(rig.mode(), kScreenLogo);
  EXPECT_EQ(rig.phase(), kPhaseEnter);

  // The fifteen system motions, in their fixed order.
  ASSERT_EQ(rig.motions.size(), kSystemMotionCount);
  EXPECT_EQ(rig.motions.at(kSysShow).name, "sysShow_0ms");
  EXPECT_EQ(rig.motions.at(kSysSndPlay2).name, "sysSndPlay2");
  EXPECT_EQ(rig.machine->state.savePage, 1);

  // The settings as they were read, and what follows from them.
  EXPECT_EQ(rig.config, settings);
  EXPECT_FLOAT_EQ(rig.soundDevice.GroupVolume(2), 0.25f);
  EXPECT_FLOAT_EQ(rig.soundDevice.GroupVolume(1), 0.5f);
  EXPECT_FLOAT_EQ(rig.soundDevice.GroupVolume(3), 0.75f);
  EXPECT_FLOAT_EQ(rig.soundDevice.GroupVolume(0), 0.125f);
  std::string chosen;
  for (size_t i = 0; i < 16; ++i)
    chosen += rig.machine->state.buttonStates[i];
  EXPECT_EQ(chosen, "cnnnccnccccnccnn");

  // The first slot list is made with ten empty slots.
  const std::string list = testing::ReadFile("save/svl01.dat");
  ASSERT_EQ(list.size(), 1280u);
  EXPECT_EQ(list.substr(0, 32), std::string("No.01\n----/--/-- --:--:--\0\0\0\0\0\0\0", 32));
  EXPECT_EQ(list.substr(9 * 64, 6), "No.10\n");
  EXPECT_EQ(list.substr(640, 24), Utf8ToShiftJis("セーブデータがありません"));
  // Its texts stand in the twenty slot layers: captions at x 28, summaries at x 240.
  const LayerManager* texts = rig.Set("uiText");
  ASSERT_NE(texts, nullptr);
  ASSERT_EQ(texts->size(), 20);
  const auto at = [&](int i, int keyword) { return texts->at(i).parameters.at(keyword); };
  EXPECT_EQ(at(0, MotionKeyword::kX), 28);
  EXPECT_EQ(at(0, MotionKeyword::kY), 62);
  EXPECT_EQ(at(9, MotionKeyword::kY), 62 + 49 * 9);
  EXPECT_EQ(at(10, MotionKeyword::kX), 240);
  EXPECT_EQ(at(10, MotionKeyword::kY), 72);
  EXPECT_EQ(texts->at(0).width, 512);
  EXPECT_EQ(texts->at(0).height, 64);
}

TEST(ScreenMachineTest, AFirstStartMakesTheSettingsAndKeepsAnExistingSlotList) {
  ScreenRig rig;
  std::string list(1280, '\0');
  list.replace(0, 5, "No.01");
  rig.WriteGameFile("save/svl01.dat", list);
  rig.Start();
  EXPECT_EQ(testing::ReadFile("save/svl01.dat"), list);
  EXPECT_EQ(rig.machine->slotTexts.captions.Caption(0), "No.01");
  ConfigRecord defaults;
  defaults.SetDefaults();
  EXPECT_EQ(rig.config, defaults);
  EXPECT_EQ(testing::ReadFile("config/conf.dat").size(), ConfigRecord::kSize);
}

TEST(ScreenMachineTest, ModesWithoutAScreenOnlyEndTheirFrame) {
  for (int32_t mode : {15, 19, 3, 21, -1}) {
    SCOPED_TRACE(mode);
    ScreenRig rig;
    rig.Start();
    rig.machine->state.screenMode = static_cast<ScreenMode>(mode);
    rig.machine->state.screenPhase = kPhaseEnter;
    rig.MoveTo(10, 10);
    rig.LeftDown();
    rig.Frame(3);
    EXPECT_EQ(rig.mode(), mode);
    EXPECT_EQ(rig.phase(), kPhaseEnter);
    EXPECT_EQ(rig.mouse.mouseMoved, 0);
    EXPECT_EQ(rig.mouse.leftChanged, 0);
    EXPECT_EQ(rig.mouse.leftDown, 1);
    // The exit request is still answered there; no keeps the game.
    rig.machine->state.exitRequest = 2;
    rig.Frame();
    EXPECT_EQ(rig.app.exitQuestions, 1);
    EXPECT_EQ(rig.machine->state.exitRequest, 0);
    EXPECT_EQ(rig.app.closeRequests, 0);
  }
}

// Each screen is named to the player's aids once, as its first frame runs: a screen that stays
// is not named again, the load screen is one name whichever way it came, and the modes the
// player never sees have none.
TEST(ScreenMachineTest, EachScreenIsNamedOnceAsItOpens) {
  ScreenRig rig;
  rig.WriteGameFile("data/scp/AppAccess.txt", "#InputWait;\n");
  rig.Start();
  EXPECT_TRUE(rig.narration.told.empty());  // Boot and Init have no names
  struct Case {
    ScreenMode mode;
    const char* name;
  };
  const Case cases[] = {
      {kScreenLogo, "ロゴ"},
      {kScreenAttention, "注意事項"},
      {kScreenTitle, "タイトル"},
      {kScreenGame, "ゲーム"},
      {kScreenSave, "セーブ"},
      {kScreenLoadFromGame, "ロード"},
      {kScreenLoadFromTitle, "ロード"},
      {kScreenConfig, "コンフィグ"},
      {kScreenBacklog, "バックログ"},
      {kScreenCgGallery, "CGモード"},
      {kScreenSceneGallery, "回想モード"},
      {kScreenBgmRoom, "音楽鑑賞"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig.narration.told.clear();
    rig.machine->state.screenMode = c.mode;
    rig.machine->state.screenPhase = kPhaseEnter;
    rig.Frame(3);
    EXPECT_EQ(rig.narration.told, std::vector<std::string>{std::string("screen: ") + c.name});
  }
  rig.narration.told.clear();
  rig.machine->state.screenMode = kScreenQuit;
  rig.Frame(2);
  EXPECT_TRUE(rig.narration.told.empty());
}

TEST(ScreenMachineTest, QuitModeSendsOneCloseAndAYesClosesTheGame) {
  ScreenRig rig;
  rig.Start();
  rig.machine->state.screenMode = kScreenQuit;
  rig.Frame(3);
  EXPECT_EQ(rig.app.closeRequests, 1);

  ScreenRig asked;
  asked.Start();
  asked.boxes.answers.push_back(true);
  asked.machine->state.exitRequest = 2;
  asked.Frame();
  EXPECT_EQ(asked.app.closeRequests, 1);
}

// How many frames the logo's fade-in takes to finish.
int FadeInFrames(int32_t speedExponent) {
  ScreenRig rig;
  rig.Start();
  rig.config.speedExponent = speedExponent;
  rig.Frame();  // the logo enters: its layer starts to fade in
  const Layer& logo = rig.Set("logo")->at(0);
  int frames = 0;
  while (logo.motion->id == kSysFadeIn250 && !logo.IsFinished() && frames < 1000) {
    rig.Frame();
    ++frames;
  }
  return frames;
}

TEST(ScreenMachineTest, TheSpeedExponentSetsTheUpdatesOfAFrame) {
  const int normal = FadeInFrames(1);
  const int fast = FadeInFrames(6);
  EXPECT_GT(normal, 30);
  // 64 updates a frame against 2: 32 times fewer frames (within the frame the fade ends in).
  EXPECT_LE(fast, normal / 32 + 1);
  EXPECT_GE(fast, 1);
  // A foreign settings file cannot make a frame run more than 64 updates.
  EXPECT_EQ(FadeInFrames(40), fast);
}

TEST(ScreenMachineTest, ANamedScriptStartsANewGameRightAfterStartUp) {
  ScreenRig rig("data/scp/first.txt");
  rig.WriteGameFile("data/scp/first.txt", "#VarNum,\"n\",7;\n#InputWait;\n");
  rig.Start();
  EXPECT_EQ(rig.mode(), kScreenGame);
  EXPECT_EQ(rig.phase(), kPhaseEnter);
  rig.Frame();
  ASSERT_EQ(rig.machine->scenario().scripts().size(), 1u);
  EXPECT_EQ(rig.machine->scenario().scripts()[0]->path(), "data/scp/first.txt");
  EXPECT_TRUE(rig.session.variables.Nums().empty());  // not stepped before Run
  rig.Frame();
  EXPECT_EQ(rig.session.variables.Nums().size(), 1u);
}

}  // namespace
}  // namespace tamiru
