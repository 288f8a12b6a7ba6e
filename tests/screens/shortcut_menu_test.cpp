// The shortcut menu over the screens: it freezes what is under it and closes with its button
// or a right click.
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
  for (bool rightClick : {false, true}) {
    SCOPED_TRACE(rightClick ? "right click" : "button");
    ScreenRig rig;
    ToTheTitle(rig);
    rig.machine->OpenShortcutMenu();
    rig.Frame();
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
    if (rightClick) {
      rig.MoveTo(100, 100);
      rig.RightClick();
    } else {
      rig.Click(700, 570);
    }
    EXPECT_EQ(rig.sounds.clickPlays, clicks + 1);
    rig.Frame();
    EXPECT_EQ(rig.Set("shortcut"), nullptr);
    EXPECT_FALSE(rig.machine->shortcutMenu().shown());
    // The title runs again.
    rig.Click(300, 320);
    EXPECT_EQ(rig.phase(), kPhaseLeave);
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
