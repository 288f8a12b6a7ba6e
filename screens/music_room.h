// The music room, opened from the title's extras: nine buttons that each play one of the
// game's music tracks (bgm-00 to bgm-08), the chosen one shown pressed, and the way back to
// the title, which stops the music. The arrow keys move a cursor over the buttons (the tracks
// first) and the decide key presses the one it is on.
#ifndef TAMIRU_SCREENS_MUSIC_ROOM_H_
#define TAMIRU_SCREENS_MUSIC_ROOM_H_

#include <memory>
#include <vector>

#include "screens/buttons.h"
#include "screens/key_cursor.h"
#include "screens/screen.h"
#include "screens/screen_context.h"

namespace tamiru {

class MusicRoom final : public Screen {
 public:
  static constexpr int kTracks = 9;

  explicit MusicRoom(ScreenContext& ctx);

  Transition Enter() override;
  Transition Run() override;
  Transition Leave() override;
  void LiveSets(std::vector<LayerManager*>* sets) override;
  void NamedSets(std::vector<NamedLayerSet>* sets) const override;

 private:
  ScreenContext& ctx;
  std::unique_ptr<LayerManager> set;
  std::vector<ButtonSpec> buttons;
  ButtonPanel panel;
  KeyCursor cursor;
  int32_t chosen = -1;  // the element of the track playing, or -1
};

}  // namespace tamiru

#endif  // TAMIRU_SCREENS_MUSIC_ROOM_H_
