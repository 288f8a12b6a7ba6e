#include "screens/slot_texts.h"

#include "screens/buttons.h"

namespace tamiru {
namespace {

constexpr int kLayerWidth = 512;
constexpr int kLayerHeight = 64;
constexpr Argb kTextColour = 0xFFFFFFFFu;
constexpr int32_t kLayers = 2 * SlotList::kSlots;

// Where the texts stand at start-up: captions at x 28, summaries at x 240 and 10 pixels lower,
// a row every 49 pixels from y 62.
constexpr int32_t kStartCaptionX = 28;
constexpr int32_t kStartSummaryX = 240;
constexpr int32_t kStartTop = 62;
constexpr int32_t kStartStep = 49;
constexpr int32_t kStartSummaryDrop = 10;
// On the save and load screens: captions at x 60, summaries at x 220 and 10 pixels lower, a
// row every 42 pixels from y 34.
constexpr int32_t kPageCaptionX = 60;
constexpr int32_t kPageSummaryX = 220;
constexpr int32_t kPageTop = 34;
constexpr int32_t kPageStep = 42;
constexpr int32_t kPageSummaryDrop = 10;

bool IsCaption(int32_t i) {
  return i < SlotList::kSlots;
}

int32_t Row(int32_t i) {
  return IsCaption(i) ? i : i - SlotList::kSlots;
}

}  // namespace

void SlotTexts::Make(const ScreenContext& ctx) {
  captions.Load(ctx.playerFiles, 1);
  set = ctx.NewLayerSet();
  for (int32_t i = 0; i < kLayers; ++i) {
    set->CreateInterfaceLayer("", kLayerWidth, kLayerHeight);
    ShowLayer(*set, i, ctx, true);
    Place(ctx, i, IsCaption(i) ? kStartCaptionX : kStartSummaryX,
          kStartTop + kStartStep * Row(i) + (IsCaption(i) ? 0 : kStartSummaryDrop));
  }
}

void SlotTexts::ShowPage(const ScreenContext& ctx) {
  if (!set)
    return;
  for (int32_t i = 0; i < kLayers; ++i) {
    ShowLayer(*set, i, ctx, true);
    Place(ctx, i, IsCaption(i) ? kPageCaptionX : kPageSummaryX,
          kPageTop + kPageStep * Row(i) + (IsCaption(i) ? 0 : kPageSummaryDrop));
  }
}

void SlotTexts::Hide(const ScreenContext& ctx) {
  if (!set)
    return;
  for (int32_t i = 0; i < kLayers; ++i)
    ShowLayer(*set, i, ctx, false);
}

void SlotTexts::Place(const ScreenContext& ctx, int32_t i, double x, double y) {
  Layer& layer = set->at(i);
  PlaceLayer(layer, x, y);
  if (ctx.text.renderer == nullptr)
    return;
  const int32_t font =
      ctx.text.interfaceFonts[IsCaption(i) ? InterfaceText::kSmall : InterfaceText::kMedium];
  const std::string text = IsCaption(i) ? captions.Caption(Row(i)) : captions.Summary(Row(i));
  // The texts are seen only on the save and load screens; a start that never opens them
  // never renders them.
  ctx.text.renderer->WriteStringIntoLayerWhenDrawn(layer, text, font, kTextColour, kLayerWidth,
                                                   kLayerHeight);
}

}  // namespace tamiru
