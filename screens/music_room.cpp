/*
 * Builds the music room's layers so that each layer's index equals its element number, and keeps
 * the title button and the nine tracks in buttons: the title at 0, track elements 2 to 10 at 1 to
 * 9, so an element's entry is buttons[element - 1]. Each frame the key cursor and the button panel
 * pick one. A picked track stops the music, loads its file and stays pressed until another is
 * picked; the title button stops the music and leaves.
 */
#include "screens/music_room.h"

#include <cstdio>
#include <string>

#include "screens/spoken_names.h"

namespace tamiru {
namespace {

// Elements: 0 the background, 1 the title button, 2 to 10 the tracks, 11 the hover layer.
constexpr int32_t kTitle = 1;
constexpr int32_t kFirstTrack = 2;
constexpr int32_t kHover = 11;

constexpr const char* kBackground = "data/if/IF_bgm_bg.png";
// The title button's layer is 77 x 52; the pointer is over it up to x 740 and y 582 (both
// included), the limits of the screen's table.
constexpr ButtonSpec kTitleButton = {kTitle, "data/if/IF_bgm_btn_title", 703, 530, 740, 582};
constexpr int32_t kTitleWidth = 77;
constexpr int32_t kTitleHeight = 52;
// The track buttons, 230 x 74, three to a row.
constexpr int32_t kTrackColumns[] = {35, 285, 535};
constexpr int32_t kTrackRows[] = {50, 230, 400};
constexpr int32_t kTrackRights[] = {265, 515, 765};
constexpr int32_t kTrackBottoms[] = {124, 304, 474};
constexpr int32_t kTrackWidth = 230;
constexpr int32_t kTrackHeight = 74;
constexpr const char* kTrackBases[] = {
    "data/if/IF_bgm_btn_01", "data/if/IF_bgm_btn_02", "data/if/IF_bgm_btn_03",
    "data/if/IF_bgm_btn_04", "data/if/IF_bgm_btn_05", "data/if/IF_bgm_btn_06",
    "data/if/IF_bgm_btn_07", "data/if/IF_bgm_btn_08", "data/if/IF_bgm_btn_09",
};

}  // namespace

MusicRoom::MusicRoom(ScreenContext& screenContext) : ctx(screenContext) {}

Transition MusicRoom::Enter() {
  set = ctx.NewLayerSet();
  set->CreateInterfaceLayer("if_bg", 800, 600).LoadPicture(kBackground);
  buttons.clear();
  buttons.push_back(kTitleButton);
  Layer& title = set->CreateInterfaceLayer("if_title", kTitleWidth, kTitleHeight);
  title.LoadPicture(kTitleButton.Picture("_n.png"));
  PlaceLayer(title, kTitleButton.left, kTitleButton.top);
  for (int i = 0; i < kTracks; ++i) {
    char name[32];
    std::snprintf(name, sizeof(name), "if_bgm_btn_%02d", i + 1);
    // Track i sits in column i % 3 and row i / 3: i = 4 gives x 285 to 515, y 230 to 304, and
    // element 6.
    const ButtonSpec button = {kFirstTrack + i,
                               kTrackBases[i],
                               kTrackColumns[i % 3],
                               kTrackRows[i / 3],
                               kTrackRights[i % 3],
                               kTrackBottoms[i / 3]};
    Layer& layer = set->CreateInterfaceLayer(name, kTrackWidth, kTrackHeight);
    layer.LoadPicture(button.Picture("_n.png"));
    PlaceLayer(layer, button.left, button.top);
    buttons.push_back(button);
  }
  // The hover layer is created last so that it lands at element 11; the loop below leaves it
  // hidden.
  set->CreateInterfaceLayer("if_temporary", kTrackWidth, kTrackHeight);
  for (int32_t i = 0; i < set->size(); ++i)
    ShowLayer(*set, i, ctx, i != kHover);
  // Re-entering starts with no key cursor, no panel state and no track shown pressed.
  panel.Reset();
  cursor.Reset();
  chosen = -1;
  return Transition::ToPhase(kPhaseRun);
}

Transition MusicRoom::Run() {
  ButtonInput input = ButtonInput::FromFrame(ctx);
  // The keys' cursor goes over the tracks first, then the way back.
  std::vector<CursorStop> stops;
  // i runs from 1 to size, so i % size lists buttons 1 to 9 and then buttons[0], the title, last.
  for (size_t i = 1; i <= buttons.size(); ++i)
    stops.push_back(CursorStop::Of(buttons[i % buttons.size()]));
  if (const int32_t item = cursor.Follow(stops, ctx.Keys(), ctx.mouse); item >= 0) {
    const ButtonSpec& button = buttons[static_cast<size_t>(item - kTitle)];
    input.PointAt(button);
    // Only an arrow move names the item aloud; track elements 2 to 10 are spoken as tracks 1 to 9.
    if (cursor.moved()) {
      ctx.narration.Pointed(item == kTitle ? std::string(spoken::kToTitle)
                                           : spoken::MusicTrack(item - kFirstTrack + 1));
    }
  }
  const int acted = panel.Frame(*set, buttons, kHover, input, ctx);
  if (acted < 0)
    return Transition::Stay();
  const ButtonSpec& button = buttons[static_cast<size_t>(acted)];
  if (button.layer == kTitle) {
    ctx.channels.Stop(SoundChannels::kMusic);
    ctx.sounds.Click();
    return Transition::ToPhase(kPhaseLeave);
  }
  ctx.sounds.Click();
  // The track chosen before shows its normal picture again; this one stays pressed.
  if (chosen >= 0)
    set->at(chosen).LoadPicture(buttons[static_cast<size_t>(chosen - 1)].Picture("_n.png"));
  chosen = button.layer;
  set->at(chosen).LoadPicture(button.Picture("_c.png"));
  char track[32];
  // Element 2 plays bgm-00 and element 10 plays bgm-08.
  std::snprintf(track, sizeof(track), "data/bgm/bgm-%02d.ogg", chosen - kFirstTrack);
  ctx.channels.Stop(SoundChannels::kMusic);
  // Play is drawn only when the load succeeded; the stop before it ends the previous track either
  // way.
  if (ctx.channels.Load(SoundChannels::kMusic, track, 2, 32, 10))
    ctx.channels.Draw(SoundChannels::kMusic, "Sound_Play", false);
  return Transition::Stay();
}

Transition MusicRoom::Leave() {
  // Leave is reached only from the title button, which has already stopped the music.
  set.reset();
  return Transition::To(kScreenTitle);
}

void MusicRoom::LiveSets(std::vector<LayerManager*>* sets) {
  if (set)
    sets->push_back(set.get());
}

void MusicRoom::NamedSets(std::vector<NamedLayerSet>* sets) const {
  if (set)
    sets->emplace_back("bgmRoom", set.get());
}

}  // namespace tamiru
