// The title menu: the fade-in that holds input back, the music, the rows by mouse and keys,
// the extras sub-menu and what each row does.
#include "screens/title_screen.h"

#include <gtest/gtest.h>

#include "layers/system_motions.h"
#include "tests/screens/screen_rig.h"

namespace tamiru {
namespace {

using testing::ScreenRig;

constexpr int kRowTops[] = {310, 380, 450, 520};

// A rig at the title, its fade-in finished and the music playing.
class TitleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.WriteGameFile("data/bgm/bgm-01.ogg",
                      testing::ReadFile(TAMIRU_TESTDATA_DIR "/ogg/libnogg-square-stereo.ogg"));
    rig.Start();
    rig.machine->state.screenMode = kScreenTitle;
    rig.machine->state.screenPhase = kPhaseEnter;
    ASSERT_TRUE(rig.RunUntil([&] { return rig.phase() == kPhaseRun; }));
  }

  const LayerManager& title() { return *rig.Set("title"); }
  // Which of a row's three layers shows: 0 normal, 1 over, 2 click; -1 none.
  int Look(int row) {
    int shown = -1;
    for (int look = 0; look < 3; ++look) {
      if (title().at(1 + 3 * row + look).parameters.at(MotionKeyword::kA) > 0)
        shown = look;
    }
    return shown;
  }
  std::string Picture(int row) { return title().at(1 + 3 * row).pictureName; }
  bool MusicPlays() {
    return rig.channels->StateOf(SoundChannels::kMusic).file == "data/bgm/bgm-01.ogg" &&
           rig.channels->Channel(SoundChannels::kMusic).IsPlaying();
  }

  ScreenRig rig;
};

TEST_F(TitleTest, FadesInBeforeItTakesInputThenPlaysItsMusic) {
  EXPECT_TRUE(MusicPlays());
  EXPECT_TRUE(rig.channels->StateOf(SoundChannels::kMusic).looping);
  ASSERT_EQ(title().size(), 13);
  for (int i = 0; i < 13; ++i)
    EXPECT_TRUE(title().at(i).IsFinished()) << i;
  EXPECT_EQ(title().at(0).pictureName, "data/if/IF_title_bg.png");
  EXPECT_EQ(Picture(0), "data/if/IF_title_btn_hazime_n.png");
  EXPECT_EQ(title().at(12).pictureName, "data/if/IF_title_btn_end_c.png");
  EXPECT_EQ(title().at(10).parameters.at(MotionKeyword::kY), 520);

  // Built again from the start: during the fade-in a click on "start" does nothing and no
  // music plays.
  rig.machine->state.screenPhase = kPhaseEnter;
  rig.Frame();
  EXPECT_FALSE(MusicPlays());
  rig.Click(300, kRowTops[0] + 10);
  EXPECT_EQ(rig.phase(), kPhaseEnter);
  EXPECT_EQ(rig.mode(), kScreenTitle);
}

TEST_F(TitleTest, RowsActOnTheirRelease) {
  struct Case {
    int row;
    bool extras;
    int32_t mode;  // where the title leaves for
  };
  const Case cases[] = {
      {0, false, kScreenGame},        {1, false, kScreenLoadFromTitle}, {0, true, kScreenCgGallery},
      {1, true, kScreenSceneGallery}, {2, true, kScreenBgmRoom},        {3, true, kScreenTitle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + (c.extras ? " extras" : ""));
    ScreenRig& r = rig;
    r.machine->state.screenMode = kScreenTitle;
    r.machine->state.screenPhase = kPhaseEnter;
    ASSERT_TRUE(r.RunUntil([&] { return r.phase() == kPhaseRun; }));
    if (c.extras) {
      r.Click(300, kRowTops[2] + 5);
      ASSERT_EQ(Picture(0), "data/if/IF_title_btn_cg_n.png");
      EXPECT_EQ(r.phase(), kPhaseRun);
    }
    r.config.lastSavePage = 4;
    r.session.backlog.Append("text", "");
    const int32_t clicks = r.sounds.clickPlays;
    r.MoveTo(150, kRowTops[c.row] + 1);
    r.LeftDown();
    r.Frame();
    EXPECT_EQ(Look(c.row), 2);  // pressed
    r.LeftUp();
    r.Frame();
    EXPECT_EQ(r.sounds.clickPlays, clicks + 1);
    EXPECT_EQ(r.phase(), kPhaseLeave);
    r.Frame();
    EXPECT_EQ(r.mode(), c.mode);
    EXPECT_EQ(r.phase(), kPhaseEnter);
    // Leaving stops the music, clears the backlog and stores the settings.
    EXPECT_FALSE(r.channels->Channel(SoundChannels::kMusic).IsPlaying());
    EXPECT_EQ(r.session.backlog.Count(), 0);
    EXPECT_EQ(r.Set("title"), nullptr);
    if (c.mode == kScreenLoadFromTitle) {
      EXPECT_EQ(r.machine->state.saveLoadReturnMode, kScreenTitle);
      EXPECT_EQ(r.machine->state.savePage, 4);
    }
  }
  ConfigRecord stored;
  stored.Load("config/conf.dat");
  EXPECT_EQ(stored.lastSavePage, 4);
}

TEST_F(TitleTest, BackFromTheExtrasRebuildsTheTitleWithItsFadeAndMusic) {
  rig.Click(300, kRowTops[2] + 5);
  rig.Click(300, kRowTops[3] + 5);
  rig.Frame();  // leaves
  ASSERT_EQ(rig.mode(), kScreenTitle);
  rig.Frame();  // enters again, from the main menu
  EXPECT_EQ(Picture(0), "data/if/IF_title_btn_hazime_n.png");
  EXPECT_LT(title().at(0).parameters.at(MotionKeyword::kA), 1);
  EXPECT_FALSE(MusicPlays());
  ASSERT_TRUE(rig.RunUntil([&] { return rig.phase() == kPhaseRun; }));
  EXPECT_TRUE(MusicPlays());
}

TEST_F(TitleTest, ExitAsksAndNoLeavesTheTitleAsItWas) {
  rig.Click(300, kRowTops[3] + 5);
  EXPECT_EQ(rig.app.exitQuestions, 1);
  EXPECT_EQ(rig.app.closeRequests, 0);
  EXPECT_EQ(rig.machine->state.exitRequest, 0);
  rig.Frame();
  EXPECT_EQ(rig.mode(), kScreenTitle);
  EXPECT_EQ(rig.phase(), kPhaseRun);
  EXPECT_EQ(Look(3), 1);
  EXPECT_TRUE(MusicPlays());
}

TEST_F(TitleTest, TheKeysMoveACursorThatWrapsAndTheMouseTakesOver) {
  struct Step {
    Key key;
    int row;  // the row the cursor is on afterwards
  };
  // From no row, either arrow takes the first row; then up wraps to the last and down back.
  const Step steps[] = {{Key::kUp, 0},   {Key::kUp, 3},   {Key::kDown, 0}, {Key::kDown, 1},
                        {Key::kDown, 2}, {Key::kDown, 3}, {Key::kDown, 0}};
  rig.MoveTo(10, 10);
  rig.Frame();
  for (const Step& step : steps) {
    rig.Tap(step.key);
    for (int row = 0; row < 4; ++row)
      EXPECT_EQ(Look(row), row == step.row ? 1 : 0) << row;
  }
  // The mouse moves: its row, not the cursor's.
  rig.MoveTo(300, kRowTops[2] + 3);
  rig.Frame();
  EXPECT_EQ(Look(0), 0);
  EXPECT_EQ(Look(2), 1);
  // Down from no cursor selects the first row; Return starts a new game.
  rig.MoveTo(700, 100);
  rig.Frame();
  rig.Tap(Key::kDown);
  rig.Tap(Key::kReturn);
  EXPECT_EQ(rig.phase(), kPhaseLeave);
  EXPECT_EQ(rig.machine->state.titleTarget, kScreenGame);
}

// The aids hear the row the keys come onto (the mouse's hover is shown, not told); the extras
// put other names on the rows, and the row the cursor stays on is told again.
TEST_F(TitleTest, TheKeysTellTheRowTheyComeOnto) {
  EXPECT_EQ(rig.narration.told, std::vector<std::string>{"screen: タイトル"});
  rig.narration.told.clear();
  rig.MoveTo(300, kRowTops[1] + 3);
  rig.Frame();
  rig.MoveTo(700, 100);
  rig.Frame();
  for (Key key :
       {Key::kDown, Key::kDown, Key::kDown, Key::kReturn, Key::kUp, Key::kUp, Key::kUp, Key::kUp})
    rig.Tap(key);
  const std::vector<std::string> told = {
      "item: はじめから", "item: つづきから", "item: おまけ", "item: 音楽鑑賞",
      "item: 回想モード", "item: CGモード",   "item: 戻る",   "item: 音楽鑑賞",
  };
  EXPECT_EQ(rig.narration.told, told);
}

TEST_F(TitleTest, TheOverSoundPlaysOncePerVisitToTheRows) {
  const int32_t before = rig.sounds.overPlays;
  rig.MoveTo(300, kRowTops[0] + 5);
  rig.Frame(3);
  EXPECT_EQ(rig.sounds.overPlays, before + 1);
  rig.MoveTo(300, kRowTops[0] + 30);
  rig.Frame();
  EXPECT_EQ(rig.sounds.overPlays, before + 1);
  rig.MoveTo(300, kRowTops[1] + 5);
  rig.Frame();
  EXPECT_EQ(rig.sounds.overPlays, before + 2);
  // Over no row the flags are cleared: coming back plays it again.
  rig.MoveTo(300, 200);
  rig.Frame();
  rig.MoveTo(300, kRowTops[0] + 5);
  rig.Frame();
  EXPECT_EQ(rig.sounds.overPlays, before + 3);
}

}  // namespace
}  // namespace tamiru
