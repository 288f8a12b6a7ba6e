// The shortcut menu over the screens: it freezes what is under it and closes with its button
// (by the mouse or the keys), a right click or C.
#include "screens/shortcut_menu.h"

#include <gtest/gtest.h>

#include "tests/screens/screen_rig.h"

namespace tamiru {
namespace {

using testing::ScreenRig;

// A rig at the title, ready for input.
void ToTheTitle(ScreenRig& rig) {
  rig.Start();
  rig.machine->state.screenMode = kScreenTitle;
  rig.machine->state.screenPhase = kPhaseEnter;
  ASSERT_TRUE(rig.RunUntil([&] { return rig.phase() == kPhaseRun; }));
}

TEST(ShortcutMenuTest, OverTheTitleItFreezesTheScreenAndClosesWithItsButtonOrARightClick) {
  enum Way { kButton, kRightClick, kKeys, kC };
  for (Way way : {kButton, kRightClick, kKeys, kC}) {
    SCOPED_TRACE(way);
    ScreenRig rig;
    ToTheTitle(rig);
    rig.narration.told.clear();
    rig.machine->OpenShortcutMenu();
    rig.Frame();
    EXPECT_EQ(rig.narration.told, std::vector<std::string>{"screen: ショートカットメニュー"});
    const LayerManager* menu = rig.Set("shortcut");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->size(), 3);
    EXPECT_EQ(menu->at(0).pictureName, "data/if/IF_shortcut_bg.png");
    EXPECT_EQ(menu->at(1).pictureName, "data/if/IF_shortcut_btn_togame_n.png");
    EXPECT_EQ(menu->at(1).parameters.at(MotionKeyword::kX), 599);
    std::vector<LayerManager*> drawn;
    rig.machine->DrawnSets(&drawn);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn.back(), menu);

    // The title under it takes no input: a click on "start" does nothing.
    rig.Click(300, 320);
    rig.Frame(2);
    EXPECT_EQ(rig.mode(), kScreenTitle);
    EXPECT_EQ(rig.phase(), kPhaseRun);
    // A second F12 changes nothing.
    rig.machine->OpenShortcutMenu();
    rig.Frame();
    EXPECT_EQ(rig.machine->shortcutMenu().shortcutPhase, ShortcutMenu::kRun);

    const int32_t clicks = rig.sounds.clickPlays;
    rig.narration.told.clear();
    switch (way) {
      case kButton:
        rig.Click(700, 570);
        break;
      case kRightClick:
        rig.MoveTo(100, 100);
        rig.RightClick();
        break;
      case kKeys:
        // An arrow puts the cursor on the button, lit and told; the decide key presses it.
        rig.MoveTo(100, 100);
        rig.Frame();
        rig.Tap(Key::kUp);
        EXPECT_EQ(menu->at(2).pictureName, "data/if/IF_shortcut_btn_togame_o.png");
        EXPECT_EQ(menu->at(2).parameters.at(MotionKeyword::kA), 1);
        EXPECT_EQ(rig.narration.told, std::vector<std::string>{"item: ゲームに戻る"});
        rig.Tap(Key::kReturn);
        break;
      case kC:
        rig.Tap(Key::kC);
        break;
    }
    EXPECT_EQ(rig.sounds.clickPlays, clicks + 1);
    rig.Frame();
    EXPECT_EQ(rig.Set("shortcut"), nullptr);
    EXPECT_FALSE(rig.machine->shortcutMenu().shown());
    // The title runs again, named again to the player's aids.
    rig.Click(300, 320);
    EXPECT_EQ(rig.phase(), kPhaseLeave);
    EXPECT_EQ(rig.narration.told.back(), "screen: タイトル");
  }
}

TEST(ShortcutMenuTest, BeforeTheTitleItWaitsForTheTitle) {
  ScreenRig rig;
  rig.Start();
  rig.machine->OpenShortcutMenu();
  rig.Frame(5);
  EXPECT_EQ(rig.mode(), kScreenLogo);
  EXPECT_EQ(rig.Set("shortcut"), nullptr);
  rig.Click(400, 300);  // the logo runs: the click skips it
  rig.Frame();
  EXPECT_EQ(rig.mode(), kScreenAttention);
  rig.machine->state.screenMode = kScreenTitle;
  rig.machine->state.screenPhase = kPhaseEnter;
  rig.Frame();
  EXPECT_NE(rig.Set("shortcut"), nullptr);
  EXPECT_EQ(rig.Set("title"), nullptr);  // the title did not start under it
}

}  // namespace
}  // namespace tamiru
