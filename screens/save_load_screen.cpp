#include "screens/save_load_screen.h"

#include <cstdio>
#include <tuple>

#include "layers/system_motions.h"
#include "records/save_files.h"
#include "screens/spoken_names.h"

namespace tamiru {
namespace {

// The twelve elements: pictures of the save and of the load screen (names without ".png" of
// the buttons are the bases of their three pictures), left, width, top, height.
struct Element {
  const char* save;
  const char* load;
  int32_t left;
  int32_t width;
  int32_t top;
  int32_t height;
};
constexpr Element kElements[] = {
    {"data/if/IF_save_bg.png", "data/if/IF_load_bg.png", 0, 800, 0, 600},
    {"data/if/IF_number_obj.png", "data/if/IF_number_obj.png", 630, 16, 100, 29},
    {"data/if/IF_number_obj.png", "data/if/IF_number_obj.png", 647, 16, 100, 29},
    {"data/if/IF_save_new_obj.png", "data/if/IF_load_new_obj.png", 683, 116, 62, 41},
    {"data/if/IF_save_over_obj", "data/if/IF_load_over_obj", 50, 512, 34, 32},
    {"data/if/IF_page_btn_l", "data/if/IF_page_btn_l", 593, 31, 98, 31},
    {"data/if/IF_page_btn_r", "data/if/IF_page_btn_r", 723, 31, 99, 31},
    {"data/if/IF_save_btn_toload", "data/if/IF_load_btn_tosave", 590, 180, 260, 64},
    {"data/if/IF_save_btn_totitle", "data/if/IF_load_btn_totitle", 590, 180, 330, 64},
    {"data/if/IF_save_btn_toend", "data/if/IF_load_btn_toend", 590, 180, 400, 64},
    {"data/if/IF_save_btn_togame", "data/if/IF_load_btn_togame", 590, 180, 470, 64},
    {nullptr, nullptr, 0, 180, 0, 64},  // the hover layer
};
enum : int32_t {
  kBackground = 0,
  kTens = 1,
  kUnits = 2,
  kNewest = 3,
  kHighlight = 4,
  kPrevious = 5,
  kNext = 6,
  kOtherScreen = 7,
  kToTitle = 8,
  kExit = 9,
  kBack = 10,
  kHover = 11,
};
constexpr int32_t kFirstButton = kPrevious;

// The digit strip: digit d is the 29-pixel cell at SY 29 d.
constexpr int32_t kDigitHeight = 29;
// Where the buttons go that the load screen opened from the title does not show.
constexpr int32_t kAwayX = 850;
constexpr int32_t kAwayRight = 860;
// The title button of that screen stands where the back button would.
constexpr int32_t kTitleFromTitleY = 470;
// Slot rows: x 50 to 562, 32 high, one every 42 pixels from y 34; the marker's rows too.
constexpr int32_t kSlotLeft = 50;
constexpr int32_t kSlotRight = 562;
constexpr int32_t kSlotTop = 34;
constexpr int32_t kSlotHeight = 32;
constexpr int32_t kSlotStep = 42;
constexpr RowColumn kSlotColumn{kSlotLeft, kSlotRight, kSlotTop, kSlotStep, kSlotHeight,
                                SlotList::kSlots};
// The newest-save marker lies over the top right-hand corner of its slot's row, where the
// row's own texts leave room and no button covers it.
constexpr int32_t kMarkerLeft = 446;
constexpr int32_t kMarkerTop = 25;
constexpr int32_t kSettleFrames = 10;

constexpr const char* kHiddenMotion = "sysHide_0ms";

}  // namespace

SaveLoadScreen::SaveLoadScreen(ScreenContext& screenContext,
                               ScreenState& screenState,
                               SlotTexts& texts,
                               GameScene& scenarioScreen)
    : ctx(screenContext), state(screenState), slotTexts(texts), scenario(scenarioScreen) {}

Transition SaveLoadScreen::Enter() {
  if (state.savePage < 1 || state.savePage > SlotList::kPages)
    state.savePage = 1;
  // The set is made on the first entry; a page change or a switch between saving and loading
  // enters again with the same set.
  if (!set) {
    set = ctx.NewLayerSet();
    for (const Element& element : kElements)
      set->CreateInterfaceLayer("", element.width, element.height);
  }
  buttons.clear();
  for (int32_t i = 0; i < set->size(); ++i) {
    const Element& element = kElements[i];
    Layer& layer = set->at(i);
    const char* picture = saving() ? element.save : element.load;
    if (picture != nullptr) {
      layer.LoadPicture(i >= kFirstButton ? std::string(picture) + "_n.png" : picture);
    }
    PlaceLayer(layer, element.left, element.top);
    const bool shown = i != kHighlight && i != kHover && i != kNewest;
    ShowLayer(*set, i, ctx, shown);
    if (i >= kFirstButton && i < kHover) {
      buttons.push_back({i, picture, element.left, element.top, element.left + element.width,
                         element.top + element.height});
    }
  }
  if (state.saveLoadReturnMode == kScreenTitle) {
    // Opened from the title: only the way back to the title shows, where the back button would
    // be; the way to the save screen does nothing, and a right click still goes back.
    for (int32_t hidden : {kOtherScreen, kExit, kBack}) {
      ShowLayer(*set, hidden, ctx, false);
      set->at(hidden).parameters.at(MotionKeyword::kX) = kAwayX;
      ButtonSpec& button = buttons[static_cast<size_t>(hidden - kFirstButton)];
      button.left = kAwayX;
      button.right = kAwayRight;
    }
    PlaceLayer(set->at(kToTitle), kElements[kToTitle].left, kTitleFromTitleY);
    ButtonSpec& title = buttons[static_cast<size_t>(kToTitle - kFirstButton)];
    title.top = kTitleFromTitleY;
    title.bottom = kTitleFromTitleY + kElements[kToTitle].height;
    buttons.erase(buttons.begin() + (kOtherScreen - kFirstButton));
  }
  ShowPage();
  ResetHover();
  cursor.Reset();
  return Transition::ToPhase(kPhaseRun);
}

void SaveLoadScreen::ShowPage() {
  const int32_t page = state.savePage;
  set->at(kTens).parameters.at(MotionKeyword::kSY) = kDigitHeight * (page == 10 ? 1 : 0);
  set->at(kUnits).parameters.at(MotionKeyword::kSY) = kDigitHeight * (page % 10);
  const bool newest = page == ctx.config.lastSavePage && ctx.config.lastSaveSlot >= 0 &&
                      ctx.config.lastSaveSlot < SlotList::kSlots;
  if (newest) {
    PlaceLayer(set->at(kNewest), kMarkerLeft, kMarkerTop + kSlotStep * ctx.config.lastSaveSlot);
  }
  ShowLayer(*set, kNewest, ctx, newest);
  slotTexts.captions.Load(ctx.playerFiles, page);
  slotTexts.ShowPage(ctx);
}

Transition SaveLoadScreen::Run() {
  // The save screen lets the mouse settle for its first frames after the config screen (and on
  // its first visit): what the mouse did then is dropped.
  if (saving() && state.settleFrames < kSettleFrames) {
    ctx.mouse.mouseMoved = 0;
    ctx.mouse.leftChanged = ctx.mouse.middleChanged = ctx.mouse.rightChanged = 0;
    ctx.mouse.wheelDelta = 0;
    ++state.settleFrames;
    return Transition::Stay();
  }
  Transition next = Transition::Stay();
  if (RunButtons(&next) >= 0 || panel.hit() >= 0) {
    // On a button no slot is lit, whichever the pointer crossed on its way there.
    if (highlight.row() >= 0)
      highlight.Hide(set.get(), kHighlight, ctx);
    return next;
  }

  const int32_t slot = SlotUnderPointer();
  const KeyRecord& keys = ctx.Keys();
  if (slot >= 0 && (ctx.mouse.LeftClicked() || keys.ButtonReleasedNow(kButtonDecide)))
    return saving() ? Save(slot) : Load(slot);
  return Transition::Stay();
}

int SaveLoadScreen::RunButtons(Transition* next) {
  const KeyRecord& keys = ctx.Keys();
  ButtonInput input = ButtonInput::FromFrame(ctx);
  auto shortcut = [&](int32_t element) {
    for (const ButtonSpec& button : buttons) {
      if (button.layer == element)
        input.Shortcut(button);
    }
  };
  if (keys.DirectionReleasedNow(kDirLeft)) {
    shortcut(kPrevious);
  } else if (keys.DirectionReleasedNow(kDirRight)) {
    shortcut(kNext);
  } else if (ctx.mouse.RightClicked() || keys.ButtonReleasedNow(kButtonC)) {
    shortcut(kBack);
  }
  const int acted = panel.Frame(*set, buttons, kHover, input, ctx);
  if (acted < 0)
    return -1;
  const int32_t element = buttons[static_cast<size_t>(acted)].layer;
  ctx.sounds.Click();
  switch (element) {
    case kPrevious:
      state.savePage = state.savePage <= 1 ? SlotList::kPages : state.savePage - 1;
      *next = Transition::ToPhase(kPhaseEnter);
      break;
    case kNext:
      state.savePage = state.savePage >= SlotList::kPages ? 1 : state.savePage + 1;
      *next = Transition::ToPhase(kPhaseEnter);
      break;
    case kOtherScreen:
      *next = Transition::To(saving() ? kScreenLoadFromGame : kScreenSave);
      break;
    case kToTitle:
      if (state.saveLoadReturnMode == kScreenGame) {
        if (!ctx.dialogs.AskYesNo("確認", "タイトルに戻りますか？", DialogIcon::kQuestion))
          break;
        // The game is given up: its scene and scripts go now.
        scenario.Discard();
        state.saveLoadReturnMode = kScreenTitle;
      }
      *next = Transition::ToPhase(kPhaseLeave);
      break;
    case kExit:
      state.exitRequest = 2;
      break;
    case kBack:
      *next = Transition::ToPhase(kPhaseLeave);
      break;
    default:
      break;
  }
  return element;
}

int32_t SaveLoadScreen::SlotUnderPointer() {
  const int32_t slot = cursor.Pick(kSlotColumn, ctx.Keys(), ctx.mouse);
  highlight.Follow(slot, kSlotColumn, *set, kHighlight, ctx);
  if (cursor.moved())
    ctx.narration.Pointed(
        spoken::SaveSlot(slotTexts.captions.Caption(slot), slotTexts.captions.Summary(slot)));
  return slot;
}

Transition SaveLoadScreen::Save(int32_t slot) {
  const int32_t number = SlotList::SlotNumber(state.savePage, slot);
  if (save_files::Exists(ctx.playerFiles, number) &&
      !ctx.dialogs.AskYesNo("確認", "上書きしますか？", DialogIcon::kQuestion)) {
    return Transition::Stay();
  }
  ctx.sounds.Click();
  // Layers that are hidden or fading out come back hidden.
  GameStateBlock& record = ctx.session.gameState;
  if (const LayerManager* scene = scenario.sceneLayers()) {
    for (int32_t j = 0; j < scene->size() && j < GameStateBlock::kLayerSlots; ++j) {
      const ParameterBlock& p = scene->at(j).parameters;
      if (p.at(MotionKeyword::kA) == 0 || p.at(MotionKeyword::kVA) < 0)
        GameStateBlock::SetText(record.layerMotion[static_cast<size_t>(j)], kHiddenMotion,
                                GameStateBlock::kNameField);
    }
  }
  // The save and its page's list are both written beside their files before either is put in
  // place: a save that did not reach the disk whole leaves the earlier save and list as they
  // were, says why, and the save screen stays. A list that exists but cannot be read is not
  // replaced; the save still goes to its own file, and the page is shown from the saves.
  SlotList list;
  const SlotList::State listState = list.Load(ctx.playerFiles, state.savePage);
  list.SetCaption(slot, save_files::SavedCaption(number, ctx.clock.Now()));
  list.SetSummary(slot, save_files::Summary(record.msgText));
  std::unique_ptr<PendingFile> savePending, listPending;
  Status status =
      save_files::Prepare(ctx.playerFiles, number, record, ctx.session.variables, &savePending);
  if (status && listState != SlotList::State::kUnreadable)
    status = list.Prepare(ctx.playerFiles, state.savePage, &listPending);
  if (status)
    status = savePending->Commit();
  if (status && listPending)
    status = listPending->Commit();
  if (!status) {
    ctx.dialogs.Inform("エラー",
                       "セーブできませんでした。\nThe game could not be saved: " + status.reason() +
                           ".",
                       DialogIcon::kError);
    return Transition::Stay();
  }
  slotTexts.captions = list;
  ctx.config.lastSavePage = state.savePage;
  ctx.config.lastSaveSlot = slot;
  ShowLayer(*set, kHighlight, ctx, false);
  ResetHover();
  return Transition::ToPhase(kPhaseLeave);
}

Transition SaveLoadScreen::Load(int32_t slot) {
  const int32_t number = SlotList::SlotNumber(state.savePage, slot);
  GameStateBlock loaded;
  VariableStore variables;
  std::string reason;
  switch (save_files::Load(ctx.playerFiles, number, ctx.installation.MediumPicture(""), &loaded,
                           &variables, &reason)) {
    case save_files::Loaded::kMissing:
      return Transition::Stay();
    case save_files::Loaded::kRefused:
      // Nothing changes: the game, its sounds and the screen stay as they were.
      ctx.dialogs.Inform("エラー",
                         "このセーブデータは読み込めません。\nThis save cannot be loaded: " +
                             reason + ".",
                         DialogIcon::kError);
      return Transition::Stay();
    case save_files::Loaded::kLoaded:
      break;
  }
  ctx.StopChannels(0, 3);
  ctx.sounds.Click();
  GameStateBlock& record = ctx.session.gameState;
  record = loaded;
  // The story goes on with the variables it had when it was saved.
  ctx.session.variables = std::move(variables);
  scenario.Discard();
  // The music and the looping effects of the save play again; a sound that had ended or
  // played once stays silent.
  if (!record.bgmFile.empty()) {
    ctx.channels.Load(SoundChannels::kMusic, record.bgmFile, 2, 16, 5);
    if (record.bgmPlaying == 1) {
      ctx.channels.Draw(SoundChannels::kMusic,
                        record.bgmLoop == 1 ? "Sound_Play_Loop" : "Sound_Play", true);
    }
  }
  const std::tuple<int, const std::string&, int32_t> effects[] = {
      {SoundChannels::kEffectA, record.se1File, record.se1Looping},
      {SoundChannels::kEffectB, record.se2File, record.se2Looping}};
  for (const auto& [channel, file, looping] : effects) {
    if (file.empty())
      continue;
    ctx.channels.Load(channel, file, 1, 16, 5);
    if (looping == 1)
      ctx.channels.Draw(channel, "Sound_Play_Loop", true);
  }
  state.saveLoadReturnMode = kScreenTitle;
  record.resumeFlag = 1;
  ctx.session.backlog.Clear();
  ShowLayer(*set, kHighlight, ctx, false);
  ResetHover();
  return Transition::ToPhase(kPhaseLeave);
}

void SaveLoadScreen::ResetHover() {
  panel.Reset();
  highlight.Hide(nullptr, kHighlight, ctx);
}

Transition SaveLoadScreen::Leave() {
  ctx.StoreConfig();
  slotTexts.Hide(ctx);
  set.reset();
  if (ctx.session.gameState.resumeFlag == 1) {
    // A save was loaded: the game screen rebuilds the scene from it.
    state.saveLoadReturnMode = kScreenGame;
    return Transition::To(kScreenGame, kPhaseEnter);
  }
  const ScreenMode target = state.saveLoadReturnMode;
  return Transition::To(target, target == kScreenGame ? kPhaseRun : kPhaseEnter);
}

void SaveLoadScreen::LiveSets(std::vector<LayerManager*>* sets) {
  if (set)
    sets->push_back(set.get());
  if (slotTexts.layers() != nullptr)
    sets->push_back(slotTexts.layers());
}

void SaveLoadScreen::NamedSets(std::vector<NamedLayerSet>* sets) const {
  if (set)
    sets->emplace_back("saveload", set.get());
}

}  // namespace tamiru
