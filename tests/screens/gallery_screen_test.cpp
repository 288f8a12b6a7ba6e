// The galleries and the music room: which thumbnails a page shows, the viewer, the pages, a
// scene replay's start, and the tracks.
#include "screens/gallery_screen.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/screens/screen_rig.h"

namespace tamiru {
namespace {

using testing::ScreenRig;

// Thumbnail s (0 to 11) of a page: where to click it.
int ThumbnailX(int s) {
  static constexpr int kColumns[] = {25, 195, 360};
  return kColumns[s % 3] + 80;
}
int ThumbnailY(int s) {
  static constexpr int kRows[] = {25, 150, 280, 405};
  return kRows[s / 3] + 60;
}
constexpr int kPreviousX = 540, kNextX = 660, kArrowY = 555;
constexpr int kTitleX = 740, kTitleY = 555;

class GalleryTest : public ::testing::Test {
 protected:
  // Opens the gallery after start-up, with the unlocks `unlock` sets.
  void Open(int32_t mode, const std::function<void(ConfigRecord&)>& unlock = {}) {
    rig.Start();
    if (unlock)
      unlock(rig.config);
    rig.machine->state.screenMode = mode;
    rig.machine->state.screenPhase = kPhaseEnter;
    rig.Frame(12);  // entered and settled
    ASSERT_EQ(rig.phase(), kPhaseRun);
  }
  const Layer& Element(int i) { return rig.Set("gallery")->at(i); }
  std::string Thumbnail(int s) { return Element(1 + s).pictureName; }
  // Turns to the previous page and lets it settle.
  void PreviousPage() {
    rig.Click(kPreviousX, kArrowY);
    rig.Frame(12);
  }

  ScreenRig rig;
};

TEST_F(GalleryTest, PicturesShowUnlockedLockedAndNoneAndMarkWhatWasShown) {
  Open(kScreenCgGallery, [](ConfigRecord& config) {
    config.UnlockPicture(73, 3);
    config.UnlockPicture(2, 1);
  });
  EXPECT_EQ(Element(0).pictureName, "data/if/IF_cg_bg.png");
  EXPECT_EQ(Thumbnail(0), "data/if/IF_cg_bg_minyusyu.png");
  EXPECT_EQ(Thumbnail(1), "data/if/IF_cg_bg_ev02s_n.png");
  EXPECT_TRUE(rig.config.IsPictureUnlocked(2, 0));
  EXPECT_EQ(Element(17).parameters.at(MotionKeyword::kSY), 29);  // page 1
  EXPECT_EQ(rig.channels->StateOf(SoundChannels::kMusic).file, "data/bgm/bgm-05.ogg");
  EXPECT_TRUE(rig.channels->StateOf(SoundChannels::kMusic).looping);

  // Previous from page 1 is page 7: 73 (unlocked), 74 (locked) and ten "none".
  PreviousPage();
  EXPECT_EQ(Element(17).parameters.at(MotionKeyword::kSY), 29 * 7);
  EXPECT_EQ(Thumbnail(0), "data/if/IF_cg_bg_ev73s_n.png");
  EXPECT_EQ(Thumbnail(1), "data/if/IF_cg_bg_minyusyu.png");
  for (int s = 2; s < 12; ++s)
    EXPECT_EQ(Thumbnail(s), "data/if/IF_cg_bg_none.png") << s;
  EXPECT_TRUE(rig.config.IsPictureUnlocked(73, 0));
  EXPECT_FALSE(rig.config.IsPictureUnlocked(74, 0));
  // Locked and "none" thumbnails do not react.
  const int32_t clicks = rig.sounds.clickPlays;
  rig.Click(ThumbnailX(1), ThumbnailY(1));
  rig.Click(ThumbnailX(5), ThumbnailY(5));
  EXPECT_EQ(rig.sounds.clickPlays, clicks);
  EXPECT_EQ(Element(19).parameters.at(MotionKeyword::kA), 0);
  // Next from page 7 is page 1.
  rig.Click(kNextX, kArrowY);
  rig.Frame(12);
  EXPECT_EQ(Element(17).parameters.at(MotionKeyword::kSY), 29);
}

TEST_F(GalleryTest, TheViewerStepsThroughTheUnlockedVariationsAndCloses) {
  Open(kScreenCgGallery, [](ConfigRecord& config) {
    config.UnlockPicture(5, 5);
    config.UnlockPicture(6, 2);
    config.UnlockPicture(6, 29);
  });
  // An event whose only variation is 5 opens at 5; the next click closes the viewer.
  rig.Click(ThumbnailX(4), ThumbnailY(4));
  EXPECT_EQ(Element(19).pictureName, "data/ev/ev_05_05.png");
  EXPECT_EQ(Element(19).parameters.at(MotionKeyword::kA), 1);
  EXPECT_EQ(Element(18).parameters.at(MotionKeyword::kA), 1);
  rig.Click(400, 300);
  EXPECT_EQ(Element(19).parameters.at(MotionKeyword::kA), 0);
  EXPECT_EQ(Element(18).parameters.at(MotionKeyword::kA), 0);
  // Variations 2 and 29: one after the other, then closed.
  rig.Click(ThumbnailX(5), ThumbnailY(5));
  EXPECT_EQ(Element(19).pictureName, "data/ev/ev_06_02.png");
  rig.Tap(Key::kReturn);
  EXPECT_EQ(Element(19).pictureName, "data/ev/ev_06_29.png");
  rig.Click(400, 300);
  EXPECT_EQ(Element(19).parameters.at(MotionKeyword::kA), 0);
}

TEST_F(GalleryTest, LeavingThePictureGalleryStartsTheNextVisitOnItsFirstPage) {
  Open(kScreenCgGallery);
  PreviousPage();
  rig.Click(kTitleX, kTitleY);
  rig.Frame();
  EXPECT_EQ(rig.mode(), kScreenTitle);
  EXPECT_EQ(rig.Set("gallery"), nullptr);
  rig.machine->state.screenMode = kScreenCgGallery;
  rig.machine->state.screenPhase = kPhaseEnter;
  rig.Frame();
  EXPECT_EQ(Element(17).parameters.at(MotionKeyword::kSY), 29);
}

TEST_F(GalleryTest, ScenesUnlockThroughTheirFirstVariationAndStartAReplay) {
  Open(kScreenSceneGallery, [](ConfigRecord& config) {
    config.UnlockScene(74, 1);
    config.UnlockScene(75, 2);  // not the first variation: still locked
    config.UnlockScene(3, 1);
  });
  PreviousPage();
  EXPECT_EQ(Element(0).pictureName, "data/if/IF_scene_bg.png");
  EXPECT_EQ(Thumbnail(1), "data/if/IF_sce_bg_ev74s_n.png");
  EXPECT_EQ(Thumbnail(2), "data/if/IF_cg_bg_minyusyu.png");
  EXPECT_EQ(Thumbnail(8), "data/if/IF_cg_bg_minyusyu.png");  // 81, the last scene
  for (int s = 9; s < 12; ++s)
    EXPECT_EQ(Thumbnail(s), "data/if/IF_cg_bg_none.png") << s;
  EXPECT_TRUE(rig.config.IsSceneUnlocked(74, 0));

  rig.Click(ThumbnailX(1), ThumbnailY(1));
  EXPECT_EQ(rig.phase(), kPhaseLeave);
  EXPECT_EQ(rig.session.gameState.scriptName, "data/scp/sceview74.txt");
  EXPECT_EQ(rig.machine->state.sceneReplay, 1);
  EXPECT_EQ(rig.machine->state.galleryReturnMode, kScreenGame);
  rig.Frame();
  EXPECT_EQ(rig.mode(), kScreenGame);
  EXPECT_EQ(rig.phase(), kPhaseEnter);
  EXPECT_FALSE(rig.channels->Channel(SoundChannels::kMusic).IsPlaying());
}

TEST(MusicRoomTest, EachButtonPlaysItsTrackAndTheTitleButtonStopsIt) {
  ScreenRig rig;
  const std::string music = testing::ReadFile(TAMIRU_TESTDATA_DIR "/ogg/libnogg-square-stereo.ogg");
  rig.WriteGameFile("data/bgm/bgm-00.ogg", music);
  rig.WriteGameFile("data/bgm/bgm-08.ogg", music);
  rig.Start();
  rig.machine->state.screenMode = kScreenBgmRoom;
  rig.machine->state.screenPhase = kPhaseEnter;
  rig.Frame();
  const LayerManager& room = *rig.Set("bgmRoom");
  ASSERT_EQ(room.size(), 12);
  EXPECT_EQ(room.at(2).name, "if_bgm_btn_01");
  EXPECT_FALSE(rig.channels->Channel(SoundChannels::kMusic).IsPlaying());

  rig.Click(150, 80);  // the first button
  EXPECT_EQ(rig.channels->StateOf(SoundChannels::kMusic).file, "data/bgm/bgm-00.ogg");
  EXPECT_TRUE(rig.channels->Channel(SoundChannels::kMusic).IsPlaying());
  EXPECT_EQ(room.at(2).pictureName, "data/if/IF_bgm_btn_01_c.png");
  rig.Click(650, 430);  // the ninth
  EXPECT_EQ(rig.channels->StateOf(SoundChannels::kMusic).file, "data/bgm/bgm-08.ogg");
  EXPECT_EQ(room.at(2).pictureName, "data/if/IF_bgm_btn_01_n.png");
  EXPECT_EQ(room.at(10).pictureName, "data/if/IF_bgm_btn_09_c.png");

  rig.Click(740, 555);
  EXPECT_FALSE(rig.channels->Channel(SoundChannels::kMusic).IsPlaying());
  rig.Frame();
  EXPECT_EQ(rig.mode(), kScreenTitle);
}

// The title button of each gallery and of the music room is 77 wide from x 703, but the
// screens' tables end it at x 740, both ends included: a click at 741 is on nothing.
TEST(GalleryLimitsTest, TitleButtonsEndAtX740) {
  for (int32_t mode : {kScreenCgGallery, kScreenSceneGallery, kScreenBgmRoom}) {
    SCOPED_TRACE(mode);
    ScreenRig rig;
    rig.Start();
    rig.machine->state.screenMode = mode;
    rig.machine->state.screenPhase = kPhaseEnter;
    rig.Frame(12);
    for (int x : {741, 779}) {
      rig.Click(x, kTitleY);
      rig.Frame();
      EXPECT_EQ(rig.mode(), mode) << x;
    }
    rig.Click(740, 582);
    rig.Frame();
    EXPECT_EQ(rig.mode(), kScreenTitle);
  }
}

}  // namespace
}  // namespace tamiru
