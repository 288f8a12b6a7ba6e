// The evaluator of numeric parameters.
//
// A parameter is scanned into at most 96 tokens, converted to postfix with a shunting-yard in
// which number tokens also pass through the operator stack, and the postfix list is evaluated on
// a value stack. Scripts depend on the exact results of this scheme, quirks included: a minus
// sign belongs to the next number literal unless a number token comes right before it, so
// "(1+2)-1" leaves 3 at the bottom of the value stack. All working storage is fixed-size and
// lives on the stack of one call.
#include <array>
#include <cmath>
#include <cstring>

#include "platform/text_encoding.h"
#include "script/lexer.h"

namespace tamiru {
namespace {

// Token types; an operator's precedence is the class of its character.
enum class Token : uint8_t {
  kPlus = 4,
  kMinus = 5,
  kStar = 6,
  kSlash = 7,
  kPercent = 8,
  kNumber = 12,
  kEnd = 15,
  kOpen = 16,
  kClose = 17,
};

constexpr int kMaxTokens = 96;
// The operator stack, the output list and the value stack each hold this many entries; pushes
// beyond are dropped.
constexpr int kStackLimit = 63;

// Character classes: 1 parentheses, 2 plus and minus, 3 asterisk, slash and percent; the comma
// and semicolon of an end token are class -1, which no operator outranks.
int Precedence(Token token) {
  switch (token) {
    case Token::kOpen:
    case Token::kClose:
      return 1;
    case Token::kPlus:
    case Token::kMinus:
      return 2;
    case Token::kStar:
    case Token::kSlash:
    case Token::kPercent:
      return 3;
    default:
      return -1;
  }
}

// The token list of one parameter. The last slot is kept for the end token, so a parameter
// with too many tokens still ends: the tokens past the limit are ignored.
class TokenList {
 public:
  void Add(Token type, double value = 0) {
    last = type;
    if (count >= kMaxTokens - 1 && !(type == Token::kEnd && count < kMaxTokens))
      return;
    types[count] = type;
    values[count] = value;
    ++count;
  }
  // The type of the token made last, counted even when it did not fit.
  bool LastIsNumber() const { return last == Token::kNumber; }
  int Count() const { return count; }
  Token Type(int index) const { return types[index]; }
  double Value(int index) const { return values[index]; }

 private:
  std::array<Token, kMaxTokens> types;
  std::array<double, kMaxTokens> values;
  int count = 0;
  Token last = Token::kEnd;
};

// A bounded stack of token indices (operator stack) or list (output).
class IndexStack {
 public:
  void Push(uint8_t index) {
    if (count < kStackLimit)
      entries[count++] = index;
  }
  bool Empty() const { return count == 0; }
  uint8_t Top() const { return entries[count - 1]; }
  void Pop() { --count; }
  int Count() const { return count; }
  uint8_t At(int position) const { return entries[position]; }

 private:
  std::array<uint8_t, kStackLimit> entries;
  int count = 0;
};

class ValueStack {
 public:
  void Push(double value) {
    if (count < kStackLimit)
      entries[count++] = value;
  }
  // A missing operand counts as 0.
  double Pop() { return count > 0 ? entries[--count] : 0; }
  double Bottom() const { return count > 0 ? entries[0] : 0; }

 private:
  std::array<double, kStackLimit> entries;
  int count = 0;
};

bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

// Statuses of EvalNumParam.
constexpr int kMissing = -1;
constexpr int kNoEnd = -2;
constexpr int kUnclosedReference = -4;
constexpr int kUnopenedParenthesis = -6;
constexpr int kDivisionByZero = -7;

// Where the line ends for the evaluator: at its first NUL byte at or after `from`.
size_t LineEnd(std::string_view line, size_t from) {
  size_t end = line.size();
  if (from < end) {
    const void* nul = std::memchr(line.data() + from, 0, end - from);
    if (nul != nullptr)
      end = static_cast<size_t>(static_cast<const char*>(nul) - line.data());
  }
  return end;
}

// Reads the number literal whose first digit is at `*i`. The whole part accumulates as a
// 32-bit integer and wraps as one.
double ReadLiteral(std::string_view line, size_t end, size_t* i) {
  uint32_t whole = 0;
  while (*i < end && IsDigit(static_cast<unsigned char>(line[*i]))) {
    whole = whole * 10 + static_cast<uint32_t>(line[*i] - '0');
    ++*i;
  }
  double number = static_cast<int32_t>(whole);
  if (*i < end && line[*i] == '.') {
    ++*i;
    double fraction = 0;
    int digits = 0;
    while (*i < end && IsDigit(static_cast<unsigned char>(line[*i]))) {
      fraction = fraction * 10 + (line[*i] - '0');
      ++digits;
      ++*i;
    }
    while (digits > 0 && fraction > 0) {
      fraction *= 0.1;
      --digits;
    }
    number += fraction;
  }
  return number;
}

// The index of the ']' closing the [name] reference opened at `open`, or npos with `*stop` at
// the end of the line, line feed, comma or semicolon that came first.
size_t FindReferenceClose(std::string_view line, size_t open, size_t end, size_t* stop) {
  size_t j = open + 1;
  while (j < end) {
    unsigned char n = static_cast<unsigned char>(line[j]);
    if (n == ']')
      return j;
    if (n == '\n' || n == ',' || n == ';')
      break;
    j += IsShiftJisLeadByte(n) && j + 1 < end ? 2 : 1;
  }
  *stop = j;
  return std::string_view::npos;
}

// The token of an operator or parenthesis character; kEnd for any other character.
Token OperatorToken(char c) {
  switch (c) {
    case '+':
      return Token::kPlus;
    case '-':
      return Token::kMinus;
    case '*':
      return Token::kStar;
    case '/':
      return Token::kSlash;
    case '%':
      return Token::kPercent;
    case '(':
      return Token::kOpen;
    case ')':
      return Token::kClose;
    default:
      return Token::kEnd;
  }
}

// Scans the parameter at `*cursor` into `tokens`, up to and including its end token. The
// cursor is left on the closing comma or semicolon, or where the scan stopped. 0 when the end
// token was made; the failure status otherwise.
int Scan(std::string_view line, size_t end, size_t* cursor, const VariableLookup& variables,
         TokenList* tokens) {
  size_t i = *cursor;
  bool opened = false;
  double sign = 1;
  while (i < end) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == '\n')
      break;
    if (c == '[') {
      // A variable reference, also before the introducing comma.
      size_t close = FindReferenceClose(line, i, end, cursor);
      if (close == std::string_view::npos)
        return kUnclosedReference;
      if (const NumVar* variable = variables.FindNum(line.substr(i + 1, close - i - 1)))
        tokens->Add(Token::kNumber, variable->value);
      i = close + 1;
    } else if (IsShiftJisLeadByte(c)) {
      i += i + 1 < end ? 2 : 1;
    } else if (!opened) {
      opened = c == ',';
      ++i;
    } else if (IsDigit(c)) {
      tokens->Add(Token::kNumber, ReadLiteral(line, end, &i) * sign);
      sign = 1;
    } else if (c == ',' || c == ';') {
      // The delimiter stays at the cursor: a comma opens the next parameter, and a semicolon
      // leaves every later parameter of the line missing.
      tokens->Add(Token::kEnd);
      *cursor = i;
      return 0;
    } else if (c == '-' && !tokens->LastIsNumber()) {
      // A minus sign belongs to the next number literal unless a number token came before it.
      sign = -1;
      ++i;
    } else {
      if (Token token = OperatorToken(static_cast<char>(c)); token != Token::kEnd)
        tokens->Add(token);
      ++i;
    }
  }
  *cursor = i;
  return opened ? kNoEnd : kMissing;
}

// Orders the tokens' indices into postfix in `output`; number tokens pass through the operator
// stack like the operators. 0, or the status of a ')' without its '('.
int ToPostfix(const TokenList& tokens, IndexStack* output) {
  IndexStack operators;
  for (int t = 0; t < tokens.Count(); ++t) {
    Token type = tokens.Type(t);
    uint8_t index = static_cast<uint8_t>(t);
    if (type == Token::kNumber || type == Token::kOpen) {
      operators.Push(index);
    } else if (type == Token::kClose) {
      while (true) {
        if (operators.Empty())
          return kUnopenedParenthesis;
        uint8_t top = operators.Top();
        operators.Pop();
        if (tokens.Type(top) == Token::kOpen)
          break;
        output->Push(top);
      }
    } else {
      int incoming = Precedence(type);
      while (!operators.Empty()) {
        uint8_t top = operators.Top();
        Token topType = tokens.Type(top);
        if (topType != Token::kNumber) {
          int precedence = Precedence(topType);
          if (precedence == -1 || precedence < incoming)
            break;
        }
        output->Push(top);
        operators.Pop();
      }
      operators.Push(index);
    }
  }
  while (!operators.Empty()) {
    output->Push(operators.Top());
    operators.Pop();
  }
  return 0;
}

// Applies the operator `type` to the top two values. False on a division by zero.
bool Apply(Token type, ValueStack* values) {
  double right = values->Pop();
  double left = values->Pop();
  switch (type) {
    case Token::kPlus:
      values->Push(left + right);
      return true;
    case Token::kMinus:
      values->Push(left - right);
      return true;
    case Token::kStar:
      values->Push(left * right);
      return true;
    case Token::kSlash:
      if (right == 0)
        return false;
      values->Push(left / right);
      return true;
    case Token::kPercent: {
      int32_t dividend = TruncateToInt32(left);
      int32_t divisor = TruncateToInt32(right);
      if (divisor == 0)
        return false;
      // INT32_MIN % -1 overflows in hardware; its remainder is 0.
      values->Push(divisor == -1 ? 0 : dividend % divisor);
      return true;
    }
    default:
      return true;
  }
}

// Evaluates the postfix list up to the end token; the result is the bottom of the value stack.
EvalResult Evaluate(const TokenList& tokens, const IndexStack& output) {
  ValueStack values;
  for (int k = 0; k < output.Count(); ++k) {
    uint8_t index = output.At(k);
    Token type = tokens.Type(index);
    if (type == Token::kEnd)
      break;
    if (type == Token::kNumber)
      values.Push(tokens.Value(index));
    else if (type != Token::kOpen && !Apply(type, &values))  // an unmatched '(' is passed over
      return {kDivisionByZero, 0};
  }
  double result = values.Bottom();
  return {result > 0 ? 1 : result < 0 ? 2 : 0, result};
}

}  // namespace

EvalResult EvalNumParam(std::string_view line, size_t* cursor, const VariableLookup& variables) {
  size_t end = LineEnd(line, *cursor);
  if (*cursor >= end)
    return {kMissing, 0};
  TokenList tokens;
  if (int status = Scan(line, end, cursor, variables, &tokens); status != 0)
    return {status, 0};
  IndexStack output;
  if (int status = ToPostfix(tokens, &output); status != 0)
    return {status, 0};
  return Evaluate(tokens, output);
}

}  // namespace tamiru
