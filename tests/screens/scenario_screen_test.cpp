// The game screen around its scripts: how a new game, a loaded game and a replay start, the
// seven buttons and their keys, the skip and auto marks, hiding the message window, and the
// way back to the title or the scene gallery.
#include "screens/scenario_screen.h"

#include <gtest/gtest.h>

#include "layers/system_motions.h"
#include "screens/scenario_sets.h"
#include "tests/screens/screen_rig.h"

namespace tamiru {
namespace {

using testing::ScreenRig;

// A game whose first script shows the interface and the message window, then waits for
// clicks, counting them in "n" (labels are only searched forward, so the script is written out).
std::string MainScript() {
  std::string script =
      "#IFMode,1;\n"
      "#TextLayer,\"MSG1Lay\",60,450;\n"
      "#Move \"HideMsg\";\n0,\"STEPTIME\",1\n0,\"Y\",900\n1,\"END\",1\n}\n"
      "#Move \"ShowMsg\";\n0,\"STEPTIME\",1\n0,\"Y\",0\n1,\"END\",1\n}\n"
      "#VarNum,\"n\",0;\n";
  for (int i = 1; i <= 20; ++i)
    script += "#InputWait;\n#VarSet,\"n\"," + std::to_string(i) + ";\n";
  return script + "#InputWait;\n";
}

double NumberOf(const ScreenRig& rig, const char* name) {
  const NumVar* variable = rig.session.variables.FindNum(name);
  return variable != nullptr ? variable->value : -1;
}

// A rig playing kMainScript as a new game, waiting for its first click.
class ScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.WriteGameFile("data/scp/AppAccess.txt", MainScript());
    rig.Start();
    rig.machine->state.screenMode = kScreenGame;
    rig.machine->state.screenPhase = kPhaseEnter;
    rig.Frame(3);
    ASSERT_EQ(rig.phase(), kPhaseRun);
    ASSERT_EQ(NumberOf(rig, "n"), 0);
    ASSERT_EQ(rig.session.ifMode, 1);
  }

  LayerManager& buttons() { return *const_cast<LayerManager*>(rig.Set("buttons")); }
  const Layer& messageWindow() {
    const LayerManager& scene = *rig.Set("scene");
    return scene.at(scene.Find("MSG1Lay"));
  }
  double Opacity(const Layer& layer) { return layer.parameters.at(MotionKeyword::kA); }

  ScreenRig rig;
};

TEST_F(ScenarioTest, ANewGameStartsItsFirstScriptAndClicksReachIt) {
  const auto& scripts = rig.machine->scenario().scripts();
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_EQ(scripts[0]->path(), "data/scp/AppAccess.txt");
  EXPECT_EQ(scripts[0]->kind, kScriptKindScreen);
  rig.Click(400, 200);
  rig.Frame();
  EXPECT_EQ(NumberOf(rig, "n"), 1);
  // The buttons show; the hover and the click-wait mark do not.
  for (int i = 1; i <= 7; ++i)
    EXPECT_EQ(Opacity(buttons().at(i)), 1) << i;
  EXPECT_EQ(Opacity(buttons().at(kHoverLayer)), 0);
}

enum class Act { kClick, kKey, kRightClick, kWheel };

struct ButtonCase {
  const char* name;
  Act act;
  int x, y;  // where the click goes
  Key key;
  int wheel;
  int32_t mode;  // the screen opened; kScreenGame when none
};

TEST_F(ScenarioTest, ButtonsAndTheirKeysOpenTheirScreens) {
  const ButtonCase cases[] = {
      {"save button", Act::kClick, 736, 486, Key::kOther, 0, kScreenSave},
      {"S", Act::kKey, 0, 0, Key::kS, 0, kScreenSave},
      {"load button", Act::kClick, 736, 514, Key::kOther, 0, kScreenLoadFromGame},
      {"L", Act::kKey, 0, 0, Key::kL, 0, kScreenLoadFromGame},
      {"config button", Act::kClick, 696, 514, Key::kOther, 0, kScreenConfig},
      {"C", Act::kKey, 0, 0, Key::kC, 0, kScreenConfig},
      {"right click", Act::kRightClick, 0, 0, Key::kOther, 0, kScreenConfig},
      {"backlog button", Act::kClick, 775, 567, Key::kOther, 0, kScreenBacklog},
      {"B", Act::kKey, 0, 0, Key::kB, 0, kScreenBacklog},
      {"wheel away", Act::kWheel, 0, 0, Key::kOther, 120, kScreenBacklog},
      {"wheel back", Act::kWheel, 0, 0, Key::kOther, -120, kScreenGame},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenState& state = rig.machine->state;
    state.screenMode = kScreenGame;
    state.screenPhase = kPhaseRun;
    state.saveLoadReturnMode = state.configReturnMode = kScreenNone;
    rig.session.skipMode = rig.session.autoMode = 0;
    rig.config.lastSavePage = 3;
    rig.MoveTo(400, 200);
    rig.Frame();
    const int32_t overs = rig.sounds.overPlays;
    const int32_t clicks = rig.sounds.clickPlays;
    switch (c.act) {
      case Act::kClick:
        rig.Click(c.x, c.y);
        break;
      case Act::kKey:
        rig.Tap(c.key);
        break;
      case Act::kRightClick:
        rig.RightClick();
        break;
      case Act::kWheel:
        rig.Wheel(c.wheel);
        rig.Frame();
        break;
    }
    EXPECT_EQ(rig.mode(), c.mode);
    // The click that acted is the screen's: the script did not count it.
    EXPECT_EQ(NumberOf(rig, "n"), 0);
    if (c.mode == kScreenGame) {
      EXPECT_EQ(rig.phase(), kPhaseRun);
      continue;
    }
    EXPECT_EQ(rig.phase(), kPhaseEnter);
    // Opening another screen switches skipping and auto mode off (2) until the return.
    EXPECT_EQ(rig.session.skipMode, 2);
    EXPECT_EQ(rig.session.autoMode, 2);
    // The scene stays while the other screen is up, but is neither drawn nor advanced.
    EXPECT_NE(rig.Set("scene"), nullptr);
    std::vector<LayerManager*> drawn;
    rig.machine->DrawnSets(&drawn);
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), rig.Set("scene")), drawn.end());
    if (c.mode == kScreenLoadFromGame) {
      EXPECT_EQ(state.saveLoadReturnMode, kScreenGame);
      EXPECT_EQ(state.savePage, 3);
      EXPECT_EQ(rig.sounds.overPlays, overs + 1);  // the load button sounds "over"
      EXPECT_EQ(rig.sounds.clickPlays, clicks);
    } else {
      EXPECT_EQ(rig.sounds.clickPlays, clicks + 1);
    }
    if (c.mode == kScreenSave) {
      EXPECT_EQ(state.saveLoadReturnMode, kScreenGame);
    }
    if (c.mode == kScreenConfig) {
      EXPECT_EQ(state.configReturnMode, kScreenGame);
    }
  }
}

TEST_F(ScenarioTest, ReturningAtRunGoesOnWithTheSameScripts) {
  rig.Click(400, 200);
  rig.Frame();
  ASSERT_EQ(NumberOf(rig, "n"), 1);
  const ScriptContext* script = rig.machine->scenario().scripts()[0].get();
  rig.Tap(Key::kS);
  ASSERT_EQ(rig.mode(), kScreenSave);
  // Back from the save screen, at Run.
  rig.machine->state.screenMode = kScreenGame;
  rig.machine->state.screenPhase = kPhaseRun;
  rig.Frame();
  EXPECT_EQ(rig.machine->scenario().scripts()[0].get(), script);
  EXPECT_EQ(rig.session.skipMode, 0);  // switched off on the way back
  rig.Click(400, 200);
  rig.Frame();
  EXPECT_EQ(NumberOf(rig, "n"), 2);
}

TEST_F(ScenarioTest, AutoAndSkipShowTheirMarksAndTheSecondPressTurnsThemOff) {
  struct Case {
    const char* name;
    Key key;
    int x, y;
    int32_t layer;
    const char* base;
    int32_t GameSession::*mode;
  };
  const Case cases[] = {
      {"auto", Key::kA, 696, 486, 3, "data/if/IF_game_btn_auto", &GameSession::autoMode},
      {"skip", Key::kT, 696, 458, 4, "data/if/IF_game_btn_skip", &GameSession::skipMode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig.Click(c.x, c.y);
    EXPECT_EQ(rig.session.*c.mode, 1);
    EXPECT_EQ(buttons().at(c.layer).pictureName, std::string(c.base) + "_c.png");
    EXPECT_EQ(Opacity(buttons().at(kHoverLayer)), 0);
    rig.MoveTo(400, 100);
    rig.Tap(c.key);
    // Switching off, then off on the next frame with the normal picture back.
    EXPECT_EQ(rig.session.*c.mode, 0);
    EXPECT_EQ(buttons().at(c.layer).pictureName, std::string(c.base) + "_n.png");
  }
}

TEST_F(ScenarioTest, AHiddenMessageWindowHoldsTheScenarioUntilAClickShowsIt) {
  struct Case {
    const char* name;
    bool closeButton;  // hidden by the close button, else by Space
    bool decideKey;    // shown again by the decide key, else by a click
  };
  for (const Case& c : {Case{"space, click", false, false}, Case{"button, return", true, true}}) {
    SCOPED_TRACE(c.name);
    if (c.closeButton) {
      rig.Click(736, 458);
    } else {
      rig.Tap(Key::kSpace);
    }
    EXPECT_EQ(rig.session.messageHidden, 1);
    EXPECT_EQ(Opacity(messageWindow()), 0);
    EXPECT_EQ(messageWindow().motion->name, "HideMsg");
    EXPECT_EQ(messageWindow().parameters.at(MotionKeyword::kY), 900);
    for (int i = 0; i <= kHoverLayer; ++i)
      EXPECT_EQ(Opacity(buttons().at(i)), 0) << i;
    // While hidden, nothing reaches the scripts, buttons and keys included.
    const double clicksSoFar = NumberOf(rig, "n");
    rig.Tap(Key::kS);
    rig.Frame(30);
    EXPECT_EQ(rig.mode(), kScreenGame);
    if (c.decideKey) {
      // The pointer is still on the close button: the key shows the window and does no more.
      rig.Tap(Key::kReturn);
    } else {
      rig.Click(400, 200);
    }
    EXPECT_EQ(rig.session.messageHidden, 0);
    EXPECT_EQ(Opacity(messageWindow()), 1);
    EXPECT_EQ(messageWindow().motion->name, "ShowMsg");
    rig.Frame(3);
    EXPECT_EQ(NumberOf(rig, "n"), clicksSoFar);
    EXPECT_EQ(Opacity(buttons().at(7)), 1);
  }
}

TEST_F(ScenarioTest, WithTheInterfaceOffTheButtonsAndKeysDoNothing) {
  rig.session.ifMode = 0;
  rig.Click(736, 486);
  rig.Tap(Key::kS);
  rig.RightClick();
  EXPECT_EQ(rig.mode(), kScreenGame);
  // The clicks went to the script.
  EXPECT_GE(NumberOf(rig, "n"), 1);
  std::vector<LayerManager*> drawn;
  rig.machine->DrawnSets(&drawn);
  EXPECT_EQ(drawn.size(), 2u);  // the scene and the faces, not the buttons
}

TEST(ScenarioScreenTest, TitleBackLeavesForTheTitleWithoutTheScene) {
  ScreenRig rig("data/scp/AppAccess.txt");
  rig.WriteGameFile("data/scp/AppAccess.txt",
                    "#IFMode,1;\n#Layer,\"lay_bg01\";\n#WaitTime,0.1;\n#TitleBack;\n");
  rig.Start();
  rig.session.skipMode = 1;
  ASSERT_TRUE(rig.RunUntil([&] { return rig.phase() == kPhaseLeave; }, 30));
  EXPECT_EQ(rig.mode(), kScreenGame);
  rig.Frame();
  EXPECT_EQ(rig.mode(), kScreenTitle);
  EXPECT_EQ(rig.phase(), kPhaseEnter);
  EXPECT_EQ(rig.Set("scene"), nullptr);
  EXPECT_EQ(rig.Set("buttons"), nullptr);
  EXPECT_EQ(rig.Set("stand"), nullptr);
  EXPECT_TRUE(rig.machine->scenario().scripts().empty());
  EXPECT_EQ(rig.session.skipMode, 0);
  EXPECT_EQ(rig.machine->state.galleryReturnMode, kScreenTitle);
  EXPECT_TRUE(testing::FileExists("config/conf.dat"));
}

// The set-up scripts a loaded game or a replay runs for one step each: each leaves its mark.
void WriteSetUpScripts(ScreenRig& rig) {
  rig.WriteGameFile("data/scp/layer.txt",
                    "#VarNum,\"layers\",1;\n#Layer,\"lay_bg01\";\n#ExitScp;\n");
  rig.WriteGameFile("data/scp/action.txt", "#VarNum,\"actions\",1;\n#ExitScp;\n");
  rig.WriteGameFile("data/scp/01_IF.txt", "#VarNum,\"game\",1;\n#IFMode,1;\n#ExitScp;\n");
  rig.WriteGameFile("data/scp/00_IF.txt", "#VarNum,\"replay\",1;\n#IFMode,1;\n#ExitScp;\n");
  rig.WriteGameFile("data/scp/scene.txt",
                    "#VarNum,\"scene\",1;\n#VarNum,\"line2\",1;\n#VarNum,\"line3\",1;\n"
                    "#InputWait;\n#InputWait;\n#InputWait;\n#InputWait;\n");
}

TEST(ScenarioScreenTest, ALoadedGameResumesItsScriptAfterTheSetUpScripts) {
  ScreenRig rig;
  WriteSetUpScripts(rig);
  rig.Start();
  GameStateBlock& record = rig.session.gameState;
  record.resumeFlag = 1;
  record.resumeLine = 3;
  record.scriptName = "data/scp/scene.txt";
  rig.machine->state.screenMode = kScreenGame;
  rig.machine->state.screenPhase = kPhaseEnter;
  rig.Frame();
  for (const char* name : {"layers", "actions", "game"})
    EXPECT_EQ(NumberOf(rig, name), 1);
  EXPECT_EQ(NumberOf(rig, "replay"), -1);
  EXPECT_EQ(record.resumeFlag, 1);
  EXPECT_EQ(record.resumeLine, 2);
  ASSERT_EQ(rig.machine->scenario().scripts().size(), 1u);
  EXPECT_EQ(rig.machine->scenario().scripts()[0]->path(), "data/scp/scene.txt");
  rig.Frame();
  // The first two lines were passed over, the third ran.
  EXPECT_EQ(record.resumeFlag, 0);
  EXPECT_EQ(NumberOf(rig, "scene"), -1);
  EXPECT_EQ(NumberOf(rig, "line3"), 1);
}

TEST(ScenarioScreenTest, AReplayAsksBeforeItReturnsToTheSceneGallery) {
  ScreenRig rig;
  WriteSetUpScripts(rig);
  rig.Start();
  rig.session.gameState.scriptName = "data/scp/scene.txt";
  rig.machine->state.sceneReplay = 1;
  rig.machine->state.galleryReturnMode = kScreenGame;
  rig.machine->state.screenMode = kScreenGame;
  rig.machine->state.screenPhase = kPhaseEnter;
  rig.Frame(2);
  EXPECT_EQ(NumberOf(rig, "replay"), 1);
  EXPECT_EQ(NumberOf(rig, "game"), -1);
  EXPECT_EQ(NumberOf(rig, "scene"), 1);
  EXPECT_EQ(rig.session.gameState.resumeFlag, 0);
  const LayerManager& buttons = *rig.Set("buttons");
  EXPECT_EQ(buttons.at(1).pictureName, "data/if/IF_game_btn_back_n.png");
  EXPECT_EQ(buttons.at(2).pictureName, "data/if/IF_game_btn_null_n.png");

  // The load button and L do nothing; the back button and S ask first.
  rig.Click(736, 514);
  rig.Tap(Key::kL);
  EXPECT_EQ(rig.mode(), kScreenGame);
  rig.Tap(Key::kS);
  ASSERT_EQ(rig.boxes.boxes.size(), 1u);
  EXPECT_EQ(rig.boxes.boxes[0].caption, "確認");
  EXPECT_EQ(rig.boxes.boxes[0].text, "シーン鑑賞に戻りますか？");
  EXPECT_EQ(rig.mode(), kScreenGame);
  EXPECT_EQ(rig.phase(), kPhaseRun);
  EXPECT_EQ(rig.machine->state.sceneReplay, 1);

  rig.boxes.answers.push_back(true);
  rig.Click(736, 486);
  EXPECT_EQ(rig.machine->state.sceneReplay, 2);
  EXPECT_EQ(rig.phase(), kPhaseLeave);
  rig.Frame();
  EXPECT_EQ(rig.mode(), kScreenSceneGallery);
  EXPECT_EQ(rig.phase(), kPhaseEnter);
  EXPECT_EQ(rig.machine->state.galleryReturnMode, kScreenTitle);
}

}  // namespace
}  // namespace tamiru
