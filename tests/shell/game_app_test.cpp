#include "shell/game_app.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/system.h"
#include "shell/program.h"
#include "shell/registry_key.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

using Type = WindowEvent::Type;

// A headless game driven by hand: its window events, its frames and its end.
class GameAppTest : public ::testing::Test {
 protected:
  GameAppTest() {
    // The instance lock of these runs lives in the test's own directory.
    setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    MakeGame();
  }

  // A new platform (its clock at 0, its instance lock free) and game.
  void MakeGame() {
    app.reset();
    platform.reset();
    PlatformOptions options;
    options.headless = true;
    options.registryPath = dir.Join("user.reg");
    platform = MakePlatform(std::move(options));
    app = std::make_unique<GameApp>(*platform, RunOptions{}, Installation{}, PlayerFiles{});
  }

  void Send(Type type, int x = 0, int y = 0, int wheel = 0,
            MouseButton button = MouseButton::kLeft) {
    WindowEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.wheelDelta = wheel;
    event.button = button;
    app->HandleEvent(event);
  }
  void PressKey(Key key, bool alt = false) {
    WindowEvent event;
    event.type = Type::kKeyDown;
    event.key = key;
    event.alt = alt;
    app->HandleEvent(event);
  }
  const std::vector<DialogRecord>& Dialogs() { return platform->dialogs->Records(); }
  // Starts the game as a run does (graphics, text, sound, screens), in the test's folder: its
  // first frames make the save and config folders where they run.
  void StartGame() {
    keepDir.emplace(dir.path());
    ASSERT_TRUE(app->Start());
  }

  testing::TempDir dir;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<GameApp> app;
  std::optional<testing::ScopedCurrentDir> keepDir;
};

TEST_F(GameAppTest, MouseEventsSetLevelsAndEdges) {
  StartGame();
  const MouseState& mouse = app->Mouse();
  Send(Type::kMouseMove, 120, 340);
  Send(Type::kButtonDown);
  EXPECT_EQ(mouse.mouseX, 120);
  EXPECT_EQ(mouse.mouseY, 340);
  EXPECT_EQ(mouse.mouseMoved, 1);
  EXPECT_EQ(mouse.leftDown, 1);
  EXPECT_EQ(mouse.leftUp, 0);
  EXPECT_FALSE(mouse.LeftClicked());
  Send(Type::kButtonUp);
  EXPECT_TRUE(mouse.LeftClicked());
  Send(Type::kButtonDown, 0, 0, 0, MouseButton::kRight);
  Send(Type::kButtonDown, 0, 0, 0, MouseButton::kMiddle);
  Send(Type::kButtonUp, 0, 0, 0, MouseButton::kMiddle);
  EXPECT_EQ(mouse.rightDown, 1);
  EXPECT_EQ(mouse.middleUp, 1);
  EXPECT_EQ(mouse.middleDown, 0);
  Send(Type::kWheel, 10, 20, -120);
  EXPECT_EQ(mouse.wheelDelta, -120);
  EXPECT_EQ(mouse.mouseX, 10);

  // The end of a frame clears the edges; down and up are levels and stay.
  app->Frame();
  EXPECT_EQ(mouse.mouseMoved, 0);
  EXPECT_EQ(mouse.leftChanged, 0);
  EXPECT_EQ(mouse.rightChanged, 0);
  EXPECT_EQ(mouse.middleChanged, 0);
  EXPECT_EQ(mouse.wheelDelta, 0);
  EXPECT_EQ(mouse.leftUp, 1);
  EXPECT_EQ(mouse.rightDown, 1);
  app->Stop();
}

TEST_F(GameAppTest, EscapeAsksAndNoKeepsRunningThenYesEnds) {
  PressKey(Key::kEscape);
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0].caption, "終了確認");
  EXPECT_EQ(Dialogs()[0].text, "終了しますか？");
  EXPECT_EQ(Dialogs()[0].answer, "no");
  EXPECT_EQ(app->CloseConfirmMode(), 1);
  EXPECT_FALSE(app->Quitting());

  // Yes closes, and the close does not ask a second time.
  platform->answers.Push(true);
  PressKey(Key::kEscape);
  EXPECT_EQ(Dialogs().size(), 2u);
  EXPECT_EQ(app->CloseConfirmMode(), 3);
  EXPECT_TRUE(app->Quitting());
}

TEST_F(GameAppTest, TheCloseBoxAsksAndTheSystemsEndDoesNot) {
  Send(Type::kClose);
  EXPECT_EQ(Dialogs().size(), 1u);
  EXPECT_FALSE(app->Quitting());
  platform->answers.Push(true);
  Send(Type::kClose);
  EXPECT_EQ(Dialogs().size(), 2u);
  EXPECT_TRUE(app->Quitting());

  // Ctrl+C in a terminal ends the game normally, without a question nobody may answer.
  GameApp other(*platform, RunOptions{}, Installation{}, PlayerFiles{});
  WindowEvent terminate;
  terminate.type = Type::kTerminate;
  other.HandleEvent(terminate);
  EXPECT_TRUE(other.Quitting());
  EXPECT_EQ(other.CloseConfirmMode(), 3);
  EXPECT_EQ(Dialogs().size(), 2u);
}

TEST_F(GameAppTest, DisplayKeys) {
  PressKey(Key::kReturn, /*alt=*/true);
  EXPECT_TRUE(app->IsFullScreen());
  PressKey(Key::kReturn, true);
  EXPECT_FALSE(app->IsFullScreen());
  // Return without Alt switches nothing.
  PressKey(Key::kReturn);
  EXPECT_FALSE(app->IsFullScreen());

  // The Kanji key is swallowed.
  PressKey(Key::kKanji);
  EXPECT_FALSE(app->Quitting());
  EXPECT_TRUE(Dialogs().empty());

  // The maximize command switches to full screen too, and never back.
  Send(Type::kMaximize);
  EXPECT_TRUE(app->IsFullScreen());
  Send(Type::kMaximize);
  EXPECT_TRUE(app->IsFullScreen());
}

TEST_F(GameAppTest, ScreensReachTheWindowThroughTheGame) {
  StartGame();
  ScreenMachine& machine = *app->machine();

  // F12 opens the shortcut menu; a second F12 while it is shown leaves its phase alone.
  PressKey(Key::kF12);
  EXPECT_TRUE(machine.shortcutMenu().shown());
  EXPECT_EQ(machine.shortcutMenu().shortcutPhase, ShortcutMenu::kBuild);

  // An exit request asks at the end of the frame: no keeps the game, yes closes it without a
  // second question.
  machine.state.exitRequest = 2;
  app->Frame();
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0].text, "終了しますか？");
  EXPECT_EQ(machine.state.exitRequest, 0);
  EXPECT_EQ(app->CloseConfirmMode(), 1);
  EXPECT_FALSE(app->Quitting());

  machine.state.exitRequest = 2;
  platform->answers.Push(true);
  app->Frame();
  EXPECT_EQ(app->CloseConfirmMode(), 3);
  // The close it asked for is taken with the next event.
  Send(Type::kFocusGained);
  EXPECT_TRUE(app->Quitting());
  EXPECT_EQ(Dialogs().size(), 2u);
  app->Stop();
}

// Notes when each frame ran on the game's clock, and ends the run after its last one.
class FrameTimes final : public RunObserver {
 public:
  FrameTimes(GameApp& game, const VirtualClock& clock, size_t frames)
      : game(game), clock(clock), frames(frames) {}
  void AfterFrame() override {
    times.push_back(clock.NowMicros() / 1000);
    if (times.size() == frames)
      game.EndRun();
  }
  void BeforeEnd() override {}

  std::vector<int64_t> times;

 private:
  GameApp& game;
  const VirtualClock& clock;
  size_t frames;
};

TEST_F(GameAppTest, OnTheDesktopTheFramesThatFellDueWhileTheWindowOpenedRunAtOnce) {
  // The virtual clock stands for the desktop's: the game is not told it is virtual, and the
  // headless window's waits move it on. Its sound then goes to SDL's device that plays nothing.
  keepDir.emplace(dir.path());
  const char* driver = getenv("SDL_AUDIODRIVER");
  const std::optional<std::string> earlierDriver =
      driver != nullptr ? std::optional<std::string>(driver) : std::nullopt;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  struct Case {
    bool desktop;
    int64_t openingMs;  // from the game's making to its window's
    std::vector<int64_t> frameMs;
  };
  const Case cases[] = {
      // Frames 1 to 7 were due at 0, 16, ..., 96 ms: they run at once, then on time.
      {true, 100, {100, 100, 100, 100, 100, 100, 100, 112, 128}},
      // An opening of more than twelve frames starts a new timeline instead of racing.
      {true, 300, {300, 316, 332}},
      // A run on the virtual clock starts its timeline with the window, frame 1 an interval on.
      {false, 50, {66, 82, 98}},
  };
  for (const Case& c : cases) {
    MakeGame();
    VirtualClock& clock = *platform->virtualClock;
    platform->virtualClock = c.desktop ? nullptr : &clock;
    FrameTimes frames(*app, clock, c.frameMs.size());
    app->SetObserver(&frames);
    clock.AdvanceMs(c.openingMs);
    EXPECT_EQ(app->Run(), 0);
    platform->virtualClock = &clock;
    EXPECT_EQ(frames.times, c.frameMs) << "desktop " << c.desktop << ", opening " << c.openingMs;
  }
  if (earlierDriver)
    setenv("SDL_AUDIODRIVER", earlierDriver->c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

TEST_F(GameAppTest, F11SavesThePictureShownInThePicturesFolder) {
  setenv("XDG_PICTURES_DIR", dir.Join("pictures").c_str(), 1);
  StartGame();
  app->Frame();
  ::testing::internal::CaptureStderr();
  PressKey(Key::kF11);
  const std::string err = ::testing::internal::GetCapturedStderr();
  unsetenv("XDG_PICTURES_DIR");
  // The virtual calendar starts at 2000-01-01 00:00:00.
  const std::string path = dir.Join("pictures/tamiru/tamiru-2000-01-01_00-00-00.png");
  EXPECT_EQ(err, "tamiru: screenshot saved to " + path + "\n");
  EXPECT_EQ(testing::ReadFile(path).substr(1, 3), "PNG");
  // It is the program's key, not the game's: no close, no box.
  EXPECT_FALSE(app->Quitting());
  EXPECT_TRUE(Dialogs().empty());
  app->Stop();
}

TEST_F(GameAppTest, TheGameIsTheNamedFolderOrTheInstalledOne) {
  RunOptions named;
  named.gameDir = dir.Join("named");
  std::optional<Installation> found = FindInstallation(named, *platform);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->installDir, dir.Join("named"));
  EXPECT_EQ(found->cdPath, dir.Join("named") + "/");
  EXPECT_EQ(found->installType, 0u);

  const std::string game = dir.Join("game");
  RegistryKey key(*platform->registry, kCurrentUser, "Software\\velmorado");
  const std::string path = key.FullPath("tamiru");
  platform->registry->WriteString(path, "instpath", game);
  platform->registry->WriteString(path, "CDPath", game + "/");
  platform->registry->WriteNumber(path, "insttype", 2);
  found = FindInstallation(RunOptions{}, *platform);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->installDir, game);
  EXPECT_EQ(found->cdPath, game + "/");
  EXPECT_EQ(found->installType, 2u);
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(GameAppTest, MissingOrMistypedInstallationValuesStopTheStart) {
  RegistryKey key(*platform->registry, kCurrentUser, "Software\\velmorado");
  std::string path = key.FullPath("tamiru");
  platform->registry->WriteString(path, "instpath", dir.path());
  platform->registry->WriteString(path, "CDPath", dir.path() + "/");
  // "insttype" is missing.
  EXPECT_FALSE(FindInstallation(RunOptions{}, *platform).has_value());
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0].caption, "エラー");
  EXPECT_EQ(Dialogs()[0].text, "インストールされていません。\nSetup.exeを実行してください");

  // A value of another type counts as missing too.
  platform->registry->WriteNumber(path, "insttype", 0);
  platform->registry->WriteNumber(path, "instpath", 5);
  EXPECT_FALSE(FindInstallation(RunOptions{}, *platform).has_value());
  EXPECT_EQ(Dialogs().size(), 2u);
}

}  // namespace
}  // namespace tamiru
