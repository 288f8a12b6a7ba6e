// The config screen: text speed, auto-advance wait, what skipping skips, the music, voice and
// effect volumes, window or full screen, and the effect speed.
//
// Five sliders are dragged by their knobs between x 330 and 480 and take effect when let go;
// three pairs of radio buttons take effect when pressed. Every change goes into the settings
// record at once (volumes into the sound too), and the record is written to its file whenever
// a button leaves the screen.
#ifndef TAMIRU_SCREENS_CONFIG_SCREEN_H_
#define TAMIRU_SCREENS_CONFIG_SCREEN_H_

#include <memory>
#include <vector>

#include "screens/buttons.h"
#include "screens/game_scene.h"
#include "screens/screen.h"
#include "screens/screen_context.h"
#include "screens/screen_state.h"

namespace tamiru {

class ConfigScreen final : public Screen {
 public:
  ConfigScreen(ScreenContext& ctx, ScreenState& state, GameScene& scenario);

  Transition Enter() override;
  Transition Run() override;
  Transition Leave() override;
  void LiveSets(std::vector<LayerManager*>* sets) override;
  void NamedSets(std::vector<NamedLayerSet>* sets) const override;

 private:
  // Loads a radio button's or slider's picture for its state in the button-state table.
  void LoadStatePicture(int32_t element);
  // The element under the pointer (1 to 14), or -1; the slider being dragged counts as hit.
  int32_t HitTest(int32_t x, int32_t y) const;
  // Shows the over ("_o") or click ("_c") picture of an element in the hover layer.
  void ShowInHover(int32_t element, const char* suffix);
  // Moves the knob of a slider being dragged to follow the pointer.
  void Drag(int32_t element, int32_t pointerX);
  Transition Act(int32_t element);
  void ApplySlider(int32_t element);
  void ChooseRadio(int32_t element);

  ScreenContext& ctx;
  ScreenState& state;
  GameScene& scenario;
  std::unique_ptr<LayerManager> set;
  int32_t hovered = -1;  // the element the hover layer shows
  int32_t pressed = -1;  // the element whose click picture the hover layer shows
  int32_t dragged = -1;  // the slider whose knob follows the pointer
  // What the message window was drawn with when the screen opened, to redraw it on the way
  // back when a setting changed.
  int32_t textSpeedAtEnter = 0;
  // The settings could not be written on this visit, and the player was told.
  bool settingsUnsaved = false;
};

}  // namespace tamiru

#endif  // TAMIRU_SCREENS_CONFIG_SCREEN_H_
