/*
 * Shows the title screen, whose main menu and extras sub-menu share four rows of 512x64 buttons.
 * Enter builds the layer set on its first frame, waits on later frames for the fades, then starts
 * the music and moves to Run. Run turns the cursor and mouse into each row's look, and a release
 * on a row goes to Act. Act either swaps the row pictures in place or records titleTarget and
 * moves to Leave. Leave stops the sound, stores the settings, drops the set and goes to
 * titleTarget. The built flag divides Enter into its two stages.
 */
#include "screens/title_screen.h"

#include <string>

#include "layers/system_motions.h"
#include "screens/buttons.h"
#include "screens/spoken_names.h"

namespace tamiru {
namespace {

constexpr const char* kBackground = "data/if/IF_title_bg.png";
constexpr const char* kTitleMusic = "data/bgm/bgm-01.ogg";

// The rows: 512 x 64 at x 144; the pointer is over a row when 144 <= x <= 656 and
// top <= y <= top + 64.
struct Row {
  int32_t top;
  const char* main;    // base of the main menu's pictures
  const char* extras;  // base of the extras sub-menu's pictures
};
constexpr int32_t kRowLeft = 144;
constexpr int32_t kRowWidth = 512;
constexpr int32_t kRowHeight = 64;
constexpr Row kRowTable[TitleScreen::kRows] = {
    {310, "data/if/IF_title_btn_hazime", "data/if/IF_title_btn_cg"},
    {380, "data/if/IF_title_btn_tuzuki", "data/if/IF_title_btn_sce"},
    {450, "data/if/IF_title_btn_omake", "data/if/IF_title_btn_bgm"},
    {520, "data/if/IF_title_btn_end", "data/if/IF_title_btn_back"},
};
// The static_assert below ties the tops in kRowTable to the rows kRowColumn uses for hit-testing,
// so changing one without the other fails to compile.
constexpr RowColumn kRowColumn{kRowLeft, kRowLeft + kRowWidth, 310, 70, kRowHeight,
                               TitleScreen::kRows};
static_assert([] {
  for (int row = 0; row < TitleScreen::kRows; ++row) {
    if (kRowTable[row].top != kRowColumn.RowTop(row)) return false;
  }
  return true;
}());
constexpr const char* kSuffixes[] = {"_n.png", "_o.png", "_c.png"};

// The layers of row `row`: normal, over and click follow the background.
int32_t RowLayer(int row, int look) {
  // For example, row 2 in its click look (2) is layer 1 + 6 + 2 = 9. Layer 0 is the background, so
  // there are 13 layers in all.
  return 1 + 3 * row + look;
}

}  // namespace

TitleScreen::TitleScreen(ScreenContext& screenContext, ScreenState& screenState)
    : ctx(screenContext), state(screenState) {}

Transition TitleScreen::Enter() {
  if (!built) {
    ctx.StopChannels(0, 3);
    extras = false;  // the title always opens on its main menu
    set = ctx.NewLayerSet();
    Layer& background = set->CreateInterfaceLayer("", 800, 600);
    background.LoadPicture(kBackground);
    for (int row = 0; row < kRows; ++row) {
      for (int look = 0; look < 3; ++look) {
        Layer& layer = set->CreateInterfaceLayer("", kRowWidth, kRowHeight);
        PlaceLayer(layer, kRowLeft, kRowTable[row].top);
      }
    }
    LoadRowPictures();
    // The background and the normal rows fade in; the over and click layers start hidden.
    for (int32_t i = 0; i < set->size(); ++i) {
      // Layer 0 and layers 1, 4, 7 and 10 (the normal look of each row) fade in; every other layer
      // is hidden.
      const bool normal = i == 0 || (i - 1) % 3 == 0;
      set->at(i).AttachMotion(ctx.SystemMotion(normal ? kSysFadeIn250 : kSysHide));
    }
    // The looks start as normal to match the layers just shown, so ShowRow touches layers only
    // when a row's look changes.
    looks.fill(Look::kNormal);
    overSound.fill(0);
    built = true;
    return Transition::Stay();
  }
  // Clearing built here means the next entry into the title builds the set again.
  if (!set->AllFinished())
    return Transition::Stay();
  built = false;
  cursor.Reset();
  ctx.channels.Load(SoundChannels::kMusic, kTitleMusic, 2, 32, 10);
  ctx.channels.Draw(SoundChannels::kMusic, "Sound_Play_Loop", false);
  return Transition::ToPhase(kPhaseRun);
}

void TitleScreen::LoadRowPictures() {
  for (int row = 0; row < kRows; ++row) {
    const std::string base = extras ? kRowTable[row].extras : kRowTable[row].main;
    for (int look = 0; look < 3; ++look)
      set->at(RowLayer(row, look)).LoadPicture(base + kSuffixes[look]);
  }
}

void TitleScreen::ShowRow(int row, Look look) {
  if (looks[static_cast<size_t>(row)] == look)
    return;
  looks[static_cast<size_t>(row)] = look;
  for (int i = 0; i < 3; ++i)
    ShowLayer(*set, RowLayer(row, i), ctx, i == static_cast<int>(look));
}

Transition TitleScreen::Run() {
  const KeyRecord& keys = ctx.Keys();
  const int hit = cursor.Pick(kRowColumn, keys, ctx.mouse);
  if (cursor.moved())
    ctx.narration.Pointed(spoken::TitleRow(extras, hit));
  // While a row is held it shows its click look. On the frame of the release that row keeps its
  // last look and Act runs.
  const bool pressed = ctx.mouse.leftDown != 0 || keys.btnHeld[kButtonDecide] != 0;
  const bool released = ctx.mouse.LeftClicked() || keys.ButtonReleasedNow(kButtonDecide);
  for (int row = 0; row < kRows; ++row) {
    if (row != hit) {
      ShowRow(row, Look::kNormal);
    } else if (pressed && !released) {
      ShowRow(row, Look::kClick);
    } else if (!released) {
      ShowRow(row, Look::kOver);
      // overSound goes from 0 to 1 to 2, so the over sound plays once per row. It resets only when
      // the pointer leaves every row. Moving from row 0 to row 1 and back therefore plays it just
      // once for row 0.
      int& sound = overSound[static_cast<size_t>(row)];
      if (sound == 0)
        sound = 1;
      if (sound == 1) {
        ctx.sounds.Over();
        sound = 2;
      }
    }
  }
  if (hit < 0)
    overSound.fill(0);
  if (hit >= 0 && released) {
    ctx.sounds.Click();
    return Act(hit);
  }
  return Transition::Stay();
}

Transition TitleScreen::Act(int row) {
  // In the extras menu every row leaves the screen. Back leaves as well, for the title itself, and
  // re-entering the title opens its main menu.
  if (extras) {
    switch (row) {
      case 0:
        state.titleTarget = kScreenCgGallery;
        break;
      case 1:
        state.titleTarget = kScreenSceneGallery;
        break;
      case 2:
        state.titleTarget = kScreenBgmRoom;
        break;
      default:
        extras = false;
        state.titleTarget = kScreenTitle;
        break;
    }
    return Transition::ToPhase(kPhaseLeave);
  }
  switch (row) {
    case 0:
      state.titleTarget = kScreenGame;
      return Transition::ToPhase(kPhaseLeave);
    case 1:
      state.titleTarget = kScreenLoadFromTitle;
      state.saveLoadReturnMode = kScreenTitle;
      // The load screen opens on the page last saved to, as kept in the settings.
      state.savePage = ctx.config.lastSavePage;
      return Transition::ToPhase(kPhaseLeave);
    case 2:
      // The sub-menu swaps in without leaving: only the pictures reload, and the phase and looks
      // stay as they are.
      extras = true;
      LoadRowPictures();
      // The keys' cursor stays on its row, which now stands for something else.
      if (cursor.row() >= 0)
        ctx.narration.Pointed(spoken::TitleRow(extras, cursor.row()));
      return Transition::Stay();
    default:
      // The title stays up while EndOfFrame asks the exit question.
      state.exitRequest = 2;
      return Transition::Stay();
  }
}

Transition TitleScreen::Leave() {
  ctx.StopChannels(0, 3);
  // The backlog is cleared and the settings are stored on every leave, including leaving for a
  // gallery.
  ctx.session.backlog.Clear();
  ctx.StoreConfig();
  set.reset();
  built = false;
  // To gives phase 0, so RunScreen starts the target at Enter. If the target is the title, Enter
  // builds it again.
  return Transition::To(state.titleTarget);
}

void TitleScreen::LiveSets(std::vector<LayerManager*>* sets) {
  if (set)
    sets->push_back(set.get());
}

void TitleScreen::NamedSets(std::vector<NamedLayerSet>* sets) const {
  if (set)
    sets->emplace_back("title", set.get());
}

}  // namespace tamiru
