#include "script/lexer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tamiru {
namespace {

using Lines = std::vector<std::pair<ReadLineResult, std::string>>;

// Every result of reading `text` line by line, up to and including kEndOfScript.
Lines ReadAll(const std::string& text) {
  Lines lines;
  size_t position = 0;
  std::string line;
  for (int i = 0; i < 100; ++i) {
    ReadLineResult result = ReadScriptLine(&text, &position, &line);
    lines.emplace_back(result, line);
    if (result == ReadLineResult::kEndOfScript)
      break;
  }
  return lines;
}

TEST(LexerTest, ReadScriptLineSplitsAtCrLf) {
  constexpr ReadLineResult kOk = ReadLineResult::kLineOk;
  constexpr ReadLineResult kEnd = ReadLineResult::kEndOfScript;
  constexpr ReadLineResult kTooLong = ReadLineResult::kLineTooLong;
  const std::string a254(254, 'a');
  const std::string a255(255, 'a');
  std::string lfOnly;
  for (int i = 0; i < 30; ++i)
    lfOnly += "#WaitTime,1;\n";  // 13 bytes a line

  struct Case {
    std::string text;
    Lines expected;
  };
  const Case cases[] = {
      {"", {{kEnd, ""}}},
      {"#A;\r\n#B;\r\n", {{kOk, "#A;"}, {kOk, "#B;"}, {kEnd, ""}}},
      {"#A;\r\n#B;", {{kOk, "#A;"}, {kOk, "#B;"}, {kEnd, ""}}},  // last line without CR LF
      {"\r\n\r\n", {{kOk, ""}, {kOk, ""}, {kEnd, ""}}},
      // A lone CR or LF is an ordinary byte.
      {"a\rb\nc\r\r\nd\r", {{kOk, "a\rb\nc\r"}, {kOk, "d\r"}, {kEnd, ""}}},
      // 254 bytes is the longest line; the 255th byte without a CR LF makes it too long, and
      // reading resumes right after those 255 bytes.
      {a254 + "\r\nb", {{kOk, a254}, {kOk, "b"}, {kEnd, ""}}},
      {a254, {{kOk, a254}, {kEnd, ""}}},
      {a255 + "\r\nb", {{kTooLong, a255}, {kOk, ""}, {kOk, "b"}, {kEnd, ""}}},
      {a255, {{kTooLong, a255}, {kEnd, ""}}},
      {a255 + "xy", {{kTooLong, a255}, {kOk, "xy"}, {kEnd, ""}}},
      // A file with LF line ends is one long line.
      {lfOnly, {{kTooLong, lfOnly.substr(0, 255)}, {kOk, lfOnly.substr(255)}, {kEnd, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "text: " << c.text.substr(0, 40));
    EXPECT_EQ(ReadAll(c.text), c.expected);
  }
}

TEST(LexerTest, ReadScriptLinePositions) {
  const std::string text = "ab\r\ncd";
  std::string line;
  size_t position = 0;
  EXPECT_EQ(ReadScriptLine(&text, &position, &line), ReadLineResult::kLineOk);
  EXPECT_EQ(position, 4u);
  EXPECT_EQ(ReadScriptLine(&text, &position, &line), ReadLineResult::kLineOk);
  EXPECT_EQ(position, 8u);  // two past the end, like a CR LF
  EXPECT_EQ(ReadScriptLine(&text, &position, &line), ReadLineResult::kEndOfScript);
  EXPECT_EQ(position, 8u);

  position = 0;
  EXPECT_EQ(ReadScriptLine(nullptr, &position, &line), ReadLineResult::kNotLoaded);
}

TEST(LexerTest, LineClassification) {
  struct Case {
    std::string_view line;
    bool skippable;
    bool blockEnd;
  };
  const Case cases[] = {
      // Passed over everywhere.
      {"", true, false},
      {std::string_view("\0#A;", 4), true, false},
      {"\n#A;", true, false},
      {"\r\n", true, false},
      {"//#A;", true, false},
      // Not passed over; blanks are still there when a line is looked at.
      {"/", false, false},
      {"/#A;", false, false},
      {"\r", false, false},
      {" //", false, false},
      {"#A;", false, false},
      // Block ends, on the first byte only.
      {"}", false, true},
      {";text", false, true},
      {" }", false, false},
      {"{", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSkippableLine(c.line), c.skippable) << c.line;
    EXPECT_EQ(IsBlockEnd(c.line), c.blockEnd) << c.line;
  }
}

TEST(LexerTest, RemoveBlanksKeepsTwoByteCharacters) {
  struct Case {
    std::string line;
    std::string expected;
  };
  const Case cases[] = {
      {" #Cmd ,\t1 ;\t", "#Cmd,1;"},
      {"#VarStr,\"a b\";", "#VarStr,\"ab\";"},
      {"\x81\x40 \x81\x40", "\x81\x40\x81\x40"},      // the ideographic space is not a blank
      {"\x82\x20x \x9F\x09y", "\x82\x20x\x9F\x09y"},  // second bytes 0x20 and 0x09
      {"\xE0\x20\xFC\x09", "\xE0\x20\xFC\x09"},       // the last lead byte values
      {"\x80 \xA0 \xDF \xFD\t", "\x80\xA0\xDF\xFD"},  // single-byte characters
      {"a \x82", "a\x82"},                            // a lead byte at the end stays alone
      {"   \t", ""},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    RemoveBlanks(&line);
    EXPECT_EQ(line, c.expected) << c.line;
  }
}

TEST(LexerTest, ReadName) {
  struct Case {
    std::string_view line;
    size_t start;
    std::string_view name;
    size_t end;
    bool runsToEnd;
  };
  const std::string longName = "#" + std::string(300, 'a') + ";";
  const Case cases[] = {
      {"#ENDIF", 1, "ENDIF", 6, true},
      {"#ENDIF;", 1, "ENDIF", 6, false},
      {"#Var_9,1;", 1, "Var_9", 6, false},
      {"@label_1;", 1, "label_1", 8, false},
      {"@label_1", 1, "label_1", 8, true},
      {"#", 1, "", 1, true},
      {"#;", 1, "", 1, false},
      {"#ab\x82\xA0", 1, "ab", 3, false},
      {"#ab-c", 1, "ab", 3, false},
      {std::string_view("#ab\0;", 5), 1, "ab", 3, true},  // a NUL ends the line
      {"#", 5, "", 1, true},
      {longName, 1, std::string_view(longName).substr(1, 255), 256, false},
  };
  for (const Case& c : cases) {
    NameScan scan = ReadName(c.line, c.start);
    EXPECT_EQ(scan.name, c.name) << c.line;
    EXPECT_EQ(scan.end, c.end) << c.line;
    EXPECT_EQ(scan.runsToEnd, c.runsToEnd) << c.line;
  }
}

TEST(LexerTest, CommandTable) {
  const std::set<std::string_view> endingStep = {
      "ScpCall",   "ScpProcess", "ExitScp", "DeleteScp",  "TitleBack", "WaitTime",
      "InputWait", "MoveWait",   "MsgDraw", "SelectWait", "Reset",     "LoveFlag"};
  size_t count = 0;
  const CommandInfo* table = CommandTable(&count);
  ASSERT_EQ(count, 38u);
  std::set<Command> commands;
  for (size_t i = 0; i < count; ++i) {
    const CommandInfo* found = FindCommand(table[i].name);
    ASSERT_EQ(found, &table[i]) << table[i].name;
    EXPECT_EQ(found->endsStep, endingStep.count(found->name) == 1) << found->name;
    commands.insert(found->command);
  }
  EXPECT_EQ(commands.size(), 38u);
  EXPECT_EQ(FindCommand("BGMLoad")->command, Command::kBgmLoad);
  EXPECT_EQ(FindCommand("IF")->command, Command::kIf);
  for (std::string_view name : {"", "endif", "ENDIF;", "ENDIFX", "Bgmload", "VarNu"}) {
    EXPECT_EQ(FindCommand(name), nullptr) << name;
  }
}

VariableStore StringTestVariables() {
  VariableStore variables;
  variables.AddNum("n", 2);
  variables.AddStr("s", "abc");
  variables.AddStr("d", "t");  // both kinds: the text, then the number
  variables.AddNum("d", 1);
  variables.AddNum("neg", -0.5);
  variables.AddNum("big", 1234.5678);
  variables.AddStr("half", std::string(128, 'h'));
  variables.AddStr("long", std::string(130, 'L'));
  variables.AddStr("cut", std::string(127, 'c') + "\x82\xA0");  // 129 bytes
  variables.AddNum("\x82]", 7);
  variables.AddStr("\x82[", "w");
  return variables;
}

TEST(LexerTest, ReadStringParam) {
  struct Case {
    std::string line;
    size_t start;
    int32_t error;
    std::string expected;
    size_t cursor;
  };
  const std::string h128(128, 'h');
  const std::string a255 = "\"" + std::string(255, 'a') + "\"";
  const std::string a256 = "\"" + std::string(256, 'a') + "\"";
  const Case cases[] = {
      {"\"ab\",1;", 0, 0, "ab", 4},
      {"#C,1;\"ab\";", 2, 0, "ab", 9},  // passes over everything up to the opening quote
      {"\"x;y\"", 0, 0, "x", 3},        // a semicolon closes the string too
      {"\"\"", 0, 0, "", 2},
      {"#C", 2, 0, "", 2},  // at the end of the line: empty and present
      {"", 0, 0, "", 0},
      // Insertions.
      {"\"[n]\"", 0, 0, "2.000", 5},
      {"\"<[s]>\"", 0, 0, "<abc>", 7},
      {"\"[d]\"", 0, 0, "t1.000", 5},
      {"\"[neg][big]\"", 0, 0, "-0.5001234.568", 12},
      {"\"a[none]b\"", 0, 0, "ab", 10},  // a name of no variable inserts nothing
      {"\"[]\"", 0, 0, "", 4},
      {"[n]\"a\"", 0, 0, "a", 6},  // nothing is copied before the opening quote
      {"\"[long]x\"", 0, 0, std::string(128, 'L') + "x", 9},
      {"\"[cut]\"", 0, 0, std::string(127, 'c'), 7},  // not cut inside a two-byte character
      {"\"[half][cut]\"", 0, 0, h128 + std::string(127, 'c'), 13},
      // Two-byte characters are taken whole, whatever their second byte.
      {"\"\x82[\"", 0, 0, "\x82[", 4},
      {"\"\x82]\"", 0, 0, "\x82]", 4},
      {"\"\x82\"x\"", 0, 0, "\x82\"x", 5},
      {"\"\x82;x\"", 0, 0, "\x82;x", 5},
      {"\"[\x82]][\x82[]\"", 0, 0, "7.000w", 10},
      {"\x82\"\"a\"", 0, 0, "a", 5},
      // Missing: the end of the line comes before the opening quote.
      {"abc", 0, 5, "", 3},
      {";", 0, 5, "", 1},
      {"\x82\"", 0, 5, "", 2},
      // Not closed.
      {"\"abc", 0, 6, "", 4},
      {"\"a\x82", 0, 6, "", 3},
      {std::string("\"a\0b\"", 5), 0, 6, "", 2},  // a NUL ends the line
      // Insertions not closed, before or after the opening quote.
      {"\"[n", 0, 18, "", 3},
      {"\"[n\"]\"", 0, 18, "", 3},
      {"\"[n;]\"", 0, 18, "", 3},
      {"[n\"a\"", 0, 18, "", 2},
      {"\"[\x82]\"", 0, 18, "", 4},
      // 255 bytes at most.
      {a255, 0, 0, std::string(255, 'a'), 257},
      {a256, 0, 7, "", 256},
      {"\"[half][half]\"", 0, 7, "", 13},
      {"\"" + h128 + "[half]\"", 0, 7, "", 135},
      {"\"" + std::string(254, 'a') + "\x82\xA0\"", 0, 7, "", 255},
  };
  const VariableStore variables = StringTestVariables();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "line: " << c.line.substr(0, 40));
    size_t cursor = c.start;
    std::string out = "old";
    EXPECT_EQ(ReadStringParam(c.line, &cursor, variables, &out), c.error);
    EXPECT_EQ(out, c.expected);
    EXPECT_EQ(cursor, c.cursor);
  }
}

TEST(LexerTest, BlanksAreGoneBeforeParametersAreRead) {
  std::string line =
      "#VarStr , \"a b\" , \"\x81\x40"
      "c\" ;";
  RemoveBlanks(&line);
  NameScan name = ReadName(line, 1);
  EXPECT_EQ(name.name, "VarStr");
  size_t cursor = name.end;
  std::string text;
  const VariableStore variables;
  EXPECT_EQ(ReadStringParam(line, &cursor, variables, &text), 0);
  EXPECT_EQ(text, "ab");
  EXPECT_EQ(ReadStringParam(line, &cursor, variables, &text), 0);
  EXPECT_EQ(text,
            "\x81\x40"
            "c");
  EXPECT_EQ(ReadStringParam(line, &cursor, variables, &text), 5);  // only the semicolon is left
}

}  // namespace
}  // namespace tamiru
