// The scripting guide (docs/scripting.md): its examples are scripts the checker accepts, its
// copies of the demo's scripts are the demo's scripts, and it names every command and every
// motion keyword.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "layers/motion.h"
#include "platform/text_encoding.h"
#include "script/lexer.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

constexpr std::string_view kFence = "```";
constexpr std::string_view kExampleTag = "```tamiru-script";

// One fenced example: the guide's line of its opening fence, the demo file it copies (empty for
// an example of its own), and its text (UTF-8, "\n" line ends).
struct Example {
  int line = 0;
  std::string copies;
  std::string text;
};

std::string SourcePath(std::string_view relative) {
  return std::string(TAMIRU_SOURCE_DIR) + "/" + std::string(relative);
}

std::vector<Example> Examples(const std::string& guide) {
  std::vector<Example> examples;
  Example* open = nullptr;
  int lineNumber = 0;
  size_t start = 0;
  while (start < guide.size()) {
    size_t end = guide.find('\n', start);
    if (end == std::string::npos)
      end = guide.size();
    const std::string_view line(guide.data() + start, end - start);
    start = end + 1;
    ++lineNumber;
    if (open != nullptr) {
      if (line == kFence) {
        open = nullptr;
      } else {
        open->text.append(line);
        open->text += '\n';
      }
    } else if (line.substr(0, kExampleTag.size()) == kExampleTag) {
      std::string_view copies = line.substr(kExampleTag.size());
      while (!copies.empty() && copies.front() == ' ')
        copies.remove_prefix(1);
      examples.push_back({lineNumber, std::string(copies), {}});
      open = &examples.back();
    }
  }
  EXPECT_EQ(open, nullptr) << "an example's fence is not closed";
  return examples;
}

// The script as a game ships it: Shift-JIS with CR LF line ends. A character that code page 932
// cannot hold fails the test, as the demo's build refuses it.
std::string GameScript(const std::string& utf8, const std::string& where) {
  std::string out;
  size_t start = 0;
  while (start < utf8.size()) {
    size_t end = utf8.find('\n', start);
    if (end == std::string::npos)
      end = utf8.size();
    const std::string line = utf8.substr(start, end - start);
    const std::string converted = Utf8ToShiftJis(line);
    EXPECT_EQ(ShiftJisToUtf8(converted), line) << where << ": a character has no Shift-JIS code";
    out += converted + "\r\n";
    start = end + 1;
  }
  return out;
}

class ScriptingGuideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    guide = testing::ReadFile(SourcePath("docs/scripting.md"));
    ASSERT_FALSE(guide.empty());
    examples = Examples(guide);
  }

  std::string guide;
  std::vector<Example> examples;
};

TEST_F(ScriptingGuideTest, ExamplesPassTheChecker) {
  // The examples are checked beside the demo's definition scripts, whose layers and motions
  // they may use; every example is a script of its own.
  testing::TempDir dir;
  std::vector<std::string> argv = {TAMIRU_LINT_BINARY, "layer.txt", "action.txt"};
  for (const char* name : {"layer.txt", "action.txt"}) {
    dir.WriteFile(name, GameScript(testing::ReadFile(SourcePath("demo/scripts/") + name), name));
  }
  size_t own = 0;
  for (const Example& example : examples) {
    const std::string where = "docs/scripting.md:" + std::to_string(example.line);
    if (!example.copies.empty()) {
      EXPECT_EQ(example.text, testing::ReadFile(SourcePath(example.copies)))
          << where << " differs from " << example.copies;
      continue;
    }
    const std::string name = "guide-line-" + std::to_string(example.line) + ".txt";
    dir.WriteFile(name, GameScript(example.text, where));
    argv.push_back(name);
    ++own;
  }
  EXPECT_GE(own, 10u) << "the guide's examples were not found";

  testing::ProcessOptions options;
  options.workingDir = dir.path();
  testing::ProcessResult result = testing::RunProcess(argv, options);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "");
}

TEST_F(ScriptingGuideTest, NamesEveryCommandAndMotionKeyword) {
  size_t count = 0;
  const CommandInfo* commands = CommandTable(&count);
  for (size_t i = 0; i < count; ++i) {
    const std::string quoted = "`" + std::string(commands[i].name) + "`";
    EXPECT_NE(guide.find(quoted), std::string::npos) << quoted;
  }
  for (int32_t keyword = 0; keyword < MotionKeyword::kCount; ++keyword) {
    const std::string quoted = "`" + std::string(MotionKeyword::Name(keyword)) + "`";
    EXPECT_NE(guide.find(quoted), std::string::npos) << quoted;
  }
}

}  // namespace
}  // namespace tamiru
