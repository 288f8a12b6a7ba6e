// The text put on the clipboard, read back from the desktop's clipboard by another program on
// the same (virtual) display while the game plays in its window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/demo_game.h"

namespace tamiru {
namespace {

using ::testing::HasSubstr;

TEST(ClipboardTest, MessagesAndChoicesAreReadBack) {
  if (!testing::FileExists("/usr/bin/xvfb-run"))
    GTEST_SKIP() << "xvfb-run is not installed";
  testing::DemoGame game;
  // The clipboard was turned on (Shift+C) in an earlier run.
  game.WriteGameFile("config/aids.ini", "clipboard=on\n");
  // The story to its choice, one click a quarter of a second, then the window closed.
  const std::string input = std::string(testing::kStartNewGame) +
                            testing::ClicksEvery(160, 600, 15, 400, testing::kAwayY) +
                            "640 answer yes\n640 close\n";
  const std::string watched = game.dir() + "/clipboard.txt";
  const std::string stop = game.dir() + "/stop";
  const std::string script = std::string("\"") + TAMIRU_CLIPBOARD_WATCH + "\" '" + watched +
                             "' '" + stop + "' & watch=$!; sleep 0.5; \"" + TAMIRU_BINARY +
                             "\" --input input.txt --record session.txt --frames 800 game; status=$?; sleep 0.3; "
                             "touch '" + stop + "'; wait $watch; exit $status";
  const auto played = game.RunInWindow({"/bin/sh", "-c", script}, input);
  ASSERT_EQ(played.exitCode, 0) << played.err;
  const std::string seen = testing::ReadFile(watched);
  EXPECT_THAT(seen, HasSubstr("放課後のチャイムが、春の空に溶けていく。\n"
                              "窓の外では、桜の花びらが風に揺れていた。\n--\n"));
  EXPECT_THAT(seen, HasSubstr("--\n一緒に帰る\n一人で図書室に残る\n--\n"));
}

}  // namespace
}  // namespace tamiru
