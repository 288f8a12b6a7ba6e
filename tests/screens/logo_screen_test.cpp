// The logo and the attention notice: their sequences with no input, and the skips.
#include "screens/logo_screen.h"

#include <gtest/gtest.h>

#include "layers/system_motions.h"
#include "tests/screens/screen_rig.h"

namespace tamiru {
namespace {

using testing::ScreenRig;

double Opacity(const ScreenRig& rig, const char* set) {
  return rig.Set(set)->at(0).parameters.at(MotionKeyword::kA);
}

TEST(LogoScreenTest, WithoutInputTheLogoHoldsAndIsCutThenTheNoticeFadesOut) {
  ScreenRig rig;
  rig.Start();
  rig.Frame();  // the logo enters
  const Layer& logo = rig.Set("logo")->at(0);
  EXPECT_EQ(logo.name, "lay_bg01");
  EXPECT_EQ(logo.pictureName, "data/if/IF_logo_bg.png");
  EXPECT_EQ(logo.motion->id, kSysFadeIn250);

  // Faded in, then held for three seconds.
  ASSERT_TRUE(rig.RunUntil([&] { return logo.motion->id == kSysTimeWait3000; }));
  EXPECT_DOUBLE_EQ(Opacity(rig, "logo"), 1.0);
  const int64_t holdStart = rig.clock.NowMicros();
  ASSERT_TRUE(rig.RunUntil([&] { return rig.mode() == kScreenAttention; }));
  // Three seconds, and the hold motion's last steps.
  EXPECT_NEAR((rig.clock.NowMicros() - holdStart) / 1e6, 3.1, 0.15);
  // Cut, not faded: still fully there under the notice that comes in.
  EXPECT_DOUBLE_EQ(Opacity(rig, "logo"), 1.0);

  rig.Frame();  // the notice enters over the logo
  const Layer& notice = rig.Set("attention")->at(0);
  EXPECT_EQ(notice.pictureName, "data/if/IF_attention_bg.png");
  ASSERT_TRUE(rig.RunUntil([&] { return notice.motion->id == kSysTimeWait3000; }));
  // The logo fades away under the notice while it holds.
  ASSERT_TRUE(rig.RunUntil([&] { return Opacity(rig, "logo") == 0; }, 100));
  ASSERT_TRUE(rig.RunUntil([&] { return notice.motion->id == kSysFadeOut250; }));
  ASSERT_TRUE(rig.RunUntil([&] { return notice.parameters.at(MotionKeyword::kA) == 0; }, 100));
  // The notice is gone with the logo; the title enters.
  ASSERT_TRUE(rig.RunUntil([&] { return rig.mode() == kScreenTitle; }));
  rig.Frame();
  EXPECT_EQ(rig.Set("logo"), nullptr);
  EXPECT_EQ(rig.Set("attention"), nullptr);
  EXPECT_NE(rig.Set("title"), nullptr);
}

TEST(LogoScreenTest, AClickOrTheDecideKeySkipsEither) {
  struct Case {
    const char* name;
    bool key;
  };
  for (const Case& c : {Case{"click", false}, Case{"decide key", true}}) {
    SCOPED_TRACE(c.name);
    ScreenRig rig;
    rig.Start();
    rig.Frame(3);  // the logo is fading in
    auto skip = [&] {
      if (c.key) {
        rig.Tap(Key::kReturn);
      } else {
        rig.Click(400, 300);
      }
    };
    skip();
    rig.Frame();
    EXPECT_EQ(rig.mode(), kScreenAttention);
    rig.Frame(3);
    skip();
    rig.Frame();
    EXPECT_EQ(rig.mode(), kScreenTitle);
    EXPECT_EQ(rig.Set("logo"), nullptr);
  }
}

}  // namespace
}  // namespace tamiru
