#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "layers/motion.h"
#include "script/motion_commands.h"
#include "script/script_error.h"

namespace tamiru {
namespace {

using K = MotionKeyword;

constexpr int32_t kMissing = static_cast<int32_t>(ScriptErrorKind::kStringMissing);
constexpr int32_t kNotClosed = static_cast<int32_t>(ScriptErrorKind::kStringNotClosed);
constexpr int32_t kParameterMissing = static_cast<int32_t>(ScriptErrorKind::kParameterMissing);
constexpr int32_t kBadExpression = static_cast<int32_t>(ScriptErrorKind::kBadExpression);
constexpr int32_t kDivisionByZero = static_cast<int32_t>(ScriptErrorKind::kDivisionByZero);
constexpr int32_t kStackOver = static_cast<int32_t>(ScriptErrorKind::kStackOver);

TEST(MotionItemLineTest, ReadsOneItem) {
  struct Case {
    std::string line;  // blanks already removed, as the block reader hands it over
    bool truncateValue;
    int32_t result;
    int32_t keyword;  // of the item added; -1: nothing is added
    int32_t step;
    double value;
  };
  const Case cases[] = {
      {"0,\"X\",100", false, 0, K::kX, 0, 100},
      {"12,\"VOLMAX\",0.25", false, 0, K::kVolMax, 12, 0.25},
      // Keywords match exactly and whole; anything else drops the line without an error.
      {"0,\"x\",100", false, 0, -1, 0, 0},
      {"0,\"XMI\",5", false, 0, -1, 0, 0},
      {"0,\"XMIN\",5", false, 0, K::kXMin, 0, 5},
      {"0,\"\",5", false, 0, -1, 0, 0},
      // Steps are truncated toward zero; values only in a MsgMove block.
      {"2.7,\"X\",1", false, 0, K::kX, 2, 1},
      {"-1.5,\"X\",1", false, 0, K::kX, -1, 1},
      {"0,\"A\",0.9", false, 0, K::kA, 0, 0.9},
      {"0,\"A\",0.9", true, 0, K::kA, 0, 0},
      {"0,\"X\",-2.5", true, 0, K::kX, 0, -2},
      // The value runs to the end of the line, a semicolon or the next comma.
      {"3,\"X\",1+2*3", false, 0, K::kX, 3, 7},
      {"3,\"X\",1+2;9", false, 0, K::kX, 3, 3},
      {"3,\"X\",4,5", false, 0, K::kX, 3, 4},
      {"3,\"X\",", false, 0, K::kX, 3, 0},
      // Variables as they are when the line is read.
      {"[n]*2,\"[axis]\",[n]+1", false, 0, K::kY, 6, 4},
      // Faults end the definition at this line and add nothing.
      {"0,\"X", false, kNotClosed, -1, 0, 0},
      {"0", false, kMissing, -1, 0, 0},
      {"0,\"X\"", false, kParameterMissing, -1, 0, 0},
      {"0,\"X\",1)", false, kBadExpression, -1, 0, 0},
      {"1)-1,\"X\",1", false, kBadExpression, -1, 0, 0},
      {"0,\"X\",1/0", false, kDivisionByZero, -1, 0, 0},
      {"[n,\"X\",1", false, kStackOver, -1, 0, 0},
  };
  VariableStore variables;
  variables.AddNum("n", 3);
  variables.AddStr("axis", "Y");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line + (c.truncateValue ? " (MsgMove)" : " (Move)"));
    MotionTable table;
    int32_t id = table.Create("m");
    EXPECT_EQ(ReadMotionItemLine(c.line, c.truncateValue, variables, table, id), c.result);
    const std::vector<MotionItem>& items = table.at(id).items;
    if (c.keyword < 0) {
      EXPECT_TRUE(items.empty());
      continue;
    }
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].keyword, c.keyword);
    EXPECT_EQ(items[0].step, c.step);
    EXPECT_DOUBLE_EQ(items[0].value, c.value);
  }
}

// A truncated value of -0.5 is stored as a plain 0, not as -0.
TEST(MotionItemLineTest, TruncatedNegativeFractionIsZero) {
  MotionTable table;
  int32_t id = table.Create("m");
  VariableStore variables;
  ASSERT_EQ(ReadMotionItemLine("0,\"A\",-0.5", true, variables, table, id), 0);
  EXPECT_FALSE(std::signbit(table.at(id).items.at(0).value));
}

// Lines are read one by one into the same motion; a faulty line stops the block there, and the
// items read before it stay.
TEST(MotionItemLineTest, ItemsBeforeAFaultStay) {
  MotionTable table;
  int32_t id = table.Create("FadeIn");
  VariableStore variables;
  const std::vector<std::string> lines = {"0,\"A\",0", "0,\"NOPE\",1", "0,\"VA\",0.05",
                                          "20,\"END,0"};
  std::vector<int32_t> results;
  for (const std::string& line : lines)
    results.push_back(ReadMotionItemLine(line, false, variables, table, id));
  EXPECT_EQ(results, (std::vector<int32_t>{0, 0, 0, kNotClosed}));
  const std::vector<MotionItem>& items = table.at(id).items;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].keyword, K::kA);
  EXPECT_EQ(items[1].keyword, K::kVA);
  EXPECT_EQ(items[1].value, 0.05);
}

}  // namespace
}  // namespace tamiru
