// The ending of a windowed run: asked to end by the system (SIGTERM), the game writes the
// player's settings and is gone, whatever the graphics and sound stack would take to close.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/demo_game.h"

namespace tamiru {
namespace {

TEST(EndingTest, SigtermEndsTheGameEvenWhenClosingTheDevicesWouldHang) {
  if (!testing::FileExists("/usr/bin/xvfb-run"))
    GTEST_SKIP() << "xvfb-run is not installed";
  testing::DemoGame game;
  // The preloaded stand-in is no sanitized library: the sanitizer's own check of the library
  // order is off.
  game.SetEnvironment("ASAN_OPTIONS", "detect_leaks=0:verify_asan_link_order=0");
  // The story plays with its music; once its first frame is shown the system asks it to end,
  // and a process still there ten seconds later is killed (status 137).
  const std::string script =
      std::string("LD_PRELOAD='") + TAMIRU_SLOW_CLOSE + "' '" + TAMIRU_BINARY +
      "' --verbose --script data/scp/ch01.txt game 2> err.txt & g=$!; i=0; "
      "until grep -q 'first frame presented' err.txt 2>/dev/null; do "
      "sleep 0.05; i=$((i+1)); if [ $i -gt 1200 ]; then kill -KILL $g; exit 3; fi; done; "
      "sleep 0.5; kill -TERM $g; (sleep 10; kill -KILL $g) >/dev/null 2>&1 & w=$!; "
      "wait $g; status=$?; kill $w 2>/dev/null; exit $status";
  const auto run = game.RunInWindow({"/bin/sh", "-c", script}, "");
  EXPECT_EQ(run.exitCode, 0) << testing::ReadFile(game.dir() + "/err.txt");
  // The settings were written on the way out.
  EXPECT_EQ(game.ReadGameFile("config/conf.dat").size(), 89652u);
}

}  // namespace
}  // namespace tamiru
