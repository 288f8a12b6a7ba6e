// The message history: the view's moves and their edges, the voice rows, and the way back.
#include "screens/backlog_screen.h"

#include <gtest/gtest.h>

#include "platform/text_encoding.h"
#include "tests/screens/screen_rig.h"

namespace tamiru {
namespace {

using testing::ScreenRig;

// The buttons, by their places (26 x 60 at x 766).
constexpr int kButtonX = 770;
constexpr int kOldestY = 120, kThreeBackY = 180, kOneBackY = 245, kOneForwardY = 305,
              kThreeForwardY = 370, kNewestY = 430;

class BacklogTest : public ::testing::Test {
 protected:
  // The history of `count` messages, "m1" .. "mN", the even ones with a voice; the screen
  // opened over the title (it goes back to the game whatever opened it).
  void Open(int count) {
    rig.Start();
    for (int i = 1; i <= count; ++i) {
      rig.session.backlog.Append("m" + std::to_string(i),
                                 i % 2 == 0 ? "data/voice/v" + std::to_string(i) + ".ogg" : "");
    }
    rig.machine->state.screenMode = kScreenBacklog;
    rig.machine->state.screenPhase = kPhaseEnter;
    rig.Frame(2);
    rig.MoveTo(400, 590);
    rig.Frame();
  }
  // The three rows, as "m8 m9 m10" ("-" for an empty row).
  std::string Rows() {
    std::string rows;
    for (int k = 0; k < 3; ++k) {
      const std::string& text = rig.Set("backlogText")->at(k).writtenText;
      rows += (rows.empty() ? "" : " ") + (text.empty() ? std::string("-") : text);
    }
    return rows;
  }
  ScreenRig rig;
};

TEST_F(BacklogTest, TheViewMovesWithinTheMessagesHeld) {
  Open(10);
  EXPECT_EQ(Rows(), "m8 m9 m10");
  struct Step {
    const char* name;
    int y;      // the button clicked, or
    Key key;    // the key pressed, or
    int wheel;  // the wheel turned
    const char* rows;
  };
  const Step steps[] = {
      {"one forward at the newest", kOneForwardY, Key::kOther, 0, "m8 m9 m10"},
      {"three forward at the newest", kThreeForwardY, Key::kOther, 0, "m8 m9 m10"},
      {"one back", kOneBackY, Key::kOther, 0, "m7 m8 m9"},
      {"three back", kThreeBackY, Key::kOther, 0, "m4 m5 m6"},
      {"wheel away: three back", 0, Key::kOther, 120, "m1 m2 m3"},
      {"up at the oldest", 0, Key::kUp, 0, "m1 m2 m3"},
      {"down", 0, Key::kDown, 0, "m2 m3 m4"},
      {"three back one after the oldest", kThreeBackY, Key::kOther, 0, "m1 m2 m3"},
      {"wheel back: three forward", 0, Key::kOther, -120, "m4 m5 m6"},
      {"newest", kNewestY, Key::kOther, 0, "m8 m9 m10"},
      {"three back", kThreeBackY, Key::kOther, 0, "m5 m6 m7"},
      {"three forward stops at the newest", kThreeForwardY, Key::kOther, 0, "m8 m9 m10"},
      {"oldest", kOldestY, Key::kOther, 0, "m1 m2 m3"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.y != 0) {
      rig.Click(kButtonX, step.y);
    } else if (step.key != Key::kOther) {
      rig.Tap(step.key);
    } else {
      rig.Wheel(step.wheel);
      rig.Frame();
    }
    EXPECT_EQ(Rows(), step.rows);
  }
  EXPECT_EQ(rig.mode(), kScreenBacklog);
}

// One or two messages line up at the bottom, the newest in the last row, and stay there.
TEST_F(BacklogTest, FewOrNoMessages) {
  Open(2);
  EXPECT_EQ(Rows(), "- m1 m2");
  // m2 has a voice: its mark is on the last row.
  const LayerManager& screen = *rig.Set("backlog");
  EXPECT_EQ(screen.at(2).parameters.at(MotionKeyword::kA), 0);
  EXPECT_EQ(screen.at(4).parameters.at(MotionKeyword::kA), 1);
  for (int y : {kOneBackY, kOldestY, kThreeBackY, kOneForwardY, kNewestY}) {
    rig.Click(kButtonX, y);
    EXPECT_EQ(Rows(), "- m1 m2") << y;
  }
  ScreenRig one;
  one.Start();
  one.session.backlog.Append("only", "");
  one.machine->state.screenMode = kScreenBacklog;
  one.machine->state.screenPhase = kPhaseEnter;
  one.Frame(2);
  EXPECT_EQ(one.Set("backlogText")->at(0).writtenText, "");
  EXPECT_EQ(one.Set("backlogText")->at(2).writtenText, "only");

  ScreenRig empty;
  empty.Start();
  empty.machine->state.screenMode = kScreenBacklog;
  empty.machine->state.screenPhase = kPhaseEnter;
  empty.Frame();
  for (int y : {kOldestY, kThreeBackY, kNewestY})
    empty.Click(kButtonX, y);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(empty.Set("backlogText")->at(k).writtenText, "");
}

TEST_F(BacklogTest, AfterAHundredAndSixMessagesTheOldestSixAreGone) {
  Open(106);
  rig.Click(kButtonX, kOldestY);
  EXPECT_EQ(Rows(), "m7 m8 m9");
}

TEST_F(BacklogTest, AVoiceRowShowsItsMarkAndPlaysItsVoiceOnTheScreensChannel) {
  rig.WriteGameFile("data/voice/v10.ogg",
                    testing::ReadFile(TAMIRU_TESTDATA_DIR "/ogg/libnogg-square-stereo.ogg"));
  Open(10);  // rows m8 (voice), m9, m10 (voice)
  const LayerManager& screen = *rig.Set("backlog");
  auto opacity = [&](int element) { return screen.at(element).parameters.at(MotionKeyword::kA); };
  EXPECT_EQ(opacity(2), 1);
  EXPECT_EQ(opacity(3), 0);
  EXPECT_EQ(opacity(4), 1);
  // Over a row without a voice nothing happens; over one with a voice the highlight comes.
  rig.MoveTo(300, 35 + 180 + 50);
  rig.Frame();
  EXPECT_EQ(opacity(1), 0);
  rig.Click(300, 35 + 180 + 50);
  EXPECT_TRUE(rig.channels->StateOf(SoundChannels::kScreenVoice).file.empty());
  rig.Click(300, 35 + 360 + 50);
  EXPECT_EQ(opacity(1), 1);
  EXPECT_EQ(screen.at(1).parameters.at(MotionKeyword::kY), 35 + 360);
  EXPECT_EQ(rig.channels->StateOf(SoundChannels::kScreenVoice).file, "data/voice/v10.ogg");
  EXPECT_TRUE(rig.channels->Channel(SoundChannels::kScreenVoice).IsPlaying());
  EXPECT_FALSE(rig.channels->StateOf(SoundChannels::kScreenVoice).looping);
  EXPECT_TRUE(rig.channels->StateOf(SoundChannels::kScenarioVoice).file.empty());
}

// Up and Down step the view and read the message each step brings in (the one at that end
// again when the view cannot move); the row read is the keys' row, lit when it has a voice,
// which the decide key plays. The mouse takes over as soon as it moves.
TEST_F(BacklogTest, TheArrowsReadTheMessagesTheyBringInAndReturnPlaysTheirVoice) {
  rig.WriteGameFile("data/voice/v8.ogg",
                    testing::ReadFile(TAMIRU_TESTDATA_DIR "/ogg/libnogg-square-stereo.ogg"));
  Open(10);
  const LayerManager& screen = *rig.Set("backlog");
  rig.narration.told.clear();
  struct Step {
    Key key;
    const char* rows;
    const char* told;
    int lit;  // the highlighted row, -1 none
  };
  const Step steps[] = {
      {Key::kDown, "m8 m9 m10", "m10", 2},  // at the newest: read again
      {Key::kUp, "m7 m8 m9", "m7", -1},     // no voice: nothing lit
      {Key::kUp, "m6 m7 m8", "m6", 0},     {Key::kDown, "m7 m8 m9", "m9", -1},
      {Key::kUp, "m6 m7 m8", "m6", 0},     {Key::kUp, "m5 m6 m7", "m5", -1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.told);
    rig.Tap(step.key);
    rig.Frame();  // the highlight follows in the next frame
    EXPECT_EQ(Rows(), step.rows);
    EXPECT_EQ(rig.narration.told.back(), std::string("item: ") + step.told);
    EXPECT_EQ(screen.at(1).parameters.at(MotionKeyword::kA), step.lit >= 0 ? 1 : 0);
    if (step.lit >= 0) {
      EXPECT_EQ(screen.at(1).parameters.at(MotionKeyword::kY), 35 + 180 * step.lit);
    }
  }
  EXPECT_EQ(rig.narration.told.size(), std::size(steps));
  // On m5, without a voice, the decide key plays nothing; a step forward reads m8, whose voice
  // it plays.
  rig.Tap(Key::kReturn);
  EXPECT_TRUE(rig.channels->StateOf(SoundChannels::kScreenVoice).file.empty());
  rig.Tap(Key::kDown);
  EXPECT_EQ(rig.narration.told.back(), "item: m8");
  rig.Tap(Key::kReturn);
  EXPECT_EQ(rig.channels->StateOf(SoundChannels::kScreenVoice).file, "data/voice/v8.ogg");
  // The mouse moves over m7's row: it rules again, and m7 has no voice to light.
  rig.MoveTo(300, 35 + 180 + 50);
  rig.Frame();
  EXPECT_EQ(screen.at(1).parameters.at(MotionKeyword::kA), 0);
}

TEST(BacklogScreenTest, FromTheGameItOpensAndARightClickReturnsToTheScenarioAsItWas) {
  ScreenRig rig("data/scp/AppAccess.txt");
  rig.WriteGameFile("data/scp/AppAccess.txt",
                    "#IFMode,1;\n#TextLayer,\"MSG1Lay\",60,450;\n"
                    "#MsgMove \"Msg\",0,0;\n0,\"A\",1\n1,\"END\",1\n}\n"
                    "#MsgDraw,1,\"MSG1Lay\",\"Msg\";\nはじめの一言\n}\n#InputWait;\n"
                    "#MsgDraw,2,\"MSG1Lay\",\"Msg\";\nつぎの一言\n}\n#InputWait;\n");
  rig.Start();
  rig.Frame(4);
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    const int32_t line = rig.machine->scenario().scripts()[0]->lineNumber;
    switch (way) {
      case 0:
        rig.Tap(Key::kB);
        break;
      case 1:
        rig.Wheel(120);
        rig.Frame();
        break;
      default:
        rig.Click(740, 550);
        break;  // the backlog button
    }
    ASSERT_EQ(rig.mode(), kScreenBacklog);
    rig.Frame(2);
    EXPECT_EQ(rig.Set("backlogText")->at(2).writtenText, Utf8ToShiftJis("はじめの一言\n"));
    // Back by a right click, or by C, its key.
    if (way == 1) {
      rig.Tap(Key::kC);
    } else {
      rig.RightClick();
    }
    rig.Frame();
    EXPECT_EQ(rig.mode(), kScreenGame);
    EXPECT_EQ(rig.phase(), kPhaseRun);
    EXPECT_EQ(rig.Set("backlog"), nullptr);
    EXPECT_EQ(rig.machine->scenario().scripts()[0]->lineNumber, line);
    EXPECT_EQ(rig.session.gameState.msgNumber, 1);
  }
}

}  // namespace
}  // namespace tamiru
