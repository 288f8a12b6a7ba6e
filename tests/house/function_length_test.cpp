// Every function of the product (outside the tools and the demo's generator) fits on two
// screens: at most 100 lines from the line of its opening brace to the line of its closing one.
// A function is a brace block at namespace or class level whose head ends in ")" (possibly
// followed by const, override, noexcept or a trailing return type); lambdas and blocks inside
// it count as its own lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kMaxLines = 100;
constexpr const char* kProductFolders[] = {"platform", "graphics", "resources", "input", "layers",
                                           "sound",    "script",   "records",   "screens", "shell"};

// The text with comments, string and character literals blanked (line breaks kept).
std::string Blank(const std::string& text) {
  std::string out = text;
  size_t i = 0;
  auto blankTo = [&](size_t end) {
    for (; i < end && i < out.size(); ++i) {
      if (out[i] != '\n') out[i] = ' ';
    }
  };
  while (i < out.size()) {
    if (text.compare(i, 2, "//") == 0) {
      blankTo(text.find('\n', i));
    } else if (text.compare(i, 2, "/*") == 0) {
      size_t end = text.find("*/", i + 2);
      blankTo(end == std::string::npos ? text.size() : end + 2);
    } else if (text.compare(i, 2, "R\"") == 0) {
      size_t open = text.find('(', i);
      std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
      blankTo(text.find(close, open) + close.size());
    } else if (text[i] == '"' || text[i] == '\'') {
      size_t j = i + 1;
      while (j < text.size() && text[j] != text[i]) j += text[j] == '\\' ? 2 : 1;
      blankTo(j + 1);
    } else {
      ++i;
    }
  }
  return out;
}

struct LongFunction {
  std::string where;
  int lines;
};

void FindLongFunctions(const std::filesystem::path& file, std::vector<LongFunction>* found) {
  std::ifstream in(file);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = Blank(buffer.str());
  static const std::regex kFunctionHead(
      R"(\)\s*(const|override|noexcept|final|mutable|->\s*[\w:<>&*, ]+|\s)*$)");
  static const std::regex kControlHead(R"((^|\W)(if|for|while|switch|catch)\s*\()");
  struct Open {
    size_t at;
    bool function;
  };
  std::vector<Open> open;
  bool insideFunction = false;
  size_t headStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{') {
      const std::string head = text.substr(headStart, i - headStart);
      const bool function = !insideFunction && std::regex_search(head, kFunctionHead) &&
                            !std::regex_search(head, kControlHead) &&
                            head.find("](") == std::string::npos;
      open.push_back({i, function});
      insideFunction = insideFunction || function;
      headStart = i + 1;
    } else if (c == '}') {
      if (!open.empty()) {
        const Open block = open.back();
        open.pop_back();
        if (block.function) {
          insideFunction = false;
          const auto lineOf = [&](size_t at) {
            return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
          };
          const int lines = lineOf(i) - lineOf(block.at) + 1;
          if (lines > kMaxLines)
            found->push_back({file.string() + ":" + std::to_string(lineOf(block.at)), lines});
        }
      }
      headStart = i + 1;
    } else if (c == ';') {
      headStart = i + 1;
    }
  }
}

TEST(HouseTest, NoProductFunctionIsLongerThanAHundredLines) {
  std::vector<LongFunction> found;
  for (const char* folder : kProductFolders) {
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(TAMIRU_SOURCE_DIR) /
                                                       folder)) {
      const auto extension = entry.path().extension();
      if (extension == ".cpp" || extension == ".h") FindLongFunctions(entry.path(), &found);
    }
  }
  for (const LongFunction& function : found)
    ADD_FAILURE() << function.where << ": a function of " << function.lines << " lines";
}

// The scanner itself: a long function is found, and braces in comments and strings, control
// blocks and lambdas inside it do not confuse it.
TEST(HouseTest, TheScannerCountsAFunctionFromBraceToBrace) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "tamiru_house_scanner_test.cpp";
  {
    std::ofstream out(file);
    out << "int Short() { return 1; }\n"
        << "void Long(int x) const {\n"
        << "  if (x) { auto f = [](int) { return \"}\"; }; }  // }\n";
    for (int i = 0; i < kMaxLines - 2; ++i) out << "  x++;\n";
    out << "}\n";
  }
  std::vector<LongFunction> found;
  FindLongFunctions(file, &found);
  std::filesystem::remove(file);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].lines, kMaxLines + 1);
}

}  // namespace
