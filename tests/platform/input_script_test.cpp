/*
 * Tests the input script parser, which turns lines of a frame number, a verb and its arguments
 * into events sorted by frame. Comment and blank lines are skipped and CRLF endings are accepted.
 * One line may become several events: a click gives a move and a press on its frame, then a
 * release on the next. A malformed line makes parsing fail with an error that starts with its line
 * number.
 */
#include "platform/input_script.h"

#include <gtest/gtest.h>

namespace tamiru {
namespace {

using Type = WindowEvent::Type;
using Kind = ScriptedEvent::Kind;

// The key line at frame 3 comes after a frame-5 line but sorts first. Within a frame, events keep
// line order, and the releases carried over from frame 5 come before frame 6's own wheel line.
TEST(InputScriptTest, ParsesEveryLineAndOrdersByFrame) {
  std::vector<ScriptedEvent> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript("# comment\n"
                               "\n"
                               "5 click 10 20\r\n"
                               "3 key LCtrl down\n"
                               "5 press Escape\n"
                               "5 answer yes\n"
                               "6 wheel -120\n"
                               "7 altenter\n"
                               "8 focus lost\n"
                               "9 dump out dir/d.json\n"
                               "9 shot s.png\n"
                               "10 rclick\n"
                               "11 down middle\n"
                               "12 close",
                               &events, &error))
      << error;
  struct Expected {
    int64_t frame;
    Kind kind;
    Type type;
  } expected[] = {
      {3, Kind::kKeyState, Type::kKeyDown}, {5, Kind::kWindow, Type::kMouseMove},
      {5, Kind::kWindow, Type::kButtonDown}, {5, Kind::kKeyState, Type::kKeyDown},
      {5, Kind::kAnswer, Type::kClose},       {6, Kind::kWindow, Type::kButtonUp},
      {6, Kind::kKeyState, Type::kKeyUp},     {6, Kind::kWindow, Type::kWheel},
      {7, Kind::kWindow, Type::kKeyDown},     {8, Kind::kWindow, Type::kFocusLost},
      {9, Kind::kDump, Type::kClose},         {9, Kind::kShot, Type::kClose},
      {10, Kind::kWindow, Type::kButtonDown}, {11, Kind::kWindow, Type::kButtonUp},
      {11, Kind::kWindow, Type::kButtonDown}, {12, Kind::kWindow, Type::kClose},
  };
  ASSERT_EQ(events.size(), std::size(expected));
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].frame, expected[i].frame);
    EXPECT_EQ(events[i].kind, expected[i].kind);
    // Answer, dump and shot entries hold no window event, so their type column is not compared.
    if (expected[i].kind == Kind::kWindow || expected[i].kind == Kind::kKeyState) {
      EXPECT_EQ(events[i].event.type, expected[i].type);
    }
  }
  // Index 1 is the move that the click at frame 5 makes before pressing.
  EXPECT_EQ(events[1].event.x, 10);
  EXPECT_EQ(events[1].event.y, 20);
  EXPECT_EQ(events[3].event.key, Key::kEscape);
  EXPECT_TRUE(events[4].answerYes);
  EXPECT_EQ(events[7].event.wheelDelta, -120);
  // The wheel turns where the last move left the pointer, and brings that position along.
  EXPECT_EQ(events[7].event.x, 10);
  EXPECT_EQ(events[7].event.y, 20);
  EXPECT_TRUE(events[8].event.alt);
  // The path is everything after the verb, spaces included.
  EXPECT_EQ(events[10].path, "out dir/d.json");
  // Index 12 is the rclick's press at frame 10; index 14 is the "down middle" press, after the
  // rclick's release at 11.
  EXPECT_EQ(events[12].event.button, MouseButton::kRight);
  EXPECT_EQ(events[14].event.button, MouseButton::kMiddle);
}

TEST(InputScriptTest, RefusesMalformedLinesWithTheirNumber) {
  const char* bad[] = {
      "x click",        "5",           "5 jump",         "5 move 1",       "5 down left2",
      "5 key Foo down", "5 key S",     "5 press",        "5 answer maybe", "5 focus away",
      "5 wheel",        "-1 close",    "5 click 1 2 3",  "5 dump",
  };
  for (const char* line : bad) {
    std::vector<ScriptedEvent> events;
    std::string error;
    std::string text = std::string("1 close\n") + line + "\n";
    EXPECT_FALSE(ParseInputScript(text, &events, &error)) << line;
    // Finding the text at position 0 checks that the error starts with it.
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
  }
}

}  // namespace
}  // namespace tamiru
