/*
 * Walks one full-screen picture through the motions of kSequence, attaching the next when the last
 * finishes, until an entry reaches endLimit or a click or the decide key ends it. The logo keeps
 * its layer set when it leaves; the attention screen shows that set beneath its own, fades it out
 * and resets both.
 */
#include "screens/logo_screen.h"

#include "layers/system_motions.h"

namespace tamiru {
namespace {

constexpr const char* kLayerName = "lay_bg01";
constexpr const char* kLogoPicture = "data/if/IF_logo_bg.png";
constexpr const char* kAttentionPicture = "data/if/IF_attention_bg.png";

// Fade in, hold three seconds, fade out; the end limits cut it short.
constexpr int32_t kSequence[] = {kSysFadeIn250, kSysTimeWait3000, kSysFadeOut250, 17};
constexpr int32_t kLogoEnd = kSysFadeOut250;
constexpr int32_t kAttentionEnd = 17;

}  // namespace

LogoScreen::LogoScreen(ScreenContext& screenContext)
    : ctx(screenContext), logo(nullptr), picture(kLogoPicture), endLimit(kLogoEnd) {}

LogoScreen::LogoScreen(ScreenContext& screenContext, LogoScreen& logoScreen)
    : ctx(screenContext), logo(&logoScreen), picture(kAttentionPicture), endLimit(kAttentionEnd) {}

Transition LogoScreen::Enter() {
  set = ctx.NewLayerSet();
  // The picture is the set's only layer, index 0, which Run reads back through set->at(0).
  Layer& layer = set->CreateInterfaceLayer(kLayerName, 800, 600);
  layer.LoadPicture(picture);
  position = 0;
  layer.AttachMotion(ctx.SystemMotion(kSequence[position]));
  return Transition::ToPhase(kPhaseRun);
}

Transition LogoScreen::Run() {
  if (ctx.mouse.LeftClicked() || ctx.Keys().ButtonReleasedNow(kButtonDecide))
    return Transition::ToPhase(kPhaseLeave);
  Layer& layer = set->at(0);
  if (!layer.IsFinished())
    return Transition::Stay();
  ++position;
  // The logo under the attention picture fades out as the attention sequence moves on.
  if (logo != nullptr && logo->set)
    logo->set->at(0).AttachMotion(ctx.SystemMotion(kSysFadeOut250));
  const int32_t next =
      position < static_cast<int32_t>(std::size(kSequence)) ? kSequence[position] : -1;
  // Past the table's end, or at an entry at or beyond endLimit, the sequence stops; position steps
  // back to the entry whose motion last ran.
  if (next >= endLimit || next < 0) {
    --position;
    return Transition::ToPhase(kPhaseLeave);
  }
  layer.AttachMotion(ctx.SystemMotion(next));
  return Transition::Stay();
}

Transition LogoScreen::Leave() {
  ctx.StopChannels(0, 3);
  // The logo's set is left alive here so the attention screen can show it and later reset it.
  if (logo == nullptr)
    return Transition::To(kScreenAttention);
  set.reset();
  logo->set.reset();
  return Transition::To(kScreenTitle);
}

void LogoScreen::LiveSets(std::vector<LayerManager*>* sets) {
  if (logo != nullptr && logo->set)
    sets->push_back(logo->set.get());
  if (set)
    sets->push_back(set.get());
}

void LogoScreen::NamedSets(std::vector<NamedLayerSet>* sets) const {
  if (set)
    sets->emplace_back(logo == nullptr ? "logo" : "attention", set.get());
}

}  // namespace tamiru
