// Scripts stepped frame by frame on a bare scene with a virtual clock.
#include <gtest/gtest.h>

#include "platform/dialog_recorder.h"
#include "platform/sdl_internal.h"
#include "platform/text_encoding.h"
#include "script/script_context.h"
#include "script/standalone_script_host.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

class TestHost final : public StandaloneScriptHost {
 public:
  TestHost() : recorder(std::make_unique<SilentDialogs>(), answers) { dialogs = &recorder; }

  bool AllLayerMotionsFinished() override { return layersFinished; }
  void SetLayerSkip(bool skip) override { layerSkip = skip; }
  void TitleBack() override { titleBack = true; }
  LayerManager* SceneLayers() override { return layers.get(); }
  // What the saved-game record keeps of the first two layers: "name motion picture" each.
  std::string Records() const {
    std::string text;
    for (size_t i = 0; i < 2; ++i) {
      text += (i > 0 ? " | " : "") + gameState.layerName[i] + " " + gameState.layerMotion[i] + " " +
              gameState.layerPicture[i];
    }
    return text;
  }

  AnswerQueue answers;
  DialogRecorder recorder;
  bool layersFinished = true;
  bool layerSkip = false;
  bool titleBack = false;
  std::unique_ptr<GraphicsDevice> device;
  CrtRandom random;
  std::unique_ptr<LayerManager> layers;
};

class ScriptRunnerTest : public ::testing::Test {
 protected:
  // Writes a script given in UTF-8 with LF line ends as Shift-JIS with CR LF, as games ship.
  void Write(const std::string& path, std::string_view utf8) {
    std::string text;
    for (char c : Utf8ToShiftJis(utf8)) {
      if (c == '\n') text += "\r\n";
      else text += c;
    }
    dir.WriteFile(path, text);
  }
  ScriptContext& Start(const std::string& path, std::string_view utf8) {
    Write(path, utf8);
    script = std::make_unique<ScriptContext>(path, kScriptKindScreen, host);
    return *script;
  }
  // One frame: the clock moves on 16 ms, then the script runs.
  ScriptState Frame() {
    host.clock.AdvanceMs(16);
    ScriptState state = script->RunScript();
    host.input = ScriptInput{};
    return state;
  }
  // Runs frames until the script stops running or `limit` frames have passed; returns the
  // number of frames run.
  int RunUntilStopped(int limit = 1000) {
    for (int i = 1; i <= limit; ++i) {
      ScriptState s = Frame();
      if (s != ScriptState::kRunning && s != ScriptState::kWaitingForChild) return i;
    }
    return limit;
  }
  void Click(int x = 400, int y = 300) {
    host.input.clickReleased = true;
    host.input.pointerX = x;
    host.input.pointerY = y;
  }
  std::vector<std::string> Errors() {
    std::vector<std::string> texts;
    for (const DialogRecord& r : host.recorder.Records()) {
      EXPECT_EQ(r.caption, "スクリプトエラー");
      texts.push_back(r.text);
    }
    return texts;
  }
  double Num(const char* name) {
    const NumVar* v = host.variables.FindNum(name);
    return v != nullptr ? v->value : -12345;
  }

  testing::TempDir dir;
  testing::ScopedCurrentDir inDir{dir.path()};
  TestHost host;
  std::unique_ptr<ScriptContext> script;
};

TEST_F(ScriptRunnerTest, RunningIntoTheEndIsReportedWithTheLineNumber) {
  Start("a.txt", "// a comment\n#VarNum,\"x\",4;\n\n#WaitTime,0;\n#VarSet,\"x\",5;\n");
  EXPECT_EQ(RunUntilStopped(), 2);  // the wait ends the first step; a wait of 0 holds nothing
  EXPECT_EQ(script->state, ScriptState::kFailed);
  EXPECT_EQ(Errors(), std::vector<std::string>{"6行目：スクリプトの終端に達しました。\n"});
  EXPECT_EQ(Num("x"), 5);
  // A Failed script is never stepped again.
  EXPECT_EQ(Frame(), ScriptState::kFailed);
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(ScriptRunnerTest, ErrorsOfTheFirstFaultOnly) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"#ENDIF\n", "1行目：有効な命令ではありません。命令を確認して下さい。\n"},
      {"#IF,1,\"=<\",1;\n", "1行目：式が間違っています。\n"},
      {"#IF,1,\"==\";\n", "1行目：パラメータが見つかりません\n"},
      {"#VarNum,\"a\",1;\n#VarNum,\"a\",2;\n",
       "2行目：すでに定義済みの変数(a)です、再定義はできません\n"},
      {"#VarNum,\"b\",1/0;\n", "1行目：(DIV/0)が発生しました。(０で割ることはできません)\n"},
      {"#VarNum,\"c\",1+2\n", "1行目：パラメータを解析できません。\n"},
      {"#LabelJump;\n", "1行目：文字列が見つかりません。「\"」で文字列を囲んでいない可能性があります\n"},
      {"@early;\n#LabelJump,\"early\";\n#ExitScp;\n", "4行目：スクリプトの終端に達しました。\n"},
      {"#LabelJump,\"x\";\n@x\n", "2行目：有効な命令ではありません。命令を確認して下さい。\n"},
      {"#Nonsense;\n#ExitScp\n", "2行目：有効な命令ではありません。命令を確認して下さい。\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    host.variables.Clear();
    size_t before = Errors().size();
    Start("e.txt", c.script);
    RunUntilStopped(5);
    EXPECT_EQ(script->state, ScriptState::kFailed);
    ASSERT_EQ(Errors().size(), before + 1);
    EXPECT_EQ(Errors().back(), c.message);
  }
}

TEST_F(ScriptRunnerTest, ConditionsAndLabels) {
  Start("c.txt",
        "#VarNum,\"r\",0;\n"
        "#IF,1,\"<=\",1;\n"
        "#VarSet,\"r\",[r]+1;\n"
        "#ELSE;\n"
        "#VarSet,\"r\",[r]+100;\n"
        "#ENDIF;\n"
        "#IF,2,\"<\",1;\n"
        "#VarSet,\"r\",[r]+1000;\n"
        "#IF,1,\"==\",1;\n"  // not nested: the passing over ends at the inner ELSE
        "#VarSet,\"r\",[r]+10000;\n"
        "#ELSE;\n"
        "#VarSet,\"r\",[r]+10;\n"
        "#ENDIF;\n"
        "#LabelJump,\"skip\";\n"
        "#VarSet,\"r\",[r]+100000;\n"
        "@other;\n"
        "#VarSet,\"r\",[r]+200000;\n"
        "@skip;\n"
        "#VarStr,\"s\",\"a b;c\";\n"
        "#ExitScp;\n");
  EXPECT_EQ(RunUntilStopped(), 2);  // ExitScp ends the step; the next frame finishes
  EXPECT_EQ(script->state, ScriptState::kFinished);
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(Num("r"), 11);
  EXPECT_EQ(host.variables.FindStr("s")->value, "ab");
  EXPECT_EQ(script->lineNumber, 20);
}

TEST_F(ScriptRunnerTest, JumpsGoToTheFirstLabelAfterThem) {
  // A label before the jump is passed by; of the labels after it the first is taken, and a
  // second jump from there finds the next. The lines passed over count as read.
  const char* story =
      "#VarNum,\"r\",0;\n"
      "@a;\n"
      "#LabelJump,\"a\";\n"
      "#VarSet,\"r\",1;\n"
      "@a;\n"
      "#VarSet,\"r\",[r]+10;\n"
      "#LabelJump,\"a\";\n"
      "@A;\n"
      "#VarSet,\"r\",[r]+100;\n"
      "@a;\n"
      "#VarSet,\"r\",[r]+1000;\n"
      "#WaitTime,0;\n"
      "#ExitScp;\n";
  Start("j.txt", story);
  Frame();
  EXPECT_EQ(Num("r"), 1010);
  EXPECT_EQ(script->linesRead, 12);
  EXPECT_EQ(script->lineNumber, 12);
  // The same script read again jumps the same way; rewritten, it jumps where it now says.
  host.variables.Clear();
  Start("j.txt", story);
  Frame();
  EXPECT_EQ(Num("r"), 1010);
  host.variables.Clear();
  Start("j.txt",
        "#VarNum,\"r\",0;\n#LabelJump,\"a\";\n@a;\n#VarSet,\"r\",[r]+5;\n#WaitTime,0;\n");
  Frame();
  EXPECT_EQ(Num("r"), 5);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ScriptRunnerTest, WaitTimeHoldsForItsSeconds) {
  Start("w.txt", "#WaitTime,0.5;\n#VarNum,\"after\",1;\n#ExitScp;\n");
  Frame();  // frame 1 runs the wait
  int frames = 0;
  while (host.variables.FindNum("after") == nullptr && frames < 100) {
    Frame();
    ++frames;
  }
  // 500 ms are over after 32 frames of 16 ms; that frame only ends the wait, the next steps.
  EXPECT_EQ(frames, 33);
}

TEST_F(ScriptRunnerTest, InputWaitCountsClicksInItsRegionOrTimesOut) {
  Start("i.txt",
        "#InputWait;\n"
        "#VarNum,\"one\",1;\n"
        "#InputWait,2,3,100,100,200,200;\n"
        "#VarNum,\"two\",1;\n"
        "#InputWait,5,0.5;\n"
        "#VarNum,\"three\",1;\n"
        "#ExitScp;\n");
  Frame();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(host.variables.FindNum("one"), nullptr);
  Click(799, 599);  // anywhere in the picture
  Frame();
  EXPECT_NE(host.variables.FindNum("one"), nullptr);
  Click(50, 50);  // outside the region: not counted
  Frame();
  Click(150, 150);
  Frame();
  EXPECT_EQ(host.variables.FindNum("two"), nullptr);
  Click(200, 200);  // the region's edges count
  Frame();
  EXPECT_NE(host.variables.FindNum("two"), nullptr);
  // Five clicks or half a second: the time runs out first.
  for (int i = 0; i < 32; ++i) Frame();
  EXPECT_EQ(host.variables.FindNum("three"), nullptr);
  Frame();
  Frame();
  EXPECT_NE(host.variables.FindNum("three"), nullptr);
}

TEST_F(ScriptRunnerTest, SkipModeLetsClicksPassButNotTime) {
  host.skipMode = 1;
  Start("s.txt", "#InputWait,3;\n#VarNum,\"a\",1;\n#WaitTime,1;\n#VarNum,\"b\",1;\n#ExitScp;\n");
  Frame();
  Frame();
  EXPECT_NE(host.variables.FindNum("a"), nullptr);
  EXPECT_TRUE(host.layerSkip);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(host.variables.FindNum("b"), nullptr);
  // A click switches skipping off.
  Click();
  Frame();
  EXPECT_EQ(host.skipMode, 2);
}

TEST_F(ScriptRunnerTest, CalledScriptsReturnAndParallelOnesRunBeside) {
  Write("child.txt", "#VarNum,\"inChild\",1;\n#WaitTime,0.1;\n#ExitScp;\n");
  Write("side.txt", "#VarNum,\"side\",1;\n#InputWait;\n#ExitScp;\n");
  Start("main.txt",
        "#ScpProcess,\"side.txt\";\n"
        "#ScpCall,\"child.txt\";\n"
        "#VarNum,\"back\",1;\n"
        "#ScpCall,\"missing.txt\";\n"
        "#VarNum,\"never\",1;\n");
  Frame();  // starts side.txt
  Frame();  // side runs; main calls child.txt
  EXPECT_EQ(script->state, ScriptState::kWaitingForChild);
  EXPECT_EQ(script->linesRead, 0);
  EXPECT_EQ(host.gameState.scriptName, "child.txt");
  int frames = 0;
  while (host.variables.FindNum("back") == nullptr && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_NE(host.variables.FindNum("back"), nullptr);
  EXPECT_NE(host.variables.FindNum("side"), nullptr);
  ASSERT_EQ(script->Children().size(), 2u);  // side.txt (still waiting) and missing.txt
  // The missing script fails with error 3 and its caller stays waiting.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(script->state, ScriptState::kWaitingForChild);
  EXPECT_EQ(script->Children()[1]->state, ScriptState::kFailed);
  EXPECT_EQ(Errors(), std::vector<std::string>{"1行目：ファイルが正常に読み込まれていません。\n"});
  // The script started beside ends with a click; that does not wake the caller.
  Click();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(script->Children().size(), 1u);
  EXPECT_EQ(script->state, ScriptState::kWaitingForChild);
  EXPECT_EQ(host.variables.FindNum("never"), nullptr);
}

TEST_F(ScriptRunnerTest, UnfinishedLayerMotionsHoldTheNextStep) {
  Start("m.txt", "#MoveWait;\n#VarNum,\"after\",1;\n#TitleBack;\n");
  Frame();
  host.layersFinished = false;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(host.variables.FindNum("after"), nullptr);
  host.layersFinished = true;
  Frame();
  EXPECT_NE(host.variables.FindNum("after"), nullptr);
  EXPECT_TRUE(host.titleBack);
  EXPECT_EQ(Frame(), ScriptState::kFinished);
}

TEST_F(ScriptRunnerTest, BodiesAreReadWithTheirCommand) {
  host.device = MakeSoftwareGraphicsDevice(800, 600);
  host.layers = std::make_unique<LayerManager>(*host.device, host.clock, host.random);
  Start("b.txt",
        "#TextLayer,\"lay_msg\",40,460;\n"
        "#MsgMove \"Msg\",1,0;\n"
        "0,\"A\",1\n"
        "0,\"END\",1\n"
        "}\n"
        "#MsgDraw,1,\"lay_msg\",\"Msg\";\n"
        "こんにちは\n"
        "// not text\n"
        "}\n"
        "#VarNum,\"after\",1;\n"
        "#ExitScp;\n");
  Frame();
  EXPECT_EQ(script->lineNumber, 9);
  EXPECT_EQ(script->linesRead, 9);
  script->textPending = 0;
  Frame();
  EXPECT_NE(host.variables.FindNum("after"), nullptr);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ScriptRunnerTest, MotionBlocksFillTheMotionTable) {
  Start("action.txt",
        "#Move \"Fade\";\n"
        "0,\"A\",0\n"
        "// a comment inside the block\n"
        "10, \"VA\", 0.05\n"
        "}\n"
        "#MsgMove \"Msg\",3,0;\n"
        "0,\"A\",0.9\n"
        ";\n"
        "#Move \"Fade\";\n"
        "20,\"END\",0\n"
        "}\n"
        "#Move \"Broken\";\n"
        "0,\"X\",1\n"
        "1,\"Y,2\n"
        "2,\"Z\",3\n"
        "}\n");
  Frame();
  MotionTable& motions = host.motions;
  ASSERT_EQ(motions.size(), 3);
  const Motion& fade = motions.at(motions.Find("Fade"));
  ASSERT_EQ(fade.items.size(), 3u);  // the second block was added to the first
  EXPECT_EQ(fade.items[1].step, 10);
  EXPECT_DOUBLE_EQ(fade.items[1].value, 0.05);
  EXPECT_EQ(fade.items[2].keyword, MotionKeyword::kEnd);
  const Motion& msg = motions.at(motions.Find("Msg"));
  EXPECT_EQ(msg.startDelay, 3);
  EXPECT_EQ(msg.items[0].value, 0);  // message motions keep whole numbers only
  // The unclosed keyword ends the definition with an error; the item before it stays.
  EXPECT_EQ(motions.at(motions.Find("Broken")).items.size(), 1u);
  EXPECT_EQ(script->state, ScriptState::kFailed);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], "14行目：「\"」が閉じられていない可能性があります。\n");
}

TEST_F(ScriptRunnerTest, LayerCommandsDeclareLoadAndAnimate) {
  host.device = MakeSoftwareGraphicsDevice(800, 600);
  host.layers = std::make_unique<LayerManager>(*host.device, host.clock, host.random);
  struct Case {
    const char* script;
    const char* error;  // empty: no error
    const char* records;  // of the first two layers afterwards: name, motion, picture
  } cases[] = {
      {"#Layer,\"lay_bg\";\n#Layer,\"lay_a\",200,100;\n#LayerLoad,\"lay_a\",\"data/x\";\n"
       "#Move \"M\";\n0,\"A\",1\n}\n#LayerDraw,\"lay_a\",\"M\";\n#ExitScp;\n",
       "", "lay_bg   | lay_a M data/x"},
      {"#Layer,\"lay_bg\";\n", "1行目：すでに定義されているレイヤーです\n",
       "lay_bg   | lay_a M data/x"},
      {"#LayerLoad,\"nothing\",\"data/x\";\n", "1行目：レイヤーが定義されていません\n",
       "lay_bg   | lay_a M data/x"},
      {"#LayerDraw,\"nothing\",\"M\";\n", "1行目：レイヤーが定義されていません\n",
       "lay_bg   | lay_a M data/x"},
      // An unknown motion is recorded all the same (the command reads it before looking).
      {"#LayerDraw,\"lay_a\",\"Nope\";\n", "1行目：モーションが定義されていません\n",
       "lay_bg   | lay_a Nope data/x"},
      // A cross hands the picture to the target: the records describe the scene after it.
      {"#LayerDraw,\"lay_a\",\"M\",\"Cross\",\"lay_bg\";\n#ExitScp;\n", "",
       "lay_bg M data/x | lay_a sysHide_0ms "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    size_t before = Errors().size();
    Start("l.txt", c.script);
    RunUntilStopped(5);
    if (*c.error == '\0') {
      EXPECT_EQ(Errors().size(), before);
      EXPECT_EQ(script->state, ScriptState::kFinished);
    } else {
      ASSERT_EQ(Errors().size(), before + 1);
      EXPECT_EQ(Errors().back(), c.error);
    }
    EXPECT_EQ(host.Records(), c.records);
  }
  ASSERT_EQ(host.layers->size(), 2);
  Layer& a = host.layers->at(1);
  EXPECT_EQ(a.width, 200);
  EXPECT_EQ(a.transitionState, kTransitionCross);
  EXPECT_EQ(a.transitionTarget, 0);
  ASSERT_NE(a.motion, nullptr);
  EXPECT_EQ(a.motion->name, "M");
}

}  // namespace
}  // namespace tamiru
