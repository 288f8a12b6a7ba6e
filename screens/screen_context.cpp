/*
 * Opens the interface fonts and turns settings values into sound volumes and an update count.
 * Values read from the settings file are clamped to their usable range first. InterfaceText must
 * be opened before MessageFont can create fonts; until then it returns the default font.
 */
#include "screens/screen_context.h"

#include <algorithm>
#include <cmath>

namespace tamiru {
namespace {

constexpr const char* kGothicFace = "ＭＳ ゴシック";
constexpr const char* kMinchoFace = "ＭＳ 明朝";
constexpr int32_t kGothicSetting = 103;

// A volume read from the settings file as it is used: a value that is not a number is
// silence, anything else within 0..1.
float UsableVolume(float volume) {
  // The NaN test comes first because std::clamp passes NaN through unchanged. Otherwise 2.5
  // becomes 1 and -0.3 becomes 0.
  return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

void InterfaceText::Open(FontRasteriser& installed, TextRenderer& textRenderer) {
  // Heights go to interfaceFonts in index order: 15, then 20, then 22.
  static constexpr int32_t kHeights[] = {15, 20, 22};
  fonts = &installed;
  renderer = &textRenderer;
  for (size_t i = 0; i < interfaceFonts.size(); ++i)
    interfaceFonts[i] = installed.CreateFont(kGothicFace, kHeights[i], 0);
}

int32_t InterfaceText::MessageFont(int32_t messageFontFace) const {
  if (fonts == nullptr)
    return FontRasteriser::kDefaultFont;
  // Only a value equal to kGothicSetting picks kGothicFace; any other value picks kMinchoFace.
  const char* face = messageFontFace == kGothicSetting ? kGothicFace : kMinchoFace;
  return fonts->CreateFont(face, 22, 11);
}

void ScreenContext::ApplyVolumes() const {
  soundDevice.SetGroupVolume(2, UsableVolume(config.volumeA));
  soundDevice.SetGroupVolume(1, UsableVolume(config.volumeB));
  soundDevice.SetGroupVolume(0, UsableVolume(config.volumeD));
  soundDevice.SetGroupVolume(3, UsableVolume(config.volumeC));
}

int ScreenContext::UpdatesPerFrame() const {
  // The exponent is clamped to 0..6, giving 1 to 64 updates per frame; for example, 3 gives 8 and
  // a stored 9 gives 64.
  return 1 << std::clamp(config.speedExponent, 0, 6);
}

void ScreenContext::StopChannels(int first, int last) const {
  // The range is inclusive, so StopChannels(2, 4) stops channels 2, 3 and 4; if first is greater
  // than last, nothing is stopped.
  for (int channel = first; channel <= last; ++channel)
    channels.Stop(channel);
}

}  // namespace tamiru
