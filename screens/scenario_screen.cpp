#include "screens/scenario_screen.h"

#include <cstdio>
#include <limits>
#include <string>

#include "layers/system_motions.h"
#include "layers/text_layer.h"
#include "platform/text_encoding.h"
#include "screens/scenario_sets.h"

namespace tamiru {
namespace {

constexpr const char* kLayerScript = "data/scp/layer.txt";
constexpr const char* kActionScript = "data/scp/action.txt";
constexpr const char* kGameInterfaceScript = "data/scp/01_IF.txt";
constexpr const char* kReplayInterfaceScript = "data/scp/00_IF.txt";

constexpr const char* kMessageLayer = "MSG1Lay";
constexpr const char* kShowMessageMotion = "ShowMsg";
constexpr const char* kHideMessageMotion = "HideMsg";

// The buttons' indices in kGameButtons.
enum GameButton { kSave = 0, kLoad, kAuto, kSkip, kConfig, kBacklog, kClose };

// Where the skip and auto marks show: on their own buttons.
constexpr int32_t kSkipLayer = 4;
constexpr int32_t kAutoLayer = 3;

// A mode turned on by its button or key: 1 from off, else 2 (switching off).
int32_t Toggled(int32_t mode) {
  return mode <= 0 ? 1 : 2;
}

}  // namespace

ScenarioScreen::ScenarioScreen(ScreenContext& screenContext,
                               ScreenState& screenState,
                               std::string firstScript)
    : ctx(screenContext),
      state(screenState),
      newGameScript(std::move(firstScript)),
      host(screenContext, *this) {}

ScenarioScreen::~ScenarioScreen() = default;

Transition ScenarioScreen::Enter() {
  const bool replay = state.sceneReplay == 1;
  sceneSet = ctx.NewLayerSet();
  buttonSet = MakeButtonSet(ctx, replay);
  standSet = MakeStandSet(ctx);
  buttons.assign(std::begin(kGameButtons), std::end(kGameButtons));
  if (replay) {
    buttons[kSave].base = kReplayBackButton;
    // The load button does nothing in a replay: the pointer never finds it.
    buttons[kLoad].left = buttons[kLoad].right = -1;
  }
  panel.Reset();
  titleBackRequested = false;
  skipMarkShown = autoMarkShown = false;
  messageWindowLayer = -1;
  StartScripts();
  return Transition::ToPhase(kPhaseRun);
}

void ScenarioScreen::StartScripts() {
  GameStateBlock& record = ctx.session.gameState;
  const bool replay = state.sceneReplay == 1;
  // A story's variables belong to its playthrough: a new game and a replay start without any,
  // a loaded game with those of its save (put there by the load).
  if (replay || record.resumeFlag != 1)
    ctx.session.variables.Clear();
  if (record.resumeFlag != 1 && !replay) {
    // A new game starts from an empty record too: nothing of an earlier playthrough (its
    // counters, music, pictures) is saved with this one. Its script is the one a save made
    // before the first ScpCall resumes.
    record.Clear();
    GameStateBlock::SetText(record.scriptName, newGameScript, GameStateBlock::kNameField);
    scriptList.push_back(std::make_unique<ScriptContext>(newGameScript, kScriptKindScreen, host));
    return;
  }
  // A loaded game or a replay: the scene's layers and motions are declared first, then the
  // game's script resumes where the record says.
  // The line before the saved one; a line from a damaged save cannot take it below the
  // smallest number.
  const int32_t resumePoint =
      record.resumeLine > std::numeric_limits<int32_t>::min() ? record.resumeLine - 1
                                                              : record.resumeLine;
  record.resumeFlag = 0;
  // The definition scripts write the records of the layers they set up (the empty standing
  // pictures above all); the loaded game's own records are what the resume puts back.
  const GameStateBlock loaded = record;
  StepOnce(kLayerScript);
  StepOnce(kActionScript);
  if (replay) {
    StepOnce(kReplayInterfaceScript);
  } else {
    StepOnce(kGameInterfaceScript);
    record = loaded;
    record.resumeFlag = 1;
  }
  record.resumeLine = resumePoint;
  scriptList.push_back(std::make_unique<ScriptContext>(record.scriptName, kScriptKindScreen, host));
}

void ScenarioScreen::StepOnce(const char* path) {
  ScriptContext script(path, kScriptKindScreen, host);
  script.StepScript();
}

Transition ScenarioScreen::Run() {
  clickUsed = false;
  frameEnded = false;
  const KeyRecord& keys = ctx.Keys();
  const GameSession& session = ctx.session;

  // The message window: Space hides or shows it; while hidden, a click or the decide key
  // shows it again. The click that does so is not the script's.
  const bool decide = keys.ButtonReleasedNow(kButtonDecide);
  if ((session.messageHidden == 1 && (ctx.mouse.LeftClicked() || decide)) ||
      keys.ButtonReleasedNow(kButtonSpace)) {
    SetMessageHidden(session.messageHidden == 1 ? 0 : 1);
    UseUpClick();
  }

  Transition next = Transition::Stay();
  if (session.messageHidden == 1) {
    // While the window is hidden the scenario waits: the scripts are not stepped.
    UseUpClick();
  } else {
    if (session.ifMode >= 1) {
      next = RunButtons();
      // A button that opened another screen leaves the scenario as it stands: the marks and
      // the scripts wait for the return (skipping and auto mode stay "switching off" until
      // then).
      if (frameEnded || !next.stays())
        return next;
      ShowModeMarks();
    }
    StepScripts();
  }
  if (next.stays() && titleBackRequested) {
    titleBackRequested = false;
    next = Transition::ToPhase(kPhaseLeave);
  }
  return next;
}

Transition ScenarioScreen::RunButtons() {
  const KeyRecord& keys = ctx.Keys();
  ButtonInput input = ButtonInput::FromFrame(ctx);
  // The click or decide key that showed the message window does nothing more.
  if (clickUsed)
    input.released = false;
  // Keys, first match: S save, L load, A auto, T skip, C or a right click config, B or the
  // wheel turned away from the player the backlog.
  int shortcut = -1;
  if (keys.ButtonReleasedNow(kButtonS)) {
    shortcut = kSave;
  } else if (keys.ButtonReleasedNow(kButtonL)) {
    shortcut = kLoad;
  } else if (keys.ButtonReleasedNow(kButtonA)) {
    shortcut = kAuto;
  } else if (keys.ButtonReleasedNow(kButtonT)) {
    shortcut = kSkip;
  } else if (keys.ButtonReleasedNow(kButtonC) || ctx.mouse.RightClicked()) {
    shortcut = kConfig;
  } else if (ctx.mouse.wheelDelta >= 1 || keys.ButtonReleasedNow(kButtonB)) {
    shortcut = kBacklog;
  }
  if (shortcut >= 0)
    input.Shortcut(buttons[static_cast<size_t>(shortcut)]);

  const int acted = panel.Frame(*buttonSet, buttons, kHoverLayer, input, ctx);
  if (acted < 0)
    return Transition::Stay();
  UseUpClick();

  GameSession& session = ctx.session;
  auto openScreen = [&session](ScreenMode mode) {
    session.skipMode = 2;
    session.autoMode = 2;
    return Transition::To(mode);
  };
  switch (acted) {
    case kSave:
      ctx.sounds.Click();
      if (state.sceneReplay != 1) {
        state.saveLoadReturnMode = kScreenGame;
        return openScreen(kScreenSave);
      }
      // In a replay the button ends the replay, after asking.
      if (!ctx.dialogs.AskYesNo("確認", "シーン鑑賞に戻りますか？", DialogIcon::kQuestion)) {
        return Transition::Stay();
      }
      ctx.StopChannels(0, 3);
      state.sceneReplay = 2;
      frameEnded = true;
      return Transition::ToPhase(kPhaseLeave);
    case kLoad:
      ctx.sounds.Over();
      state.saveLoadReturnMode = kScreenGame;
      state.savePage = ctx.config.lastSavePage;
      return openScreen(kScreenLoadFromGame);
    case kAuto:
      ctx.sounds.Click();
      session.autoMode = Toggled(session.autoMode);
      return Transition::Stay();
    case kSkip:
      ctx.sounds.Click();
      session.skipMode = Toggled(session.skipMode);
      return Transition::Stay();
    case kConfig:
      ctx.sounds.Click();
      state.configReturnMode = kScreenGame;
      return openScreen(kScreenConfig);
    case kBacklog:
      ctx.sounds.Click();
      return openScreen(kScreenBacklog);
    case kClose:
      SetMessageHidden(session.messageHidden == 1 ? 0 : 1);
      return Transition::Stay();
    default:
      return Transition::Stay();
  }
}

void ScenarioScreen::ShowModeMarks() {
  GameSession& session = ctx.session;
  auto mark = [this](int32_t mode, bool* shown, int32_t layerIndex, const ButtonSpec& button) {
    if (layerIndex >= buttonSet->size())
      return mode;
    Layer& layer = buttonSet->at(layerIndex);
    if (mode == 1 && !*shown) {
      layer.LoadPicture(button.Picture("_c.png"));
      PlaceLayer(layer, button.left, button.top);
      ShowLayer(*buttonSet, layerIndex, ctx, true);
      ShowLayer(*buttonSet, kHoverLayer, ctx, false);
      *shown = true;
    } else if (mode == 2) {
      layer.LoadPicture(button.Picture("_n.png"));
      *shown = false;
      return 0;
    }
    return mode;
  };
  session.skipMode = mark(session.skipMode, &skipMarkShown, kSkipLayer, kGameButtons[kSkip]);
  session.autoMode = mark(session.autoMode, &autoMarkShown, kAutoLayer, kGameButtons[kAuto]);
}

void ScenarioScreen::SetMessageHidden(int32_t hidden) {
  ctx.session.messageHidden = hidden;
  const int32_t last = hidden == 1 ? kHoverLayer : kHoverLayer - 1;
  for (int32_t i = 0; i <= last; ++i)
    ShowLayer(*buttonSet, i, ctx, hidden == 0);
  const int32_t window = sceneSet->Find(kMessageLayer);
  if (window < 0)
    return;
  Layer& layer = sceneSet->at(window);
  const int32_t motion = ctx.motions.Find(hidden == 1 ? kHideMessageMotion : kShowMessageMotion);
  if (motion >= 0)
    layer.AttachMotion(&ctx.motions.at(motion));
  layer.parameters.at(MotionKeyword::kA) = hidden == 1 ? 0 : 1;
}

void ScenarioScreen::UseUpClick() {
  ctx.mouse.leftChanged = 0;
  ctx.mouse.rightChanged = 0;
  clickUsed = true;
}

void ScenarioScreen::StepScripts() {
  // The scripts' input of the frame: what the screen left of the player's clicks and keys.
  const KeyRecord& keys = ctx.Keys();
  ScriptInput input;
  input.pointerX = ctx.mouse.mouseX;
  input.pointerY = ctx.mouse.mouseY;
  input.leftClicked = ctx.mouse.LeftClicked();
  input.pointerMoved = ctx.mouse.mouseMoved != 0;
  input.decideReleased = !clickUsed && keys.ButtonReleasedNow(kButtonDecide);
  input.clickReleased = input.leftClicked || input.decideReleased;
  input.ctrlPressed = keys.btnPressed[kButtonCtrl] != 0;
  input.ctrlReleased = keys.ButtonReleasedNow(kButtonCtrl);
  input.upReleased = keys.DirectionReleasedNow(kDirUp);
  input.downReleased = keys.DirectionReleasedNow(kDirDown);
  host.SetInput(input);

  // The count is taken at the start: a script added during the pass waits for the next one.
  const size_t count = scriptList.size();
  size_t visited = 0;
  for (size_t i = 0; i < scriptList.size() && visited < count; ++visited) {
    ScriptContext& script = *scriptList[i];
    if (script.state == ScriptState::kRunning || script.state == ScriptState::kWaitingForChild) {
      script.RunScript();
      if (script.state == ScriptState::kFinished && script.kind == kScriptKindChild)
        script.state = ScriptState::kRemoved;
    }
    if (script.state == ScriptState::kRemoved) {
      scriptList.erase(scriptList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

Transition ScenarioScreen::Leave() {
  ctx.StoreConfig();
  ctx.session.skipMode = 0;
  ctx.session.autoMode = 0;
  ctx.StopChannels(1, 3);
  const ScreenMode target =
      state.galleryReturnMode == kScreenGame ? kScreenSceneGallery : kScreenTitle;
  Discard();
  return Transition::To(target);
}

void ScenarioScreen::SetMessageWindow(int32_t layer, int32_t alpha) {
  messageWindowLayer = layer;
  messageWindowAlpha = alpha;
}

void ScenarioScreen::TakeSettings(int32_t textboxAlpha, bool textSpeedChanged) {
  const bool windowChanged = sceneSet && messageWindowLayer >= 0 &&
                             messageWindowLayer < sceneSet->size() &&
                             textboxAlpha != messageWindowAlpha;
  if (windowChanged) {
    char picture[64];
    std::snprintf(picture, sizeof(picture), "data/if/IF_game_textbox_%d_obj.png", textboxAlpha);
    sceneSet->at(messageWindowLayer).LoadPicture(picture);
    messageWindowAlpha = textboxAlpha;
  }
  if (windowChanged || textSpeedChanged)
    ShowMessageAgain();
}

void ScenarioScreen::ShowMessageAgain() {
  if (!sceneSet) return;
  const GameStateBlock& record = ctx.session.gameState;
  const int32_t layer = sceneSet->Find(record.msgParam2);
  const int32_t motion = ctx.motions.Find(record.msgParam1);
  if (layer < 0 || motion < 0) return;
  if (auto* text = dynamic_cast<TextLayer*>(&sceneSet->at(layer)))
    text->AttachMotionToText(&ctx.motions.at(motion), ctx.config.textSpeed);
}

void ScenarioScreen::Discard() {
  // However the scene ends (its script, the replay's back button, the title button of the save,
  // load or config screen), a replay ends with it: the next game is not a replay.
  state.sceneReplay = 0;
  state.galleryReturnMode = kScreenTitle;
  scriptList.clear();
  standSet.reset();
  buttonSet.reset();
  sceneSet.reset();
  messageWindowLayer = -1;
}

void ScenarioScreen::LiveSets(std::vector<LayerManager*>* sets) {
  if (frameEnded)
    return;
  for (LayerManager* set : {sceneSet.get(), buttonSet.get(), standSet.get()}) {
    if (set != nullptr)
      sets->push_back(set);
  }
}

void ScenarioScreen::DrawnSets(std::vector<LayerManager*>* sets) {
  if (sceneSet)
    sets->push_back(sceneSet.get());
  if (buttonSet && ctx.session.ifMode >= 1)
    sets->push_back(buttonSet.get());
  if (standSet)
    sets->push_back(standSet.get());
}

void ScenarioScreen::NamedSets(std::vector<NamedLayerSet>* sets) const {
  if (sceneSet)
    sets->emplace_back("scene", sceneSet.get());
  if (buttonSet)
    sets->emplace_back("buttons", buttonSet.get());
  if (standSet)
    sets->emplace_back("stand", standSet.get());
}

}  // namespace tamiru
