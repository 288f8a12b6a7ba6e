// The demo played without a mouse, twice: by keys alone, through the input file of a headless
// run, and by a game pad alone, held in-process by a window that reports one controller. Both
// go the same way from the logo on: the picture gallery (a picture opened in the viewer), the
// music room (a track played), a new game, a save into the first slot, the config screen (the
// music volume a step down) and the message history; and both come to the same state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/input_script.h"
#include "platform/platform.h"
#include "records/config_record.h"
#include "shell/game_app.h"
#include "shell/state_dump.h"
#include "tests/e2e/demo_game.h"

namespace tamiru {
namespace {

using testing::DemoGame;
using testing::Json;

// What the player does: keys pressed at frames (each held two frames), and the dumps the test
// looks at, by name at the frame after which they are taken.
struct Plan {
  std::vector<std::pair<int, Key>> presses;
  std::vector<std::pair<int, std::string>> dumps;
  int frames = 0;
};

Plan NoMousePlan() {
  Plan plan;
  int frame = 20;
  // A press, and the frames until the next.
  auto press = [&](Key key, int after = 6) {
    plan.presses.emplace_back(frame, key);
    frame += after;
  };
  auto presses = [&](std::initializer_list<Key> keys) {
    for (Key key : keys)
      press(key);
  };
  auto dump = [&](const char* name) { plan.dumps.emplace_back(frame, name); };
  // The logo, then the notice; the title fades in.
  press(Key::kReturn, 20);
  press(Key::kReturn, 70);
  // Down to the extras, whose first row is the picture gallery; it settles for ten frames.
  presses({Key::kDown, Key::kDown, Key::kDown, Key::kReturn, Key::kUp, Key::kUp});
  press(Key::kReturn, 20);
  // The first picture (the only one unlocked) in the viewer, closed again; then the way back
  // to the title, which fades in again.
  press(Key::kRight);
  press(Key::kReturn, 10);
  dump("viewer");
  presses({Key::kReturn, Key::kDown, Key::kRight, Key::kRight});
  press(Key::kReturn, 80);
  // The extras' music room, its first track, and back.
  presses({Key::kDown, Key::kDown, Key::kDown, Key::kReturn});
  press(Key::kReturn, 10);
  press(Key::kDown);
  press(Key::kReturn, 10);
  dump("music");
  presses({Key::kDown, Key::kDown, Key::kDown});
  press(Key::kReturn, 80);
  // A new game, four messages on.
  press(Key::kDown);
  press(Key::kReturn, 60);
  for (int i = 0; i < 4; ++i)
    press(Key::kReturn, 15);
  // S saves into the first slot (the save screen settles first) and the game goes on.
  press(Key::kS, 20);
  press(Key::kDown);
  press(Key::kReturn, 10);
  dump("saved");
  // C opens the settings: down to the music volume, a step left, and back with C.
  press(Key::kC, 20);
  presses({Key::kDown, Key::kDown, Key::kDown, Key::kDown});
  press(Key::kLeft, 10);
  dump("config");
  press(Key::kC, 20);
  // B opens the message history: a step back, and back with C.
  press(Key::kB, 10);
  press(Key::kUp, 10);
  dump("backlog");
  press(Key::kC, 20);
  plan.frames = frame;
  return plan;
}

// The plan as the lines of an input file.
std::string InputFile(const Plan& plan) {
  std::string lines;
  for (const auto& [frame, key] : plan.presses) {
    const std::string name(NameOfKey(key));
    lines += std::to_string(frame) + " key " + name + " down\n";
    lines += std::to_string(frame + 2) + " key " + name + " up\n";
  }
  for (const auto& [frame, name] : plan.dumps)
    lines += std::to_string(frame) + " dump " + name + ".json\n";
  return lines;
}

// A window with one game pad, which the test holds; everything else is the window it wraps.
class PadWindow final : public Window {
 public:
  explicit PadWindow(std::unique_ptr<Window> wrapped) : inner(std::move(wrapped)) {}

  bool Create(const WindowSpec& spec) override { return inner->Create(spec); }
  void Show() override { inner->Show(); }
  void Hide() override { inner->Hide(); }
  void SetCaption(std::string_view utf8) override { inner->SetCaption(utf8); }
  bool SetFullScreen(bool fullScreen) override { return inner->SetFullScreen(fullScreen); }
  bool IsForeground() const override { return inner->IsForeground(); }
  bool PollEvent(WindowEvent* event) override { return inner->PollEvent(event); }
  bool WaitEvent(WindowEvent* event, int timeoutMs) override {
    return inner->WaitEvent(event, timeoutMs);
  }
  bool IsKeyDown(Key key) const override { return inner->IsKeyDown(key); }
  int ControllerCount() const override { return 1; }
  bool ReadController(int, ControllerState* state) const override {
    *state = pad;
    return true;
  }
  bool SetClipboardText(std::string_view utf8) override { return inner->SetClipboardText(utf8); }
  std::unique_ptr<GraphicsDevice> CreateGraphicsDevice(int width, int height) override {
    return inner->CreateGraphicsDevice(width, height);
  }

  ControllerState pad;

 private:
  std::unique_ptr<Window> inner;
};

// Holds the plan's presses on the pad, frame by frame: Up and Down on the left stick, Left and
// Right on the direction pad, the other keys on the buttons that stand for them. Writes the
// dumps into `folder` and ends the run after the plan's last frame.
class PadPlayer final : public RunObserver {
 public:
  PadPlayer(const Plan& plan,
            GameApp& game,
            PadWindow& window,
            const Platform& platform,
            const DemoGame& folder)
      : plan(plan), game(game), window(window), platform(platform), folder(folder) {}

  void AfterFrame() override {
    const int64_t frame = game.CurrentFrame();
    for (const auto& [at, name] : plan.dumps) {
      if (at == frame)
        WriteDump(name + ".json");
    }
    // The pad as the next frame reads it; where each press found the game is kept, to say
    // where a run went astray.
    ControllerState pad;
    for (const auto& [at, key] : plan.presses) {
      if (frame + 1 >= at && frame + 1 < at + 2)
        Hold(key, &pad);
      if (frame + 1 == at && game.Machine() != nullptr) {
        trace += std::to_string(at) + " " + std::string(NameOfKey(key)) + " on " +
                 std::to_string(game.Machine()->state.screenMode) + "/" +
                 std::to_string(game.Machine()->state.screenPhase) + "\n";
      }
    }
    window.pad = pad;
    if (frame >= plan.frames && !ended) {
      ended = true;
      game.EndRun();
    }
  }
  void BeforeEnd() override { WriteDump("d.json"); }

  // Each press with the screen and phase it found: "FRAME KEY on MODE/PHASE".
  std::string trace;

 private:
  static void Hold(Key key, ControllerState* pad) {
    switch (key) {
      case Key::kUp:
        pad->y = -1000;
        return;
      case Key::kDown:
        pad->y = 1000;
        return;
      default:
        break;
    }
    for (int b = 0; b < ControllerState::kButtonCount; ++b) {
      if (kControllerKeys[b] == key)
        pad->buttons[static_cast<size_t>(b)] = true;
    }
  }
  void WriteDump(const std::string& name) const {
    std::ofstream(folder.dir() + "/" + name) << BuildStateDump(&game, platform.dialogs->Records());
  }

  const Plan& plan;
  GameApp& game;
  PadWindow& window;
  const Platform& platform;
  const DemoGame& folder;
  bool ended = false;
};

class NoMouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first event picture is unlocked, as playing the story up to it would.
    game.WriteConfig([](ConfigRecord& config) { config.UnlockPicture(1, 1); });
  }

  // Plays the plan in-process with the pad.
  void PlayWithThePad() {
    setenv("XDG_RUNTIME_DIR", (game.dir() + "/runtime").c_str(), 1);
    PlatformOptions options;
    options.headless = true;
    std::unique_ptr<Platform> platform = MakePlatform(std::move(options));
    auto pad = std::make_unique<PadWindow>(std::move(platform->window));
    PadWindow& padWindow = *pad;
    platform->window = std::make_unique<ScriptedWindow>(
        std::move(pad), std::vector<ScriptedEvent>{}, platform->answers);
    testing::ScopedCurrentDir inGame(game.GamePath(""));
    RunOptions runOptions;
    runOptions.seed = 1;
    Installation installation;
    installation.installDir = game.GamePath("");
    GameApp app(*platform, runOptions, installation, PlayerFiles{});
    platform->dialogs->SetFrameSource([&app] { return app.CurrentFrame(); });
    platform->window->SetFrameSource([&app] { return app.DueFrame(); });
    PadPlayer player(plan, app, padWindow, *platform, game);
    app.SetObserver(&player);
    ASSERT_EQ(app.Run(), 0);
    padTrace = player.trace;
  }

  // What both ways of playing must have done, seen in their dumps and files.
  void ExpectPlayed() {
    auto screen = [](const Json& dump) { return dump["screenMode"].Number(); };
    // The picture gallery's viewer shows the first event picture.
    const Json viewer = game.Dump("viewer.json");
    EXPECT_EQ(screen(viewer), kScreenCgGallery);
    const Json& picture = viewer["layerSets"]["gallery"][19];
    EXPECT_EQ(picture["picture"].String(), "data/ev/ev_01_01.png");
    EXPECT_EQ(picture["A"].Number(), 1);
    // The music room plays its first track.
    const Json music = game.Dump("music.json");
    EXPECT_EQ(screen(music), kScreenBgmRoom);
    bool playing = false;
    for (const Json& channel : music["sound"]["channels"].Items())
      playing |= channel["file"].String() == "data/bgm/bgm-00.ogg" && channel["playing"].Bool();
    EXPECT_TRUE(playing) << music["sound"]["channels"].Text();
    // Saved into the first slot of the first page, and back in the game.
    const Json saved = game.Dump("saved.json");
    EXPECT_EQ(screen(saved), kScreenGame);
    EXPECT_EQ(saved["config"]["lastSavePage"].Number(), 1);
    EXPECT_EQ(saved["config"]["lastSaveSlot"].Number(), 0);
    EXPECT_TRUE(testing::FileExists(game.GamePath("save/save01.dat")));
    // The music volume a step down, in the sound at once.
    const Json config = game.Dump("config.json");
    EXPECT_EQ(screen(config), kScreenConfig);
    EXPECT_EQ(config["config"]["sliderKnobX"][2].Number(), 425);
    EXPECT_FLOAT_EQ(static_cast<float>(config["config"]["volumeA"].Number()),
                    ConfigRecord::VolumeForKnob(425));
    // The message history a message back, its rows written.
    const Json backlog = game.Dump("backlog.json");
    EXPECT_EQ(screen(backlog), kScreenBacklog);
    EXPECT_FALSE(backlog["layerSets"]["backlogText"][0]["text"].String().empty());
    // Back in the game at the end, without a box on the way, and the settings kept.
    const Json end = game.Dump("d.json");
    EXPECT_EQ(screen(end), kScreenGame);
    EXPECT_EQ(end["dialogs"].size(), 0u) << end["dialogs"].Text();
    ConfigRecord stored;
    stored.Load(game.GamePath("config/conf.dat"));
    EXPECT_EQ(stored.sliderKnobX[2], 425);
    EXPECT_TRUE(stored.IsPictureUnlocked(1, 0));  // seen in the gallery
  }

  DemoGame game;
  const Plan plan = NoMousePlan();
  std::string padTrace;
};

TEST_F(NoMouseTest, TheDemoPlaysByKeysAlone) {
  const testing::ProcessResult r = game.Play(InputFile(plan), plan.frames);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ExpectPlayed();
}

TEST_F(NoMouseTest, TheDemoPlaysByAGamePadAlone) {
  PlayWithThePad();
  SCOPED_TRACE("the presses:\n" + padTrace);
  ExpectPlayed();
}

}  // namespace
}  // namespace tamiru
