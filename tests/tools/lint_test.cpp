// The script checker: its findings on small scripts (through the library), and the tamiru-lint
// binary (TAMIRU_LINT_BINARY) on game directories, archives and files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text_encoding.h"
#include "resources/pack_archive.h"
#include "script/lexer.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tools/lint/command_signatures.h"
#include "tools/lint/script_linter.h"

namespace tamiru {
namespace {

using testing::ProcessResult;

// A script as the game stores it: Shift-JIS with CR LF line ends, from UTF-8 with "\n".
std::string Script(const std::string& utf8) {
  std::string crlf;
  for (char c : utf8) {
    if (c == '\n')
      crlf += '\r';
    crlf += c;
  }
  return Utf8ToShiftJis(crlf);
}

// The printed findings for scripts checked together.
std::vector<std::string> Findings(const std::vector<ScriptSource>& sources,
                                  bool allScriptsKnown = true) {
  LintOptions options;
  options.allScriptsKnown = allScriptsKnown;
  std::vector<std::string> lines;
  for (const ScriptReport& report : LintScripts(sources, options)) {
    for (const Diagnostic& diagnostic : report.diagnostics)
      lines.push_back(FormatDiagnostic(report.displayName, diagnostic));
  }
  return lines;
}

// The findings for one script (UTF-8, "\n" line ends) checked as the only script of a game.
std::vector<std::string> Lint(const std::string& utf8, const std::string& fileName = "a.txt") {
  return Findings({{fileName, fileName, Script(utf8)}});
}

struct Case {
  std::string script;  // UTF-8, "\n" line ends
  std::vector<std::string> expected;
  std::string fileName = "a.txt";
};

void ExpectFindings(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Lint(c.script, c.fileName), c.expected);
  }
}

TEST(LintTest, EveryCommandHasASignature) {
  size_t count = 0;
  const CommandInfo* table = CommandTable(&count);
  ASSERT_EQ(count, 38u);
  for (size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(std::string(table[i].name));
    const CommandSignature* signature = FindCommandSignature(table[i].command);
    ASSERT_NE(signature, nullptr);
    EXPECT_EQ(signature->params.find_first_not_of("SsNn"), std::string_view::npos);
  }
}

TEST(LintTest, CleanScriptHasNoFindings) {
  EXPECT_EQ(Lint("// 冒頭\n"
                 "#VarNum \"好感度\", 0;\n"
                 "#VarStr \"名前\", \"太郎\";\n"
                 "#Layer \"BGLay\";\n"
                 "#Move \"FadeIn\";\n"
                 "0,\"A\",0\n"
                 "0,\"VA\",0.05\n"
                 "20,\"END\",0\n"
                 ";\n"
                 "#LayerLoad \"BGLay\", \"data/bg/bg01\";\n"
                 "#LayerDraw \"BGLay\", \"FadeIn\", \"Cross\", \"\", 1, 2;\n"
                 "#IF, [好感度]*2, \">=\", 1;\n"
                 "#MsgDraw, 1, \"MsgLay\", \"MsgMot\", \"\";\n"
                 "[名前]「こんにちは」\n"
                 "}\n"
                 "#ELSE;\n"
                 "#VarSet \"好感度\", [好感度] + 1;\n"
                 "#ENDIF;\n"
                 "#SelectWait;\n"
                 "\"SelLay1\",\"yes\",1,0,\"はい\"\n"
                 "\"SelLay2\",\"no\",2,0.5,\"いいえ\"\n"
                 ";\n"
                 "@yes;\n"
                 "#SetCaption \"[名前]の部屋\";\n"
                 "#LabelJump \"end\";\n"
                 "@no;\n"
                 "#WaitTime, (1+2)*0.5;\n"
                 "@end;\n"
                 "#ExitScp;\n"),
            std::vector<std::string>{});
}

TEST(LintTest, ReportsTheErrorsTheEngineWouldReport) {
  const std::string longText(250, 'a');
  const std::string hundred(100, 'b');
  ExpectFindings({
      {"#SetCaption\"" + longText + "\";\n#ExitScp;\n",
       {"a.txt:1: error: バッファオーバーです(命令が長すぎます)。"}},
      // The name runs to the end of the line, so the script never ends.
      {"#ExitScp\n",
       {"a.txt:1: error: 有効な命令ではありません。命令を確認して下さい。",
        "a.txt:2: error: スクリプトの終端に達しました。"}},
      {"#LayerLoad\"BGLay\";\n#ExitScp;\n",
       {"a.txt:1: error: 文字列が見つかりません。「\"」で文字列を囲んでいない可能性があります"}},
      {"#SetCaption\"abc\n#ExitScp;\n",
       {"a.txt:1: error: 「\"」が閉じられていない可能性があります。"}},
      {"#VarStr\"s\",\"" + hundred + "\";\n#SetCaption\"[s][s][s]\";\n#ExitScp;\n",
       {"a.txt:2: error: "
        "バッファーオーバーが発生しました。危険回避の為、値を取得しませんでした。"}},
      {"#SetCaption\"[s;\";\n#ExitScp;\n", {"a.txt:1: error: 書式が間違っています"}},
      {"#WaitTime,1+2\n#ExitScp;\n", {"a.txt:1: error: パラメータを解析できません。"}},
      {"#WaitTime,[x;\n#ExitScp;\n", {"a.txt:1: error: スタックオーバーが発生しました。"}},
      {"#WaitTime,1);\n#IF,1,\"=<\",1;\n#ENDIF;\n#ExitScp;\n",
       {"a.txt:1: error: 式が間違っています。", "a.txt:2: error: 式が間違っています。"}},
      {"#WaitTime,10%(2-2);\n#ExitScp;\n",
       {"a.txt:1: error: (DIV/0)が発生しました。(０で割ることはできません)"}},
      {"#IFMode;\n#IF,1,\"==\";\n#ENDIF;\n#ExitScp;\n",
       {"a.txt:1: error: パラメータが見つかりません",
        "a.txt:2: error: パラメータが見つかりません"}},
      {"#VarNum\"好感度\",0;\n#VarNum\"好感度\",1;\n#ExitScp;\n",
       {"a.txt:2: error: すでに定義済みの変数(好感度)です、再定義はできません"}},
      // Definitions in the two branches of one IF are not redefinitions.
      {"#IF,1,\"==\",1;\n#VarNum\"x\",1;\n#ELSE;\n#VarNum\"x\",2;\n#ENDIF;\n#ExitScp;\n", {}},
      // A label line met during a label search needs something after its name.
      {"#LabelJump\"b\";\n@a\n@b;\n#ExitScp;\n",
       {"a.txt:2: error: 有効な命令ではありません。命令を確認して下さい。"}},
      // Motion items: the end of the line closes a number, and leaves a string missing.
      {"#Move\"m\";\n0,\"X\",-40\n0,\"X\"\n0,X,1\n5\n2,\"A\",1/0\n0,\"X\n;\n#ExitScp;\n",
       {"a.txt:3: error: パラメータが見つかりません",
        "a.txt:4: error: 文字列が見つかりません。「\"」で文字列を囲んでいない可能性があります",
        "a.txt:5: error: 文字列が見つかりません。「\"」で文字列を囲んでいない可能性があります",
        "a.txt:6: error: (DIV/0)が発生しました。(０で割ることはできません)",
        "a.txt:7: error: 「\"」が閉じられていない可能性があります。"}},
      {"#SelectWait;\n\"L\",\"yes\",1,0,\"はい\"\n\"L\",\"no\"\n;\n@yes;\n@no;\n#ExitScp;\n",
       {"a.txt:3: error: パラメータが見つかりません"}},
  });
}

TEST(LintTest, ReportsRunningIntoTheEndOfTheFile) {
  ExpectFindings({
      {"#LayerLoad\"a\",\"b\";\n", {"a.txt:2: error: スクリプトの終端に達しました。"}},
      {"", {"a.txt:1: error: スクリプトの終端に達しました。"}},
      // A message body without its closing line.
      {"#MsgDraw,1,\"MsgLay\",\"Mot\",\"\";\nこんにちは\n#ExitScp;\n",
       {"a.txt:3: warning: this command line is text of the message begun on line 1: is the "
        "message's closing line ('}' or ';') missing before it?",
        "a.txt:4: error: スクリプトの終端に達しました。"}},
      {"#MsgDraw,1,\"MsgLay\",\"Mot\",\"\";\n本文\n;\n",
       {"a.txt:1: warning: the script ends after MsgDraw, which only ends the step: the next "
        "step reads past the end of the file (error 1 on line 4); end the script with ExitScp"}},
      // The screens run the definition scripts as one step.
      {"#Layer\"BGLay\";\n#MoveWait;\n", {}, "layer.txt"},
      // Neither branch reaches the ENDIF.
      {"#IF,1,\"==\",1;\n#ExitScp;\n#ELSE;\n#TitleBack;\n#ENDIF;\n", {}},
      // Execution goes on after the label a jump searches for.
      {"#LabelJump\"end\";\n#ExitScp;\n@end;\n#LayerLoad\"a\",\"b\";\n",
       {"a.txt:5: error: スクリプトの終端に達しました。"}},
      {"#IF,1,\"==\",1;\n#ExitScp;\n",
       {"a.txt:1: warning: no ELSE, ENDIF or line starting with '}' or ';' follows this IF: when "
        "it is false, the passing over runs into the end of the file (error 1)"}},
  });
}

TEST(LintTest, WarnsAboutWhatTheEnginePassesOverSilently) {
  ExpectFindings({
      {"#Msgdraw,1;\n#Foo;\n#ExitScp;\n",
       {"a.txt:1: warning: unknown command \"Msgdraw\": the engine passes the line over (did you "
        "mean \"MsgDraw\"?)",
        "a.txt:2: warning: unknown command \"Foo\": the engine passes the line over"}},
      {"@top;\n#LabelJump\"top\";\n#LabelJump\"ラベル\";\n",
       {"a.txt:2: warning: label \"top\" is not defined after this line: the search runs into the "
        "end of the file (error 1) (it is on line 1, before; label searches only run forward)",
        "a.txt:3: warning: label \"ラベル\" can never be found: label names are made of A-Z, a-z, "
        "0-9 and '_'"}},
      {"@a;\n@a;\n#ExitScp;\n",
       {"a.txt:2: warning: label \"a\" is also defined on line 1 (a search stops at the first one "
        "after its start)"}},
      {"@a\n#ExitScp;\n",
       {"a.txt:1: warning: the label line ends with its name: a label search that passes it stops "
        "with error 4 (put ';' after the name)"}},
      {"#VarStr\"名\",\"x\";\n#SetCaption\"[名][無い]\";\n#WaitTime,[名]+[無い];\n#ExitScp;\n",
       {"a.txt:2: warning: \"[無い]\" inserts nothing: no VarStr or VarNum of the checked scripts "
        "defines \"無い\"",
        "a.txt:3: warning: \"[名]\" counts as nothing: \"名\" is a VarStr, and numbers read only "
        "VarNum variables",
        "a.txt:3: warning: \"[無い]\" counts as nothing: no VarNum of the checked scripts defines "
        "\"無い\""}},
      {"#WaitTime,(1+2)-1;\n#InputWait,1,0,(2)*3-(1);\n#ExitScp;\n",
       {"a.txt:1: warning: \"(1+2)-1\" evaluates as 3: a minus right after ')' is the sign of the "
        "next number, not a subtraction; write \"(1+2)+-1*1\" to subtract (2)"}},
      {"#VarNum\"n\",0;\n#WaitTime,1/[n];\n#VarSet\"n\",2;\n#WaitTime,1/[n];\n#ExitScp;\n",
       {"a.txt:2: warning: division by zero with the values the variables have so far (error 14 "
        "unless they change before this line runs)"}},
      {"#VarSet\"nox\",1;\n#CGFlag,100;\n#SCEFlag,3,29;\n#ExitScp;\n",
       {"a.txt:1: warning: no VarStr or VarNum of the checked scripts defines \"nox\": VarSet "
        "changes nothing",
        "a.txt:2: warning: flag group 100, item 0 is outside the table (groups 0 to 99, items 0 "
        "to 29): the command changes nothing"}},
      {"#Move\"m\";\n0,\"x\",1\n0,\"XMI\",1\n;\n#ExitScp;\n",
       {"a.txt:2: warning: unknown motion keyword \"x\": the item is dropped (did you mean "
        "\"X\"?)",
        "a.txt:3: warning: unknown motion keyword \"XMI\": the item is dropped"}},
      {"#SelectWait;\n\"L\",\"a\",1,0,\"\"\n\"L\",\"a\",1,0,\"\"\n\"L\",\"a\",1,0,\"\"\n"
       "\"L\",\"a\",1,0,\"\"\n\"L\",\"a\",1,0,\"\"\n\"L\",\"b\",1,0,\"\"\n;\n@a;\n#ExitScp;\n",
       {"a.txt:7: warning: a menu holds 5 choices: this choice line is ignored"}},
      {"#LayerLoad\"BGLay\"\n#ExitScp;\n",
       {"a.txt:1: warning: the line ends before parameter 2 of LayerLoad, a string: the engine "
        "reads it as empty"}},
      {"#SelectWait;\n\"L\",\"gone\",1,0,\"\"\n;\n#ExitScp;\n",
       {"a.txt:2: warning: choice label \"gone\" is not defined after the menu: picking it runs "
        "into the end of the file (error 1)"}},
  });
}

TEST(LintTest, WarnsWhereAnIfBranchIsNotPassedOverWhole) {
  ExpectFindings({
      // A false IF passes over only up to the message's closing line.
      {"#IF,1,\"==\",2;\n#MsgDraw,1,\"L\",\"M\",\"\";\n本文\n;\n#LayerLoad\"a\",\"b\";\n"
       "#ENDIF;\n#ExitScp;\n",
       {"a.txt:4: warning: a line starting with '}' or ';' ends the passing over of an IF "
        "branch: when the IF on line 1 passes over this branch, the commands from line 5 on "
        "still run"}},
      // A ';' line of its own ends the IF: nothing is nested here.
      {"#IF,1,\"==\",2;\n#LayerLoad\"a\",\"b\";\n;\n#IF,2,\"==\",2;\n#ENDIF;\n#ExitScp;\n", {}},
      {"#IF,1,\"==\",2;\n#IF,2,\"==\",2;\n#ENDIF;\n#ExitScp;\n",
       {"a.txt:2: warning: IF inside a branch of the IF on line 1: conditionals do not nest, and "
        "passing over a branch stops at the first ELSE or ENDIF, whichever IF it belongs to"}},
  });
}

TEST(LintTest, ReadsLinesAsTheEngineDoes) {
  // Blanks go before parsing, and a 254-byte line is still accepted.
  const std::string padded = "#SetCaption\"" + std::string(240, 'a') + "\"   ;";
  EXPECT_EQ(Lint("\t# ExitScp ;\n"), std::vector<std::string>{});
  EXPECT_EQ(Lint(padded.substr(0, 254) + "\n#ExitScp;\n"), std::vector<std::string>{});

  // A line feed alone does not end a line: each of these texts is one line.
  std::string lfOnly;
  for (int i = 0; i < 30; ++i)
    lfOnly += "#WaitTime,1;\n";  // 390 bytes in all
  const std::string lfWarning =
      "lf.txt:1: warning: a line feed without a carriage return does not end a line: the engine "
      "reads the text after it as part of this line (scripts need CR LF line ends)";
  struct RawCase {
    std::string bytes;
    std::vector<std::string> expected;
  };
  const RawCase cases[] = {
      {"#WaitTime,1;\n#ExitScp;\n",
       {lfWarning,
        "lf.txt:1: warning: the script ends after WaitTime, which only ends the step: the next "
        "step reads past the end of the file (error 1 on line 2); end the script with ExitScp"}},
      {lfOnly,
       {"lf.txt:1: error: バッファオーバーです(命令が長すぎます)。", lfWarning,
        "lf.txt:2: error: スクリプトの終端に達しました。"}},
  };
  for (const RawCase& c : cases)
    EXPECT_EQ(Findings({{"lf.txt", "lf.txt", c.bytes}}), c.expected);
}

TEST(LintTest, VariablesOfTheOtherScriptsCount) {
  const std::string definer = Script("#VarNum\"count\",2;\n#ExitScp;\n");
  const std::string user = Script(
      "#WaitTime,10/([count]-2);\n#WaitTime,10/([count]*0);\n#WaitTime,[other]+1;\n#ExitScp;\n");
  const std::string divisionByZero = ": error: (DIV/0)が発生しました。(０で割ることはできません)";
  // The whole game: "count" holds 2 as defined, which only the first line turns into a zero;
  // "other" is defined nowhere.
  EXPECT_EQ(Findings({{"def.txt", "def.txt", definer}, {"use.txt", "use.txt", user}}),
            (std::vector<std::string>{
                "use.txt:1: warning: division by zero with the values the variables have so far "
                "(error 14 unless they change before this line runs)",
                "use.txt:2" + divisionByZero,
                "use.txt:3: warning: \"[other]\" counts as nothing: no VarNum of the checked "
                "scripts defines \"other\""}));
  // Named files: the variables may come from scripts not named, with values not known.
  EXPECT_EQ(Findings({{"use.txt", "use.txt", user}}, false),
            std::vector<std::string>{"use.txt:2" + divisionByZero});
}

// Runs the binary in a scratch directory.
class LintToolTest : public ::testing::Test {
 protected:
  ProcessResult Run(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {TAMIRU_LINT_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    testing::ProcessOptions options;
    options.workingDir = dir.path();
    return testing::RunProcess(argv, options);
  }

  testing::TempDir dir;
};

TEST_F(LintToolTest, ChecksEveryScriptOfAGameDirectory) {
  // main.txt defines the variable that sub.txt uses; sub.txt redefines one of its own.
  dir.WriteFile("game/data/scp/main.txt",
                Script("#VarNum\"好感度\",0;\n#ScpCall\"data/scp/sub/sub.txt\";\n"
                       "#ScpCall\"data/scp/missing.txt\";\n#ExitScp;\n"));
  dir.WriteFile("game/data/scp/sub/sub.txt",
                Script("#VarSet\"好感度\",[好感度]+1;\n#VarStr\"名前\",\"a\";\n"
                       "#VarStr\"名前\",\"b\";\n#ExitScp;\n"));
  dir.WriteFile("game/data/scp/readme.md", "not a script");
  ProcessResult result = Run({"game/"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(
      result.out,
      "game/data/scp/main.txt:3: warning: script \"data/scp/missing.txt\" cannot be read: "
      "the new script stops with error 3 on its first step\n"
      "game/data/scp/sub/sub.txt:3: error: すでに定義済みの変数(名前)です、再定義はできません\n");
  EXPECT_EQ(result.err, "1 error, 1 warning in 2 files\n");
}

TEST_F(LintToolTest, ReadsTheScriptsFromAnArchiveWhenThereAreNoLooseOnes) {
  const std::vector<PackInput> inputs = {{"start.TXT", Script("#IFMode;\n#ExitScp;\n")},
                                         {"bg01.png", "not a script"}};
  PackBuildResult archive = BuildPackArchive(PackVersion::k2, inputs);
  ASSERT_TRUE(archive.bytes) << archive.error;
  // No data/scp.cab either (a named pipe of that name is no archive, and is not waited on): the
  // game then looks in data.cab.
  dir.WriteFile("game/data.cab", *archive.bytes);
  std::filesystem::create_directories(dir.Join("game/data"));
  ASSERT_EQ(mkfifo(dir.Join("game/data/scp.cab").c_str(), 0600), 0);
  ProcessResult result = Run({"game"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "game/data.cab(start.TXT):1: error: パラメータが見つかりません\n");
  EXPECT_EQ(result.err, "1 error, 0 warnings in 1 file\n");
}

TEST_F(LintToolTest, ChecksNamedFiles) {
  dir.WriteFile("clean.txt", Script("#WaitTime,0.5;\n#ExitScp;\n"));
  dir.WriteFile("warned.txt", Script("#Wait,1;\n#ExitScp;\n"));

  ProcessResult clean = Run({"clean.txt"});
  EXPECT_EQ(clean.exitCode, 0);
  EXPECT_EQ(clean.out, "");
  EXPECT_EQ(clean.err, "0 errors, 0 warnings in 1 file\n");

  ProcessResult warned = Run({"warned.txt", "clean.txt"});
  EXPECT_EQ(warned.exitCode, 0);
  EXPECT_EQ(warned.out,
            "warned.txt:1: warning: unknown command \"Wait\": the engine passes the line over\n");
  EXPECT_EQ(warned.err, "0 errors, 1 warning in 2 files\n");

  ProcessResult missing = Run({"missing.txt"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "missing.txt:1: error: ファイルが正常に読み込まれていません。\n");

  // A named pipe is read as the engine reads it: as a file that is not there.
  ASSERT_EQ(mkfifo(dir.Join("pipe.txt").c_str(), 0600), 0);
  ProcessResult pipe = Run({"pipe.txt"});
  EXPECT_EQ(pipe.exitCode, 1);
  EXPECT_EQ(pipe.out, "pipe.txt:1: error: ファイルが正常に読み込まれていません。\n");
}

TEST_F(LintToolTest, HelpAndUsageErrors) {
  ProcessResult help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("usage: tamiru-lint [GAME_DIR | FILE...]\n", 0), 0u) << help.out;

  dir.WriteFile("game/data/scp/a.txt", Script("#ExitScp;\n"));
  dir.WriteFile("a.txt", Script("#ExitScp;\n"));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--strict"}, std::vector<std::string>{"game", "a.txt"}}) {
    ProcessResult result = Run(args);
    EXPECT_EQ(result.exitCode, 2) << args[0];
    EXPECT_EQ(result.err.rfind("tamiru-lint: ", 0), 0u) << result.err;
  }

  // A directory that holds no scripts at all is a failure, not a clean game.
  dir.WriteFile("empty/readme.txt", "");
  ProcessResult empty = Run({"empty"});
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_NE(empty.err.find("no data/scp directory"), std::string::npos) << empty.err;
}

}  // namespace
}  // namespace tamiru
