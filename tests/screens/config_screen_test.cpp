// The config screen: the sliders and their value tables, the radio buttons, the ways out, and
// the settings it reads and writes.
#include "screens/config_screen.h"

#include <gtest/gtest.h>

#include <bit>

#include "tests/screens/screen_rig.h"

namespace tamiru {
namespace {

// The volume sliders' factor: the 32-bit float nearest 1/150. The decimal 0.00666667 is seven
// steps of a float away and would change every stored volume.
const float kPerPixel = std::bit_cast<float>(0x3BDA740Eu);

using testing::ScreenRig;

// The sliders' rows (their knobs are 32 wide and 40 high).
constexpr int kTextSpeedY = 345, kAutoWaitY = 390, kMusicY = 170, kEffectsY = 260;
// Elements of the set.
constexpr int kTextSpeedKnob = 4, kAutoWaitKnob = 5, kMusicKnob = 8, kEffectsKnob = 10;

class ConfigTest : public ::testing::Test {
 protected:
  // The config screen over the game (from the scenario, `fromGame`) or over the title.
  void Open(bool fromGame) {
    rig.WriteGameFile("data/scp/AppAccess.txt", "#IFMode,1;\n#InputWait;\n#InputWait;\n");
    rig.Start();
    rig.machine->state.screenMode = fromGame ? kScreenGame : kScreenConfig;
    rig.machine->state.screenPhase = kPhaseEnter;
    rig.machine->state.configReturnMode = fromGame ? kScreenGame : kScreenTitle;
    rig.Frame(3);
    if (fromGame) {
      rig.Tap(Key::kC);
      ASSERT_EQ(rig.mode(), kScreenConfig);
    }
    rig.Frame(12);  // entered and settled
    ASSERT_EQ(rig.phase(), kPhaseRun);
  }
  const Layer& Element(int i) { return rig.Set("config")->at(i); }
  double Knob(int i) { return Element(i).parameters.at(MotionKeyword::kX); }
  // Drags a knob (from its middle) so that its left edge goes to `knob`, and lets it go there.
  void Drag(int element, int y, int knob) {
    const int from = static_cast<int>(Knob(element)) + 16;
    rig.MoveTo(from, y + 20);
    rig.LeftDown();
    rig.Frame();
    rig.MoveTo(knob + 16, y + 20);
    rig.Frame();
    rig.LeftUp();
    rig.Frame();
  }

  ScreenRig rig;
};

TEST_F(ConfigTest, SlidersGiveTheTabledValuesWhenLetGo) {
  Open(false);
  struct Case {
    int knob;
    int32_t textSpeed;
    int32_t autoWait;
    float volume;
  };
  const Case cases[] = {
      {330, 15, 480, 0.0f},
      {380, 10, 240, 50 * kPerPixel},
      {381, 10, 180, 51 * kPerPixel},
      {430, 5, 180, 100 * kPerPixel},
      {431, 5, 60, 101 * kPerPixel},
      {480, 0, 30, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.knob);
    Drag(kTextSpeedKnob, kTextSpeedY, c.knob);
    Drag(kAutoWaitKnob, kAutoWaitY, c.knob);
    Drag(kMusicKnob, kMusicY, c.knob);
    Drag(kEffectsKnob, kEffectsY, c.knob);
    EXPECT_EQ(Knob(kTextSpeedKnob), c.knob);
    EXPECT_EQ(rig.config.sliderKnobX[0], c.knob);
    EXPECT_EQ(rig.config.textSpeed, c.textSpeed);
    EXPECT_EQ(rig.config.autoWait, c.autoWait);
    EXPECT_FLOAT_EQ(rig.config.volumeA, c.volume);
    EXPECT_FLOAT_EQ(rig.soundDevice.GroupVolume(2), c.volume);
    // The effects slider moves the effects and the system sounds together.
    EXPECT_FLOAT_EQ(rig.config.volumeB, c.volume);
    EXPECT_FLOAT_EQ(rig.config.volumeD, c.volume);
    EXPECT_FLOAT_EQ(rig.soundDevice.GroupVolume(1), c.volume);
    EXPECT_FLOAT_EQ(rig.soundDevice.GroupVolume(0), c.volume);
  }
}

TEST_F(ConfigTest, AKnobDraggedPastAnEndStopsAtTheLastPlaceInside) {
  Open(false);
  const int32_t speed = rig.config.textSpeed;
  const int from = static_cast<int>(Knob(kTextSpeedKnob)) + 16;
  rig.MoveTo(from, kTextSpeedY + 20);
  rig.LeftDown();
  rig.Frame();
  for (int x : {470, 478, 490, 600}) {
    rig.MoveTo(x + 16, kTextSpeedY + 20);
    rig.Frame();
  }
  EXPECT_EQ(Knob(kTextSpeedKnob), 478);
  // The value waits for the release, wherever the pointer is then: the drag holds the slider.
  EXPECT_EQ(rig.config.textSpeed, speed);
  rig.MoveTo(700, 20);
  rig.LeftUp();
  rig.Frame();
  EXPECT_EQ(rig.config.textSpeed, 1);
  EXPECT_EQ(rig.config.sliderKnobX[0], 478);
}

TEST_F(ConfigTest, RadioButtonsChooseTheirSettingAndShowIt) {
  Open(false);
  struct Case {
    int x, y;  // inside the button
    int element, partner;
    int group;
  };
  const Case cases[] = {
      {340, 130, 7, 6, 2},    // skip all
      {460, 130, 6, 7, 2},    // skip read text only
      {300, 60, 11, 12, 10},  // full screen
      {450, 60, 12, 11, 10},  // window
      {470, 95, 14, 13, 11},  // effect speed 6
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    rig.Click(c.x, c.y);
    EXPECT_EQ(rig.config.radioChoice[static_cast<size_t>(c.group)], c.element);
    EXPECT_EQ(rig.machine->state.buttonStates[static_cast<size_t>(c.element)], 'c');
    EXPECT_EQ(rig.machine->state.buttonStates[static_cast<size_t>(c.partner)], 'n');
    EXPECT_NE(Element(c.element).pictureName.find("_c.png"), std::string::npos);
    EXPECT_NE(Element(c.partner).pictureName.find("_n.png"), std::string::npos);
  }
  EXPECT_FALSE(rig.app.fullScreen);
  rig.Click(300, 60);
  EXPECT_TRUE(rig.app.fullScreen);
  EXPECT_EQ(rig.config.speedExponent, 6);
  rig.Click(340, 95);
  EXPECT_EQ(rig.config.speedExponent, 1);

  // Switched by Alt+Enter meanwhile: the two screen buttons follow.
  rig.machine->state.buttonStates[11] = 'n';
  rig.machine->state.buttonStates[12] = 'c';
  rig.app.displayModeChanged = true;
  rig.Frame();
  EXPECT_NE(Element(12).pictureName.find("_c.png"), std::string::npos);
  EXPECT_NE(Element(11).pictureName.find("_n.png"), std::string::npos);
}

// The keys walk the settings from the top, then the buttons; Left and Right change the setting
// the cursor is on at once, each change told with its new value; the decide key acts as a click.
TEST_F(ConfigTest, TheKeysWalkChangeAndTellTheSettings) {
  Open(false);
  rig.narration.told.clear();
  struct Step {
    Key key;
    const char* told;  // what the aids hear ("" nothing)
    const char* lit;   // the over (or click) picture shown where the cursor is
    int litX;
  };
  const Step steps[] = {
      {Key::kDown, "画面モード ウィンドウ", "screen_window_o", 420},
      {Key::kLeft, "画面モード フルスクリーン", "screen_full_o", 255},
      {Key::kLeft, "", "screen_full_o", 255},  // already there
      {Key::kDown, "エフェクト速度 通常", "effectspeed_1_o", 326},
      {Key::kRight, "エフェクト速度 高速", "effectspeed_2_o", 448},
      {Key::kDown, "スキップ 既読のみ", "skip_kidoku_o", 445},
      {Key::kDown, "BGM音量 73%", "slider_o", 440},
      {Key::kRight, "BGM音量 83%", "slider_o", 455},
      {Key::kRight, "BGM音量 93%", "slider_o", 470},
      {Key::kRight, "BGM音量 100%", "slider_o", 480},
      {Key::kRight, "", "slider_o", 480},   // at the end of the track
      {Key::kReturn, "", "slider_c", 480},  // a click on the knob: it stays where it is
      {Key::kDown, "ボイス音量 73%", "slider_o", 440},
      {Key::kDown, "効果音量 73%", "slider_o", 440},
      {Key::kDown, "文字速度 53%", "slider_o", 410},
      {Key::kLeft, "文字速度 43%", "slider_o", 395},
      {Key::kDown, "オート速度 53%", "slider_o", 410},
      {Key::kDown, "タイトルへ", "title_o", 590},
      {Key::kRight, "", "title_o", 590},  // a button has no value
      {Key::kDown, "ゲーム終了", "toend_o", 590},
      {Key::kDown, "戻る", "togame_o", 590},
      {Key::kDown, "画面モード フルスクリーン", "screen_full_o", 255},  // around again
      {Key::kUp, "戻る", "togame_o", 590},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.told) + " " + step.lit);
    const size_t told = rig.narration.told.size();
    rig.Tap(step.key);
    if (*step.told != 0) {
      ASSERT_EQ(rig.narration.told.size(), told + 1);
      EXPECT_EQ(rig.narration.told.back(), std::string("item: ") + step.told);
    } else {
      EXPECT_EQ(rig.narration.told.size(), told);
    }
    EXPECT_EQ(Element(15).pictureName, std::string("data/if/IF_config_btn_") + step.lit + ".png");
    EXPECT_EQ(Element(15).parameters.at(MotionKeyword::kX), step.litX);
    EXPECT_EQ(Element(15).parameters.at(MotionKeyword::kA), 1);
  }
  // Each change took effect as a click or a knob let go would have.
  EXPECT_TRUE(rig.app.fullScreen);
  EXPECT_EQ(rig.config.radioChoice[10], 11);
  EXPECT_EQ(rig.config.speedExponent, 6);
  EXPECT_EQ(Knob(kMusicKnob), 480);
  EXPECT_FLOAT_EQ(rig.config.volumeA, 1.0f);
  EXPECT_FLOAT_EQ(rig.soundDevice.GroupVolume(2), 1.0f);
  EXPECT_EQ(rig.config.sliderKnobX[0], 395);
  EXPECT_EQ(rig.config.textSpeed, ConfigRecord::TextSpeedForKnob(395));

  // The mouse moves: its element is lit, and the next arrow starts from the top again.
  rig.MoveTo(340, 130);  // skip all
  rig.Frame();
  EXPECT_EQ(Element(15).pictureName, "data/if/IF_config_btn_skip_all_o.png");
  rig.Tap(Key::kDown);
  EXPECT_EQ(rig.narration.told.back(), "item: 画面モード フルスクリーン");
  // The decide key on the way back leaves, and the settings are written.
  rig.Tap(Key::kUp);
  const int32_t clicks = rig.sounds.clickPlays;
  rig.Tap(Key::kReturn);
  EXPECT_EQ(rig.sounds.clickPlays, clicks + 1);
  rig.Frame();
  EXPECT_EQ(rig.mode(), kScreenTitle);
  ConfigRecord stored;
  stored.Load("config/conf.dat");
  EXPECT_EQ(stored.sliderKnobX[2], 480);
  EXPECT_EQ(stored.radioChoice[11], 14);
}

// The window button is 121 wide from x 420 but the screen's table ends it at 521, both ends
// included.
TEST_F(ConfigTest, TheWindowButtonEndsAtX521) {
  Open(false);
  rig.Click(300, 60);  // full screen first
  ASSERT_EQ(rig.config.radioChoice[10], 11);
  rig.Click(522, 60);
  rig.Click(540, 60);
  EXPECT_EQ(rig.config.radioChoice[10], 11);
  rig.Click(521, 75);
  EXPECT_EQ(rig.config.radioChoice[10], 12);
}

TEST_F(ConfigTest, OpeningRereadsTheSettingsWithoutLosingWhatTheGameSet) {
  rig.config.readFlags[5] = 1;  // set before the file was ever written
  Open(false);
  EXPECT_EQ(rig.config.readFlags[5], 0);  // start-up read the file afresh
  rig.config.readFlags[9] = 1;
  rig.config.cgFlags[31] = 1;
  rig.RightClick();  // over the title: back to the title
  rig.Frame();
  ASSERT_EQ(rig.mode(), kScreenTitle);
  rig.machine->state.screenMode = kScreenConfig;
  rig.machine->state.screenPhase = kPhaseEnter;
  rig.Frame();
  EXPECT_EQ(rig.config.readFlags[9], 1);
  EXPECT_EQ(rig.config.cgFlags[31], 1);
}

TEST_F(ConfigTest, TheFirstFramesLetTheMouseSettle) {
  rig.WriteGameFile("data/scp/AppAccess.txt", "#InputWait;\n");
  rig.Start();
  rig.machine->state.screenMode = kScreenConfig;
  rig.machine->state.screenPhase = kPhaseEnter;
  rig.machine->state.configReturnMode = kScreenTitle;
  rig.Frame();
  rig.Click(300, 60);  // full screen, too early
  EXPECT_FALSE(rig.app.fullScreen);
  rig.Frame(10);
  rig.Click(300, 60);
  EXPECT_TRUE(rig.app.fullScreen);
}

TEST_F(ConfigTest, FromTheGameARightClickGoesBackWithoutAQuestion) {
  Open(true);
  Drag(kAutoWaitKnob, kAutoWaitY, 440);
  rig.Click(470, 95);  // effect speed 6
  rig.RightClick();
  rig.Frame();
  EXPECT_EQ(rig.mode(), kScreenGame);
  EXPECT_EQ(rig.phase(), kPhaseRun);
  EXPECT_TRUE(rig.boxes.boxes.empty());
  EXPECT_EQ(rig.machine->scenario().scripts().size(), 1u);
  // C, the right click's key, opens the screen from the game and goes back the same way.
  rig.Tap(Key::kC);
  ASSERT_EQ(rig.mode(), kScreenConfig);
  rig.Frame(12);
  rig.Tap(Key::kC);
  rig.Frame();
  EXPECT_EQ(rig.mode(), kScreenGame);
  EXPECT_EQ(rig.phase(), kPhaseRun);
  EXPECT_TRUE(rig.boxes.boxes.empty());
  // What changed is in the settings file for the next start.
  ConfigRecord stored;
  stored.Load("config/conf.dat");
  EXPECT_EQ(stored.autoWait, 60);
  EXPECT_EQ(stored.sliderKnobX[1], 440);
  EXPECT_EQ(stored.speedExponent, 6);
  EXPECT_EQ(stored.radioChoice[11], 14);
}

TEST_F(ConfigTest, TheTitleButtonFromTheGameAsksThenGivesTheGameUp) {
  Open(true);
  rig.Click(600, 340);
  ASSERT_EQ(rig.boxes.boxes.size(), 1u);
  EXPECT_EQ(rig.boxes.boxes[0].text, "タイトルに戻りますか？");
  EXPECT_EQ(rig.phase(), kPhaseRun);
  rig.boxes.answers.push_back(true);
  rig.Click(600, 340);
  EXPECT_EQ(rig.Set("scene"), nullptr);
  EXPECT_EQ(rig.machine->state.configReturnMode, kScreenTitle);
  rig.Frame();
  EXPECT_EQ(rig.mode(), kScreenTitle);
  // The exit button asks the exit question at the end of its frame.
  rig.machine->state.screenMode = kScreenConfig;
  rig.machine->state.screenPhase = kPhaseEnter;
  rig.Frame(12);
  rig.Click(600, 410);
  EXPECT_EQ(rig.app.exitQuestions, 1);
}

// A scene replay given up through the config screen's title button is over: the next game
// from the title is a new game, not the replay again.
TEST(ConfigReplayTest, LeavingAReplayThroughTheTitleButtonEndsIt) {
  ScreenRig rig;
  rig.WriteGameFile("data/scp/AppAccess.txt", "#IFMode,1;\n#InputWait;\n#InputWait;\n");
  rig.WriteGameFile("data/scp/sceview01.txt", "#IFMode,1;\n#InputWait;\n#InputWait;\n");
  rig.Start();
  rig.session.gameState.scriptName = "data/scp/sceview01.txt";
  rig.machine->state.sceneReplay = 1;
  rig.machine->state.galleryReturnMode = kScreenGame;
  rig.machine->state.screenMode = kScreenGame;
  rig.machine->state.screenPhase = kPhaseEnter;
  rig.Frame(3);
  ASSERT_EQ(rig.machine->scenario().scripts()[0]->path(), "data/scp/sceview01.txt");
  rig.Tap(Key::kC);
  rig.Frame(12);
  rig.boxes.answers.push_back(true);
  rig.Click(600, 340);
  rig.Frame();
  ASSERT_EQ(rig.mode(), kScreenTitle);
  EXPECT_EQ(rig.machine->state.sceneReplay, 0);
  EXPECT_EQ(rig.machine->state.galleryReturnMode, kScreenTitle);
  rig.machine->state.screenMode = kScreenGame;
  rig.machine->state.screenPhase = kPhaseEnter;
  rig.Frame(2);
  ASSERT_FALSE(rig.machine->scenario().scripts().empty());
  EXPECT_EQ(rig.machine->scenario().scripts()[0]->path(), "data/scp/AppAccess.txt");
}

}  // namespace
}  // namespace tamiru
