#include "screens/gallery_screen.h"

#include <cstdio>
#include <string>

#include "layers/system_motions.h"
#include "resources/data_file.h"
#include "screens/spoken_names.h"

namespace tamiru {
namespace {

// Whether the game has the data file (loose or in an archive).
bool GameFileExists(const std::string& path) {
  DataFile file(nullptr);
  return file.OpenData(path) == 0;
}

// Elements: 0 the background, 1 to 12 the thumbnails, 13 and 14 the page arrows, 15 the way
// back to the title, 16 and 17 the page number, 18 the viewer's backdrop, 19 its picture.
enum : int32_t {
  kBackground = 0,
  kFirstThumbnail = 1,
  kLastThumbnail = 12,
  kPrevious = 13,
  kNext = 14,
  kTitle = 15,
  kTens = 16,
  kUnits = 17,
  kBackdrop = 18,
  kPicture = 19,
};
constexpr int32_t kElementCount = 20;  // the order the layers are made in

// Thumbnails, 160 x 120, three to a row.
constexpr int32_t kThumbnailColumns[] = {25, 195, 360};
constexpr int32_t kThumbnailRows[] = {25, 150, 280, 405};
constexpr int32_t kThumbnailWidth = 160;
constexpr int32_t kThumbnailHeight = 120;

// Left, width, right, top, height, bottom: the pointer is over a button within left..right and
// top..bottom, both included. The limits are those of the screen's table: the title button is
// 77 wide but ends at 740.
struct Button {
  int32_t element;
  int32_t left;
  int32_t width;
  int32_t right;
  int32_t top;
  int32_t height;
  int32_t bottom;
};
constexpr Button kButtons[] = {
    {kPrevious, 533, 31, 564, 543, 31, 574},
    {kNext, 651, 31, 682, 543, 31, 574},
    {kTitle, 703, 77, 740, 530, 52, 582},
};
constexpr const char* kPageArrows[] = {"data/if/IF_page_btn_l", "data/if/IF_page_btn_r"};

constexpr const char* kDigits = "data/if/IF_number_obj.png";
constexpr int32_t kDigitHeight = 29;
constexpr int32_t kTensX = 566, kUnitsX = 583, kDigitY = 543, kDigitWidth = 16;

// The viewer's backdrop is a small picture stretched over the screen.
constexpr const char* kBackdropPicture = "data/if/IF_cg_viewer_bg.png";
constexpr int32_t kBackdropSize = 255;

constexpr const char* kLocked = "data/if/IF_cg_bg_minyusyu.png";
constexpr const char* kNone = "data/if/IF_cg_bg_none.png";
constexpr const char* kGalleryMusic = "data/bgm/bgm-05.ogg";
constexpr int32_t kSettleFrames = 10;
constexpr int32_t kLastVariation = 29;

}  // namespace

GalleryScreen::GalleryScreen(ScreenContext& screenContext,
                             ScreenState& screenState,
                             Kind galleryKind)
    : ctx(screenContext), state(screenState), kind(galleryKind) {}

bool GalleryScreen::Unlocked(int32_t number) const {
  if (kind == Kind::kScenes)
    return ctx.config.IsSceneUnlocked(number, 1);
  return NextVariation(number, 0) > 0;
}

int32_t GalleryScreen::NextVariation(int32_t number, int32_t after) const {
  for (int32_t v = after + 1; v <= kLastVariation; ++v) {
    if (ctx.config.IsPictureUnlocked(number, v))
      return v;
  }
  return -1;
}

Transition GalleryScreen::Enter() {
  if (currentPage < 1 || currentPage > kPages)
    currentPage = 1;
  // A replay that ended, by its back button or by its script, is over once its gallery is back.
  if (kind == Kind::kScenes)
    state.sceneReplay = 0;
  // Page changes enter again with the same set.
  if (!set) {
    cursor.Reset();
    set = ctx.NewLayerSet();
    set->CreateInterfaceLayer("", 800, 600)
        .LoadPicture(kind == Kind::kPictures ? "data/if/IF_cg_bg.png" : "data/if/IF_scene_bg.png");
    for (int s = 0; s < kThumbnails; ++s) {
      Layer& thumbnail = set->CreateInterfaceLayer("", kThumbnailWidth, kThumbnailHeight);
      PlaceLayer(thumbnail, kThumbnailColumns[s % 3], kThumbnailRows[s / 3]);
    }
    for (const Button& button : kButtons) {
      Layer& layer = set->CreateInterfaceLayer("", button.width, button.height);
      PlaceLayer(layer, button.left, button.top);
    }
    for (int32_t x : {kTensX, kUnitsX}) {
      Layer& layer = set->CreateInterfaceLayer("", kDigitWidth, kDigitHeight);
      layer.LoadPicture(kDigits);
      PlaceLayer(layer, x, kDigitY);
    }
    Layer& backdrop = set->CreateInterfaceLayer("", kBackdropSize, kBackdropSize);
    backdrop.LoadPicture(kBackdropPicture);
    backdrop.parameters.at(MotionKeyword::kW) = 800.0 / kBackdropSize;
    backdrop.parameters.at(MotionKeyword::kH) = 600.0 / kBackdropSize;
    set->CreateInterfaceLayer("", 800, 600);
    for (int32_t i = 0; i < kElementCount; ++i)
      ShowLayer(*set, i, ctx, i != kBackdrop && i != kPicture);
  }
  for (int32_t button : {kPrevious, kNext, kTitle})
    ShowLook(button, "_n.png");
  // The gallery's music, started once: a page change does not start it again.
  const SoundChannels::State& music = ctx.channels.StateOf(SoundChannels::kMusic);
  if (music.file != kGalleryMusic || !ctx.channels.Channel(SoundChannels::kMusic).IsPlaying()) {
    ctx.channels.Load(SoundChannels::kMusic, kGalleryMusic, 2, 32, 10);
    ctx.channels.Draw(SoundChannels::kMusic, "Sound_Play_Loop", false);
  }
  LoadThumbnails();
  set->at(kTens).parameters.at(MotionKeyword::kSY) = 0;
  set->at(kUnits).parameters.at(MotionKeyword::kSY) = kDigitHeight * currentPage;
  CloseViewer();
  settleFrames = 0;
  hovered = pressed = -1;
  return Transition::ToPhase(kPhaseRun);
}

void GalleryScreen::LoadThumbnails() {
  for (int s = 0; s < kThumbnails; ++s) {
    const int32_t number = kThumbnails * (currentPage - 1) + s + 1;
    Slot& slot = slots[static_cast<size_t>(s)];
    slot = number > LastNumber() ? Slot::kNone : Unlocked(number) ? Slot::kUnlocked : Slot::kLocked;
    Layer& thumbnail = set->at(kFirstThumbnail + s);
    // An unlocked thumbnail whose picture, event picture or replay the game does not have
    // shows "none" and does not react, like a number past the last.
    if (slot == Slot::kUnlocked && (!ShowLook(kFirstThumbnail + s, "_n.png") || !Available(number)))
      slot = Slot::kNone;
    if (slot == Slot::kUnlocked) {
      // Seen in the gallery: the first entry of the event or scene says so.
      if (kind == Kind::kPictures) {
        ctx.config.UnlockPicture(number, 0);
      } else {
        ctx.config.UnlockScene(number, 0);
      }
    } else {
      thumbnail.LoadPicture(slot == Slot::kLocked ? kLocked : kNone);
    }
  }
}

bool GalleryScreen::Available(int32_t number) const {
  char name[64];
  if (kind == Kind::kPictures) {
    std::snprintf(name, sizeof(name), "data/ev/ev_%02d_%02d.png", number, NextVariation(number, 0));
    return GameFileExists(ctx.installation.MediumPicture(name));
  }
  std::snprintf(name, sizeof(name), "data/scp/sceview%02d.txt", number);
  return GameFileExists(name);
}

bool GalleryScreen::ShowLook(int32_t element, const char* suffix) {
  std::string base;
  if (element >= kFirstThumbnail && element <= kLastThumbnail) {
    const int32_t number = kThumbnails * (currentPage - 1) + element;
    char name[64];
    std::snprintf(
        name, sizeof(name),
        kind == Kind::kPictures ? "data/if/IF_cg_bg_ev%02ds" : "data/if/IF_sce_bg_ev%02ds", number);
    base = name;
  } else if (element == kPrevious || element == kNext) {
    base = kPageArrows[element - kPrevious];
  } else {
    base = kind == Kind::kPictures ? "data/if/IF_cg_btn_title" : "data/if/IF_scene_btn_title";
  }
  return set->at(element).LoadPicture(base + suffix);
}

void GalleryScreen::ShowPicture(int32_t number, int32_t variation) {
  char name[64];
  std::snprintf(name, sizeof(name), "data/ev/ev_%02d_%02d.png", number, variation);
  // A variation the game does not have leaves the viewer empty until the next click.
  set->at(kPicture).LoadPictureOrClear(ctx.installation.MediumPicture(name));
  ShowLayer(*set, kBackdrop, ctx, true);
  ShowLayer(*set, kPicture, ctx, true);
  viewedNumber = number;
  viewedVariation = variation;
}

void GalleryScreen::CloseViewer() {
  ShowLayer(*set, kBackdrop, ctx, false);
  ShowLayer(*set, kPicture, ctx, false);
  viewedNumber = viewedVariation = -1;
}

int32_t GalleryScreen::ElementUnderPointer(int32_t x, int32_t y) const {
  for (int s = 0; s < kThumbnails; ++s) {
    const int32_t left = kThumbnailColumns[s % 3];
    const int32_t top = kThumbnailRows[s / 3];
    if (x >= left && x <= left + kThumbnailWidth && y >= top && y <= top + kThumbnailHeight)
      return slots[static_cast<size_t>(s)] == Slot::kUnlocked ? kFirstThumbnail + s : -1;
  }
  for (const Button& button : kButtons) {
    if (x >= button.left && x <= button.right && y >= button.top && y <= button.bottom)
      return button.element;
  }
  return -1;
}

Transition GalleryScreen::Run() {
  // The mouse settles for the first frames of each page: what it did then is dropped.
  if (settleFrames < kSettleFrames) {
    ctx.mouse.mouseMoved = 0;
    ctx.mouse.leftChanged = ctx.mouse.middleChanged = ctx.mouse.rightChanged = 0;
    ctx.mouse.wheelDelta = 0;
    ++settleFrames;
    return Transition::Stay();
  }
  const KeyRecord& keys = ctx.Keys();
  if (viewedNumber >= 0) {
    // The viewer: each click shows the next unlocked variation, and after the last closes.
    if (ctx.mouse.LeftClicked() || keys.ButtonReleasedNow(kButtonDecide)) {
      const int32_t next = NextVariation(viewedNumber, viewedVariation);
      if (next > 0) {
        ShowPicture(viewedNumber, next);
      } else {
        CloseViewer();
      }
    }
    return Transition::Stay();
  }
  ButtonInput input = ButtonInput::FromFrame(ctx);
  FollowKeys(&input);
  const int32_t hit = ElementUnderPointer(input.x, input.y);
  const int32_t showing = pressed >= 0 ? pressed : hovered;
  if (showing >= 0 && showing != hit) {
    ShowLook(showing, "_n.png");
    hovered = pressed = -1;
  }
  if (hit < 0)
    return Transition::Stay();
  if (input.pressed && !input.released) {
    if (pressed != hit)
      ShowLook(hit, "_c.png");
    pressed = hit;
    return Transition::Stay();
  }
  pressed = -1;
  if (!input.released) {
    if (hovered != hit) {
      ShowLook(hit, "_o.png");
      ctx.sounds.Over();
      hovered = hit;
    }
    return Transition::Stay();
  }
  ctx.sounds.Click();
  ShowLook(hit, "_n.png");
  hovered = -1;
  return Act(hit);
}

void GalleryScreen::FollowKeys(ButtonInput* input) {
  // The thumbnails that react, in reading order, then the page arrows and the way back.
  std::vector<CursorStop> stops;
  for (int s = 0; s < kThumbnails; ++s) {
    if (slots[static_cast<size_t>(s)] != Slot::kUnlocked)
      continue;
    const int32_t left = kThumbnailColumns[s % 3];
    const int32_t top = kThumbnailRows[s / 3];
    stops.push_back(
        {kFirstThumbnail + s, left, top, left + kThumbnailWidth, top + kThumbnailHeight});
  }
  for (const Button& button : kButtons)
    stops.push_back({button.element, button.left, button.top, button.right, button.bottom});
  const int32_t item = cursor.Follow(stops, ctx.Keys(), ctx.mouse);
  for (const CursorStop& stop : stops) {
    if (stop.item != item)
      continue;
    input->x = stop.left + 1;
    input->y = stop.top + 1;
  }
  if (!cursor.moved())
    return;
  switch (item) {
    case kPrevious:
      ctx.narration.Pointed(spoken::kPreviousPage);
      break;
    case kNext:
      ctx.narration.Pointed(spoken::kNextPage);
      break;
    case kTitle:
      ctx.narration.Pointed(spoken::kToTitle);
      break;
    default: {
      const int32_t number = kThumbnails * (currentPage - 1) + item;
      ctx.narration.Pointed(kind == Kind::kPictures ? spoken::GalleryPicture(number)
                                                    : spoken::GalleryScene(number));
      break;
    }
  }
}

Transition GalleryScreen::Act(int32_t element) {
  switch (element) {
    case kPrevious:
      currentPage = currentPage <= 1 ? kPages : currentPage - 1;
      return Transition::ToPhase(kPhaseEnter);
    case kNext:
      currentPage = currentPage >= kPages ? 1 : currentPage + 1;
      return Transition::ToPhase(kPhaseEnter);
    case kTitle:
      if (kind == Kind::kScenes)
        state.galleryReturnMode = kScreenTitle;
      return Transition::ToPhase(kPhaseLeave);
    default:
      break;
  }
  const int32_t number = kThumbnails * (currentPage - 1) + element;
  if (kind == Kind::kPictures) {
    ShowPicture(number, NextVariation(number, 0));
    return Transition::Stay();
  }
  // The scene is replayed in the game screen.
  char script[64];
  std::snprintf(script, sizeof(script), "data/scp/sceview%02d.txt", number);
  GameStateBlock::SetText(ctx.session.gameState.scriptName, script, GameStateBlock::kNameField);
  state.sceneReplay = 1;
  state.galleryReturnMode = kScreenGame;
  return Transition::ToPhase(kPhaseLeave);
}

Transition GalleryScreen::Leave() {
  set.reset();
  if (kind == Kind::kPictures) {
    // The next visit starts on the first page; the title stops the music.
    currentPage = 0;
    return Transition::To(kScreenTitle);
  }
  ctx.StopChannels(0, 3);
  return Transition::To(state.galleryReturnMode == kScreenGame ? kScreenGame : kScreenTitle);
}

void GalleryScreen::LiveSets(std::vector<LayerManager*>* sets) {
  if (set)
    sets->push_back(set.get());
}

void GalleryScreen::NamedSets(std::vector<NamedLayerSet>* sets) const {
  if (set)
    sets->emplace_back("gallery", set.get());
}

}  // namespace tamiru
