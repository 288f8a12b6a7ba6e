// What the state dump and the run's driver may see of the running game: read-only.
#ifndef TAMIRU_SHELL_GAME_VIEW_H_
#define TAMIRU_SHELL_GAME_VIEW_H_

#include <cstdint>
#include <string>

#include "input/mouse_state.h"
#include "platform/graphics_device.h"
#include "records/config_record.h"
#include "screens/screen_context.h"
#include "screens/screen_machine.h"
#include "sound/sound_channels.h"
#include "sound/sound_device.h"
#include "sound/system_sounds.h"

namespace tamiru {

class GameView {
 public:
  // The number of the current frame: in a headless run the frame whose time the virtual clock
  // shows (frame k runs at k x 16 ms); in a desktop run the frames run so far.
  virtual int64_t CurrentFrame() const = 0;
  // Milliseconds since start on the run's clock.
  virtual int64_t ClockMs() const = 0;

  // The screen machine; null before the game has started.
  virtual const ScreenMachine* Machine() const = 0;
  virtual const GameSession& Session() const = 0;
  virtual const ConfigRecord& Config() const = 0;

  // The window: whether closing asks first (0 never, 1 asks, 2 asking now, 3 the player said
  // yes), the display mode, the caption (Shift-JIS), the mouse as the window recorded it.
  virtual int CloseConfirmMode() const = 0;
  virtual bool IsFullScreen() const = 0;
  virtual const std::string& Caption() const = 0;
  virtual const MouseState& Mouse() const = 0;

  // The sound: whether a device plays it, the eight channels, the two system sounds and the
  // four volume groups.
  virtual bool SoundOpen() const = 0;
  virtual const SoundChannels& Channels() const = 0;
  virtual const SystemSounds& Sounds() const = 0;
  virtual const SoundDevice& Sound() const = 0;

  // Reads back the picture shown last; false when none was drawn.
  virtual bool ReadPicture(Picture* picture) const = 0;

 protected:
  ~GameView() = default;
};

}  // namespace tamiru

#endif  // TAMIRU_SHELL_GAME_VIEW_H_
