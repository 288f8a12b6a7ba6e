// The script checker: its findings on small scripts (through the library), and the tamiru-lint
// binary (TAMIRU_LINT_BINARY) on game directories, archives and files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/font_rasteriser.h"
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
  // Each newline gets a carriage return inserted before it, so "a\nb" becomes "a\r\nb". The CR LF
  // pairs are added before the conversion to Shift-JIS, so the conversion sees the finished line
  // ends.
  std::string crlf;
  for (char c : utf8) {
    if (c == '\n')
      crlf += '\r';
    crlf += c;
  }
  // Tests that need bytes which are not valid Shift-JIS, or LF-only line ends, bypass this helper
  // and pass raw strings to Findings.
  return Utf8ToShiftJis(crlf);
}

// The printed findings for scripts checked together.
std::vector<std::string> Findings(const std::vector<ScriptSource>& sources,
                                  bool allScriptsKnown = true,
                                  const GameResources& resources = {}) {
  // allScriptsKnown true means the sources are the whole game, so a name or variable defined in
  // none of them is reported. With false, names may come from scripts not passed in, and those
  // findings are held back.
  LintOptions options;
  options.allScriptsKnown = allScriptsKnown;
  options.resources = resources;
  std::vector<std::string> lines;
  // LintScripts returns one report per source, and the lines come out in that order. Each
  // diagnostic is formatted as "name:line: severity: message", the form every expected string
  // below is written in.
  for (const ScriptReport& report : LintScripts(sources, options)) {
    for (const Diagnostic& diagnostic : report.diagnostics)
      lines.push_back(FormatDiagnostic(report.displayName, diagnostic));
  }
  return lines;
}

// The definition scripts of the game the cases below belong to: the layers and motions they
// name.
const char kLayerScript[] =
    "#Layer\"a\";\n#Layer\"BGLay\";\n#SelLayer\"L\";\n#SelLayer\"SelLay1\";\n"
    "#SelLayer\"SelLay2\";\n#TextLayer\"MsgLay\";\n#ExitScp;\n";
// The cases refer to these names. "L", "SelLay1" and "SelLay2" are choice layers, "MsgLay" is the
// text layer, "Mot" and "MsgMot" are message motions, and "M" is a plain motion. A layer or motion
// missing here would turn clean cases into "not declared" errors.
const char kActionScript[] =
    "#Move\"M\";\n0,\"A\",1\n}\n#MsgMove\"Mot\";\n0,\"A\",1\n}\n#MsgMove\"MsgMot\";\n"
    "0,\"A\",1\n}\n#ExitScp;\n";

// The findings for one script (UTF-8, "\n" line ends) checked as a game's only script beside
// its definition scripts (or as one of them).
std::vector<std::string> Lint(const std::string& utf8, const std::string& fileName = "a.txt") {
  // A case whose fileName is "layer.txt" or "action.txt" takes that definition script's place, so
  // the definition script itself is what gets checked. The default copy is left out so the name
  // does not appear twice.
  std::vector<ScriptSource> sources;
  if (fileName != "layer.txt")
    sources.push_back({"layer.txt", "layer.txt", Script(kLayerScript)});
  if (fileName != "action.txt")
    sources.push_back({"action.txt", "action.txt", Script(kActionScript)});
  // The definition scripts go first, in this order, because findings about declarations depend on
  // which script runs before which.
  sources.push_back({fileName, fileName, Script(utf8)});
  return Findings(sources);
}

// One expectation for ExpectFindings: the script, and the exact findings in order. An empty
// expected list means the script must produce no findings at all.
struct Case {
  std::string script;  // UTF-8, "\n" line ends
  std::vector<std::string> expected;
  // The default name is why the expected strings in the table cases start with "a.txt:".
  std::string fileName = "a.txt";
};

// EXPECT_EQ rather than ASSERT_EQ, so every case in the list runs even after one fails.
void ExpectFindings(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // The trace prints the failing case's script, which is the only way to tell which entry of a
    // long list broke.
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Lint(c.script, c.fileName), c.expected);
  }
}

// Ties the command table to the signature table. A command added to one but not the other fails
// here by name, through the trace.
TEST(LintTest, EveryCommandHasASignature) {
  size_t count = 0;
  const CommandInfo* table = CommandTable(&count);
  // The exact count of 38 makes any addition or removal of a command show up here, so the test
  // must be updated alongside it.
  ASSERT_EQ(count, 38u);
  for (size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(std::string(table[i].name));
    const CommandSignature* signature = FindCommandSignature(table[i].command);
    ASSERT_NE(signature, nullptr);
    // find_first_not_of gives npos when every character is one of S, s, N or n, and also for an
    // empty parameter string.
    EXPECT_EQ(signature->params.find_first_not_of("SsNn"), std::string_view::npos);
  }
}

// Covers a comment line, both variable kinds, a motion block, a layer transition, an IF with ELSE,
// a message body closed by '}', a two-choice menu closed by ';', labels, an insertion in a caption
// and a bracketed expression. None of these may produce a finding.
TEST(LintTest, CleanScriptHasNoFindings) {
  EXPECT_EQ(Lint("// 冒頭\n"
                 "#VarNum \"好感度\", 0;\n"
                 "#VarStr \"名前\", \"太郎\";\n"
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
  // "#SetCaption\"" is 12 bytes. Adding the 250-byte text and the closing "\";" gives 12 + 250 + 2
  // = 264, the length the first expected error states.
  const std::string longText(250, 'a');
  // "[s][s][s]" inserts three 100-byte copies, 300 bytes in all, which is past the 255-byte limit
  // for a text.
  const std::string hundred(100, 'b');
  ExpectFindings({
      {"#SetCaption\"" + longText + "\";\n#ExitScp;\n",
       {"a.txt:1: error: the line is 264 bytes long; a line holds at most 254 bytes "
        "[1行目：バッファオーバーです(命令が長すぎます)。]"}},
      // The name runs to the end of the line, so the script never ends.
      {"#ExitScp\n",
       {"a.txt:1: error: the name runs to the end of the line: put ';' after it "
        "[1行目：有効な命令ではありません。命令を確認して下さい。]",
        "a.txt:2: error: the script runs into the end of the file; end it with ExitScp "
        "[2行目：スクリプトの終端に達しました。]"}},
      {"#LayerLoad\"BGLay\";\n#ExitScp;\n",
       {"a.txt:1: error: a text parameter is missing (texts are written in double quotes) "
        "[1行目：文字列が見つかりません。「\"」で文字列を囲んでいない可能性があります]"}},
      {"#SetCaption\"abc\n#ExitScp;\n",
       {"a.txt:1: error: a text has no closing double quote "
        "[1行目：「\"」が閉じられていない可能性があります。]"}},
      {"#VarStr\"s\",\"" + hundred + "\";\n#SetCaption\"[s][s][s]\";\n#ExitScp;\n",
       {"a.txt:2: error: the text is longer than 255 bytes "
        "[2行目：バッファーオーバーが発生しました。危険回避の為、値を取得しませんでした。]"}},
      {"#SetCaption\"[s;\";\n#ExitScp;\n",
       {"a.txt:1: error: an insertion [name] in the text is not closed with ']' "
        "[1行目：書式が間違っています]"}},
      {"#WaitTime,1+2\n#ExitScp;\n",
       {"a.txt:1: error: the number has no ',' or ';' after it before the end of the line "
        "[1行目：パラメータを解析できません。]"}},
      {"#WaitTime,[x;\n#ExitScp;\n",
       {"a.txt:1: error: a variable reference [name] in a number is not closed with ']' "
        "[1行目：スタックオーバーが発生しました。]"}},
      {"#WaitTime,1);\n#IF,1,\"=<\",1;\n#ENDIF;\n#ExitScp;\n",
       {"a.txt:1: error: the expression has a ')' without its '(', or the comparison is not one of "
        "==, !=, <, >, <=, >= [1行目：式が間違っています。]",
        "a.txt:2: error: the expression has a ')' without its '(', or the comparison is not one of "
        "==, !=, <, >, <=, >= [2行目：式が間違っています。]"}},
      {"#WaitTime,10%(2-2);\n#ExitScp;\n",
       {"a.txt:1: error: division by zero "
        "[1行目：(DIV/0)が発生しました。(０で割ることはできません)]"}},
      {"#IFMode;\n#IF,1,\"==\";\n#ENDIF;\n#ExitScp;\n",
       {"a.txt:1: error: a number the command needs is missing [1行目：パラメータが見つかりません]",
        "a.txt:2: error: a number the command needs is missing "
        "[2行目：パラメータが見つかりません]"}},
      {"#VarNum\"好感度\",0;\n#VarNum\"好感度\",1;\n#ExitScp;\n",
       {"a.txt:2: error: variable \"好感度\" is already defined and cannot be defined again "
        "[2行目：すでに定義済みの変数(好感度)です、再定義はできません]"}},
      // Definitions in the two branches of one IF are not redefinitions.
      {"#IF,1,\"==\",1;\n#VarNum\"x\",1;\n#ELSE;\n#VarNum\"x\",2;\n#ENDIF;\n#ExitScp;\n", {}},
      // A label line met during a label search needs something after its name.
      {"#LabelJump\"b\";\n@a\n@b;\n#ExitScp;\n",
       {"a.txt:2: error: the name runs to the end of the line: put ';' after it "
        "[2行目：有効な命令ではありません。命令を確認して下さい。]"}},
      // Motion items: the end of the line closes a number, and leaves a string missing.
      {"#Move\"m\";\n0,\"X\",-40\n0,\"X\"\n0,X,1\n5\n2,\"A\",1/0\n0,\"X\n;\n#ExitScp;\n",
       {"a.txt:3: error: a number the command needs is missing [3行目：パラメータが見つかりません]",
        "a.txt:4: error: a text parameter is missing (texts are written in double quotes) "
        "[4行目：文字列が見つかりません。「\"」で文字列を囲んでいない可能性があります]",
        "a.txt:5: error: a text parameter is missing (texts are written in double quotes) "
        "[5行目：文字列が見つかりません。「\"」で文字列を囲んでいない可能性があります]",
        "a.txt:6: error: division by zero "
        "[6行目：(DIV/0)が発生しました。(０で割ることはできません)]",
        "a.txt:7: error: a text has no closing double quote "
        "[7行目：「\"」が閉じられていない可能性があります。]"}},
      {"#SelectWait;\n\"L\",\"yes\",1,0,\"はい\"\n\"L\",\"no\"\n;\n@yes;\n@no;\n#ExitScp;\n",
       {"a.txt:3: error: a number the command needs is missing "
        "[3行目：パラメータが見つかりません]"}},
      // Label searches only run forward: one that finds no label runs into the end of the file.
      {"@top;\n#LabelJump\"top\";\n#SelectWait;\n\"L\",\"top\",1,0,\"\"\n;\n",
       {"a.txt:2: error: label \"top\" is not defined after this line: the search runs into the "
        "end of the file (it is on line 1, before; label searches only run forward) "
        "[6行目：スクリプトの終端に達しました。]",
        "a.txt:4: error: choice label \"top\" is not defined after the menu: picking it runs into "
        "the end of the file (it is on line 1, before; label searches only run forward) "
        "[6行目：スクリプトの終端に達しました。]"}},
  });
}

TEST(LintTest, ReportsRunningIntoTheEndOfTheFile) {
  ExpectFindings({
      {"#LayerLoad\"a\",\"b\";\n",
       {"a.txt:2: error: the script runs into the end of the file; end it with ExitScp "
        "[2行目：スクリプトの終端に達しました。]"}},
      {"",
       {"a.txt:1: error: the script runs into the end of the file; end it with ExitScp "
        "[1行目：スクリプトの終端に達しました。]"}},
      // A message body without its closing line.
      {"#MsgDraw,1,\"MsgLay\",\"Mot\",\"\";\nこんにちは\n#ExitScp;\n",
       {"a.txt:3: warning: this command line is text of the message begun on line 1: is the "
        "message's closing line ('}' or ';') missing before it?",
        "a.txt:4: error: the block begun on line 1 has no closing line ('}' or ';'): the script "
        "runs into the end of the file [4行目：スクリプトの終端に達しました。]"}},
      {"#MsgDraw,1,\"MsgLay\",\"Mot\",\"\";\n本文\n;\n",
       {"a.txt:1: warning: the script ends after MsgDraw, which only ends the step: the next "
        "step reads past the end of the file (error 1 on line 4); end the script with ExitScp"}},
      // The screens run the definition scripts as one step.
      {"#Layer\"BGLay\";\n#MoveWait;\n", {}, "layer.txt"},
      // Neither branch reaches the ENDIF.
      {"#IF,1,\"==\",1;\n#ExitScp;\n#ELSE;\n#TitleBack;\n#ENDIF;\n", {}},
      // Execution goes on after the label a jump searches for.
      {"#LabelJump\"end\";\n#ExitScp;\n@end;\n#LayerLoad\"a\",\"b\";\n",
       {"a.txt:5: error: the script runs into the end of the file; end it with ExitScp "
        "[5行目：スクリプトの終端に達しました。]"}},
      {"#IF,1,\"==\",1;\n#ExitScp;\n",
       {"a.txt:1: warning: no ELSE, ENDIF or line starting with '}' or ';' follows this IF: when "
        "it is false, the passing over runs into the end of the file (error 1)"}},
  });
}

// Each case here is something the engine does not stop on. These come out as warnings with no
// engine message in brackets, unlike the errors above.
TEST(LintTest, WarnsAboutWhatTheEnginePassesOverSilently) {
  ExpectFindings({
      {"#Msgdraw,1;\n#MsgDarw,1;\n#Foo;\n#ExitScp;\n",
       {"a.txt:1: warning: unknown command \"Msgdraw\": the engine passes the line over (did you "
        "mean \"MsgDraw\"?)",
        "a.txt:2: warning: unknown command \"MsgDarw\": the engine passes the line over (did you "
        "mean \"MsgDraw\"?)",
        "a.txt:3: warning: unknown command \"Foo\": the engine passes the line over"}},
      {"#LabelJump\"ラベル\";\n#ExitScp;\n",
       {"a.txt:1: warning: label \"ラベル\" can never be found: label names are made of A-Z, a-z, "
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
        "to 29): the command changes nothing",
        "a.txt:3: warning: item 29 unlocks nothing the scene gallery shows: scenes are "
        "unlocked by item 1"}},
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
  });
}

// An IF branch that is false is passed over only up to the first ELSE, ENDIF, or line starting
// with '}' or ';'. These cases test that rule.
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
  // A tab before the line and blanks inside it, around the name and before ';', do not change the
  // command that is read.
  EXPECT_EQ(Lint("\t# ExitScp ;\n"), std::vector<std::string>{});
  EXPECT_EQ(Lint(padded.substr(0, 254) + "\n#ExitScp;\n"), std::vector<std::string>{});

  // A line feed alone does not end a line: each of these texts is one line.
  std::string lfOnly;
  // Each line is 13 bytes. With LF-only ends the 30 lines are one line for the engine, so a single
  // length error reports the 390 bytes.
  for (int i = 0; i < 30; ++i)
    lfOnly += "#WaitTime,1;\n";  // 390 bytes in all
  const std::string lfWarning =
      "lf.txt:1: warning: a line feed without a carriage return does not end a line: the engine "
      "reads the text after it as part of this line (scripts need CR LF line ends)";
  struct RawCase {
    std::string bytes;
    std::vector<std::string> expected;
  };
  // These strings are passed raw, so the line feeds stay without carriage returns. In the first
  // case WaitTime ends the step at its ';', and the ExitScp after it, on the same engine line, is
  // never reached.
  const RawCase cases[] = {
      {"#WaitTime,1;\n#ExitScp;\n",
       {lfWarning,
        "lf.txt:1: warning: the script ends after WaitTime, which only ends the step: the next "
        "step reads past the end of the file (error 1 on line 2); end the script with ExitScp"}},
      {lfOnly,
       {"lf.txt:1: error: the line is 390 bytes long; a line holds at most 254 bytes "
        "[1行目：バッファオーバーです(命令が長すぎます)。]",
        lfWarning,
        "lf.txt:2: error: the script runs into the end of the file; end it with ExitScp "
        "[2行目：スクリプトの終端に達しました。]"}},
  };
  // These go straight to Findings with the display name "lf.txt" and with no definition scripts.
  for (const RawCase& c : cases)
    EXPECT_EQ(Findings({{"lf.txt", "lf.txt", c.bytes}}), c.expected);
}

TEST(LintTest, TellsTextThatIsNotShiftJis) {
  struct RawCase {
    std::string bytes;
    std::vector<std::string> expected;
  };
  // Each expected string is built from a prefix naming the file and line, followed by one of these
  // two shared tails.
  const std::string utf8 =
      ": error: this file looks like UTF-8; scripts are Shift-JIS (code page 932)";
  const std::string notShiftJis = " not Shift-JIS text (code page 932); scripts are Shift-JIS";
  const RawCase cases[] = {
      {"// ascii\r\n#SetCaption\"\xE3\x81\xAF\xE3\x81\x98\xE3\x82\x81\";\r\n#ExitScp;\r\n",
       {"x.txt:2" + utf8}},
      // A byte order mark says UTF-8 as well, and hides the first line's command.
      {"\xEF\xBB\xBF#ExitScp;\r\n",
       {"x.txt:1" + utf8,
        "x.txt:2: error: the script runs into the end of the file; end it with ExitScp "
        "[2行目：スクリプトの終端に達しました。]"}},
      {"#ExitScp;\r\n// \x80\r\n", {"x.txt:2: error: the byte 80 is" + notShiftJis}},
      {"#ExitScp;\r\n\r\n// \x82\r\n", {"x.txt:3: error: the bytes 82 0D are" + notShiftJis}},
      // Shift-JIS: a second byte 0x5C, half-width katakana, an extension character.
      {"// \x95\x5C\xB1\x87\x40\r\n#ExitScp;\r\n", {}},
  };
  for (const RawCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    // The raw bytes are the trace, because the cases differ only in their bytes.
    EXPECT_EQ(Findings({{"x.txt", "x.txt", c.bytes}}), c.expected);
  }
}

TEST(LintTest, VariablesOfTheOtherScriptsCount) {
  // "count" is defined as 2 here, and the user script reads it from another file.
  const std::string definer = Script("#VarNum\"count\",2;\n#ExitScp;\n");
  // On the first line the divisor is [count]-2, which is 0 only with the defined value, so it is a
  // warning. On the second, [count]*0 is 0 whatever the value, so it is an error. "other" is
  // defined nowhere.
  const std::string user = Script(
      "#WaitTime,10/([count]-2);\n#WaitTime,10/([count]*0);\n#WaitTime,[other]+1;\n#ExitScp;\n");
  const std::string divisionByZero =
      ": error: division by zero [2行目：(DIV/0)が発生しました。(０で割ることはできません)]";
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

  // A script sees the others' variables with the values they were defined with: what one
  // script's lines write stays in its own check. A name the script defines itself is its own
  // from that definition on, and not seen before it.
  const std::string zeroSoFar =
      ": warning: division by zero with the values the variables have so far (error 14 unless "
      "they change before this line runs)";
  const std::string zero = Script("#VarNum\"zero\",0;\n#ExitScp;\n");
  // The VarSet sets "count" to 0 within set.txt's own check, so its second line warns. Its third
  // line reads the 0 that zero.txt defined.
  const std::string setter =
      Script("#VarSet\"count\",0;\n#WaitTime,1/[count];\n#WaitTime,1/[zero];\n#ExitScp;\n");
  // read.txt still sees the 2 from def.txt, because set.txt's VarSet stays in set.txt's own check.
  // So read.txt gets no finding.
  const std::string reader = Script("#WaitTime,1/[count];\n#ExitScp;\n");
  // After its own "#VarNum\"count\",0" the fifth line divides by 0 and warns. Defining a name
  // another script also defines is not reported as a redefinition: no "already defined" error
  // appears for redef.txt.
  const std::string redefiner = Script(
      "#WaitTime,1/[zero];\n#VarNum\"zero\",4;\n#WaitTime,1/[zero];\n#VarNum\"count\",0;\n"
      "#WaitTime,1/[count];\n#ExitScp;\n");
  EXPECT_EQ(Findings({{"def.txt", "def.txt", definer},
                      {"zero.txt", "zero.txt", zero},
                      {"set.txt", "set.txt", setter},
                      {"read.txt", "read.txt", reader},
                      {"redef.txt", "redef.txt", redefiner}}),
            (std::vector<std::string>{"set.txt:2" + zeroSoFar, "set.txt:3" + zeroSoFar,
                                      "redef.txt:5" + zeroSoFar}));
}

// A game of several scripts (UTF-8, "\n" line ends), named "name" each, checked whole.
std::vector<std::string> LintGame(const std::vector<std::pair<std::string, std::string>>& scripts,
                                  const GameResources& resources = {}) {
  // Each name serves as both the display name and the path. The sources are the whole game, so
  // allScriptsKnown is true.
  std::vector<ScriptSource> sources;
  for (const auto& [name, text] : scripts)
    sources.push_back({name, name, Script(text)});
  return Findings(sources, true, resources);
}

TEST(LintTest, LayersAndMotionsMustBeDeclaredBeforeTheyAreUsed) {
  // A definition script with one layer of each kind, and a motion script with one plain motion and
  // one message motion, written to the names the definition scripts must have.
  const std::pair<std::string, std::string> layers = {
      "layer.txt", "#Layer\"bg\";\n#TextLayer\"msg\";\n#SelLayer\"sel\";\n#ExitScp;\n"};
  const std::pair<std::string, std::string> motions = {
      "action.txt", "#Move\"in\";\n0,\"A\",1\n}\n#MsgMove\"text\";\n0,\"A\",1\n}\n#ExitScp;\n"};
  // The engine's message for an undeclared layer. It is shared by every "not declared" error
  // below, with the line number inside the brackets.
  const std::string notDeclared = "[1行目：レイヤーが定義されていません]";
  struct GameCase {
    std::string scenario;  // a.txt, beside layer.txt and action.txt
    std::vector<std::string> expected;
  };
  // Every case scenario is a.txt, checked after layer.txt and action.txt. A name declared in a.txt
  // itself counts only from its declaration on.
  const GameCase cases[] = {
      // The definition scripts' names, the system motions and the script's own declarations.
      {"#LayerDraw\"bg\",\"in\";\n#LayerDraw\"bg\",\"sysHide_0ms\";\n#Layer\"own\";\n"
       "#Move\"mine\";\n0,\"A\",1\n}\n#LayerDraw\"own\",\"mine\";\n#ExitScp;\n",
       {}},
      {"#LayerLoad\"bgX\",\"p\";\n#TextLayerDraw\"msg\",\"out\";\n#ExitScp;\n",
       {"a.txt:1: error: layer \"bgX\" is not declared " + notDeclared,
        "a.txt:2: error: motion \"out\" is not defined [2行目：モーションが定義されていません]"}},
      // A message looks its layer and motion up once its text is read: the box names the
      // closing line.
      {"#MsgDraw,1,\"bg\",\"none\";\n本文\n}\n#ExitScp;\n",
       {"a.txt:1: error: motion \"none\" is not defined [3行目：モーションが定義されていません]"}},
      {"#LayerLoad\"lay_if10\",\"p\";\n#ExitScp;\n",
       {"a.txt:1: error: layer \"lay_if10\" is not declared: the faces beside the message window "
        "belong to the game screen, and scripts show them only through LayerDraw on \"STEF1Lay\" "
        "to \"STEF3Lay\" " +
        notDeclared}},
      {"#LayerLoad\"late\",\"p\";\n#Layer\"late\";\n#ExitScp;\n",
       {"a.txt:1: error: layer \"late\" is not declared yet: it is declared on line 2, after this "
        "one " +
        notDeclared}},
      {"#Layer\"bg\";\n#Layer\"x\";\n#Layer\"x\";\n#ExitScp;\n",
       {"a.txt:1: error: layer \"bg\" is already declared in layer.txt (line 1), which runs before "
        "this script [1行目：すでに定義されているレイヤーです]",
        "a.txt:3: error: layer \"x\" is already declared on line 2 "
        "[3行目：すでに定義されているレイヤーです]"}},
      // What the engine passes over: a choice or a transition target without its layer.
      {"#LayerDraw\"bg\",\"in\",\"Cross\",\"gone\";\n#SelectWait;\n\"nosel\",\"a\",1,0,\"\"\n"
       "\"sel\",\"a\",2,0,\"\"\n}\n@a;\n#ExitScp;\n",
       {"a.txt:1: warning: target layer \"gone\" is not declared when the transition starts: the "
        "picture is handed over to no layer",
        "a.txt:3: warning: choice layer \"nosel\" is not declared when the menu opens: the choice "
        "is never shown and cannot be picked"}},
      // A standing picture also uses motions the engine names itself.
      {"#Layer\"ST1Lay\";\n#Layer\"STEF1Lay\";\n#LayerLoad\"STEF1Lay\",\"data/st/a.png\";\n"
       "#LayerDraw\"STEF1Lay\",\"in\",\"\",1;\n#LayerDraw\"STEF1Lay\",\"in\",\"\",1;\n#ExitScp;\n",
       {"a.txt:4: warning: LayerDraw on \"STEF1Lay\" also uses motion \"FadeHide_x2\", which "
        "nothing defines: that part of the picture does not move (define it in action.txt)",
        "a.txt:4: warning: LayerDraw on \"STEF1Lay\" also uses motion \"FadeShow_S_C_F\", which "
        "nothing defines: that part of the picture does not move (define it in action.txt)",
        "a.txt:4: warning: LayerDraw on \"STEF1Lay\" also uses motion \"Show_S_C_F\", which "
        "nothing defines: that part of the picture does not move (define it in action.txt)"}},
  };
  // Each case is a fresh three-script game, so declarations from one case never reach another.
  for (const GameCase& c : cases) {
    SCOPED_TRACE(c.scenario);
    EXPECT_EQ(LintGame({layers, motions, {"a.txt", c.scenario}}), c.expected);
  }

  // The definition scripts run in their order, before every other script; a declaration in
  // another script may or may not have run.
  EXPECT_EQ(
      LintGame({{"layer.txt", "#Layer\"bg\";\n#LayerDraw\"bg\",\"in\";\n#ExitScp;\n"},
                motions,
                {"a.txt", "#Layer\"mine\";\n#ExitScp;\n"},
                {"b.txt", "#LayerLoad\"mine\",\"p\";\n#Layer\"mine\";\n#ExitScp;\n"}}),
      (std::vector<std::string>{
          "layer.txt:2: error: motion \"in\" is not defined yet: it is defined in action.txt "
          "(line 1), which runs after this script [2行目：モーションが定義されていません]",
          "a.txt:1: warning: layer \"mine\" is also declared in b.txt (line 2): whichever of the "
          "two runs second stops there with error 19",
          "b.txt:1: warning: layer \"mine\" is declared only in a.txt (line 1): it exists only if "
          "that script ran before this line, and never in a game loaded from a save; declare it "
          "in layer.txt",
          "b.txt:2: warning: layer \"mine\" is also declared in a.txt (line 1): whichever of the "
          "two runs second stops there with error 19"}));

  // Named scripts without the definition scripts: the names may be declared elsewhere.
  EXPECT_EQ(Findings({{"a.txt", "a.txt", Script("#LayerLoad\"bgX\",\"p\";\n#ExitScp;\n")}}, false),
            std::vector<std::string>{});
}

TEST(LintTest, FilesAndCharactersAreCheckedAgainstTheGame) {
  // Only these paths exist. data/bg/bg01 is found only through the added ".jpg", and for the menu
  // only sel_n_1 and sel_o_1 exist, not a "c" picture.
  const std::set<std::string> files = {
      "data/bg/bg01.jpg",     "data/bgm/bgm-01.ogg", "data/scp/b.txt",
      "cd/data/voice/v1.ogg", "data/voice/v2.ogg",   "data/if/sel_n_1.png",
      "data/if/sel_o_1.png",  "data/st/dummy.png",   "data/st/a.png"};
  GameResources resources;
  // The lambda holds a reference to the local set. That is enough here because both LintGame calls
  // run before the test returns.
  resources.dataFileExists = [&files](std::string_view path) {
    return files.count(std::string(path)) != 0;
  };
  // The Mincho face lacks the circled one, and both faces the private-use character.
  resources.missingGlyph = [](TextUse use, uint32_t code) {
    std::vector<std::string> missing;
    if (code == 0xF040)
      missing.push_back("ＭＳ ゴシック");
    if (use == TextUse::kMessage && (code == 0xF040 || code == 0x8740))
      missing.push_back("ＭＳ 明朝");
    return missing;
  };
  const std::pair<std::string, std::string> definitions = {
      "layer.txt",
      "#Layer\"bg\";\n#SelLayer\"sel\";\n#TextLayer\"msg\";\n#Layer\"ST1Lay\";\n"
      "#Layer\"STEF1Lay\";\n#Move\"in\";\n0,\"A\",1\n}\n#Move\"FadeHide_x2\";\n}\n"
      "#Move\"FadeShow_S_C_F\";\n}\n#Move\"Show_S_C_F\";\n}\n#Move\"FadeShow_S_C\";\n}\n"
      "#Move\"Show_S_C\";\n}\n#ExitScp;\n"};
  // Traced through the scenario's lines: bg02 (2nd), none.ogg (4th) and c.txt (6th) give errors; ①
  // in the message (8th) and the "sel" choice (13th) give warnings. The STEF1Lay LayerDraw (17th)
  // warns that data/st/af.png is missing.
  const std::string scenario =
      "#LayerLoad\"bg\",\"data/bg/bg01\";\n"  // found as .jpg
      "#LayerLoad\"bg\",\"data/bg/bg02\";\n"  // missing
      "#BGMLoad\"BGMLay\",\"data/bgm/bgm-01.ogg\";\n"
      "#SELoad\"SE1Lay\",\"data/se/none.ogg\";\n"  // missing
      "#ScpCall\"data/scp/b.txt\";\n"
      "#ScpCall\"data/scp/c.txt\";\n"  // missing
      "#MsgDraw,1,\"msg\",\"in\",\"data/voice/v2.ogg\";\n"
      "①と\n"  // the Mincho face lacks ①
      "}\n"
      "#MsgBox\"①\";\n"  // boxes use the Gothic face
      "#LayerLoad\"sel\",\"data/if/sel_n_1.png\";\n"
      "#SelectWait;\n\"sel\",\"a\",1,0,\"\"\n}\n@a;\n"
      "#LayerLoad\"STEF1Lay\",\"data/st/a.png\";\n"
      "#LayerDraw\"STEF1Lay\",\"FadeShow_S_C\",\"\",1;\n"
      "#ExitScp;\n";
  EXPECT_EQ(
      LintGame({definitions, {"a.txt", scenario}}, resources),
      (std::vector<std::string>{
          "a.txt:2: error: picture \"data/bg/bg02\" is missing: no loose file of that name (nor "
          "with .png, .jpg, .jpeg, .bmp or .gif added), and no entry in data/bg.cab or data.cab",
          "a.txt:4: error: sound \"data/se/none.ogg\" is missing: no loose file of that name, and "
          "no entry in data/se.cab or data.cab",
          "a.txt:6: error: script \"data/scp/c.txt\" is missing: no loose file of that name, and "
          "no entry in data/scp.cab or data.cab; the new script stops on its first line "
          "[1行目：ファイルが正常に読み込まれていません。]",
          "a.txt:8: warning: character \"①\" (U+2460, Shift-JIS 8740) cannot be drawn: the "
          "message font \"ＭＳ 明朝\" has no glyph for it, and it shows as a blank or a box",
          "a.txt:13: warning: picture \"data/if/sel_c_1.png\" is missing: no loose file of that "
          "name (nor with .png, .jpg, .jpeg, .bmp or .gif added), and no entry in data/if.cab or "
          "data.cab: the choice does not change when it is picked",
          "a.txt:17: warning: picture \"data/st/af.png\" is missing: no loose file of that name "
          "(nor with .png, .jpg, .jpeg, .bmp or .gif added), and no entry in data/st.cab or "
          "data.cab: no face is shown beside the message window for \"data/st/a.png\"",
      }));

  // Installed from a medium (installation type 2): the pictures of LayerLoad and the voices
  // are read from there, and the rest from the game directory.
  resources.mediumPath = "cd/";
  EXPECT_EQ(
      LintGame({definitions,
                {"a.txt",
                 "#LayerLoad\"bg\",\"data/bg/bg01\";\n#BGMLoad\"B\",\"data/bgm/bgm-01.ogg\";\n"
                 "#MsgDraw,1,\"msg\",\"in\",\"data/voice/v1.ogg\";\n本文\n}\n"
                 "#MsgDraw,2,\"msg\",\"in\",\"data/voice/v2.ogg\";\n本文\n}\n#ExitScp;\n"}},
               resources),
      (std::vector<std::string>{
          "a.txt:1: error: picture \"data/bg/bg01\" is missing: no loose file "
          "\"cd/data/bg/bg01\" (nor with .png, .jpg, .jpeg, .bmp or .gif added), and no "
          "entry in cd/data/bg.cab, cd/data.cab or cd.cab",
          "a.txt:6: error: voice \"data/voice/v2.ogg\" is missing: no loose file "
          "\"cd/data/voice/v2.ogg\", and no entry in cd/data/voice.cab, cd/data.cab or "
          "cd.cab"}));
}

// Runs the binary in a scratch directory.
class LintToolTest : public ::testing::Test {
 protected:
  // The binary's path comes first as argv[0], then the arguments. The working directory is the
  // scratch directory, so relative paths such as "game/" resolve inside it.
  ProcessResult Run(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {TAMIRU_LINT_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    testing::ProcessOptions options;
    options.workingDir = dir.path();
    return testing::RunProcess(argv, options);
  }

  // gtest builds a new fixture for each test, so each test starts with its own empty TempDir.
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
  // A file that is not a .txt is not counted: the summary reports 2 files, and the file produces
  // no finding.
  dir.WriteFile("game/data/scp/readme.md", "not a script");
  // sub.txt uses "好感度", which is defined in main.txt and is not reported. Its second VarStr of
  // "名前" is the only finding in that file.
  ProcessResult result = Run({"game/"});
  // Any error makes the exit code 1. ChecksNamedFiles shows that warnings alone leave it at 0.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(
      result.out,
      "game/data/scp/main.txt:3: error: script \"data/scp/missing.txt\" is missing: no loose file "
      "of that name, and no entry in data/scp.cab or data.cab; the new script stops on its first "
      "line [1行目：ファイルが正常に読み込まれていません。]\n"
      "game/data/scp/sub/sub.txt:3: error: variable \"名前\" is already defined and cannot be "
      "defined again [3行目：すでに定義済みの変数(名前)です、再定義はできません]\n");
  // The counts summary goes to standard error, and the findings go to standard output.
  EXPECT_EQ(result.err, "2 errors, 0 warnings in 2 files\n");
}

// A character of code page 932 that neither message face has a glyph for (Shift-JIS, two
// bytes), found through the installed fonts as the checker sees them; empty when there is none.
std::string UndrawableCharacter() {
  std::string error;
  // When no rasteriser can be opened the result is empty, and the caller's size check then fails
  // the test.
  std::unique_ptr<FontRasteriser> fonts = OpenFontRasteriser(&error);
  if (fonts == nullptr)
    return {};
  const int32_t gothic = fonts->CreateFont("ＭＳ ゴシック", 22, 11);
  const int32_t mincho = fonts->CreateFont("ＭＳ 明朝", 22, 11);
  // The user-defined characters (lead bytes F0 to F9) first: no Japanese face draws them.
  for (uint32_t lead = 0xF0; lead <= 0xFC; ++lead) {
    for (uint32_t trail = 0x40; trail <= 0xFC; ++trail) {
      const std::string bytes = {static_cast<char>(lead), static_cast<char>(trail)};
      const std::vector<int32_t> points = ShiftJisToCodePoints(bytes);
      // The lead byte goes in the high byte: lead 0xF0 with trail 0x40 gives 0xF040, the same
      // Shift-JIS form the fake missingGlyph above receives.
      const uint32_t code = lead << 8 | trail;
      if (points.size() == 1 && points[0] >= 0 && !fonts->HasGlyph(gothic, code) &&
          !fonts->HasGlyph(mincho, code)) {
        return bytes;
      }
    }
  }
  return {};
}

TEST_F(LintToolTest, ReportsEveryFaultOfAGame) {
  const std::string undrawable = UndrawableCharacter();
  // Without such a character the warning this test expects on the eleventh line of ch01.txt could
  // not be produced, so the test stops here.
  ASSERT_EQ(undrawable.size(), 2u) << "every character has a glyph in the installed fonts";
  dir.WriteFile("game/data/scp/layer.txt",
                Script("#Layer,\"lay_bg01\";\n#TextLayer,\"MSG1Lay\",64,452;\n#ExitScp;\n"));
  dir.WriteFile("game/data/scp/action.txt",
                Script("#Move \"FadeIn\";\n0,\"A\",0\n10,\"END\",1\n}\n"
                       "#MsgMove \"MsgNormal\",2,0;\n0,\"A\",1\n1,\"END\",1\n}\n#ExitScp;\n"));
  dir.WriteFile("game/data/scp/AppAccess.txt",
                Script("#ScpCall,\"data/scp/layer.txt\";\n#ScpCall,\"data/scp/action.txt\";\n"
                       "#ScpCall,\"data/scp/ch01.txt\";\n#TitleBack;\n"));
  // The script is built in three parts. The undrawable bytes are already Shift-JIS, so they go
  // between the converted parts without passing through Script. They start the eleventh line, just
  // before "が光った。".
  dir.WriteFile("game/data/scp/ch01.txt",
                Script("// 第一章\n"
                       "#LayerLoad,\"lay_bg01\",\"data/bg/bg01\";\n"
                       "#LayerDraw,\"lay_bg01\",\"FadeIn\";\n"
                       "#MsgDarw,1,\"MSG1Lay\",\"MsgNormal\";\n"
                       "#LayerLoad,\"lay_bgX\",\"data/bg/bg01.png\";\n"
                       "#LayerDraw,\"lay_bg01\",\"FadeInX\";\n"
                       "#LayerLoad,\"lay_bg01\",\"data/bg/bg99.png\";\n"
                       "#SELoad,\"SE1Lay\",\"data/se/door.ogg\";\n"
                       "#ScpCall,\"data/scp/ch02.txt\";\n"
                       "#MsgDraw,1,\"MSG1Lay\",\"MsgNormal\",\"data/voice/v001.ogg\";\n") +
                    undrawable +
                    Script("が光った。\n"
                           "}\n"
                           "#InputWait;\n"
                           "#SetCaption,\"第一章\n"
                           "#SetCaption,\"" +
                           std::string(285, 'a') +
                           "\";\n"
                           "#LabelJump,\"nowhere\";\n"
                           "#ExitScp;\n"));
  // The source literal is written as UTF-8 and not passed through Script, so notes.txt is reported
  // as UTF-8 on its first line.
  dir.WriteFile("game/data/scp/notes.txt", "// メモ\r\n#ExitScp;\r\n");
  // The picture is in an archive, the voice a loose file.
  PackBuildResult pictures =
      BuildPackArchive(PackVersion::k3, std::vector<PackInput>{{"bg01.png", "picture"}});
  ASSERT_TRUE(pictures.bytes) << pictures.error;
  dir.WriteFile("game/data/bg.cab", *pictures.bytes);
  dir.WriteFile("game/data/voice/v001.ogg", "voice");

  ProcessResult result = Run({"game"});
  // The counts are 8 errors in ch01.txt plus 1 in notes.txt, which makes 9. The 2 warnings are the
  // misspelt MsgDarw and the undrawable character. AppAccess.txt, layer.txt and action.txt produce
  // nothing.
  EXPECT_EQ(result.exitCode, 1);
  const std::string ch01 = "game/data/scp/ch01.txt:";
  std::vector<int32_t> codePoints = ShiftJisToCodePoints(undrawable);
  char code[40];
  // The casts to unsigned char keep bytes from 0x80 upward from being sign-extended, so each byte
  // prints as exactly two hex digits.
  std::snprintf(code, sizeof code, "U+%04X, Shift-JIS %02X%02X",
                static_cast<unsigned>(codePoints.at(0)), static_cast<unsigned char>(undrawable[0]),
                static_cast<unsigned char>(undrawable[1]));
  EXPECT_EQ(
      result.out,
      ch01 +
          "4: warning: unknown command \"MsgDarw\": the engine passes the line over (did you "
          "mean \"MsgDraw\"?)\n" +
          ch01 +
          "5: error: layer \"lay_bgX\" is not declared [5行目：レイヤーが定義されていません]\n" +
          ch01 +
          "6: error: motion \"FadeInX\" is not defined "
          "[6行目：モーションが定義されていません]\n" +
          ch01 +
          "7: error: picture \"data/bg/bg99.png\" is missing: no loose file of that name "
          "(nor with .png, .jpg, .jpeg, .bmp or .gif added), and no entry in data/bg.cab "
          "or data.cab\n" +
          ch01 +
          "8: error: sound \"data/se/door.ogg\" is missing: no loose file of that name, "
          "and no entry in data/se.cab or data.cab\n" +
          ch01 +
          "9: error: script \"data/scp/ch02.txt\" is missing: no loose file of that name, "
          "and no entry in data/scp.cab or data.cab; the new script stops on its first "
          "line [1行目：ファイルが正常に読み込まれていません。]\n" +
          ch01 + "11: warning: character \"" + ShiftJisToUtf8(undrawable) + "\" (" + code +
          ") cannot be drawn: the message fonts \"ＭＳ ゴシック\" and \"ＭＳ 明朝\" have no glyph "
          "for it, and it shows as a blank or a box\n" +
          ch01 +
          "14: error: a text has no closing double quote "
          "[14行目：「\"」が閉じられていない可能性があります。]\n" +
          ch01 +
          "15: error: the line is 300 bytes long; a line holds at most 254 bytes "
          "[15行目：バッファオーバーです(命令が長すぎます)。]\n" +
          ch01 +
          "16: error: label \"nowhere\" is not defined after this line: the search runs "
          "into the end of the file [18行目：スクリプトの終端に達しました。]\n"
          "game/data/scp/notes.txt:1: error: this file looks like UTF-8; scripts are "
          "Shift-JIS (code page 932)\n");
  EXPECT_EQ(result.err, "9 errors, 2 warnings in 5 files\n");
}

TEST_F(LintToolTest, WritesTheFindingsAsJson) {
  // In the C++ literal "x\\y" is a single backslash in the script. The JSON message escapes it and
  // the quotes, which is why the expected text doubles both.
  dir.WriteFile("game/data/scp/a.txt", Script("#Wait;\n#LayerLoad,\"x\\y\",\"y\";\n#ExitScp;\n"));
  ProcessResult result = Run({"--format=json", "game"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out,
            "{\n"
            "  \"files\": 1,\n"
            "  \"errors\": 1,\n"
            "  \"warnings\": 1,\n"
            "  \"diagnostics\": [\n"
            "    {\"file\": \"game/data/scp/a.txt\", \"line\": 1, \"severity\": \"warning\", "
            "\"message\": \"unknown command \\\"Wait\\\": the engine passes the line over\"},\n"
            "    {\"file\": \"game/data/scp/a.txt\", \"line\": 2, \"severity\": \"error\", "
            "\"message\": \"layer \\\"x\\\\y\\\" is not declared "
            "[2行目：レイヤーが定義されていません]\"}\n"
            "  ]\n"
            "}\n");
  // In JSON mode the summary of counts is not written to standard error; the counts are in the
  // JSON object instead.
  EXPECT_EQ(result.err, "");
}

TEST_F(LintToolTest, ReadsTheScriptsFromAnArchiveWhenThereAreNoLooseOnes) {
  // The archive is built from these two entries. Only start.TXT is checked, and the summary says
  // "1 file", so the picture entry is not read as a script.
  const std::vector<PackInput> inputs = {{"start.TXT", Script("#IFMode;\n#ExitScp;\n")},
                                         {"bg01.png", "not a script"}};
  // This archive uses PackVersion::k2, while the picture archive above uses k3.
  PackBuildResult archive = BuildPackArchive(PackVersion::k2, inputs);
  ASSERT_TRUE(archive.bytes) << archive.error;
  // No data/scp.cab either (a named pipe of that name is no archive, and is not waited on): the
  // game then looks in data.cab.
  dir.WriteFile("game/data.cab", *archive.bytes);
  std::filesystem::create_directories(dir.Join("game/data"));
  // Opening a FIFO for reading blocks until a writer appears. If the tool opened it the normal
  // way, the run would hang rather than fall back to data.cab.
  ASSERT_EQ(mkfifo(dir.Join("game/data/scp.cab").c_str(), 0600), 0);
  ProcessResult result = Run({"game"});
  EXPECT_EQ(result.exitCode, 1);
  // The display name of an archived script is the archive path followed by the entry name in
  // parentheses.
  EXPECT_EQ(result.out,
            "game/data.cab(start.TXT):1: error: a number the command needs is missing "
            "[1行目：パラメータが見つかりません]\n");
  EXPECT_EQ(result.err, "1 error, 0 warnings in 1 file\n");
}

TEST_F(LintToolTest, ChecksNamedFiles) {
  dir.WriteFile("clean.txt", Script("#WaitTime,0.5;\n#ExitScp;\n"));
  dir.WriteFile("warned.txt", Script("#Wait,1;\n#ExitScp;\n"));

  // A clean run prints nothing on standard output, but still prints the summary, and exits 0.
  ProcessResult clean = Run({"clean.txt"});
  EXPECT_EQ(clean.exitCode, 0);
  EXPECT_EQ(clean.out, "");
  EXPECT_EQ(clean.err, "0 errors, 0 warnings in 1 file\n");

  // Files are reported in the order given, and a run with only warnings still exits 0.
  ProcessResult warned = Run({"warned.txt", "clean.txt"});
  EXPECT_EQ(warned.exitCode, 0);
  EXPECT_EQ(warned.out,
            "warned.txt:1: warning: unknown command \"Wait\": the engine passes the line over\n");
  EXPECT_EQ(warned.err, "0 errors, 1 warning in 2 files\n");

  ProcessResult missing = Run({"missing.txt"});
  EXPECT_EQ(missing.exitCode, 1);
  const std::string unread =
      ":1: error: the script file cannot be read [1行目：ファイルが正常に読み込まれていません。]\n";
  EXPECT_EQ(missing.out, "missing.txt" + unread);

  // A named pipe is read as the engine reads it: as a file that is not there.
  ASSERT_EQ(mkfifo(dir.Join("pipe.txt").c_str(), 0600), 0);
  ProcessResult pipe = Run({"pipe.txt"});
  EXPECT_EQ(pipe.exitCode, 1);
  EXPECT_EQ(pipe.out, "pipe.txt" + unread);
}

TEST_F(LintToolTest, HelpAndUsageErrors) {
  ProcessResult help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // rfind with position 0 tests only whether the output starts with the usage line.
  EXPECT_EQ(help.out.rfind("usage: tamiru-lint [--format=gcc|json] [--medium PATH] "
                           "[GAME_DIR | FILE...]\n",
                           0),
            0u)
      << help.out;

  dir.WriteFile("game/data/scp/a.txt", Script("#ExitScp;\n"));
  dir.WriteFile("a.txt", Script("#ExitScp;\n"));
  // Each argument list must fail with exit code 2 and an error prefixed by the tool's name. The
  // lists cover an unknown option, a game directory mixed with a file, an unknown format, a
  // --format without a value, and --medium given with files.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--strict"},
                                             {"game", "a.txt"},
                                             {"--format=xml", "game"},
                                             {"game", "--format"},
                                             {"--medium", "cd/", "a.txt"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    ProcessResult result = Run(args);
    EXPECT_EQ(result.exitCode, 2);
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
