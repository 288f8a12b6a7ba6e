#include "screens/screen_machine.h"

#include <filesystem>

#include "layers/system_motions.h"

namespace tamiru {
namespace {

// The slot texts' layers: captions at x 28, summaries at x 240, a row every 49 pixels.
constexpr int kSlotTextWidth = 512;
constexpr int kSlotTextHeight = 64;
constexpr int32_t kCaptionX = 28;
constexpr int32_t kSummaryX = 240;
constexpr int32_t kSlotTextTop = 62;
constexpr int32_t kSlotTextStep = 49;
constexpr int32_t kSummaryDrop = 10;
constexpr Argb kSlotTextColour = 0xFFFFFFFFu;

}  // namespace

ScreenMachine::ScreenMachine(ScreenContext& screenContext,
                             std::string newGameScript,
                             bool startNewGame)
    : ctx(screenContext),
      startInGame(startNewGame),
      logoScreen(screenContext),
      attentionScreen(screenContext, logoScreen),
      titleScreen(screenContext, state),
      scenarioScreen(screenContext, state, std::move(newGameScript)),
      shortcut(screenContext) {}

ScreenMachine::~ScreenMachine() = default;

Screen* ScreenMachine::ScreenFor(int32_t mode) {
  switch (mode) {
    case kScreenLogo:
      return &logoScreen;
    case kScreenAttention:
      return &attentionScreen;
    case kScreenTitle:
      return &titleScreen;
    case kScreenGame:
      return &scenarioScreen;
    default:
      return nullptr;
  }
}

void ScreenMachine::ScreenStep() {
  // The shortcut menu stands in for every screen from the title on while it is open.
  if (shortcut.shown() && state.screenMode >= kScreenTitle) {
    shortcut.Frame();
    EndOfFrame();
    return;
  }
  ctx.input.Poll();
  switch (state.screenMode) {
    case kScreenBoot:
      state.screenMode = kScreenInit;
      break;
    case kScreenInit:
      Init();
      break;
    case kScreenQuit:
      // The window asks its exit question as for any close; nothing else runs in this mode.
      if (!quitSent)
        ctx.app.RequestClose();
      quitSent = true;
      break;
    default:
      if (Screen* screen = ScreenFor(state.screenMode))
        RunScreen(*screen);
      break;
  }
  EndOfFrame();
}

void ScreenMachine::RunScreen(Screen& screen) {
  Transition next;
  switch (state.screenPhase) {
    case kPhaseEnter:
      next = screen.Enter();
      break;
    case kPhaseRun:
      next = screen.Run();
      break;
    case kPhaseLeave:
      next = screen.Leave();
      break;
    default:
      break;
  }
  std::vector<LayerManager*> sets;
  screen.LiveSets(&sets);
  const int updates = ctx.UpdatesPerFrame();
  for (int i = 0; i < updates; ++i) {
    for (LayerManager* set : sets)
      set->UpdateAll();
  }
  if (next.mode != Transition::kSameMode) {
    state.screenMode = next.mode;
    state.screenPhase = next.phase != 0 ? next.phase : kPhaseEnter;
    quitSent = false;
  } else if (next.phase != 0) {
    state.screenPhase = next.phase;
  }
}

void ScreenMachine::Init() {
  if (ctx.motions.size() == 0)
    BuildSystemMotions(ctx.motions);
  if (state.savePage == 0)
    state.savePage = 1;
  // The folders of the saves and the settings are made when missing, so that nothing the
  // player does is lost for want of them.
  std::error_code ignored;
  std::filesystem::create_directory("save", ignored);
  std::filesystem::create_directory("config", ignored);
  slotCaptions.LoadOrCreate(1);
  MakeSlotTextLayers();
  ctx.configStore.Load();
  state.buttonStates.fill('n');
  for (int32_t chosen : ctx.config.radioChoice) {
    if (chosen >= 0 && chosen < static_cast<int32_t>(state.buttonStates.size()))
      state.buttonStates[static_cast<size_t>(chosen)] = 'c';
  }
  ctx.ApplyVolumes();
  state.screenMode = startInGame ? kScreenGame : kScreenLogo;
  state.screenPhase = kPhaseEnter;
}

void ScreenMachine::MakeSlotTextLayers() {
  uiTextLayers = ctx.NewLayerSet();
  for (int32_t i = 0; i < 2 * SlotList::kSlots; ++i) {
    Layer& layer = uiTextLayers->CreateInterfaceLayer("", kSlotTextWidth, kSlotTextHeight);
    ShowLayer(*uiTextLayers, i, ctx, true);
    const bool caption = i < SlotList::kSlots;
    const int32_t row = caption ? i : i - SlotList::kSlots;
    PlaceLayer(layer, caption ? kCaptionX : kSummaryX,
               kSlotTextTop + kSlotTextStep * row + (caption ? 0 : kSummaryDrop));
    if (ctx.text.renderer == nullptr)
      continue;
    const int32_t font =
        ctx.text.interfaceFonts[caption ? InterfaceText::kSmall : InterfaceText::kMedium];
    const std::string text = caption ? slotCaptions.Caption(row) : slotCaptions.Summary(row);
    ctx.text.renderer->WriteStringIntoLayer(layer, text, font, kSlotTextColour, kSlotTextWidth,
                                            kSlotTextHeight);
  }
}

void ScreenMachine::EndOfFrame() {
  if (state.exitRequest == 2 && !ctx.app.AskExitAndClose())
    state.exitRequest = 0;
  ctx.mouse.ClearEdges();
}

void ScreenMachine::DrawnSets(std::vector<LayerManager*>* sets) {
  if (Screen* screen = ScreenFor(state.screenMode))
    screen->DrawnSets(sets);
  if (shortcut.shown() && shortcut.layers() != nullptr)
    sets->push_back(shortcut.layers());
}

void ScreenMachine::NamedSets(std::vector<NamedLayerSet>* sets) const {
  logoScreen.NamedSets(sets);
  attentionScreen.NamedSets(sets);
  titleScreen.NamedSets(sets);
  scenarioScreen.NamedSets(sets);
  if (uiTextLayers)
    sets->emplace_back("uiText", uiTextLayers.get());
  shortcut.NamedSets(sets);
}

}  // namespace tamiru
