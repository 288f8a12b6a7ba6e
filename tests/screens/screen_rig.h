// The screens on a test bench: the real screen machine with everything its context holds,
// built from the headless parts (a virtual clock, a software-rendered device, a null sound
// output), in a game folder of its own, driven frame by frame with a mouse and keys the test
// moves.
#ifndef TAMIRU_TESTS_SCREENS_SCREEN_RIG_H_
#define TAMIRU_TESTS_SCREENS_SCREEN_RIG_H_

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio_output.h"
#include "platform/window.h"
#include "screens/screen_machine.h"
#include "tests/support/temp_dir.h"

namespace tamiru::testing {

// A window that only has keys, set by the test.
class KeyWindow final : public Window {
 public:
  bool Create(const WindowSpec&) override { return false; }
  void Show() override {}
  void Hide() override {}
  void SetCaption(std::string_view) override {}
  bool SetFullScreen(bool) override { return false; }
  bool IsForeground() const override { return true; }
  bool PollEvent(WindowEvent*) override { return false; }
  bool WaitEvent(WindowEvent*, int) override { return false; }
  bool IsKeyDown(Key key) const override { return keys[static_cast<size_t>(key)]; }
  bool SetClipboardText(std::string_view) override { return false; }
  int ControllerCount() const override { return 0; }
  bool ReadController(int, ControllerState*) const override { return false; }
  std::unique_ptr<GraphicsDevice> CreateGraphicsDevice(int, int) override { return nullptr; }

  std::array<bool, static_cast<size_t>(Key::kCount)> keys{};
};

// Message boxes: every box is kept; questions take the queued answers (no when none is left).
class RecordedBoxes final : public Dialogs {
 public:
  struct Box {
    std::string caption;
    std::string text;
  };
  void Inform(std::string_view caption, std::string_view text, DialogIcon) override;
  bool AskYesNo(std::string_view caption, std::string_view text, DialogIcon) override;

  std::vector<Box> boxes;
  std::deque<bool> answers;
};

// What the game told the player's aids, one line each in order: "message: TEXT",
// "whole: TEXT", "choices: A | B", "screen: NAME", "item: TEXT", "box: CAPTION: TEXT".
class RecordedNarration final : public Narration {
 public:
  void MessageStarted(std::string_view text) override { Add("message: ", text); }
  void MessageFinished(std::string_view text) override { Add("whole: ", text); }
  void ChoicesOpened(const std::vector<std::string>& choices) override {
    std::string joined;
    for (const std::string& choice : choices)
      joined += (joined.empty() ? "" : " | ") + choice;
    Add("choices: ", joined);
  }
  void ScreenOpened(std::string_view name) override { Add("screen: ", name); }
  void Pointed(std::string_view item) override { Add("item: ", item); }
  void BoxShown(std::string_view caption, std::string_view text) override {
    Add("box: ", std::string(caption) + ": " + std::string(text));
  }

  std::vector<std::string> told;

 private:
  void Add(std::string_view kind, std::string_view text) {
    told.push_back(std::string(kind) + std::string(text));
  }
};

// What the screens asked of the window.
class RecordedApp final : public AppControl {
 public:
  explicit RecordedApp(RecordedBoxes& boxes) : boxes(boxes) {}
  bool AskExitAndClose() override;
  void RequestClose() override { ++closeRequests; }
  void SetCaption(std::string_view text) override { caption = text; }
  void SwitchDisplayMode(bool fullScreen) override { this->fullScreen = fullScreen; }
  bool TakeDisplayModeChange() override {
    const bool changed = displayModeChanged;
    displayModeChanged = false;
    return changed;
  }

  RecordedBoxes& boxes;
  int exitQuestions = 0;
  int closeRequests = 0;
  std::string caption;
  bool fullScreen = false;
  bool displayModeChanged = false;
};

class ScreenRig {
 public:
  // Makes the rig in a fresh game folder (the current directory while the rig lives). With
  // `newGameScript` given, the game starts a new game with it right after start-up.
  explicit ScreenRig(std::string newGameScript = {});
  ~ScreenRig();

  // Writes a file of the game; scripts under data/scp are turned into Shift-JIS with CR LF.
  void WriteGameFile(std::string_view path, std::string_view content);

  // Runs frames: the clock moves 16 ms, then the machine steps.
  void Frame(int count = 1);
  // Runs frames until `done` holds (false when it did not within `limit` frames).
  bool RunUntil(const std::function<bool()>& done, int limit = 2000);
  // Boot, Init, and on to the first screen at Enter.
  void Start();

  // The mouse as the window records it.
  void MoveTo(int x, int y);
  void LeftDown();
  void LeftUp();
  void RightDown();
  void RightUp();
  void Wheel(int delta);
  // A left click at (x, y): down in one frame, up in the next.
  void Click(int x, int y);
  void RightClick();
  // A key: down in one frame, up in the next.
  void Tap(Key key);

  ScreenMode mode() const { return machine->state.screenMode; }
  ScreenPhase phase() const { return machine->state.screenPhase; }
  // A layer set of the machine by its dump name; null when it does not exist.
  const LayerManager* Set(std::string_view name) const;

  TempDir dir;
  ScopedCurrentDir inGame{dir.path()};
  VirtualClock clock;
  CrtRandom random;
  std::unique_ptr<GraphicsDevice> device;
  MotionTable motions;
  MouseState mouse;
  KeyWindow window;
  InputDevice input{window};
  NullAudioOutput* audio = nullptr;
  SoundDevice soundDevice;
  SystemSounds sounds;
  RecordedBoxes boxes;
  RecordedNarration narration;
  std::unique_ptr<SoundChannels> channels;
  ConfigRecord config;
  PlayerFiles playerFiles;
  ConfigStore configStore{config, playerFiles, "config/conf.dat"};
  GameSession session;
  std::unique_ptr<FontRasteriser> fonts;
  std::unique_ptr<TextRenderer> renderer;
  InterfaceText text;
  Installation installation;
  RecordedApp app{boxes};
  FileReports fileReports;
  std::unique_ptr<ScreenContext> context;
  std::unique_ptr<ScreenMachine> machine;
};

// The Shift-JIS, CR LF form of a script written in UTF-8 with LF.
std::string ShiftJisScript(std::string_view utf8);

}  // namespace tamiru::testing

#endif  // TAMIRU_TESTS_SCREENS_SCREEN_RIG_H_
