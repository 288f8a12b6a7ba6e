// The message history: the messages already shown in the scenario, three at a time, oldest on
// top, paged with six buttons (oldest, three back, one back, one forward, three forward,
// newest), the arrow keys and the wheel; a row whose message had a voice shows a mark and
// plays that voice again when clicked (on the screens' own voice channel, so the scenario's
// voice is left alone). It is opened from the game and always returns to it where it stood.
//
// Up and Down step the view one message back or forward and read the message that step
// brings to the top or the bottom row (the one at that end again when the view cannot move);
// that row is then the keys' row: lit when it has a voice, which the decide key plays. C goes
// back as a right click does.
#ifndef TAMIRU_SCREENS_BACKLOG_SCREEN_H_
#define TAMIRU_SCREENS_BACKLOG_SCREEN_H_

#include <array>
#include <memory>
#include <vector>

#include "screens/buttons.h"
#include "screens/row_list.h"
#include "screens/screen.h"
#include "screens/screen_context.h"

namespace tamiru {

class BacklogScreen final : public Screen {
 public:
  static constexpr int kRows = 3;

  explicit BacklogScreen(ScreenContext& ctx);

  Transition Enter() override;
  Transition Run() override;
  Transition Leave() override;
  void LiveSets(std::vector<LayerManager*>* sets) override;
  void NamedSets(std::vector<NamedLayerSet>* sets) const override;

 private:
  // Draws the three rows of the view and their voice marks.
  void ShowRows();
  // Moves the view; returns whether it moved.
  void Move(int32_t element);
  // Makes `row` the keys' row and tells the player's aids its message.
  void ReadRow(int32_t row);
  // The voice row under the keys' cursor or the pointer, or -1; moves the highlight.
  int32_t VoiceRowUnderPointer();

  ScreenContext& ctx;
  std::unique_ptr<LayerManager> set;
  std::unique_ptr<LayerManager> textSet;
  std::vector<ButtonSpec> buttons;
  ButtonPanel panel;
  // The messages, oldest first, and the place of row 0's message among them.
  std::vector<int32_t> entries;
  int32_t first = 0;
  std::array<bool, kRows> rowHasVoice{};
  int32_t keyRow = -1;  // the row the keys last read, until the mouse moves
  RowHighlight highlight;
};

}  // namespace tamiru

#endif  // TAMIRU_SCREENS_BACKLOG_SCREEN_H_
