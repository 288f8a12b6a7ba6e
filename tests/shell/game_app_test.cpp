#include "shell/game_app.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "platform/platform.h"
#include "platform/system.h"
#include "shell/program.h"
#include "shell/registry_key.h"
#include "shell/run_driver.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

// A headless game with the window procedure driven by hand.
class GameAppTest : public ::testing::Test {
 protected:
  GameAppTest() {
    // The instance lock of these runs lives in the test's own directory.
    setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    PlatformOptions options;
    options.headless = true;
    options.registryPath = dir.Join("user.reg");
    platform = MakePlatform(std::move(options));
    app = std::make_unique<GameApp>(*platform, RunOptions{});
    app->Configure();
  }

  void Send(MessageType type, int x = 0, int y = 0, int wheel = 0) {
    Message m;
    m.type = type;
    m.x = x;
    m.y = y;
    m.wheelDelta = wheel;
    app->TranslateAndDispatch(m);
  }
  void PressKey(Key key, bool alt = false) {
    Message m;
    m.type = MessageType::kKeyDown;
    m.key = key;
    m.alt = alt;
    app->TranslateAndDispatch(m);
  }
  // The messages the application posted to itself, oldest first.
  std::vector<MessageType> Posted() {
    std::vector<MessageType> types;
    Message m;
    while (app->PeekAppMessage(&m)) types.push_back(m.type);
    return types;
  }
  const std::vector<DialogRecord>& Dialogs() { return platform->dialogs->Records(); }
  // Starts the game as the main loop does (graphics, then start-up), in the test's folder: its
  // first frames make the save and config folders where they run.
  void StartGame() {
    keepDir.emplace(dir.path());
    ASSERT_EQ(app->StartGraphics(), 0);
    ASSERT_EQ(app->Start(), 0);
  }

  testing::TempDir dir;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<GameApp> app;
  std::optional<testing::ScopedCurrentDir> keepDir;
};

TEST_F(GameAppTest, MouseMessagesSetLevelsAndEdges) {
  StartGame();
  Send(MessageType::kMouseMove, 120, 340);
  Send(MessageType::kLeftDown);
  EXPECT_EQ(app->mouse.mouseX, 120);
  EXPECT_EQ(app->mouse.mouseY, 340);
  EXPECT_EQ(app->mouse.mouseMoved, 1);
  EXPECT_EQ(app->mouse.leftDown, 1);
  EXPECT_EQ(app->mouse.leftUp, 0);
  EXPECT_FALSE(app->mouse.LeftClicked());
  Send(MessageType::kLeftUp);
  EXPECT_TRUE(app->mouse.LeftClicked());
  Send(MessageType::kRightDown);
  Send(MessageType::kMiddleDown);
  Send(MessageType::kMiddleUp);
  EXPECT_EQ(app->mouse.rightDown, 1);
  EXPECT_EQ(app->mouse.middleUp, 1);
  EXPECT_EQ(app->mouse.middleDown, 0);
  Send(MessageType::kMouseWheel, 10, 20, -120);
  EXPECT_EQ(app->mouse.wheelDelta, -120);
  EXPECT_EQ(app->mouse.mouseX, 10);

  // The end of a frame clears the edges; down and up are levels and stay.
  app->FrameUpdate();
  EXPECT_EQ(app->mouse.mouseMoved, 0);
  EXPECT_EQ(app->mouse.leftChanged, 0);
  EXPECT_EQ(app->mouse.rightChanged, 0);
  EXPECT_EQ(app->mouse.middleChanged, 0);
  EXPECT_EQ(app->mouse.wheelDelta, 0);
  EXPECT_EQ(app->mouse.leftUp, 1);
  EXPECT_EQ(app->mouse.rightDown, 1);
}

TEST_F(GameAppTest, EscapeAsksAndNoKeepsRunningThenAsksAgain) {
  PressKey(Key::kEscape);
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0].caption, "終了確認");
  EXPECT_EQ(Dialogs()[0].text, "終了しますか？");
  EXPECT_EQ(Dialogs()[0].answer, "no");
  EXPECT_EQ(app->closeConfirmMode, 1);
  EXPECT_TRUE(Posted().empty());

  platform->answers.Push(true);
  PressKey(Key::kEscape);
  EXPECT_EQ(Dialogs().size(), 2u);
  EXPECT_EQ(app->closeConfirmMode, 3);
  // Yes posts a close, and the close in mode 3 quits without a second question.
  ASSERT_EQ(Posted(), std::vector<MessageType>{MessageType::kClose});
  Send(MessageType::kClose);
  EXPECT_EQ(Dialogs().size(), 2u);
  EXPECT_EQ(Posted(), std::vector<MessageType>{MessageType::kQuit});
}

TEST_F(GameAppTest, CloseBoxByConfirmMode) {
  struct Case {
    int mode;
    bool answer;
    int questions;
    int modeAfter;
    bool quits;
  } cases[] = {
      {1, false, 1, 1, false},  // asked, no: stays
      {1, true, 1, 3, true},    // asked, yes: quits
      {0, false, 0, 0, true},   // never asks
      {2, false, 0, 2, true},   // a question is already up: quits at once
      {3, false, 0, 3, true},   // the player already said yes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    size_t before = Dialogs().size();
    app->closeConfirmMode = c.mode;
    if (c.answer) platform->answers.Push(true);
    Send(MessageType::kClose);
    EXPECT_EQ(Dialogs().size() - before, static_cast<size_t>(c.questions));
    EXPECT_EQ(app->closeConfirmMode, c.modeAfter);
    EXPECT_EQ(Posted() == std::vector<MessageType>{MessageType::kQuit}, c.quits);
  }
}

TEST_F(GameAppTest, AcceleratorKeys) {
  PressKey(Key::kReturn, /*alt=*/true);
  EXPECT_EQ(app->isFullScreen, 1);
  EXPECT_EQ(app->displayModeChanged, 1);
  PressKey(Key::kReturn, true);
  EXPECT_EQ(app->isFullScreen, 0);
  // Return without Alt is no accelerator.
  PressKey(Key::kReturn);
  EXPECT_EQ(app->isFullScreen, 0);

  // The Kanji key is swallowed.
  PressKey(Key::kKanji);
  EXPECT_TRUE(Posted().empty());
  EXPECT_TRUE(Dialogs().empty());

  // The maximize command switches to full screen too.
  Message maximize;
  maximize.type = MessageType::kSysCommand;
  maximize.sysCommand = SysCommand::kMaximize;
  app->TranslateAndDispatch(maximize);
  EXPECT_EQ(app->isFullScreen, 1);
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
  app->FrameUpdate();
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0].text, "終了しますか？");
  EXPECT_EQ(machine.state.exitRequest, 0);
  EXPECT_EQ(app->closeConfirmMode, 1);
  EXPECT_TRUE(Posted().empty());

  machine.state.exitRequest = 2;
  platform->answers.Push(true);
  app->FrameUpdate();
  EXPECT_EQ(app->closeConfirmMode, 3);
  EXPECT_EQ(Posted(), std::vector<MessageType>{MessageType::kClose});
  app->Shutdown();
}

TEST_F(GameAppTest, F11SavesThePictureShownInThePicturesFolder) {
  setenv("XDG_PICTURES_DIR", dir.Join("pictures").c_str(), 1);
  StartGame();
  app->FrameUpdate();
  app->Render();
  ::testing::internal::CaptureStderr();
  PressKey(Key::kF11);
  const std::string err = ::testing::internal::GetCapturedStderr();
  unsetenv("XDG_PICTURES_DIR");
  // The virtual calendar starts at 2000-01-01 00:00:00.
  const std::string path = dir.Join("pictures/tamiru/tamiru-2000-01-01_00-00-00.png");
  EXPECT_EQ(err, "tamiru: screenshot saved to " + path + "\n");
  EXPECT_EQ(testing::ReadFile(path).substr(1, 3), "PNG");
  // It is the program's key, not the game's: no command, no box.
  EXPECT_TRUE(Posted().empty());
  EXPECT_TRUE(Dialogs().empty());
  app->Shutdown();
}

TEST_F(GameAppTest, SettersKeepTheirRules) {
  app->SetCloseConfirmMode(7);
  EXPECT_EQ(app->closeConfirmMode, 3);
  app->SetCloseConfirmMode(0);
  EXPECT_EQ(app->closeConfirmMode, 0);
  EXPECT_EQ(app->SetAcceleratorTable(nullptr), 1);
  // The property name is only taken while none is set; names are cut to their 64-byte field.
  app->SetNames(std::string(100, 'x'), "", "other");
  EXPECT_EQ(app->windowClassName.size(), 63u);
  EXPECT_EQ(app->windowPropertyName, "winprop");
  EXPECT_EQ(app->targetFps, 60);
}

TEST_F(GameAppTest, EntryPointMovesIntoTheInstallationDirectory) {
  std::string game = dir.Join("game");
  dir.WriteFile("game/README", "");
  RegistryKey key(*platform->registry, kCurrentUser, "Software\\velmorado");
  std::string path = key.FullPath("tamiru");
  platform->registry->WriteString(path, "instpath", game);
  platform->registry->WriteString(path, "CDPath", game + "/");
  platform->registry->WriteNumber(path, "insttype", 2);

  testing::ScopedCurrentDir keep(dir.path());
  RunOptions options;
  options.frames = 1;
  GameApp game1(*platform, options);
  RunDriver driver(game1, {});
  game1.SetObserver(&driver);
  EXPECT_EQ(EntryPoint(game1, *platform), 0);
  EXPECT_EQ(CurrentDirectory(), game);
  EXPECT_EQ(game1.installation.cdPath, game + "/");
  EXPECT_EQ(game1.installation.installType, 2u);
}

TEST_F(GameAppTest, MissingOrMistypedInstallationValuesStopTheStart) {
  RegistryKey key(*platform->registry, kCurrentUser, "Software\\velmorado");
  std::string path = key.FullPath("tamiru");
  platform->registry->WriteString(path, "instpath", dir.path());
  platform->registry->WriteString(path, "CDPath", dir.path() + "/");
  // "insttype" is missing.
  EXPECT_EQ(EntryPoint(*app, *platform), 1);
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0].caption, "エラー");
  EXPECT_EQ(Dialogs()[0].text, "インストールされていません。\nSetup.exeを実行してください");

  // A value of another type counts as missing too.
  platform->registry->WriteNumber(path, "insttype", 0);
  platform->registry->WriteNumber(path, "instpath", 5);
  EXPECT_EQ(EntryPoint(*app, *platform), 1);
  EXPECT_EQ(Dialogs().size(), 2u);
}

}  // namespace
}  // namespace tamiru
