// The text commands on a miniature game screen: MsgDraw with its record, backlog, voice and
// skip rules; the SelectWait menu frame by frame; the standing pictures behind the companion
// layers; and the scene a resumed saved game puts back.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "layers/system_motions.h"
#include "layers/text_layer.h"
#include "platform/sdl_internal.h"
#include "platform/text_encoding.h"
#include "script/script_context.h"
#include "script/standalone_script_host.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

using K = MotionKeyword;

// Keeps the texts of the script error boxes.
class ErrorBoxes final : public Dialogs {
 public:
  void Inform(std::string_view, std::string_view text, DialogIcon) override {
    texts.emplace_back(text);
  }
  bool AskYesNo(std::string_view, std::string_view, DialogIcon) override { return false; }

  std::vector<std::string> texts;
};

// The game screen in small: real layer sets for the scene, the three faces and the buttons on
// a software device, the settings as fields, and the sounds recorded instead of played.
class MessageHost final : public StandaloneScriptHost {
 public:
  MessageHost()
      : device(MakeSoftwareGraphicsDevice(800, 600)),
        scene(*device, clock, random),
        faces(*device, clock, random),
        buttons(*device, clock, random) {
    dialogs = &errorBoxes;
    BuildSystemMotions(motions);
    for (const char* name : {"lay_if10", "lay_if11", "lay_if12"})
      faces.CreatePictureLayer(name, 0, 0);
    buttons.CreatePictureLayer("btn_wait", 32, 32);
    buttons.CreatePictureLayer("btn_save", 64, 32);
  }

  LayerManager* SceneLayers() override { return &scene; }
  LayerManager* StandLayers() override { return &faces; }
  LayerManager* ButtonLayers() override { return &buttons; }
  BacklogStore* Backlog() override { return &backlog; }
  bool MessageRead(int32_t number) override { return readMessages.contains(number); }
  void MarkMessageRead(int32_t number) override { readMessages.insert(number); }
  bool SkipReadOnly() override { return skipReadOnly; }
  int32_t TextSpeed() override { return textSpeed; }
  int32_t AutoWait() override { return autoWait; }
  int32_t SpeedExponent() override { return speedExponent; }
  // Nothing updates the layers here, so their motions would never finish.
  bool AllLayerMotionsFinished() override { return true; }
  int64_t PrepareVoice(std::string_view file) override {
    preparedVoice = file;
    auto found = fileSizes.find(std::string(file));
    return found != fileSizes.end() ? found->second : -1;
  }
  void PlayVoice(bool streamed) override {
    voiceCalls.push_back(preparedVoice + (streamed ? " streamed" : " whole"));
  }
  void StopVoice() override { voiceCalls.push_back("stop"); }
  bool VoicePlaying() override { return false; }
  void PlayOverSound() override { ++overSounds; }
  void PlayClickSound() override { ++clickSounds; }
  void StopVoiceAndEffects() override { ++silenced; }

  std::unique_ptr<GraphicsDevice> device;
  CrtRandom random;
  LayerManager scene;
  LayerManager faces;
  LayerManager buttons;
  ErrorBoxes errorBoxes;
  BacklogStore backlog;
  std::set<int32_t> readMessages;
  bool skipReadOnly = false;
  int32_t textSpeed = 2;
  int32_t autoWait = 300;  // frames
  int32_t speedExponent = 1;
  std::map<std::string, int64_t> fileSizes;  // bytes; files not listed cannot be opened
  std::vector<std::string> voiceCalls;
  std::string preparedVoice;
  int overSounds = 0;
  int clickSounds = 0;
  int silenced = 0;
};

std::string MotionName(const Layer& layer) {
  return layer.motion != nullptr ? layer.motion->name : "(none)";
}

class MessageCommandsTest : public ::testing::Test {
 protected:
  MessageCommandsTest() { Reset(); }

  // A fresh screen whose scene holds the message window "lay_msg" (list position 0), with the
  // message motion "Msg".
  void Reset() {
    script.reset();
    host = std::make_unique<MessageHost>();
    window = &host->scene.CreateTextLayer("lay_msg", 40, 460, 0, 0, TextLayer::kTextureWidth,
                                          TextLayer::kTextureHeight);
    host->motions.Create("Msg");
  }
  // Writes a script given in UTF-8 with LF line ends as Shift-JIS with CR LF and loads it.
  ScriptContext& Start(std::string_view utf8) {
    std::string text;
    for (char c : Utf8ToShiftJis(utf8)) {
      if (c == '\n')
        text += '\r';
      text += c;
    }
    dir.WriteFile("s.txt", text);
    script = std::make_unique<ScriptContext>("s.txt", kScriptKindScreen, *host);
    return *script;
  }
  // One frame of 16 ms; the input is the player's for that frame only.
  ScriptState Frame() {
    host->clock.AdvanceMs(16);
    ScriptState state = script->RunScript();
    host->input = ScriptInput{};
    return state;
  }
  bool Defined(const char* variable) { return host->variables.FindNum(variable) != nullptr; }
  const std::vector<std::string>& Errors() { return host->errorBoxes.texts; }

  // A choice layer of 200 x 40 at (x, y) holding its normal picture.
  Layer& AddChoice(std::string_view name, double x, double y, int32_t align) {
    Layer& layer = host->scene.CreatePictureLayer(name, 200, 40);
    layer.selectable = 1;
    layer.LoadPicture("data/sel/" + std::string(name) + "_n_1.png");
    layer.parameters.at(K::kX) = x;
    layer.parameters.at(K::kY) = y;
    layer.alignX = align;
    layer.alignY = align;
    return layer;
  }
  void Point(int32_t x, int32_t y) {
    host->input.pointerX = x;
    host->input.pointerY = y;
    host->input.pointerMoved = true;
  }

  // The first standing picture (list position 1) and its companion (2), with the motions the
  // standing-picture commands name.
  void AddStandingPictures() {
    for (const char* name :
         {"Show_S_C", "FadeShow_S_C", "FadeHide_x2", "FadeShow_S_C_F", "Show_S_C_F", "Hide_S_C"}) {
      host->motions.Create(name);
    }
    stand = &host->scene.CreatePictureLayer("ST1Lay", 0, 0);
    companion = &host->scene.CreatePictureLayer("STEF1Lay", 0, 0);
  }

  testing::TempDir dir;
  testing::ScopedCurrentDir inDir{dir.path()};
  std::unique_ptr<MessageHost> host;
  std::unique_ptr<ScriptContext> script;
  TextLayer* window = nullptr;
  Layer* stand = nullptr;
  Layer* companion = nullptr;
};

TEST_F(MessageCommandsTest, MessageIsRecordedLoggedAndWaitsForAClick) {
  host->buttons.at(0).AttachMotion(&host->motions.at(kSysShow));
  Start(
      "#TextLayerLoad,\"lay_msg\",\"data/if/textbox.png\";\n"
      "// the first message\n"
      "#MsgDraw,7,\"lay_msg\",\"Msg\",\"voice/a001.ogg\";\n"
      "  Hello,\t world !\n"
      "// not text\n"
      "こんにちは　世界 です\n"
      "}\n"
      "#VarNum,\"after\",1;\n"
      "#ExitScp;\n");
  Frame();
  // Blanks go, the ideographic space stays, every line ends with a line feed.
  const std::string text = "Hello,world!\n" + Utf8ToShiftJis("こんにちは　世界です") + "\n";
  const GameStateBlock& record = host->gameState;
  EXPECT_EQ(record.resumeLine, 3);
  EXPECT_EQ(record.msgNumber, 7);
  EXPECT_EQ(record.msgParam2, "lay_msg");
  EXPECT_EQ(record.msgParam1, "Msg");
  EXPECT_EQ(record.msgText, text);
  ASSERT_EQ(host->backlog.Count(), 1);
  EXPECT_EQ(host->backlog.Text(host->backlog.Newest()), text);
  EXPECT_EQ(host->backlog.Voice(host->backlog.Newest()), "voice/a001.ogg");
  // The message window shows the picture of the chosen opacity, and the text.
  EXPECT_EQ(window->pictureName, "data/if/IF_game_textbox_50_obj.png");
  EXPECT_EQ(window->Text(), text);
  EXPECT_EQ(MotionName(*window), "Msg");
  EXPECT_EQ(host->readMessages, std::set<int32_t>{7});
  // The click-wait mark goes; the other buttons are left alone.
  EXPECT_EQ(MotionName(host->buttons.at(0)), "sysHide_0ms");
  EXPECT_EQ(MotionName(host->buttons.at(1)), "(none)");

  EXPECT_EQ(script->textPending, 1);
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_FALSE(Defined("after"));
  host->input.clickReleased = true;
  Frame();
  EXPECT_TRUE(Defined("after"));
  EXPECT_EQ(Frame(), ScriptState::kFinished);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(MessageCommandsTest, OneClickMovesOnOnceTheTextHasAppeared) {
  // Characters that appear two updates after they start, each one update after the last.
  const int32_t msg = host->motions.Find("Msg");
  host->motions.AddItem(msg, 0, MotionKeyword::kA, 0);
  host->motions.AddItem(msg, 2, MotionKeyword::kA, 1);
  host->motions.AddItem(msg, 3, MotionKeyword::kEnd, 1);
  host->textSpeed = 1;
  auto update = [this](int count) {
    for (int i = 0; i < count; ++i) host->scene.UpdateAll();
  };
  auto click = [this] {
    host->input.clickReleased = true;
    return Frame();
  };
  Start(
      "#MsgDraw,1,\"lay_msg\",\"Msg\";\nあいうえお\n}\n#InputWait;\n#VarNum,\"first\",1;\n"
      "#MsgDraw,2,\"lay_msg\",\"Msg\";\nかきくけこ\n}\n#WaitTime,0.1;\n#InputWait,2;\n"
      "#VarNum,\"second\",1;\n"
      "#MsgDraw,3,\"lay_msg\",\"Msg\";\nさしすせそ\n}\n#InputWait;\n#VarNum,\"third\",1;\n"
      "#ExitScp;\n");
  Frame();
  // The first text has fully appeared: one click ends the message and its InputWait, which
  // then only ends the step.
  update(20);
  ASSERT_TRUE(window->IsFinished());
  click();
  EXPECT_EQ(script->clickCount, 0);
  Frame();
  EXPECT_TRUE(Defined("first"));

  // The second, fully shown: the click is not carried past a command that ends the step (the
  // wait), so the InputWait after it still wants both its clicks.
  update(20);
  click();
  EXPECT_EQ(script->waitSeconds, 0.1);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(script->clickCount, 2);
  click();
  EXPECT_FALSE(Defined("second"));
  click();
  Frame();
  EXPECT_TRUE(Defined("second"));

  // The third, still appearing: a click completes the text and does no more; the next one
  // moves on.
  update(2);
  ASSERT_FALSE(window->IsFinished());
  click();
  EXPECT_EQ(script->textPending, 0);
  EXPECT_EQ(script->clickCount, 1);
  EXPECT_FALSE(Defined("third"));
  update(20);
  click();
  Frame();
  EXPECT_TRUE(Defined("third"));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(MessageCommandsTest, MessageTextIsCutToItsFieldWithoutSplittingACharacter) {
  auto repeat = [](std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
      text += piece;
    return text;
  };
  const std::string a = Utf8ToShiftJis("あ");
  struct Case {
    std::string body;  // UTF-8, lines ended by LF
    std::string text;  // Shift-JIS
  } cases[] = {
      {repeat("a", 200) + "\n" + repeat("b", 100) + "\n",
       repeat("a", 200) + "\n" + repeat("b", 54)},
      // 200 bytes, then two-byte characters: the 28th would end at byte 256.
      {repeat("a", 199) + "\n" + repeat("あ", 30) + "\n", repeat("a", 199) + "\n" + repeat(a, 27)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    Reset();
    Start("#MsgDraw,1,\"lay_msg\",\"Msg\";\n" + c.body + "}\n");
    Frame();
    EXPECT_EQ(host->gameState.msgText, c.text);
    EXPECT_EQ(host->backlog.Text(host->backlog.Newest()), c.text);
    EXPECT_TRUE(Errors().empty());
  }
}

TEST_F(MessageCommandsTest, MessageErrors) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      // The layer and the motion are looked for once the body has been read.
      {"#MsgDraw,1,\"nowhere\",\"Msg\";\nText\n}\n", "3行目：レイヤーが定義されていません\n"},
      {"#MsgDraw,1,\"lay_msg\",\"Nope\";\nText\n}\n", "3行目：モーションが定義されていません\n"},
      {"#MsgDraw,1,\"lay_msg\",\"Msg\";\nText\n", "3行目：スクリプトの終端に達しました。\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Reset();
    Start(c.script);
    Frame();
    EXPECT_EQ(script->state, ScriptState::kFailed);
    EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
  }
}

TEST_F(MessageCommandsTest, OnlyNumberedMessagesAreMarkedRead) {
  struct Case {
    const char* number;
    std::set<int32_t> marked;
  } cases[] = {{"1", {1}}, {"0", {}}, {"-2", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    Reset();
    Start(std::string("#MsgDraw,") + c.number + ",\"lay_msg\",\"Msg\";\nText\n}\n");
    Frame();
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(host->readMessages, c.marked);
  }
}

TEST_F(MessageCommandsTest, VoiceIsStreamedWhenLargeAndStoppedWhenAbsent) {
  struct Case {
    const char* voiceParameter;
    int64_t size;  // -1: no such file
    std::vector<std::string> calls;
    const char* voiceMotion;
    int32_t voiceFlag;
    int32_t voiceKind;
    const char* voiceFile;
  } cases[] = {
      {"", -1, {"stop"}, "sysSndStop", 0, 0, ""},
      {",\"\"", -1, {"stop"}, "sysSndStop", 0, 0, ""},
      {",\"v/big.ogg\"", 30000, {"v/big.ogg streamed"}, "sysSndPlay2", 1, 1, "v/big.ogg"},
      {",\"v/small.ogg\"", 29999, {"v/small.ogg whole"}, "sysSndPlay2", 1, 2, "v/small.ogg"},
      {",\"v/gone.ogg\"", -1, {"v/gone.ogg whole"}, "sysSndPlay2", 1, 2, "v/gone.ogg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.voiceParameter);
    Reset();
    if (c.size >= 0)
      host->fileSizes["v/big.ogg"] = host->fileSizes["v/small.ogg"] = c.size;
    Start(std::string("#MsgDraw,1,\"lay_msg\",\"Msg\"") + c.voiceParameter + ";\nText\n}\n");
    Frame();
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(host->voiceCalls, c.calls);
    const GameStateBlock& record = host->gameState;
    EXPECT_EQ(record.voiceMotion, c.voiceMotion);
    EXPECT_EQ(record.voiceFlag, c.voiceFlag);
    EXPECT_EQ(record.voiceKind, c.voiceKind);
    EXPECT_EQ(record.voiceFile, c.voiceFile);
  }
}

// The auto mode moves on once the settings' wait has run after the text appeared: the wait
// divided by the speed exponent (at least 1), or the whole wait and 60 frames more while a voice
// played whole may still sound. The message and the InputWait after it each take one such wait.
// The values come from the settings file as it was read, so a wait at the 32-bit limit must
// simply never come due, and a negative one as early as the message allows.
TEST_F(MessageCommandsTest, AutoModeWaitsForTheSettingsWaitWhateverItHolds) {
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  const struct {
    int32_t autoWait;
    int32_t speedExponent;
    bool wholeVoice;
    int framesToMoveOn;  // frames after the one that showed the text; -1 not within 200
  } cases[] = {
      {20, 1, false, 41},
      {20, 2, false, 21},
      {20, 0, false, 41},
      {20, -5, false, 41},
      {20, 10, false, 12},
      {20, 1, true, 161},
      {-20, 1, true, 81},
      {kMost, 1, false, -1},
      {kMost, 1, true, -1},
      {kMost, 0, true, -1},
      {std::numeric_limits<int32_t>::min(), 1, true, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.autoWait << " " << c.speedExponent << " " << c.wholeVoice);
    Reset();
    const int32_t msg = host->motions.Find("Msg");
    host->motions.AddItem(msg, 0, MotionKeyword::kA, 1);
    host->motions.AddItem(msg, 1, MotionKeyword::kEnd, 1);
    host->autoWait = c.autoWait;
    host->speedExponent = c.speedExponent;
    host->autoMode = 1;
    host->fileSizes["v/small.ogg"] = 100;
    Start(std::string("#MsgDraw,1,\"lay_msg\",\"Msg\"") + (c.wholeVoice ? ",\"v/small.ogg\"" : "") +
          ";\nText\n}\n#InputWait;\n#VarNum,\"after\",1;\n#ExitScp;\n");
    Frame();
    int frames = 0;
    for (; frames < 200 && !Defined("after"); ++frames) {
      host->scene.UpdateAll();
      Frame();
    }
    EXPECT_EQ(Defined("after") ? frames : -1, c.framesToMoveOn);
    EXPECT_TRUE(Errors().empty());
  }
}

TEST_F(MessageCommandsTest, WithTheInterfaceHiddenTheBodyPassesAsComments) {
  host->ifMode = 0;
  host->buttons.at(0).AttachMotion(&host->motions.at(kSysShow));
  Start(
      "#MsgDraw,3,\"lay_msg\",\"Msg\";\n"
      "Hidden text\n"
      "}\n"
      "#VarNum,\"after\",1;\n"
      "#ExitScp;\n");
  Frame();
  EXPECT_EQ(script->linesRead, 1);
  EXPECT_EQ(host->gameState.msgText, "\n");
  EXPECT_EQ(window->Text(), "\n");
  EXPECT_EQ(script->textPending, 0);
  EXPECT_EQ(MotionName(host->buttons.at(0)), "sysHide_0ms");
  // Nothing waits for the message: the next step passes over the body.
  Frame();
  EXPECT_TRUE(Defined("after"));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(MessageCommandsTest, SkippingStopsAtAnUnreadMessageOnlyWhenAskedTo) {
  struct Case {
    bool read;
    bool skipReadOnly;
    bool stops;
  } cases[] = {
      {false, true, true},
      {true, true, false},
      {false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "read " << c.read << " skipReadOnly " << c.skipReadOnly);
    Reset();
    host->skipMode = 1;
    host->skipReadOnly = c.skipReadOnly;
    if (c.read)
      host->readMessages.insert(5);
    Start("#MsgDraw,5,\"lay_msg\",\"Msg\";\nText\n}\n#VarNum,\"after\",1;\n#ExitScp;\n");
    Frame();
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(host->skipMode, c.stops ? 2 : 1);
    EXPECT_EQ(script->skipShown, c.stops ? 0 : 1);
    EXPECT_EQ(window->skip, !c.stops);
    EXPECT_EQ(script->textPending, c.stops ? 1 : 0);
    Frame();
    EXPECT_EQ(Defined("after"), !c.stops);
  }
}

TEST_F(MessageCommandsTest, ChoiceMenuOpensHoversAndAPickJumpsToItsLabel) {
  Layer& yes = AddChoice("sel1", 300, 200, 0);  // [300, 500) x [200, 240)
  Layer& no = AddChoice("sel2", 300, 300, 0);   // [300, 500) x [300, 340)
  for (int i = 0; i < 3; ++i)
    host->faces.at(i).AttachMotion(&host->motions.at(kSysShow));
  Start(
      "#SelectWait;\n"
      "\"sel1\",\"go_a\",1,0.5,\"はい\"\n"
      "  \"sel2\" , \"go_b\" , 2 , -3 , \"いいえ\"\n"
      "\"nowhere\",\"go_c\",3,0,\"none\"\n"
      "}\n"
      "#VarNum,\"wrong\",1;\n"
      "@go_b;\n"
      "#VarNum,\"b\",1;\n"
      "#ExitScp;\n"
      "@go_a;\n"
      "#VarNum,\"a\",1;\n"
      "#ExitScp;\n");
  Frame();
  ASSERT_TRUE(Errors().empty());
  EXPECT_EQ(script->choiceActive, 1);
  EXPECT_EQ(host->gameState.choiceOpen, 1);
  ASSERT_EQ(script->choiceCount, 3);
  const ChoiceEntry& first = script->choices[0];
  EXPECT_EQ(first.valid, 1);
  EXPECT_EQ(first.layer, 1);
  EXPECT_EQ(first.label, "go_a");
  EXPECT_EQ(first.number, 1);
  EXPECT_EQ(first.value, 0.5);
  EXPECT_EQ(first.text, Utf8ToShiftJis("はい"));
  const ChoiceEntry& second = script->choices[1];
  EXPECT_EQ(second.valid, 1);
  EXPECT_EQ(second.layer, 2);
  EXPECT_EQ(second.label, "go_b");
  EXPECT_EQ(second.number, 2);
  EXPECT_EQ(second.value, -3);
  EXPECT_EQ(second.text, Utf8ToShiftJis("いいえ"));
  EXPECT_EQ(script->choices[2].valid, 0);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(MotionName(host->faces.at(i)), "sysHide_0ms");

  // Entering a choice plays the over sound once; leaving it shows its normal picture again.
  Point(350, 310);
  Frame();
  EXPECT_EQ(no.pictureName, "data/sel/sel2_o_1.png");
  EXPECT_EQ(no.hoverState, 1);
  host->input.clickReleased = true;  // a click of the message kind is no pick
  Frame();
  EXPECT_EQ(host->overSounds, 1);
  EXPECT_EQ(script->choiceActive, 1);
  Point(350, 270);  // between the two: a click there picks nothing
  host->input.leftClicked = true;
  Frame();
  EXPECT_EQ(script->choiceActive, 1);
  EXPECT_EQ(no.pictureName, "data/sel/sel2_n_1.png");
  EXPECT_EQ(no.hoverState, 0);
  EXPECT_EQ(yes.pictureName, "data/sel/sel1_n_1.png");

  Point(310, 205);
  host->input.leftClicked = true;
  Frame();
  EXPECT_EQ(yes.pictureName, "data/sel/sel1_c_1.png");
  EXPECT_EQ(yes.pressedState, 2);
  EXPECT_EQ(script->choices[0].picked, 1);
  EXPECT_EQ(script->choices[1].picked, 0);
  EXPECT_EQ(script->choiceActive, 0);
  EXPECT_EQ(host->gameState.choiceOpen, 0);
  EXPECT_EQ(host->overSounds, 2);
  EXPECT_EQ(host->clickSounds, 1);
  EXPECT_EQ(host->silenced, 1);
  Frame();
  EXPECT_TRUE(Defined("a"));
  EXPECT_FALSE(Defined("b"));
  EXPECT_FALSE(Defined("wrong"));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(MessageCommandsTest, ChoiceMenuKeepsFiveChoices) {
  AddChoice("sel1", 0, 0, 0);
  Start(
      "#SelectWait;\n"
      "\"sel1\",\"l1\",1,0,\"t\"\n"
      "\"sel1\",\"l2\",2,0,\"t\"\n"
      "\"nowhere\",\"l3\",3,0,\"t\"\n"
      "\"sel1\",\"l4\",4,0,\"t\"\n"
      "\"sel1\",\"l5\",5,0,\"t\"\n"
      "\"sel1\",\"l6\",6,0,\"t\"\n"
      "\"sel1\",\"l7\",7,0,\"t\"\n"
      "}\n");
  Frame();
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(script->linesRead, 9);
  ASSERT_EQ(script->choiceCount, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(script->choices[static_cast<size_t>(i)].label, "l" + std::to_string(i + 1));
    EXPECT_EQ(script->choices[static_cast<size_t>(i)].valid, i == 2 ? 0 : 1);
  }
  EXPECT_EQ(script->choiceActive, 1);
}

TEST_F(MessageCommandsTest, ChoiceRectangleFollowsTheLayersAlignment) {
  // A 200 x 40 choice at (400, 200): from there to the right and down, or centred on it.
  struct Case {
    int32_t align;
    int32_t x;
    int32_t y;
    bool inside;
  } cases[] = {
      {0, 400, 200, true},  {0, 599, 239, true},  {0, 600, 220, false}, {0, 399, 220, false},
      {0, 450, 240, false}, {0, 300, 180, false}, {1, 300, 180, true},  {1, 499, 219, true},
      {1, 500, 200, false}, {1, 299, 200, false}, {1, 400, 179, false}, {1, 400, 220, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "align " << c.align << " at " << c.x << "," << c.y);
    Reset();
    Layer& choice = AddChoice("sel", 400, 200, c.align);
    Start("#SelectWait;\n\"sel\",\"x\",1,1,\"t\"\n}\n");
    Frame();
    Point(c.x, c.y);
    Frame();
    EXPECT_EQ(choice.hoverState, c.inside ? 1 : 0);
    EXPECT_EQ(host->overSounds, c.inside ? 1 : 0);
  }
}

TEST_F(MessageCommandsTest, KeyboardMovesThroughTheChoicesAndDecides) {
  enum class Key { kDown, kUp, kPointerMove, kDecide };
  struct Step {
    Key key;
    int32_t selected;  // the choice the keyboard holds afterwards, -1 none
  } steps[] = {
      {Key::kDown, 0},         {Key::kDown, 1}, {Key::kDown, 2},         {Key::kDown, 0},
      {Key::kUp, 2},           {Key::kUp, 1},   {Key::kPointerMove, -1}, {Key::kUp, 2},
      {Key::kPointerMove, -1}, {Key::kDown, 0}, {Key::kDown, 1},         {Key::kDecide, -1},
  };
  // Choices placed from their corner and centred on their position.
  for (int32_t align : {0, 1}) {
    SCOPED_TRACE(::testing::Message() << "align " << align);
    Reset();
    Layer* choices[] = {&AddChoice("sel1", 400, 100, align), &AddChoice("sel2", 400, 200, align),
                        &AddChoice("sel3", 400, 300, align)};
    Start(
        "#SelectWait;\n"
        "\"sel1\",\"go_1\",1,0,\"t\"\n"
        "\"sel2\",\"go_2\",2,0,\"t\"\n"
        "\"sel3\",\"go_3\",3,0,\"t\"\n"
        "}\n"
        "@go_1;\n#VarNum,\"one\",1;\n#ExitScp;\n"
        "@go_2;\n#VarNum,\"two\",1;\n#ExitScp;\n"
        "@go_3;\n#VarNum,\"three\",1;\n#ExitScp;\n");
    Frame();
    int step = 0;
    for (const Step& s : steps) {
      SCOPED_TRACE(::testing::Message() << "step " << step++);
      switch (s.key) {
        case Key::kDown:
          host->input.downReleased = true;
          break;
        case Key::kUp:
          host->input.upReleased = true;
          break;
        case Key::kPointerMove:
          Point(0, 0);
          break;
        case Key::kDecide:
          host->input.decideReleased = true;
          break;
      }
      Frame();
      EXPECT_EQ(script->keyboardChoice, s.selected);
      if (s.key == Key::kDecide)
        break;
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ(choices[i]->hoverState, i == s.selected ? 1 : 0) << i;
    }
    EXPECT_EQ(choices[1]->pressedState, 2);
    EXPECT_EQ(choices[1]->pictureName, "data/sel/sel2_c_1.png");
    EXPECT_EQ(script->choiceActive, 0);
    Frame();
    EXPECT_TRUE(Defined("two"));
    EXPECT_FALSE(Defined("one"));
    EXPECT_FALSE(Defined("three"));
    EXPECT_TRUE(Errors().empty());
  }
}

TEST_F(MessageCommandsTest, StandingPictureLeavesWhenItsCompanionHoldsThePlaceholder) {
  AddStandingPictures();
  stand->LoadPicture("data/st/st01a_01.png");
  stand->parameters.at(K::kA) = 1;
  companion->LoadPicture("data/st/dummy.png");
  host->faces.at(0).AttachMotion(&host->motions.at(kSysShow));
  host->gameState.standMode[0] = 3;
  Start("#LayerDraw,\"STEF1Lay\",\"Hide_S_C\";\n#ExitScp;\n");
  Frame();
  ASSERT_TRUE(Errors().empty());
  EXPECT_EQ(MotionName(*stand), "Hide_S_C");
  EXPECT_EQ(stand->pictureName, "data/st/st01a_01.png");
  EXPECT_EQ(MotionName(*companion), "sysHide_0ms");
  EXPECT_EQ(MotionName(host->faces.at(0)), "sysHide_0ms");
  EXPECT_EQ(MotionName(host->faces.at(1)), "(none)");
  const GameStateBlock& record = host->gameState;
  EXPECT_EQ(record.layerMotion[1], "Hide_S_C");
  EXPECT_EQ(record.layerMotion[2], "sysHide_0ms");
  EXPECT_EQ(record.standMotion[0], "sysHide_0ms");
  EXPECT_EQ(record.standMode[0], 0);
}

TEST_F(MessageCommandsTest, NewStandingPictureTakesAFreePlaceAndShowsItsFace) {
  struct Case {
    bool placeholderShown;  // the place holds the placeholder, visible; else it is empty
    int32_t skipMode;
    int32_t state;
    const char* faceMotion;
    double faceX;
    double faceY;
  } cases[] = {
      {false, 0, 1, "FadeShow_S_C_F", 316, 111},
      {false, 1, 3, "Show_S_C_F", 311, 71},
      {true, 0, 4, "FadeShow_S_C_F", 311, 71},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state);
    Reset();
    AddStandingPictures();
    if (c.placeholderShown) {
      stand->LoadPicture("data/st/dummy.png");
      stand->parameters.at(K::kA) = 1;
    }
    companion->LoadPicture("data/st/st01a_01.png");
    host->skipMode = c.skipMode;
    Start("#LayerDraw,\"STEF1Lay\",\"FadeShow_S_C\",\"\"," + std::to_string(c.state) +
          ";\n#ExitScp;\n");
    Frame();
    ASSERT_TRUE(Errors().empty());
    EXPECT_EQ(stand->pictureName, "data/st/st01a_01.png");
    EXPECT_EQ(MotionName(*stand), "FadeShow_S_C");
    EXPECT_EQ(companion->pictureName, "data/st/dummy.png");
    EXPECT_EQ(MotionName(*companion), "sysHide_0ms");
    const Layer& face = host->faces.at(0);
    EXPECT_EQ(face.pictureName, "data/st/st01a_01f.png");
    EXPECT_EQ(MotionName(face), c.faceMotion);
    EXPECT_EQ(face.width, 170);
    EXPECT_EQ(face.height, 128);
    EXPECT_EQ(face.parameters.at(K::kX), c.faceX);
    EXPECT_EQ(face.parameters.at(K::kY), c.faceY);
    const GameStateBlock& record = host->gameState;
    EXPECT_EQ(record.layerPicture[1], "data/st/st01a_01.png");
    EXPECT_EQ(record.layerPicture[2], "data/st/dummy.png");
    EXPECT_EQ(record.layerMotion[1], "FadeShow_S_C");
    EXPECT_EQ(record.layerMotion[2], "sysHide_0ms");
    // The record keeps the fading motion, also while skipping.
    EXPECT_EQ(record.standMotion[0], "FadeShow_S_C_F");
    EXPECT_EQ(record.standPicture[0], "data/st/st01a_01f.png");
    EXPECT_EQ(record.standLayer[0], "lay_if10");
    EXPECT_EQ(record.standMode[0], c.state);
  }
}

TEST_F(MessageCommandsTest, NewStandingPictureReplacesTheOneStandingThere) {
  // The same character when the first 17 characters of the two names agree.
  struct Case {
    const char* oldPicture;
    const char* newPicture;
    const char* standMotion;
  } cases[] = {
      {"data/st/st01a_01_1.png", "data/st/st01a_01_2.png", "Show_S_C"},
      {"data/st/st01a_01a.png", "data/st/st01a_01b.png", "FadeShow_S_C"},
      {"data/st/st01a_01.png", "data/st/st02a_01.png", "FadeShow_S_C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newPicture);
    Reset();
    AddStandingPictures();
    stand->LoadPicture(c.oldPicture);
    stand->parameters.at(K::kA) = 1;
    stand->parameters.at(K::kX) = 250;
    companion->LoadPicture(c.newPicture);
    Start("#LayerDraw,\"STEF1Lay\",\"FadeShow_S_C\",\"\",1;\n#ExitScp;\n");
    Frame();
    ASSERT_TRUE(Errors().empty());
    // The old picture fades out on the companion where it stood.
    EXPECT_EQ(companion->pictureName, c.oldPicture);
    EXPECT_EQ(companion->parameters.at(K::kX), 250);
    EXPECT_EQ(MotionName(*companion), "FadeHide_x2");
    EXPECT_EQ(stand->pictureName, c.newPicture);
    EXPECT_EQ(MotionName(*stand), c.standMotion);
    const GameStateBlock& record = host->gameState;
    EXPECT_EQ(record.layerPicture[1], c.newPicture);
    EXPECT_EQ(record.layerPicture[2], c.oldPicture);
    EXPECT_EQ(record.layerMotion[1], c.standMotion);
    EXPECT_EQ(record.layerMotion[2], "FadeHide_x2");
    std::string face(c.newPicture);
    face.replace(face.size() - 4, 4, "f.png");
    EXPECT_EQ(host->faces.at(0).pictureName, face);
    EXPECT_EQ(record.standPicture[0], face);
  }
}

TEST_F(MessageCommandsTest, ResumedGameSkipsToItsLineAndPutsTheSceneBack) {
  AddStandingPictures();
  Layer& background = host->scene.CreatePictureLayer("lay_bg", 0, 0);
  GameStateBlock& record = host->gameState;
  record.resumeFlag = 1;
  record.resumeLine = 3;
  // By name, whatever the order of the scene; a name the scene lacks is passed over.
  record.layerName[0] = "lay_bg";
  record.layerPicture[0] = "data/bg/bg01.png";
  record.layerMotion[0] = "sysShow_0ms";
  record.layerName[1] = "gone";
  record.layerName[2] = "ST1Lay";
  record.layerPicture[2] = "data/st/st01a_01.png";
  record.layerMotion[2] = "Show_S_C";
  record.standPicture[0] = "data/st/st01a_01f.png";
  record.standMotion[0] = "FadeShow_S_C_F";
  record.standMode[0] = 3;
  record.standPicture[1] = "data/st/st02a_01f.png";
  record.standMotion[1] = "FadeShow_S_C_F";
  record.standMode[1] = 0;
  Layer& hiddenFace = host->faces.at(1);
  hiddenFace.parameters.at(K::kX) = 7;
  Start(
      "#VarNum,\"skipped\",1;\n"
      "#LabelJump,\"nowhere\";\n"
      "// a comment counts as a line\n"
      "#MsgDraw,2,\"lay_msg\",\"Msg\";\n"
      "Again\n"
      "}\n"
      "#VarNum,\"after\",1;\n"
      "#ExitScp;\n");
  Frame();
  ASSERT_TRUE(Errors().empty());
  EXPECT_FALSE(Defined("skipped"));
  EXPECT_EQ(record.resumeFlag, 0);
  // The message after the skipped lines records its own line: the count went on from 3.
  EXPECT_EQ(record.resumeLine, 4);
  EXPECT_EQ(script->linesRead, 6);
  EXPECT_EQ(background.pictureName, "data/bg/bg01.png");
  EXPECT_EQ(MotionName(background), "sysShow_0ms");
  EXPECT_EQ(stand->pictureName, "data/st/st01a_01.png");
  EXPECT_EQ(MotionName(*stand), "Show_S_C");
  const Layer& face = host->faces.at(0);
  EXPECT_EQ(face.pictureName, "data/st/st01a_01f.png");
  EXPECT_EQ(MotionName(face), "FadeShow_S_C_F");
  EXPECT_EQ(face.width, 170);
  EXPECT_EQ(face.height, 128);
  EXPECT_EQ(face.parameters.at(K::kX), 311);
  EXPECT_EQ(face.parameters.at(K::kY), 71);
  EXPECT_EQ(MotionName(hiddenFace), "sysHide_0ms");
  EXPECT_EQ(hiddenFace.parameters.at(K::kX), 7);
  EXPECT_EQ(MotionName(host->faces.at(2)), "sysHide_0ms");

  host->input.clickReleased = true;
  Frame();
  EXPECT_TRUE(Defined("after"));
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace tamiru
