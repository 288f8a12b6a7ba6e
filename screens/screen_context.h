// What the screens use of the game, handed to them once by the application object.
//
// The application owns the window, the devices and everything that lasts the whole run; the
// screens reach those only through this context (never through the application itself), and
// the few things only the window can do through AppControl.
#ifndef TAMIRU_SCREENS_SCREEN_CONTEXT_H_
#define TAMIRU_SCREENS_SCREEN_CONTEXT_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "input/input_device.h"
#include "input/mouse_state.h"
#include "layers/layer_manager.h"
#include "layers/motion.h"
#include "layers/text_renderer.h"
#include "platform/clock.h"
#include "platform/crt_random.h"
#include "platform/dialogs.h"
#include "platform/font_rasteriser.h"
#include "platform/graphics_device.h"
#include "records/config_record.h"
#include "records/player_files.h"
#include "script/backlog_store.h"
#include "script/game_state_block.h"
#include "script/narration.h"
#include "script/variable_store.h"
#include "sound/sound_channels.h"
#include "sound/sound_device.h"
#include "sound/system_sounds.h"

namespace tamiru {

// The installation values, read once at start and kept for the whole run.
struct Installation {
  std::string installDir;
  // Where large pictures stay for installation type 2; kept with its trailing separator.
  std::string cdPath;
  uint32_t installType = 0;

  // The name a large picture is read from: behind the medium's path for installation type 2.
  std::string MediumPicture(std::string_view name) const {
    return installType == 2 ? cdPath + std::string(name) : std::string(name);
  }
};

// The scenario's state that outlives its screen: the interface modes the scripts and the
// scenario screen share, the saved-game record, the message history and the variables.
struct GameSession {
  int32_t skipMode = 0;  // 0 off, 1 on, 2 switching off
  int32_t autoMode = 0;  // the same
  int32_t ifMode = 0;    // the game-screen interface (text window, buttons) is shown: 1 or more
  int32_t messageHidden = 0;  // 1 while the player has hidden the message window
  GameStateBlock gameState;
  BacklogStore backlog;
  VariableStore variables;
};

// The fonts of the interface: 15, 20 and 22 pixels high, in the Gothic face. Without a
// Japanese face installed there is no renderer and no text is drawn.
struct InterfaceText {
  static constexpr int kSmall = 0;   // 15 pixels: slot captions
  static constexpr int kMedium = 1;  // 20 pixels: slot summaries
  static constexpr int kLarge = 2;   // 22 pixels

  FontRasteriser* fonts = nullptr;
  TextRenderer* renderer = nullptr;
  std::array<int32_t, 3> interfaceFonts{};

  // Takes the installed fonts and makes the three interface fonts from them.
  void Open(FontRasteriser& installed, TextRenderer& textRenderer);

  // The message font the settings choose (face 103 is the Gothic face, anything else the
  // Mincho face), 22 pixels high and 11 wide.
  int32_t MessageFont(int32_t messageFontFace) const;
};

// What only the application's window can do.
class AppControl {
 public:
  virtual ~AppControl() = default;
  // Asks the exit question; on yes the window closes without asking again. True for yes.
  virtual bool AskExitAndClose() = 0;
  // Sends the window its close message, which asks the exit question like any close.
  virtual void RequestClose() = 0;
  // Sets the window caption (Shift-JIS).
  virtual void SetCaption(std::string_view text) = 0;
  // Switches the window to full screen or back.
  virtual void SwitchDisplayMode(bool fullScreen) = 0;
  // Whether the player switched between window and full screen by other means (Alt+Enter,
  // the maximize box) since the last call.
  virtual bool TakeDisplayModeChange() = 0;
};

struct ScreenContext {
  GraphicsDevice& device;
  const Clock& clock;
  CrtRandom& random;
  MotionTable& motions;
  // This frame's mouse (the window's record of it) and keys (polled by the machine).
  MouseState& mouse;
  InputDevice& input;
  SystemSounds& sounds;
  SoundDevice& soundDevice;
  SoundChannels& channels;
  ConfigRecord& config;
  ConfigStore& configStore;
  GameSession& session;
  Dialogs& dialogs;
  const InterfaceText& text;
  const Installation& installation;
  AppControl& app;
  FileReports& fileReports;
  // Where the settings file, the saves and the slot lists live.
  const PlayerFiles& playerFiles;
  // The player's aids (speech, the clipboard).
  Narration& narration;

  // A new, empty layer set for the 800x600 picture.
  std::unique_ptr<LayerManager> NewLayerSet() const {
    auto set = std::make_unique<LayerManager>(device, clock, random);
    set->SetFileReports(&fileReports);
    return set;
  }
  const KeyRecord& Keys() const { return input.Record(); }
  // Writes the settings record to config/conf.dat (a failure is said once on standard error).
  Status StoreConfig() const { return configStore.Store(); }
  // Puts the settings' four volumes into the volume groups: music into 2, effects into 1,
  // system sounds into 0, voice into 3.
  void ApplyVolumes() const;
  // Layer sets advance 2 to the power speedExponent updates a frame (the exponent used within
  // 0..6, whatever the settings file holds).
  int UpdatesPerFrame() const;
  // Stops sound channels first..last.
  void StopChannels(int first, int last) const;
  // The motion of the table at a fixed index (the fifteen system motions come first).
  Motion* SystemMotion(int32_t index) const {
    return index >= 0 && index < motions.size() ? &motions.at(index) : nullptr;
  }
};

}  // namespace tamiru

#endif  // TAMIRU_SCREENS_SCREEN_CONTEXT_H_
