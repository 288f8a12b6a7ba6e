// The title menu: start, continue, extras and exit, and behind extras the three galleries.
//
// Thirteen layers: the background and, for each of the four rows, its own normal, over and
// click layers, of which one shows at a time. The menu fades in and accepts no input until
// every layer has finished; then the title music starts. Rows are chosen with the mouse or
// with the arrow keys and the decide key.
#ifndef TAMIRU_SCREENS_TITLE_SCREEN_H_
#define TAMIRU_SCREENS_TITLE_SCREEN_H_

#include <array>
#include <memory>

#include "screens/row_list.h"
#include "screens/screen.h"
#include "screens/screen_context.h"
#include "screens/screen_state.h"

namespace tamiru {

class TitleScreen final : public Screen {
 public:
  static constexpr int kRows = 4;

  TitleScreen(ScreenContext& ctx, ScreenState& state);

  Transition Enter() override;
  Transition Run() override;
  Transition Leave() override;
  void LiveSets(std::vector<LayerManager*>* sets) override;
  void NamedSets(std::vector<NamedLayerSet>* sets) const override;

 private:
  // What a row shows: its normal, over or click layer.
  enum class Look { kNormal, kOver, kClick };

  void LoadRowPictures();
  void ShowRow(int row, Look look);
  Transition Act(int row);

  ScreenContext& ctx;
  ScreenState& state;
  std::unique_ptr<LayerManager> set;
  bool extras = false;  // the extras sub-menu is shown
  bool built = false;   // Enter has built the set and waits for the fade-in
  RowCursor cursor;
  std::array<Look, kRows> looks{};
  // Per row: 0 the pointer is elsewhere, then 1 and 2 as it comes onto the row; the over sound
  // plays on the way from 1 to 2, so once until the pointer has been over no row.
  std::array<int, kRows> overSound{};
};

}  // namespace tamiru

#endif  // TAMIRU_SCREENS_TITLE_SCREEN_H_
