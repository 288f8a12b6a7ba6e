// The save screen and the load screen: one screen in two modes, ten pages of ten slots.
//
// The save screen is opened from the game; the load screen from the title (continue) or from
// the game. A page shows its slots' captions and summaries from its list file, the page number
// from the digit strip and, on the page of the newest save, a marker at its row. Saving writes
// the saved-game record to the slot's file and its caption and summary into the page's list,
// and returns to the game; loading reads a save, puts its music and effects back and hands the
// record to the game screen, which rebuilds the scene from it.
//
// The keys: Up and Down move a cursor over the slots, the decide key saves or loads the slot it
// is on, Left and Right turn the pages, C goes back as a right click does.
#ifndef TAMIRU_SCREENS_SAVE_LOAD_SCREEN_H_
#define TAMIRU_SCREENS_SAVE_LOAD_SCREEN_H_

#include <memory>
#include <vector>

#include "screens/buttons.h"
#include "screens/game_scene.h"
#include "screens/row_list.h"
#include "screens/screen.h"
#include "screens/screen_context.h"
#include "screens/screen_state.h"
#include "screens/slot_texts.h"

namespace tamiru {

class SaveLoadScreen final : public Screen {
 public:
  SaveLoadScreen(ScreenContext& ctx,
                 ScreenState& state,
                 SlotTexts& slotTexts,
                 GameScene& scenario);

  Transition Enter() override;
  Transition Run() override;
  Transition Leave() override;
  void LiveSets(std::vector<LayerManager*>* sets) override;
  void NamedSets(std::vector<NamedLayerSet>* sets) const override;

 private:
  bool saving() const { return state.screenMode == kScreenSave; }
  // Shows the page number and the newest-save marker, and the page's list.
  void ShowPage();
  // What the buttons and keys do this frame; -1 when none acted.
  int RunButtons(Transition* next);
  // The slot under the pointer (keyboard cursor or mouse), -1 for none; moves the highlight.
  int32_t SlotUnderPointer();
  Transition Save(int32_t slot);
  Transition Load(int32_t slot);
  void ResetHover();

  ScreenContext& ctx;
  ScreenState& state;
  SlotTexts& slotTexts;
  GameScene& scenario;
  std::unique_ptr<LayerManager> set;
  std::vector<ButtonSpec> buttons;
  ButtonPanel panel;
  RowCursor cursor;
  RowHighlight highlight;
};

}  // namespace tamiru

#endif  // TAMIRU_SCREENS_SAVE_LOAD_SCREEN_H_
