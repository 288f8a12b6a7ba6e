// The index of a script's labels: for every place a script can stand and every name, the search
// stops where reading the lines one by one stops.
#include "script/script_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tamiru {
namespace {

using namespace std::string_literals;

// The search as StepScript made it line by line before the labels were indexed.
LabelStop SearchLineByLine(const std::string& text, int32_t linesRead, std::string_view name) {
  size_t position = 0;
  std::string line;
  for (int32_t number = 1; number <= linesRead; ++number)
    ReadScriptLine(&text, &position, &line);
  for (int32_t number = linesRead + 1;; ++number) {
    const ReadLineResult result = ReadScriptLine(&text, &position, &line);
    if (result == ReadLineResult::kEndOfScript)
      return {LabelStop::Kind::kEndOfScript, number, position};
    if (result == ReadLineResult::kLineTooLong)
      return {LabelStop::Kind::kLineTooLong, number, position};
    if (IsSkippableLine(line))
      continue;
    RemoveBlanks(&line);
    if (line.empty() || line[0] != '@')
      continue;
    NameScan label = ReadName(line, 1);
    if (label.runsToEnd)
      return {LabelStop::Kind::kInvalidLabel, number, position};
    if (label.name == name)
      return {LabelStop::Kind::kFound, number, position};
  }
}

std::string Describe(const LabelStop& stop) {
  return std::to_string(static_cast<int>(stop.kind)) + " line " + std::to_string(stop.line) +
         " at " + std::to_string(stop.position);
}

TEST(LabelSearchTest, IndexStopsWhereReadingLineByLineStops) {
  const std::string longName(100, 'n');
  const std::vector<std::string> texts = {
      // The same label again, in other cases, with blanks, with text after it.
      "@a;\r\n#VarNum,\"x\",1;\r\n@A;\r\n@a;\r\n  @ b ;\r\n\t@c// after\r\n@a;\r\n#ExitScp;\r\n",
      // Lines that are no labels: comments, empty lines, a line starting with LF, a two-byte
      // character or an ideographic space before the '@', a command.
      "//@a;\r\n\r\n\n@a;\r\n\x81\x40@a;\r\n\x82\xa0@b;\r\n#@a;\r\n@a;\r\n",
      // Label lines whose name runs to the end of the line (a NUL ends it too) stop every
      // search; a name of no letters at all does not.
      "@a;\r\n@\r\n@a;\r\n@b\r\n@b;\r\n@c\0;\r\n@c;\r\n@\x82\xa0;\r\n@;\r\n"s,
      // A line too long stops every search; reading goes on in the middle of it.
      std::string(255, 'x') + "@j;\r\n@k;\r\n" + std::string(300, 'y') + "@j;\r\n@j;\r\n",
      // A CR alone does not end a line; the last line has no CR LF.
      "@l;\r@m;\r\n@m;\r\n@" + longName + ";\r\n@n;",
      "",
  };
  const std::vector<std::string> names = {
      "a", "A", "b", "c", "j", "k", "l", "m", "n", "", longName, longName.substr(0, 63), "zz"};
  for (size_t t = 0; t < texts.size(); ++t) {
    SCOPED_TRACE("text " + std::to_string(t));
    const ScriptText indexed(texts[t]);
    const int32_t lines = SearchLineByLine(texts[t], 0, "\x01").line;  // no such name
    for (int32_t read = 0; read <= lines + 2; ++read) {
      for (const std::string& name : names) {
        ASSERT_EQ(Describe(indexed.FindLabel(read, name)),
                  Describe(SearchLineByLine(texts[t], read, name)))
            << "from line " << read << ", label " << name;
      }
    }
  }
}

TEST(LabelSearchTest, TextsAreSharedOnlyForTheSameBytes) {
  ScriptTexts texts;
  auto first = texts.Share("a.txt", "@a;\r\n");
  EXPECT_EQ(texts.Share("a.txt", "@a;\r\n"), first);
  auto rewritten = texts.Share("a.txt", "\r\n@a;\r\n");
  EXPECT_NE(rewritten, first);
  EXPECT_EQ(rewritten->FindLabel(0, "a").line, 2);
  EXPECT_NE(texts.Share("b.txt", "\r\n@a;\r\n"), rewritten);
  // Past the texts kept, the one used longest ago is read anew.
  for (size_t i = 0; i < ScriptTexts::kTextsKept; ++i)
    texts.Share("c" + std::to_string(i) + ".txt", "x");
  EXPECT_NE(texts.Share("a.txt", "\r\n@a;\r\n"), rewritten);
}

}  // namespace
}  // namespace tamiru
