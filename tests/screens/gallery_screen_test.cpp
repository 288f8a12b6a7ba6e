// The galleries and the music room: which thumbnails a page shows, the viewer, the pages, a
// scene replay's start, and the tracks.
#include "screens/gallery_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>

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

// Any small picture: what the gallery shows is told by the pictures' names.
std::string APicture() {
  return testing::ReadFile(TAMIRU_TESTDATA_DIR "/png/pngsuite/basn2c08.png");
}

class GalleryTest : public ::testing::Test {
 protected:
  // Gives the game the thumbnail of event or scene `number` and what it opens: the event
  // picture of each variation given, or the replay script.
  void Have(bool scene, int number, std::initializer_list<int> variations = {}) {
    char name[64];
    std::snprintf(name, sizeof(name), scene ? "data/if/IF_sce_bg_ev%02ds_n.png"
                                            : "data/if/IF_cg_bg_ev%02ds_n.png", number);
    rig.WriteGameFile(name, APicture());
    if (scene) {
      std::snprintf(name, sizeof(name), "data/scp/sceview%02d.txt", number);
      rig.WriteGameFile(name, "#ExitScp;\n");
    }
    for (int v : variations) {
      std::snprintf(name, sizeof(name), "data/ev/ev_%02d_%02d.png", number, v);
      rig.WriteGameFile(name, APicture());
    }
  }
  // Opens the gallery after start-up, with the unlocks `unlock` sets.
  void Open(ScreenMode mode, const std::function<void(ConfigRecord&)>& unlock = {}) {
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
  Have(false, 2, {1});
  Have(false, 73, {3});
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
  Have(false, 5, {5});
  Have(false, 6, {2, 29});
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

// The keys go over the thumbnails that react and the buttons, each told as the cursor comes
// onto it and lit with its over picture; the decide key opens, turns the page or leaves, and
// the cursor stays on its button across a page turn.
TEST_F(GalleryTest, TheKeysGoOverWhatReactsAndActOnIt) {
  Have(false, 1, {1});
  Have(false, 2, {1, 2});
  Have(false, 5, {1});
  Open(kScreenCgGallery, [](ConfigRecord& config) {
    config.UnlockPicture(1, 1);
    config.UnlockPicture(2, 1);
    config.UnlockPicture(2, 2);
    config.UnlockPicture(5, 1);  // below the second
  });
  rig.narration.told.clear();
  struct Step {
    Key key;
    const char* told;  // "" nothing
    int lit;           // the element whose over picture shows, -1 none
    bool viewer;       // the viewer is open
  };
  const Step steps[] = {
      {Key::kRight, "CG 1", 1, false},  // the first arrow: the first thumbnail
      {Key::kLeft, "", 1, false},       // nothing further that way
      {Key::kRight, "CG 2", 2, false},
      {Key::kRight, "前のページ", 13, false},  // the locked third does not react
      {Key::kUp, "CG 5", 5, false},            // not the way back, a little higher
      {Key::kUp, "CG 2", 2, false},
      {Key::kReturn, "", -1, true},  // the first variation
      {Key::kReturn, "", -1, true},  // the second
      {Key::kReturn, "", -1, false},
      {Key::kDown, "CG 5", 5, false},  // from where the cursor was
      {Key::kDown, "前のページ", 13, false},
      {Key::kRight, "次のページ", 14, false},
      {Key::kRight, "タイトルへ", 15, false},
  };
  auto look = [&](int element) {
    const std::string& picture = Element(element).pictureName;
    return picture.substr(picture.size() - 6);
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.told);
    const size_t told = rig.narration.told.size();
    rig.Tap(step.key);
    if (*step.told != 0) {
      ASSERT_EQ(rig.narration.told.size(), told + 1);
      EXPECT_EQ(rig.narration.told.back(), std::string("item: ") + step.told);
    } else {
      EXPECT_EQ(rig.narration.told.size(), told);
    }
    for (int element : {1, 2, 5, 13, 14, 15})
      EXPECT_EQ(look(element), element == step.lit ? "_o.png" : "_n.png") << element;
    EXPECT_EQ(Element(19).parameters.at(MotionKeyword::kA), step.viewer ? 1 : 0);
  }
  EXPECT_EQ(Element(19).pictureName, "data/ev/ev_02_02.png");
  // Back to the next page's arrow: the decide key turns the page, the cursor stays on it, and
  // the page turn is no new screen.
  rig.Tap(Key::kLeft);
  rig.Tap(Key::kReturn);
  rig.Frame(12);
  EXPECT_EQ(Element(17).parameters.at(MotionKeyword::kSY), 29 * 2);
  rig.Tap(Key::kReturn);
  rig.Frame(12);
  EXPECT_EQ(Element(17).parameters.at(MotionKeyword::kSY), 29 * 3);
  EXPECT_EQ(std::count(rig.narration.told.begin(), rig.narration.told.end(), "screen: CGモード"),
            0);
  rig.Tap(Key::kRight);
  rig.Tap(Key::kReturn);
  rig.Frame();
  EXPECT_EQ(rig.mode(), kScreenTitle);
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
  Have(true, 74);
  Have(true, 3);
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

// What the game does not have is "none" and does nothing: a thumbnail without its picture, an
// event without its picture, a scene without its replay script; a variation the game lacks
// leaves the viewer empty rather than showing the one before.
TEST_F(GalleryTest, WhatTheGameLacksShowsNoneAndDoesNothing) {
  Have(false, 1, {1, 2});  // variation 3 missing
  Have(false, 2);          // no event picture
  rig.WriteGameFile("data/ev/ev_03_01.png", APicture());  // no thumbnail
  Open(kScreenCgGallery, [](ConfigRecord& config) {
    for (int number : {1, 2, 3})
      config.UnlockPicture(number, 1);
    config.UnlockPicture(1, 3);
  });
  EXPECT_EQ(Thumbnail(0), "data/if/IF_cg_bg_ev01s_n.png");
  EXPECT_EQ(Thumbnail(1), "data/if/IF_cg_bg_none.png");
  EXPECT_EQ(Thumbnail(2), "data/if/IF_cg_bg_none.png");
  const int32_t clicks = rig.sounds.clickPlays;
  rig.Click(ThumbnailX(1), ThumbnailY(1));
  rig.Click(ThumbnailX(2), ThumbnailY(2));
  EXPECT_EQ(rig.sounds.clickPlays, clicks);
  EXPECT_EQ(Element(19).parameters.at(MotionKeyword::kA), 0);
  rig.Click(ThumbnailX(0), ThumbnailY(0));
  EXPECT_EQ(Element(19).pictureName, "data/ev/ev_01_01.png");
  EXPECT_GT(Element(19).picture.LiveTiles(), 0);
  rig.Click(400, 300);  // variation 3: missing
  EXPECT_EQ(Element(19).pictureName, "data/ev/ev_01_03.png");
  EXPECT_EQ(Element(19).parameters.at(MotionKeyword::kA), 1);
  EXPECT_EQ(Element(19).picture.LiveTiles(), 0);
}

TEST_F(GalleryTest, AScenesReplayTheGameLacksIsNone) {
  Have(true, 1);
  rig.WriteGameFile("data/if/IF_sce_bg_ev02s_n.png", APicture());  // no sceview02.txt
  Open(kScreenSceneGallery, [](ConfigRecord& config) {
    for (int number = 1; number <= 81; ++number)
      config.UnlockScene(number, 1);
  });
  EXPECT_EQ(Thumbnail(0), "data/if/IF_sce_bg_ev01s_n.png");
  EXPECT_EQ(Thumbnail(1), "data/if/IF_cg_bg_none.png");
  rig.Click(ThumbnailX(1), ThumbnailY(1));
  EXPECT_EQ(rig.machine->state.sceneReplay, 0);
  // Page 7: the game has none of scenes 73 to 81, and no thumbnail of the first page is left.
  PreviousPage();
  for (int s = 0; s < 12; ++s)
    EXPECT_EQ(Thumbnail(s), "data/if/IF_cg_bg_none.png") << s;
  rig.Click(ThumbnailX(0), ThumbnailY(0));
  EXPECT_EQ(rig.phase(), kPhaseRun);
  EXPECT_EQ(rig.machine->state.sceneReplay, 0);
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

// The keys go over the tracks, three to a row, and down to the way back; the decide key plays
// the track the cursor is on, and on the way back stops the music and leaves.
TEST(MusicRoomTest, TheKeysGoOverTheTracksAndPlayThem) {
  ScreenRig rig;
  rig.WriteGameFile("data/bgm/bgm-04.ogg",
                    testing::ReadFile(TAMIRU_TESTDATA_DIR "/ogg/libnogg-square-stereo.ogg"));
  rig.Start();
  rig.machine->state.screenMode = kScreenBgmRoom;
  rig.machine->state.screenPhase = kPhaseEnter;
  rig.Frame();
  const LayerManager& room = *rig.Set("bgmRoom");
  rig.narration.told.clear();
  for (Key key : {Key::kDown, Key::kRight, Key::kDown, Key::kReturn})
    rig.Tap(key);
  EXPECT_EQ(rig.narration.told,
            (std::vector<std::string>{"item: 曲 1", "item: 曲 2", "item: 曲 5"}));
  EXPECT_EQ(rig.channels->StateOf(SoundChannels::kMusic).file, "data/bgm/bgm-04.ogg");
  EXPECT_TRUE(rig.channels->Channel(SoundChannels::kMusic).IsPlaying());
  EXPECT_EQ(room.at(6).pictureName, "data/if/IF_bgm_btn_05_c.png");
  for (Key key : {Key::kDown, Key::kRight, Key::kDown})
    rig.Tap(key);
  EXPECT_EQ(rig.narration.told.back(), "item: タイトルへ");
  EXPECT_EQ(room.at(11).pictureName, "data/if/IF_bgm_btn_title_o.png");
  EXPECT_EQ(room.at(11).parameters.at(MotionKeyword::kX), 703);
  rig.Tap(Key::kReturn);
  EXPECT_FALSE(rig.channels->Channel(SoundChannels::kMusic).IsPlaying());
  rig.Frame();
  EXPECT_EQ(rig.mode(), kScreenTitle);
}

// The title button of each gallery and of the music room is 77 wide from x 703, but the
// screens' tables end it at x 740, both ends included: a click at 741 is on nothing.
TEST(GalleryLimitsTest, TitleButtonsEndAtX740) {
  for (ScreenMode mode : {kScreenCgGallery, kScreenSceneGallery, kScreenBgmRoom}) {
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
