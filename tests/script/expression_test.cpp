#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "script/lexer.h"

namespace tamiru {
namespace {

constexpr size_t kEnd = std::string::npos;  // the cursor is left at the end of the line

VariableStore TestVariables() {
  VariableStore variables;
  variables.AddNum("x", 4);
  variables.AddNum("\x82]", 7);   // a two-byte name whose second byte is ']'
  variables.AddStr("s", "text");  // string variables are not numbers
  return variables;
}

TEST(ExpressionTest, EvaluatesParameters) {
  struct Case {
    std::string_view text;  // a command line from after its name
    int status;
    double value;
    size_t cursor;  // where the next parameter starts
  };
  const Case cases[] = {
      // Precedence, grouping and the integer remainder with the sign of the left operand.
      {",1+2*3;", 1, 7, 6},
      {",(1+2)*3;", 1, 9, 8},
      {",8-2-1;", 1, 5, 6},
      {",8/4/2;", 1, 1, 6},
      {",7%3;", 1, 1, 4},
      {",-7%3;", 2, -1, 5},
      {",7%-3;", 1, 1, 5},
      {",7.5%2;", 1, 1, 6},
      {",10/4;", 1, 2.5, 5},
      {",1-1;", 0, 0, 4},
      // Number literals: fractions, a sign that belongs to the next literal, 32-bit wrapping.
      {",2.5;", 1, 2.5, 4},
      {",-2.5;", 2, -2.5, 5},
      {",1.05;", 1, 1.05, 5},
      {",3.;", 1, 3, 3},
      {",2*-3;", 2, -6, 5},
      {",-(1+2);", 1, 1, 7},
      {",4294967297;", 1, 1, 11},
      // A minus after ')' is unary: 3 stays at the bottom of the value stack.
      {",(1+2)-1;", 1, 3, 8},
      // Variable references: a reference counts as a number before a minus, but takes no sign.
      {",[x]+1;", 1, 5, 6},
      {",[x]-1;", 1, 3, 6},
      {",-[x]+1;", 1, 3, 7},
      {",[nox]+1;", 1, 1, 8},
      {",[s]+1;", 1, 1, 6},
      {",[\x82]]+1;", 1, 8, 7},
      // Missing operands count as 0; the value present is popped as the right operand.
      {",*3;", 0, 0, 3},
      {",+5;", 1, 5, 3},
      {",5-;", 2, -5, 3},
      {",;", 0, 0, 1},
      // An unmatched '(' is ignored.
      {",(1+2;", 1, 3, 5},
      // Anything before the comma, spaces, letters and quotes are passed over; a two-byte
      // character is passed over whole even when its second byte is '['.
      {"#Cmd(,3;", 1, 3, 7},
      {" , 1 + 2 ;", 1, 3, 9},
      {",a\"5\"b;", 1, 5, 6},
      {",\x82[5;", 1, 5, 4},
      // Ends: a comma is left for the next parameter.
      {",1,2;", 1, 1, 2},
      // Missing.
      {"", -1, 0, 0},
      {"abc;", -1, 0, kEnd},
      {";", -1, 0, kEnd},
      // No comma or semicolon before the end of the line (a NUL or LF ends it too).
      {",1+2", -2, 0, kEnd},
      {",1+2\n3;", -2, 0, 4},
      {std::string_view(",1\0+2;", 6), -2, 0, 2},
      {",1+\x82", -2, 0, kEnd},
      // Unclosed references.
      {",[x", -4, 0, kEnd},
      {",[x;", -4, 0, 3},
      {",[x,1];", -4, 0, 3},
      {",[x\n];", -4, 0, 3},
      {",[\x82]", -4, 0, kEnd},
      // Closing parenthesis without an opening one.
      {",);", -6, 0, 2},
      {",1)+2;", -6, 0, 5},
      // Division by zero; the remainder truncates its divisor first.
      {",10/0;", -7, 0, 5},
      {",10%0;", -7, 0, 5},
      {",10%0.5;", -7, 0, 7},
      {",1/(1-1);", -7, 0, 8},
      // The one 32-bit remainder that overflows in hardware.
      {",2147483648%-1;", 0, 0, 14},
  };
  const VariableStore variables = TestVariables();
  for (const Case& c : cases) {
    size_t cursor = 0;
    EvalResult result = EvalNumParam(c.text, &cursor, variables);
    SCOPED_TRACE(testing::Message() << "text: " << c.text);
    EXPECT_EQ(result.status, c.status);
    EXPECT_DOUBLE_EQ(result.value, c.value);
    EXPECT_EQ(cursor, c.cursor == kEnd ? c.text.size() : c.cursor);
  }
}

TEST(ExpressionTest, ParametersShareTheCursor) {
  const VariableStore variables = TestVariables();
  std::string_view line = "#C,1,[x]*2;,5;";
  size_t cursor = 2;
  EXPECT_EQ(EvalNumParam(line, &cursor, variables).value, 1);
  EXPECT_EQ(EvalNumParam(line, &cursor, variables).value, 8);
  // After the semicolon only another comma on the line opens a parameter.
  EXPECT_EQ(EvalNumParam(line, &cursor, variables).value, 5);
  EXPECT_EQ(EvalNumParam(line, &cursor, variables).status, -1);
  EXPECT_EQ(cursor, line.size());
  EXPECT_EQ(EvalNumParam(line, &cursor, variables).status, -1);

  // A string parameter read after a numeric one passes over its semicolon.
  line = "#C,1;\"a\"";
  cursor = 2;
  EXPECT_EQ(EvalNumParam(line, &cursor, variables).value, 1);
  std::string text;
  EXPECT_EQ(ReadStringParam(line, &cursor, variables, &text), 0);
  EXPECT_EQ(text, "a");
}

TEST(ExpressionTest, LongExpressionsStayWithinTheirLimits) {
  const VariableStore variables;
  // 119 tokens: those past the 95th are ignored, and the output list keeps 63 entries, the first
  // 32 ones and their 31 plus signs.
  std::string sum = ",1";
  for (int i = 1; i < 60; ++i)
    sum += "+1";
  sum += ";";
  size_t cursor = 0;
  EvalResult result = EvalNumParam(sum, &cursor, variables);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.value, 32);
  EXPECT_EQ(cursor, sum.size() - 1);

  // Nesting deeper than the operator stack: nothing is written past it and the line still ends.
  for (int depth : {40, 70, 120}) {
    std::string nested = "," + std::string(depth, '(') + "1" + std::string(depth, ')') + ";,2;";
    cursor = 0;
    result = EvalNumParam(nested, &cursor, variables);
    SCOPED_TRACE(depth);
    EXPECT_GE(result.status, 0);
    EXPECT_EQ(cursor, nested.size() - 4);
    if (depth == 40) {
      EXPECT_EQ(result.value, 1);
    }
    EXPECT_EQ(EvalNumParam(nested, &cursor, variables).value, 2);
  }

  // As many values as the line can hold, each a separate number token.
  std::string values = ",";
  for (int i = 0; i < 120; ++i)
    values += "1(";
  values += ";";
  cursor = 0;
  result = EvalNumParam(values, &cursor, variables);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.value, 1);
}

TEST(ExpressionTest, StatusErrorKinds) {
  EXPECT_EQ(EvalStatusError(-2), 12);
  EXPECT_EQ(EvalStatusError(-4), 8);
  EXPECT_EQ(EvalStatusError(-6), 10);
  EXPECT_EQ(EvalStatusError(-7), 14);
  for (int status : {-1, 0, 1, 2})
    EXPECT_EQ(EvalStatusError(status), 0);
}

TEST(ExpressionTest, TruncateToInt32) {
  EXPECT_EQ(TruncateToInt32(2.9), 2);
  EXPECT_EQ(TruncateToInt32(-2.9), -2);
  EXPECT_EQ(TruncateToInt32(1e10), INT32_MAX);
  EXPECT_EQ(TruncateToInt32(-1e10), INT32_MIN);
  EXPECT_EQ(TruncateToInt32(-2147483648.0), INT32_MIN);
  EXPECT_EQ(TruncateToInt32(std::nan("")), 0);
}

}  // namespace
}  // namespace tamiru
