// The logo and the attention notice: one picture each, faded in, held three seconds and left,
// or skipped at once by a click or the decide key.
//
// Both walk the motion sequence fade in, hold, fade out; the logo stops before the fade-out
// (it is cut, and fades away under the attention picture instead), the attention picture fades
// out at its end. The logo's layer set lives on under the attention screen, which deletes it.
#ifndef TAMIRU_SCREENS_LOGO_SCREEN_H_
#define TAMIRU_SCREENS_LOGO_SCREEN_H_

#include <memory>

#include "screens/screen.h"
#include "screens/screen_context.h"

namespace tamiru {

class LogoScreen final : public Screen {
 public:
  // The logo screen.
  explicit LogoScreen(ScreenContext& ctx);
  // The attention screen, shown over the logo screen `logo`.
  LogoScreen(ScreenContext& ctx, LogoScreen& logo);

  Transition Enter() override;
  Transition Run() override;
  Transition Leave() override;
  void LiveSets(std::vector<LayerManager*>* sets) override;
  void NamedSets(std::vector<NamedLayerSet>* sets) const override;

 private:
  ScreenContext& ctx;
  LogoScreen* logo;  // the logo under the attention screen; null for the logo itself
  const char* picture;
  int32_t endLimit;  // the sequence ends at the first entry at or beyond it
  std::unique_ptr<LayerManager> set;
  int32_t position = 0;  // in the motion sequence
};

}  // namespace tamiru

#endif  // TAMIRU_SCREENS_LOGO_SCREEN_H_
