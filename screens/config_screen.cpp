#include "screens/config_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "layers/system_motions.h"
#include "screens/spoken_names.h"

namespace tamiru {
namespace {

enum class Kind { kPicture, kButton, kSlider, kRadio, kHover };

// The sixteen elements: layer name, picture (a base for everything but the background), kind,
// left, width, right, top, height, bottom. The pointer is over an element when it lies within
// left..right and top..bottom, both ends included: the right and bottom limits are those of the
// screen's table, which are not always left + width (the window button is 121 wide but ends at
// 521). A slider's left is its knob's place, from the settings, and its right that + 32.
struct Element {
  const char* name;
  const char* picture;
  Kind kind;
  int32_t left;
  int32_t width;
  int32_t right;
  int32_t top;
  int32_t height;
  int32_t bottom;
};
constexpr const char* kSlider = "data/if/IF_config_btn_slider";
constexpr int32_t kKnobWidth = 32;
constexpr Element kElements[] = {
    {"if_bg", "data/if/IF_config_bg.png", Kind::kPicture, 0, 800, 800, 0, 600, 600},
    {"if_title", "data/if/IF_config_btn_title", Kind::kButton, 590, 180, 770, 330, 64, 394},
    {"if_toend", "data/if/IF_config_btn_toend", Kind::kButton, 590, 180, 770, 400, 64, 464},
    {"if_togame", "data/if/IF_config_btn_togame", Kind::kButton, 590, 180, 770, 470, 64, 534},
    {"if_text_nomal", kSlider, Kind::kSlider, 0, kKnobWidth, 0, 345, 40, 385},
    {"if_auto_slow", kSlider, Kind::kSlider, 0, kKnobWidth, 0, 390, 40, 430},
    {"if_skip_kidoku", "data/if/IF_config_btn_skip_kidoku", Kind::kRadio, 445, 54, 499, 118, 30,
     148},
    {"if_skip_all", "data/if/IF_config_btn_skip_all", Kind::kRadio, 325, 54, 379, 118, 30, 148},
    {"if_bgm_volume_0", kSlider, Kind::kSlider, 0, kKnobWidth, 0, 170, 40, 210},
    {"if_voc_volume_0", kSlider, Kind::kSlider, 0, kKnobWidth, 0, 215, 40, 255},
    {"if_sem_volume_0", kSlider, Kind::kSlider, 0, kKnobWidth, 0, 260, 40, 300},
    {"if_screen_full", "data/if/IF_config_btn_screen_full", Kind::kRadio, 255, 155, 410, 45, 30,
     75},
    {"if_screen_window", "data/if/IF_config_btn_screen_window", Kind::kRadio, 420, 121, 521, 45,
     30, 75},
    {"if_effectspeed_1", "data/if/IF_config_btn_effectspeed_1", Kind::kRadio, 326, 54, 380, 80,
     30, 110},
    {"if_effectspeed_2", "data/if/IF_config_btn_effectspeed_2", Kind::kRadio, 448, 54, 502, 80,
     30, 110},
    {"if_temporary", nullptr, Kind::kHover, 33, 341, 374, 413, 128, 541},
};
enum : int32_t {
  kTitle = 1,
  kExit = 2,
  kBack = 3,
  kTextSpeed = 4,
  kAutoWait = 5,
  kSkipRead = 6,
  kSkipAll = 7,
  kMusic = 8,
  kVoice = 9,
  kEffects = 10,
  kFullScreen = 11,
  kWindow = 12,
  kSpeedNormal = 13,
  kSpeedFast = 14,
  kHover = 15,
};
constexpr int32_t kLastElement = kSpeedFast;
constexpr int32_t kSettleFrames = 10;

// The rows of the keys' cursor, the settings from the top of the screen down, then the
// buttons: a pair of radio buttons (left and right), or a slider or a button alone.
struct CursorRow {
  int32_t first;
  int32_t second;  // the right-hand button of a radio pair, or -1
  std::string_view name;
};
constexpr CursorRow kCursorRows[] = {
    {kFullScreen, kWindow, spoken::kDisplayMode},
    {kSpeedNormal, kSpeedFast, spoken::kEffectSpeed},
    {kSkipAll, kSkipRead, spoken::kSkip},
    {kMusic, -1, spoken::kMusicVolume},
    {kVoice, -1, spoken::kVoiceVolume},
    {kEffects, -1, spoken::kEffectsVolume},
    {kTextSpeed, -1, spoken::kTextSpeed},
    {kAutoWait, -1, spoken::kAutoWait},
    {kTitle, -1, spoken::kToTitle},
    {kExit, -1, spoken::kExitGame},
    {kBack, -1, spoken::kBack},
};
constexpr int32_t kCursorRowCount = static_cast<int32_t>(std::size(kCursorRows));
// Left and Right move a knob by a tenth of its track.
constexpr int32_t kKnobStep = (ConfigRecord::kKnobMax - ConfigRecord::kKnobMin) / 10;

// What a radio button's choice is called.
std::string_view RadioValue(int32_t element) {
  switch (element) {
    case kFullScreen:
      return spoken::kFullScreen;
    case kWindow:
      return spoken::kWindow;
    case kSpeedNormal:
      return spoken::kSpeedNormal;
    case kSpeedFast:
      return spoken::kSpeedFast;
    case kSkipRead:
      return spoken::kSkipRead;
    default:
      return spoken::kSkipAll;
  }
}

const Element& ElementAt(int32_t element) {
  return kElements[static_cast<size_t>(element)];
}

// The knob entry of the settings each slider moves.
ConfigRecord::Slider SliderOf(int32_t element) {
  switch (element) {
    case kTextSpeed:
      return ConfigRecord::Slider::kTextSpeed;
    case kAutoWait:
      return ConfigRecord::Slider::kAutoWait;
    case kMusic:
      return ConfigRecord::Slider::kMusic;
    case kVoice:
      return ConfigRecord::Slider::kVoice;
    default:
      return ConfigRecord::Slider::kEffects;
  }
}

int32_t& KnobOf(ConfigRecord& config, int32_t element) {
  return config.sliderKnobX[static_cast<size_t>(SliderOf(element))];
}

// The radio group of the settings a radio button belongs to, and its partner.
int RadioGroupOf(int32_t element) {
  return element <= kSkipAll ? 2 : element <= kWindow ? 10 : 11;
}
int32_t PartnerOf(int32_t element) {
  switch (element) {
    case kSkipRead:
      return kSkipAll;
    case kSkipAll:
      return kSkipRead;
    case kFullScreen:
      return kWindow;
    case kWindow:
      return kFullScreen;
    case kSpeedNormal:
      return kSpeedFast;
    default:
      return kSpeedNormal;
  }
}

}  // namespace

ConfigScreen::ConfigScreen(ScreenContext& screenContext,
                           ScreenState& screenState,
                           GameScene& scenarioScreen)
    : ctx(screenContext), state(screenState), scenario(scenarioScreen) {}

Transition ConfigScreen::Enter() {
  set = ctx.NewLayerSet();
  ctx.configStore.Reload();
  for (int32_t i = 0; i <= kHover; ++i) {
    const Element& element = ElementAt(i);
    Layer& layer = set->CreateInterfaceLayer(element.name, element.width, element.height);
    // A knob from a foreign settings file is placed within its track.
    const int32_t left =
        element.kind == Kind::kSlider
            ? std::clamp(KnobOf(ctx.config, i), ConfigRecord::kKnobMin, ConfigRecord::kKnobMax)
            : element.left;
    PlaceLayer(layer, left, element.top);
    switch (element.kind) {
      case Kind::kPicture:
        layer.LoadPicture(element.picture);
        break;
      case Kind::kButton:
        layer.LoadPicture(std::string(element.picture) + "_n.png");
        break;
      case Kind::kSlider:
      case Kind::kRadio:
        LoadStatePicture(i);
        break;
      case Kind::kHover:
        break;
    }
    ShowLayer(*set, i, ctx, element.kind != Kind::kHover);
  }
  hovered = pressed = dragged = -1;
  cursor.Reset();
  state.settleFrames = 0;
  textSpeedAtEnter = ctx.config.textSpeed;
  settingsUnsaved = false;
  return Transition::ToPhase(kPhaseRun);
}

void ConfigScreen::LoadStatePicture(int32_t element) {
  char picture[96];
  std::snprintf(picture, sizeof(picture), "%s_%c.png", ElementAt(element).picture,
                state.buttonStates[static_cast<size_t>(element)]);
  set->at(element).LoadPicture(picture);
}

int32_t ConfigScreen::HitTest(int32_t x, int32_t y) const {
  if (dragged >= 0)
    return dragged;
  for (int32_t i = kTitle; i <= kLastElement; ++i) {
    const Element& element = ElementAt(i);
    const int32_t left = static_cast<int32_t>(set->at(i).parameters.at(MotionKeyword::kX));
    const int32_t right = element.kind == Kind::kSlider ? left + element.width : element.right;
    if (x >= left && x <= right && y >= element.top && y <= element.bottom)
      return i;
  }
  return -1;
}

void ConfigScreen::ShowInHover(int32_t element, const char* suffix) {
  Layer& hover = set->at(kHover);
  hover.LoadPicture(std::string(ElementAt(element).picture) + suffix);
  PlaceLayer(hover, set->at(element).parameters.at(MotionKeyword::kX), ElementAt(element).top);
  ShowLayer(*set, kHover, ctx, true);
}

void ConfigScreen::Drag(int32_t element, int32_t pointerX) {
  // The knob's centre follows the pointer; a knob pushed past either end stays at the last
  // place inside.
  const int32_t knob = pointerX - kKnobWidth / 2;
  if (knob < ConfigRecord::kKnobMin || knob > ConfigRecord::kKnobMax)
    return;
  set->at(element).parameters.at(MotionKeyword::kX) = knob;
  set->at(kHover).parameters.at(MotionKeyword::kX) = knob;
  KnobOf(ctx.config, element) = knob;
}

Transition ConfigScreen::Run() {
  // The screen lets the mouse settle for its first frames: what it did then is dropped.
  if (state.settleFrames < kSettleFrames) {
    ctx.mouse.mouseMoved = 0;
    ctx.mouse.leftChanged = ctx.mouse.middleChanged = ctx.mouse.rightChanged = 0;
    ctx.mouse.wheelDelta = 0;
    ++state.settleFrames;
    return Transition::Stay();
  }
  if (ctx.app.TakeDisplayModeChange()) {
    LoadStatePicture(kFullScreen);
    LoadStatePicture(kWindow);
  }
  ButtonInput input = ButtonInput::FromFrame(ctx);
  const int32_t row = FollowKeys();
  const bool back = ctx.mouse.RightClicked() || ctx.Keys().ButtonReleasedNow(kButtonC);
  if (back) {
    // A right click (or C) is the way back: to the game, or to the title.
    const int32_t target = state.configReturnMode == kScreenGame ? kBack : kTitle;
    const Element& element = ElementAt(target);
    input.Shortcut({target, element.picture, element.left, element.top, element.right,
                    element.bottom});
  }
  // The keys' cursor stands for the pointer while it is on a row.
  const bool keyed = row >= 0 && !back;
  const int32_t hit = keyed ? RowElement(row) : HitTest(input.x, input.y);
  if (hit < 0) {
    ShowLayer(*set, kHover, ctx, false);
    hovered = pressed = -1;
    return Transition::Stay();
  }
  const bool slider = ElementAt(hit).kind == Kind::kSlider;
  if (input.pressed && !input.released) {
    if (slider && !keyed) {
      dragged = hit;
      Drag(hit, input.x);
    }
    if (pressed != hit) {
      ShowInHover(hit, "_c.png");
      pressed = hit;
    }
    return Transition::Stay();
  }
  pressed = -1;
  if (!input.released) {
    if (hovered != hit) {
      ShowInHover(hit, "_o.png");
      ctx.sounds.Over();
      hovered = hit;
    }
    return Transition::Stay();
  }
  dragged = -1;
  return Act(hit);
}

int32_t ConfigScreen::RowElement(int32_t row) const {
  const CursorRow& r = kCursorRows[row];
  // A radio pair is lit at its choice.
  if (r.second >= 0 && state.buttonStates[static_cast<size_t>(r.second)] == 'c')
    return r.second;
  return r.first;
}

std::string ConfigScreen::RowText(int32_t row) const {
  const CursorRow& r = kCursorRows[row];
  if (r.second >= 0)
    return spoken::Setting(r.name, RadioValue(RowElement(row)));
  if (ElementAt(r.first).kind != Kind::kSlider)
    return std::string(r.name);
  const int32_t knob =
      std::clamp(KnobOf(ctx.config, r.first), ConfigRecord::kKnobMin, ConfigRecord::kKnobMax);
  const int32_t track = ConfigRecord::kKnobMax - ConfigRecord::kKnobMin;
  return spoken::Setting(r.name, spoken::Percent((knob - ConfigRecord::kKnobMin) * 100 / track));
}

int32_t ConfigScreen::FollowKeys() {
  std::array<CursorStop, kCursorRowCount> stops{};
  for (int32_t i = 0; i < kCursorRowCount; ++i)
    stops[static_cast<size_t>(i)].item = i;
  const KeyRecord& keys = ctx.Keys();
  const int32_t row = cursor.Follow(stops, keys, ctx.mouse, KeyCursor::Arrows::kUpDown);
  if (row < 0)
    return -1;
  bool changed = false;
  if (keys.DirectionReleasedNow(kDirLeft)) {
    changed = Adjust(row, -1);
  } else if (keys.DirectionReleasedNow(kDirRight)) {
    changed = Adjust(row, 1);
  }
  if (cursor.moved() || changed)
    ctx.narration.Pointed(RowText(row));
  return row;
}

bool ConfigScreen::Adjust(int32_t row, int32_t step) {
  const CursorRow& r = kCursorRows[row];
  if (r.second >= 0) {
    // The radio button on that side is chosen, as a click on it would.
    const int32_t element = step < 0 ? r.first : r.second;
    if (state.buttonStates[static_cast<size_t>(element)] == 'c')
      return false;
    ctx.sounds.Click();
    ChooseRadio(element);
  } else if (ElementAt(r.first).kind == Kind::kSlider) {
    // The knob moves a step and is let go there, as a drag would.
    int32_t& knob = KnobOf(ctx.config, r.first);
    const int32_t moved = std::clamp(
        std::clamp(knob, ConfigRecord::kKnobMin, ConfigRecord::kKnobMax) + step * kKnobStep,
        ConfigRecord::kKnobMin, ConfigRecord::kKnobMax);
    if (moved == knob)
      return false;
    knob = moved;
    set->at(r.first).parameters.at(MotionKeyword::kX) = moved;
    ctx.sounds.Click();
    ApplySlider(r.first);
  } else {
    return false;
  }
  hovered = RowElement(row);
  ShowInHover(hovered, "_o.png");
  return true;
}

Transition ConfigScreen::Act(int32_t element) {
  switch (ElementAt(element).kind) {
    case Kind::kSlider:
      ctx.sounds.Click();
      ApplySlider(element);
      return Transition::Stay();
    case Kind::kRadio:
      ctx.sounds.Click();
      ChooseRadio(element);
      return Transition::Stay();
    default:
      break;
  }
  ctx.sounds.Click();
  // The settings are written before the screen is left. When they cannot be, the player is
  // told why and stays here the first time (the settings stay in force for this run); asked
  // again, the screen goes where it was asked to.
  if (Status stored = ctx.StoreConfig(); !stored) {
    ctx.dialogs.Inform("エラー",
                       "設定を保存できませんでした。\nThe settings could not be saved: " +
                           stored.reason() + ". They stay in force until the game ends.",
                       DialogIcon::kError);
    if (!settingsUnsaved && element != kExit) {
      settingsUnsaved = true;
      return Transition::Stay();
    }
  }
  switch (element) {
    case kTitle:
      if (state.configReturnMode == kScreenGame) {
        if (!ctx.dialogs.AskYesNo("確認", "タイトルに戻りますか？", DialogIcon::kQuestion))
          return Transition::Stay();
        // The game is given up: its scene and scripts go now.
        scenario.Discard();
        state.configReturnMode = kScreenTitle;
      }
      return Transition::ToPhase(kPhaseLeave);
    case kExit:
      state.exitRequest = 2;
      return Transition::Stay();
    default:
      return Transition::ToPhase(kPhaseLeave);
  }
}

void ConfigScreen::ApplySlider(int32_t element) {
  ConfigRecord& config = ctx.config;
  const int32_t knob = KnobOf(config, element);
  switch (element) {
    case kTextSpeed:
      config.textSpeed = ConfigRecord::TextSpeedForKnob(knob);
      return;
    case kAutoWait:
      config.autoWait = ConfigRecord::AutoWaitForKnob(knob);
      return;
    case kMusic:
      config.volumeA = ConfigRecord::VolumeForKnob(knob);
      break;
    case kVoice:
      config.volumeC = ConfigRecord::VolumeForKnob(knob);
      break;
    default:
      // The effects and the system sounds move together.
      config.volumeB = config.volumeD = ConfigRecord::VolumeForKnob(knob);
      break;
  }
  // The volume groups, and the channels playing now, take the new volume at once.
  ctx.ApplyVolumes();
  for (int channel = SoundChannels::kMusic; channel <= SoundChannels::kScreenVoice; ++channel)
    ctx.channels.ApplyGroupVolume(channel);
}

void ConfigScreen::ChooseRadio(int32_t element) {
  const int32_t partner = PartnerOf(element);
  state.buttonStates[static_cast<size_t>(element)] = 'c';
  state.buttonStates[static_cast<size_t>(partner)] = 'n';
  ctx.config.radioChoice[static_cast<size_t>(RadioGroupOf(element))] = element;
  LoadStatePicture(element);
  LoadStatePicture(partner);
  if (element == kFullScreen || element == kWindow)
    ctx.app.SwitchDisplayMode(element == kFullScreen);
  if (element == kSpeedNormal)
    ctx.config.speedExponent = 1;
  if (element == kSpeedFast)
    ctx.config.speedExponent = 6;
}

Transition ConfigScreen::Leave() {
  ctx.StoreConfig();
  set.reset();
  const ScreenMode target = state.configReturnMode;
  if (target != kScreenGame)
    return Transition::To(target, kPhaseEnter);
  // Back in the game: the message window takes the opacity and the text speed that may have
  // changed.
  scenario.TakeSettings(ctx.config.textboxAlpha, ctx.config.textSpeed != textSpeedAtEnter);
  return Transition::To(kScreenGame, kPhaseRun);
}

void ConfigScreen::LiveSets(std::vector<LayerManager*>* sets) {
  if (set)
    sets->push_back(set.get());
}

void ConfigScreen::NamedSets(std::vector<NamedLayerSet>* sets) const {
  if (set)
    sets->emplace_back("config", set.get());
}

}  // namespace tamiru
