// A player's first contact in a real window on a virtual X display with no window manager: the
// box for a machine with no game is drawn in the game's window and answers its keys, and full
// screen covers the whole screen with the game's picture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/graphics_device.h"
#include "platform/picture_decoder.h"
#include "tests/e2e/demo_game.h"

namespace tamiru {
namespace {

using ::testing::HasSubstr;

// A binary PPM as ARGB pixels; an empty picture when it cannot be read.
Picture ReadPpm(const std::string& path) {
  Picture picture;
  const std::string bytes = testing::ReadFile(path);
  int width = 0, height = 0, maximum = 0, used = 0;
  if (std::sscanf(bytes.c_str(), "P6 %d %d %d%n", &width, &height, &maximum, &used) != 3 ||
      bytes.size() < static_cast<size_t>(used) + 1 + 3u * width * height)
    return picture;
  const auto* rgb = reinterpret_cast<const unsigned char*>(bytes.data()) + used + 1;
  picture.width = width;
  picture.height = height;
  for (int i = 0; i < width * height; ++i, rgb += 3)
    picture.pixels.push_back(0xFF000000u | (Argb{rgb[0]} << 16) | (Argb{rgb[1]} << 8) | rgb[2]);
  return picture;
}

class FirstContactTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::FileExists("/usr/bin/xvfb-run"))
      GTEST_SKIP() << "xvfb-run is not installed";
  }
  testing::DemoGame game;
};

// Started with no game and nothing installed: the box shows in the window (it takes the
// window's Return) and the run ends with status 1.
TEST_F(FirstContactTest, WithNoGameTheBoxIsTheWindows) {
  const auto run = game.RunInWindow({TAMIRU_BINARY, "--input", "input.txt"}, "30 press Return\n");
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_THAT(run.err, HasSubstr("dialog: エラー: インストールされていません。\\nSetup.exeを実行"
                                 "してください -> ok"));
}

// Alt+Enter on the title under a 1024x768 screen with no window manager: one window covers
// the screen from its corner, and the screen shows the game's own picture of the moment,
// enlarged.
TEST_F(FirstContactTest, FullScreenCoversTheScreenWithoutAWindowManager) {
  const std::string script =
      std::string("\"") + TAMIRU_BINARY + "\" --input input.txt --record session.txt game & g=$!; \"" +
      TAMIRU_X11_PROBE + "\" screen.ppm 1024 768 title.png > windows.txt; p=$?; kill -TERM $g; "
      "wait $g; exit $p";
  const auto run = game.RunInWindow(
      {"/bin/sh", "-c", script},
      "20 click 400 300\n40 click 400 300\n60 altenter\n300 shot title.png\n", "1024x768");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(testing::ReadFile(game.dir() + "/windows.txt"), "0 0 1024 768\n");

  const Picture screen = ReadPpm(game.dir() + "/screen.ppm");
  Picture shot;
  ASSERT_TRUE(DecodePictureFile(game.dir() + "/title.png", &shot));
  ASSERT_EQ(screen.width, 1024);
  ASSERT_EQ(screen.height, 768);
  ASSERT_EQ(shot.width, 800);
  // Each pixel of the game's picture against the screen's pixel at its centre: the same but
  // for what enlarging blends at edges.
  double difference = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const Argb a = shot.pixels[static_cast<size_t>(y) * 800 + x];
      const Argb b = screen.pixels[static_cast<size_t>((y * 768 + 384) / 600) * 1024 +
                                   (x * 1024 + 512) / 800];
      for (int shift : {0, 8, 16})
        difference += std::abs(static_cast<int>((a >> shift) & 0xFF) -
                               static_cast<int>((b >> shift) & 0xFF));
    }
  }
  EXPECT_LT(difference / (800.0 * 600 * 3), 6.0);
}

}  // namespace
}  // namespace tamiru
