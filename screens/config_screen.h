// The config screen: text speed, auto-advance wait, what skipping skips, the music, voice and
// effect volumes, window or full screen, and the effect speed.
//
// Five sliders are dragged by their knobs between x 330 and 480 and take effect when let go;
// three pairs of radio buttons take effect when pressed. Every change goes into the settings
// record at once (volumes into the sound too), and the record is written to its file whenever
// a button leaves the screen.
//
// The keys: Up and Down move a cursor through the settings and then the buttons, Left and
// Right move the slider it is on by a tenth of its track (taking effect at once, as a knob let
// go) or choose the radio button on that side, the decide key acts as a click on what it is
// on, and C goes back as a right click does.
#ifndef TAMIRU_SCREENS_CONFIG_SCREEN_H_
#define TAMIRU_SCREENS_CONFIG_SCREEN_H_

#include <memory>
#include <string>
#include <vector>

#include "screens/buttons.h"
#include "screens/game_scene.h"
#include "screens/key_cursor.h"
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
  // The keys' cursor: follows the arrows (and Left and Right on its row) and returns its row,
  // or -1 while the pointer rules.
  int32_t FollowKeys();
  // Moves the row's setting a step left (-1) or right (1); whether it changed.
  bool Adjust(int32_t row, int32_t step);
  // The element a cursor row lights, and what the player's aids are told of it.
  int32_t RowElement(int32_t row) const;
  std::string RowText(int32_t row) const;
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
  KeyCursor cursor;      // over the rows of settings and buttons
  // What the message window was drawn with when the screen opened, to redraw it on the way
  // back when a setting changed.
  int32_t textSpeedAtEnter = 0;
  // The settings could not be written on this visit, and the player was told.
  bool settingsUnsaved = false;
};

}  // namespace tamiru

#endif  // TAMIRU_SCREENS_CONFIG_SCREEN_H_
