/*
 * Runs the game's screens one frame at a time. ScreenStep polls input, then gives the frame either
 * to the open shortcut menu or to the current mode: Boot, Init and Quit are handled here, and
 * every other mode goes to its screen through RunScreen. ScreenState carries the mode and phase
 * from frame to frame, and a screen changes them only through the Transition it returns. Every
 * path ends in EndOfFrame. DrawnSets and NamedSets hand the layer sets to drawing and to the state
 * dump.
 */
#include "screens/screen_machine.h"

#include "layers/system_motions.h"
#include "screens/spoken_names.h"

namespace tamiru {
// startInGame is only read by Init, where it picks the game screen instead of the logo.
ScreenMachine::ScreenMachine(ScreenContext& screenContext,
                             std::string newGameScript,
                             bool startNewGame)
    : ctx(screenContext),
      startInGame(startNewGame),
      logoScreen(screenContext),
      attentionScreen(screenContext, logoScreen),
      titleScreen(screenContext, state),
      scenarioScreen(screenContext, state, std::move(newGameScript)),
      saveLoadScreen(screenContext, state, slotTexts, scenarioScreen),
      configScreen(screenContext, state, scenarioScreen),
      backlogScreen(screenContext),
      pictureGallery(screenContext, state, GalleryScreen::Kind::kPictures),
      sceneGallery(screenContext, state, GalleryScreen::Kind::kScenes),
      musicRoom(screenContext),
      shortcut(screenContext) {}

ScreenMachine::~ScreenMachine() = default;

// The three save and load modes all map to the one saveLoadScreen object. Boot, Init, Quit and
// None have no screen, so they run and draw nothing.
Screen* ScreenMachine::ScreenFor(ScreenMode mode) {
  switch (mode) {
    case kScreenLogo:
      return &logoScreen;
    case kScreenAttention:
      return &attentionScreen;
    case kScreenTitle:
      return &titleScreen;
    case kScreenGame:
      return &scenarioScreen;
    case kScreenLoadFromTitle:
    case kScreenSave:
    case kScreenLoadFromGame:
      return &saveLoadScreen;
    case kScreenConfig:
      return &configScreen;
    case kScreenBacklog:
      return &backlogScreen;
    case kScreenCgGallery:
      return &pictureGallery;
    case kScreenSceneGallery:
      return &sceneGallery;
    case kScreenBgmRoom:
      return &musicRoom;
    default:
      return nullptr;
  }
}

void ScreenMachine::ScreenStep() {
  // The shortcut menu stands in for every screen from the title on while it is open; the
  // screen under it is named again once it closes.
  if (shortcut.shown() && state.screenMode >= kScreenTitle) {
    ctx.input.Poll();
    shortcut.Frame();
    // Setting namedMode back to None makes the next frame's name check see a change, which is how
    // the uncovered screen gets announced again.
    if (!shortcut.shown())
      namedMode = kScreenNone;
    // While the menu is up, the screen below is never run and its sets are not advanced, but
    // EndOfFrame still runs, so an exit request and the mouse edges are handled.
    EndOfFrame();
    return;
  }
  ctx.input.Poll();
  // A screen that opened is named to the player's aids as its first frame runs (page turns and
  // returns within one screen are not openings).
  if (state.screenMode != namedMode) {
    namedMode = state.screenMode;
    if (const std::string_view name = spoken::ScreenName(namedMode); !name.empty())
      ctx.narration.ScreenOpened(name);
  }
  switch (state.screenMode) {
    case kScreenBoot:
      // Boot lasts one frame and Init runs on the next. The logo is named only on the frame after
      // Init, because the name check has already run by the time the switch changes the mode.
      state.screenMode = kScreenInit;
      break;
    case kScreenInit:
      Init();
      break;
    case kScreenQuit:
      // The window asks its exit question as for any close; nothing else runs in this mode.
      if (!quitSent)
        ctx.app.RequestClose();
      // After the first frame in Quit, no further close messages are sent. RunScreen clears the
      // flag whenever a screen changes mode.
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
  // The sets are gathered after the phase has run, so sets made or dropped in this phase are
  // counted. For example, with 4 updates per frame and two live sets, UpdateAll runs 8 times.
  std::vector<LayerManager*> sets;
  screen.LiveSets(&sets);
  const int updates = ctx.UpdatesPerFrame();
  for (int i = 0; i < updates; ++i) {
    for (LayerManager* set : sets)
      set->UpdateAll();
  }
  // A mode change with phase 0 starts the new screen at Enter. A same-mode result with phase 0
  // leaves the current phase as it is.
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
  // A page of 0 means no page has been set yet.
  if (state.savePage == 0)
    state.savePage = 1;
  // Order matters here: the folders exist before the first slot list is read, and the settings are
  // loaded before the button states and volumes are taken from them.
  ctx.playerFiles.MakeFolders();
  slotTexts.Make(ctx);
  ctx.configStore.Load();
  state.buttonStates.fill('n');
  // Each radioChoice entry inside 0..63 marks its button 'c', and entries outside that range are
  // ignored. For example, {3, 70} marks only button 3.
  for (int32_t chosen : ctx.config.radioChoice) {
    if (chosen >= 0 && chosen < static_cast<int32_t>(state.buttonStates.size()))
      state.buttonStates[static_cast<size_t>(chosen)] = 'c';
  }
  ctx.ApplyVolumes();
  state.screenMode = startInGame ? kScreenGame : kScreenLogo;
  state.screenPhase = kPhaseEnter;
}

void ScreenMachine::EndOfFrame() {
  // When the player answers no, the request is cleared so the question is not asked again on the
  // next frame.
  if (state.exitRequest == 2 && !ctx.app.AskExitAndClose())
    state.exitRequest = 0;
  // Mouse edges are cleared last, so each click counts for exactly one frame.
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
  saveLoadScreen.NamedSets(sets);
  if (slotTexts.layers() != nullptr)
    sets->emplace_back("uiText", slotTexts.layers());
  configScreen.NamedSets(sets);
  backlogScreen.NamedSets(sets);
  pictureGallery.NamedSets(sets);
  sceneGallery.NamedSets(sets);
  musicRoom.NamedSets(sets);
  shortcut.NamedSets(sets);
}

}  // namespace tamiru
