/*
 * Runs the backlog screen, which pages through the past messages three at a time, replays a
 * message's voice and hands the pointed row's text to narration. Enter builds one layer set for
 * the interface and buttons and another for the three text rows. It snapshots the backlog order
 * into `entries` and sets `first`, the index of the top row, which may be negative. Run turns
 * wheel, keys and clicks into button presses through `panel`, Move pages `first` and ShowRows
 * redraws. `keyRow`, set by an arrow step and cleared by mouse motion, lets the keyboard choose
 * the voice row instead of the pointer.
 */
#include "screens/backlog_screen.h"

#include <algorithm>

#include "layers/system_motions.h"
#include "platform/text_encoding.h"

namespace tamiru {
namespace {

// The thirteen elements: layer name, picture (a base for the buttons), left, width, top,
// height.
struct Element {
  const char* name;
  const char* picture;
  int32_t left;
  int32_t width;
  int32_t top;
  int32_t height;
};
// The array order is the layer index: ShowLayer, `buttons` and the enum below all use positions in
// it.
constexpr Element kElements[] = {
    {"lay_bg01", "data/if/IF_backlog_bg.png", 0, 800, 0, 600},
    {"lay_overobj", "data/if/IF_backlog_over.png", 36, 705, 35, 133},
    {"lay_voiceobj1", "data/if/IF_backlog_voice.png", 10, 99, 3, 28},
    {"lay_voiceobj2", "data/if/IF_backlog_voice.png", 10, 99, 183, 28},
    {"lay_voiceobj3", "data/if/IF_backlog_voice.png", 10, 99, 363, 28},
    {"lay_back", "data/if/IF_backlog_btn_togame", 599, 193, 557, 32},
    {"lay_top", "data/if/IF_backlog_btn_06_bg", 766, 26, 115, 60},
    {"lay_prev", "data/if/IF_backlog_btn_05_bg", 766, 26, 177, 60},
    {"lay_up", "data/if/IF_backlog_btn_04_bg", 766, 26, 239, 60},
    {"lay_down", "data/if/IF_backlog_btn_03_bg", 766, 26, 301, 60},
    {"lay_next", "data/if/IF_backlog_btn_02_bg", 766, 26, 363, 60},
    {"lay_last", "data/if/IF_backlog_btn_01_bg", 766, 26, 425, 60},
    {"lay_btntemp", nullptr, 599, 193, 557, 60},
};
// Indices into kElements; the button elements run from kBack up to but not including kHover.
enum : int32_t {
  kHighlight = 1,
  kFirstVoiceMark = 2,
  kBack = 5,
  kOldest = 6,
  kThreeBack = 7,
  kOneBack = 8,
  kOneForward = 9,
  kThreeForward = 10,
  kNewest = 11,
  kHover = 12,
};

// The rows of text: 705 x 133 at x 36, one every 180 pixels from y 35.
constexpr const char* kRowNames[] = {"lay_log01", "lay_log02", "lay_log03"};
constexpr int32_t kRowLeft = 36;
constexpr int32_t kRowRight = 741;
constexpr int32_t kRowTop = 35;
constexpr int32_t kRowStep = 180;
constexpr int kRowWidth = 705;
constexpr int kRowHeight = 133;
// Describes the three rows for hit tests and the highlight, matching the layers placed in Enter.
constexpr RowColumn kRowColumn{kRowLeft, kRowRight, kRowTop, kRowStep, kRowHeight,
                               BacklogScreen::kRows};
constexpr Argb kTextColour = 0xFFFFFFFFu;

}  // namespace

BacklogScreen::BacklogScreen(ScreenContext& screenContext) : ctx(screenContext) {}

Transition BacklogScreen::Enter() {
  set = ctx.NewLayerSet();
  textSet = ctx.NewLayerSet();
  buttons.clear();
  for (int32_t i = 0; i <= kHover; ++i) {
    const Element& element = kElements[i];
    Layer& layer = set->CreateInterfaceLayer(element.name, element.width, element.height);
    // Button pictures are bases: the normal state loads base + "_n.png".
    const bool button = i >= kBack && i < kHover;
    if (element.picture != nullptr)
      layer.LoadPicture(button ? std::string(element.picture) + "_n.png" : element.picture);
    PlaceLayer(layer, element.left, element.top);
    // The highlight and hover layers start hidden; every other element is shown.
    ShowLayer(*set, i, ctx, i != kHighlight && i != kHover);
    if (button) {
      // `buttons[i - kBack]` belongs to element i, which the shortcut lambda in Run relies on.
      buttons.push_back({i, element.picture, element.left, element.top,
                         element.left + element.width, element.top + element.height});
    }
  }
  for (int k = 0; k < kRows; ++k) {
    Layer& row = textSet->CreateInterfaceLayer(kRowNames[k], kRowWidth, kRowHeight);
    PlaceLayer(row, kRowLeft, kRowTop + kRowStep * k);
    ShowLayer(*textSet, k, ctx, true);
  }
  // The view starts at the three most recent messages, the newest in the last row; with fewer
  // than three, they line up at the bottom and the rows above stay empty.
  entries = ctx.session.backlog.InOrder();
  // Example: with 2 messages first is -1, so row 0 stays empty and rows 1 and 2 show messages 0
  // and 1.
  first = static_cast<int32_t>(entries.size()) - kRows;
  ShowRows();
  panel.Reset();
  highlight.Hide(nullptr, kHighlight, ctx);
  keyRow = -1;
  return Transition::ToPhase(kPhaseRun);
}

void BacklogScreen::ShowRows() {
  const BacklogStore& backlog = ctx.session.backlog;
  for (int k = 0; k < kRows; ++k) {
    const int32_t at = first + k;
    const int32_t entry =
        at >= 0 && at < static_cast<int32_t>(entries.size()) ? entries[static_cast<size_t>(at)] : -1;
    const std::string& text = entry >= 0 ? backlog.Text(entry) : std::string();
    rowHasVoice[static_cast<size_t>(k)] = entry >= 0 && !backlog.Voice(entry).empty();
    ShowLayer(*set, kFirstVoiceMark + k, ctx, rowHasVoice[static_cast<size_t>(k)]);
    Layer& row = textSet->at(k);
    // Without a renderer the rows keep their old text, but the voice marks are still updated.
    if (ctx.text.renderer != nullptr) {
      ctx.text.renderer->WriteStringIntoLayer(row, text,
                                              ctx.text.MessageFont(ctx.config.messageFontFace),
                                              kTextColour, kRowWidth, kRowHeight);
    }
  }
}

void BacklogScreen::Move(int32_t element) {
  const int32_t count = static_cast<int32_t>(entries.size());
  // With no messages no button moves the view.
  if (count == 0)
    return;
  // The views of the newest and of the oldest messages (the same while there are three or
  // fewer, lined up at the bottom).
  const int32_t last = count - kRows;
  // Example: with 10 messages last is 7 and oldest 0, so from view 7 "three back" gives 4; with 2
  // messages both are -1 and nothing moves.
  const int32_t oldest = std::min(0, last);
  int32_t view = first;
  switch (element) {
    case kOldest:
      view = oldest;
      break;
    case kThreeBack:
      view = std::max(oldest, first - 3);
      break;
    case kOneBack:
      view = std::max(oldest, first - 1);
      break;
    case kOneForward:
      view = std::min(last, first + 1);
      break;
    case kThreeForward:
      view = std::min(last, first + 3);
      break;
    case kNewest:
      view = last;
      break;
    default:
      return;
  }
  // An unchanged view skips the redraw.
  if (view == first)
    return;
  first = view;
  ShowRows();
}

Transition BacklogScreen::Run() {
  const KeyRecord& keys = ctx.Keys();
  ButtonInput input = ButtonInput::FromFrame(ctx);
  auto shortcut = [&](int32_t element) {
    // Key and wheel input is routed through the matching button, so it takes the same path as a
    // click on it.
    input.Shortcut(buttons[static_cast<size_t>(element - kBack)]);
  };
  if (ctx.mouse.mouseMoved)
    keyRow = -1;
  int32_t stepRow = -1;  // the row an arrow's step brings into view
  // Only the first matching input is taken per frame, in this order of priority.
  if (ctx.mouse.RightClicked() || keys.ButtonReleasedNow(kButtonC)) {
    shortcut(kBack);
  } else if (ctx.mouse.wheelDelta >= 1) {
    shortcut(kThreeBack);
  } else if (ctx.mouse.wheelDelta <= -1) {
    shortcut(kThreeForward);
  } else if (keys.DirectionReleasedNow(kDirUp)) {
    shortcut(kOneBack);
    // After stepping back, the top row holds the newly shown message, so that row is read; after
    // stepping forward, the bottom row is.
    stepRow = 0;
  } else if (keys.DirectionReleasedNow(kDirDown)) {
    shortcut(kOneForward);
    stepRow = kRows - 1;
  }
  const int acted = panel.Frame(*set, buttons, kHover, input, ctx);
  if (acted >= 0) {
    const int32_t element = buttons[static_cast<size_t>(acted)].layer;
    ctx.sounds.Click();
    if (element == kBack)
      return Transition::ToPhase(kPhaseLeave);
    Move(element);
    // The row is read after Move, so it reflects the new view.
    if (stepRow >= 0)
      ReadRow(stepRow);
    return Transition::Stay();
  }
  // While the pointer is over a button, no voice row is chosen.
  if (panel.hit() >= 0)
    return Transition::Stay();

  const int32_t row = VoiceRowUnderPointer();
  if (row >= 0 && (ctx.mouse.LeftClicked() || keys.ButtonReleasedNow(kButtonDecide))) {
    // The row's voice once more, on the screens' own channel.
    const int32_t entry = entries[static_cast<size_t>(first + row)];
    // Stopping first keeps the replay from overlapping a voice still playing on this channel.
    ctx.channels.Stop(SoundChannels::kScreenVoice);
    if (ctx.channels.Load(SoundChannels::kScreenVoice, ctx.session.backlog.Voice(entry), 3, 1,
                          35)) {
      ctx.channels.Draw(SoundChannels::kScreenVoice, "Sound_Play", false);
    }
  }
  return Transition::Stay();
}

void BacklogScreen::ReadRow(int32_t row) {
  const int32_t count = static_cast<int32_t>(entries.size());
  if (count == 0)
    return;
  // With fewer messages than rows the top rows are empty: the first that holds one is read.
  const int32_t at = std::clamp(first + row, int32_t{0}, count - 1);
  keyRow = at - first;
  const std::string& text = ctx.session.backlog.Text(entries[static_cast<size_t>(at)]);
  if (!text.empty())
    ctx.narration.Pointed(ShiftJisToUtf8(text));
}

int32_t BacklogScreen::VoiceRowUnderPointer() {
  // A keyboard-chosen row takes precedence over the pointer position.
  int32_t row = keyRow >= 0 ? keyRow : kRowColumn.RowAt(ctx.mouse.mouseX, ctx.mouse.mouseY);
  if (row >= 0 && !rowHasVoice[static_cast<size_t>(row)])
    row = -1;
  // Called every frame, with -1 when no voiced row is chosen.
  highlight.Follow(row, kRowColumn, *set, kHighlight, ctx);
  return row;
}

Transition BacklogScreen::Leave() {
  // Dropping both sets makes LiveSets and NamedSets report nothing until the next Enter.
  set.reset();
  textSet.reset();
  entries.clear();
  return Transition::To(kScreenGame, kPhaseRun);
}

void BacklogScreen::LiveSets(std::vector<LayerManager*>* sets) {
  if (set)
    sets->push_back(set.get());
  if (textSet)
    sets->push_back(textSet.get());
}

void BacklogScreen::NamedSets(std::vector<NamedLayerSet>* sets) const {
  if (set)
    sets->emplace_back("backlog", set.get());
  if (textSet)
    sets->emplace_back("backlogText", textSet.get());
}

}  // namespace tamiru
