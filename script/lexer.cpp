#include "script/lexer.h"

#include <array>
#include <charconv>
#include <cstring>

#include "platform/text_encoding.h"

namespace tamiru {
namespace {

// A line of text holds at most 254 bytes; the 255th byte without a CR LF makes it too long.
constexpr size_t kLineTooLongBytes = kLineBufferSize - 1;
// A string parameter holds at most 255 bytes.
constexpr size_t kStringParamMaxBytes = kLineBufferSize - 1;
// At most this many bytes of a string variable's text are inserted into a string parameter.
constexpr size_t kInsertedTextMaxBytes = 128;
// Command and label names are at most this long.
constexpr size_t kNameMaxBytes = 255;

bool IsNameByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Where the line ends for the parameter readers: at its first NUL byte at or after `from`, or
// at its end.
size_t ParamEnd(std::string_view line, size_t from) {
  if (from >= line.size())
    return line.size();
  const void* nul = std::memchr(line.data() + from, 0, line.size() - from);
  return nul == nullptr ? line.size()
                        : static_cast<size_t>(static_cast<const char*>(nul) - line.data());
}

// Bytes of the character at `i`: a lead byte takes the byte after it, unless the line ends
// first.
size_t CharLength(std::string_view line, size_t i, size_t end) {
  return IsShiftJisLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < end ? 2 : 1;
}

constexpr std::array<CommandInfo, 38> kCommands = {{
    {"VarNum", Command::kVarNum, false},
    {"VarStr", Command::kVarStr, false},
    {"VarSet", Command::kVarSet, false},
    {"LabelJump", Command::kLabelJump, false},
    {"IF", Command::kIf, false},
    {"ELSE", Command::kElse, false},
    {"ENDIF", Command::kEndIf, false},
    {"ScpCall", Command::kScpCall, true},
    {"ScpProcess", Command::kScpProcess, true},
    {"ExitScp", Command::kExitScp, true},
    {"DeleteScp", Command::kDeleteScp, true},
    {"TitleBack", Command::kTitleBack, true},
    {"WaitTime", Command::kWaitTime, true},
    {"InputWait", Command::kInputWait, true},
    {"MoveWait", Command::kMoveWait, true},
    {"Layer", Command::kLayer, false},
    {"SelLayer", Command::kSelLayer, false},
    {"TextLayer", Command::kTextLayer, false},
    {"LayerLoad", Command::kLayerLoad, false},
    {"TextLayerLoad", Command::kTextLayerLoad, false},
    {"LayerDraw", Command::kLayerDraw, false},
    {"TextLayerDraw", Command::kTextLayerDraw, false},
    {"Move", Command::kMove, false},
    {"MsgMove", Command::kMsgMove, false},
    {"MsgDraw", Command::kMsgDraw, true},
    {"SelectWait", Command::kSelectWait, true},
    {"Reset", Command::kReset, true},
    {"BGMLoad", Command::kBgmLoad, false},
    {"BGMDraw", Command::kBgmDraw, false},
    {"SELoad", Command::kSeLoad, false},
    {"SEDraw", Command::kSeDraw, false},
    {"CGFlag", Command::kCgFlag, false},
    {"SCEFlag", Command::kSceFlag, false},
    {"LoveFlag", Command::kLoveFlag, true},
    {"IFMode", Command::kIfMode, false},
    {"SetCaption", Command::kSetCaption, false},
    {"MsgBox", Command::kMsgBox, false},
    {"MovieLoad", Command::kMovieLoad, false},
}};

// A [name] insertion of a string parameter, scanned from its opening bracket.
struct Insertion {
  bool closed = false;  // false: the line, a double quote or a semicolon came before the ']'
  std::string_view name;
  size_t next = 0;  // after the ']' when closed; where the scan stopped otherwise
};

Insertion ScanInsertion(std::string_view line, size_t open, size_t end) {
  Insertion insertion;
  size_t i = open + 1;
  while (i < end) {
    char c = line[i];
    if (c == ']') {
      insertion.closed = true;
      insertion.name = line.substr(open + 1, i - open - 1);
      insertion.next = i + 1;
      return insertion;
    }
    if (c == '"' || c == ';')
      break;
    i += CharLength(line, i, end);
  }
  insertion.next = i;
  return insertion;
}

// Collects the text of a string parameter, refusing to grow past the 255-byte limit.
class StringParamBuffer {
 public:
  bool Append(std::string_view text) {
    if (text.size() > kStringParamMaxBytes - length)
      return false;
    std::memcpy(bytes.data() + length, text.data(), text.size());
    length += text.size();
    return true;
  }
  std::string_view Text() const { return {bytes.data(), length}; }

 private:
  std::array<char, kStringParamMaxBytes> bytes;
  size_t length = 0;
};

// Appends what a [name] insertion stands for: the string variable's text (at most 128 bytes,
// cut before a two-byte character that would not fit whole), then the numeric variable's value
// as "%2.3f" would print it. A name that is neither kind of variable inserts nothing. False when
// the buffer would overflow.
bool AppendInsertion(std::string_view name,
                     const VariableLookup& variables,
                     StringParamBuffer* buffer) {
  if (const StrVar* text = variables.FindStr(name)) {
    std::string_view value = text->value;
    size_t cut = 0;
    while (cut < value.size()) {
      size_t next = cut + CharLength(value, cut, value.size());
      if (next > kInsertedTextMaxBytes)
        break;
      cut = next;
    }
    if (!buffer->Append(value.substr(0, cut)))
      return false;
  }
  if (const NumVar* number = variables.FindNum(name)) {
    // Fixed notation with three decimals; the width of 2 never pads such a number. to_chars
    // ignores the locale, so the decimal separator is always a full stop.
    std::array<char, 400> digits;
    auto [last, error] = std::to_chars(digits.data(), digits.data() + digits.size(), number->value,
                                       std::chars_format::fixed, 3);
    if (error != std::errc())
      return false;
    if (!buffer->Append({digits.data(), static_cast<size_t>(last - digits.data())}))
      return false;
  }
  return true;
}

}  // namespace

ReadLineResult ReadScriptLine(const std::string* text, size_t* position, std::string* line) {
  line->clear();
  if (text == nullptr)
    return ReadLineResult::kNotLoaded;
  size_t start = *position;
  if (start >= text->size())
    return ReadLineResult::kEndOfScript;
  const char* data = text->data() + start;
  size_t remaining = text->size() - start;
  // A CR LF ends the line when its CR is among the first 255 bytes. Line ends are found byte by
  // byte: no two-byte character contains a CR or LF (second bytes are 0x40 and up), and a stray
  // lead byte at the end of a line must not swallow the line break.
  size_t window = remaining < kLineTooLongBytes ? remaining : kLineTooLongBytes;
  for (size_t i = 0; i < window; ++i) {
    const void* cr = std::memchr(data + i, '\r', window - i);
    if (cr == nullptr)
      break;
    i = static_cast<size_t>(static_cast<const char*>(cr) - data);
    if (i + 1 < remaining && data[i + 1] == '\n') {
      line->assign(data, i);
      *position = start + i + 2;
      return ReadLineResult::kLineOk;
    }
  }
  if (remaining >= kLineTooLongBytes) {
    line->assign(data, kLineTooLongBytes);
    *position = start + kLineTooLongBytes;
    return ReadLineResult::kLineTooLong;
  }
  line->assign(data, remaining);
  *position = text->size() + 2;
  return ReadLineResult::kLineOk;
}

int64_t ReadableLines(const std::string& text) {
  int64_t count = 0;
  size_t position = 0;
  std::string line;
  while (ReadScriptLine(&text, &position, &line) == ReadLineResult::kLineOk)
    ++count;
  return count;
}

bool IsSkippableLine(std::string_view rawLine) {
  if (rawLine.empty() || rawLine[0] == '\0' || rawLine[0] == '\n')
    return true;
  return rawLine.size() >= 2 &&
         ((rawLine[0] == '\r' && rawLine[1] == '\n') || (rawLine[0] == '/' && rawLine[1] == '/'));
}

bool IsBlockEnd(std::string_view rawLine) {
  return !rawLine.empty() && (rawLine[0] == '}' || rawLine[0] == ';');
}

void RemoveBlanks(std::string* line) {
  std::string& text = *line;
  size_t kept = 0;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsShiftJisLeadByte(c) && i + 1 < text.size()) {
      text[kept++] = text[i];
      text[kept++] = text[i + 1];
      i += 2;
      continue;
    }
    if (c != ' ' && c != '\t')
      text[kept++] = text[i];
    ++i;
  }
  text.resize(kept);
}

NameScan ReadName(std::string_view line, size_t start) {
  NameScan scan;
  size_t end = ParamEnd(line, start);
  size_t i = start < end ? start : end;
  size_t limit = end - i > kNameMaxBytes ? i + kNameMaxBytes : end;
  size_t first = i;
  while (i < limit && IsNameByte(static_cast<unsigned char>(line[i])))
    ++i;
  scan.name.assign(line.substr(first, i - first));
  scan.end = i;
  scan.runsToEnd = i == end;
  return scan;
}

const CommandInfo* FindCommand(std::string_view name) {
  for (const CommandInfo& info : kCommands) {
    if (info.name == name)
      return &info;
  }
  return nullptr;
}

const CommandInfo* CommandTable(size_t* count) {
  *count = kCommands.size();
  return kCommands.data();
}

int32_t EvalStatusError(int status) {
  switch (status) {
    case -2:
      return static_cast<int32_t>(ScriptErrorKind::kParameterUnparsable);
    case -4:
      return static_cast<int32_t>(ScriptErrorKind::kStackOver);
    case -6:
      return static_cast<int32_t>(ScriptErrorKind::kBadExpression);
    case -7:
      return static_cast<int32_t>(ScriptErrorKind::kDivisionByZero);
    default:
      return 0;
  }
}

int32_t ReadStringParam(std::string_view line,
                        size_t* cursor,
                        const VariableLookup& variables,
                        std::string* out) {
  out->clear();
  size_t end = ParamEnd(line, *cursor);
  size_t i = *cursor;
  if (i >= end)
    return 0;

  // Up to the opening quote nothing is copied, but an insertion there must still be closed.
  while (true) {
    if (i >= end) {
      *cursor = end;
      return static_cast<int32_t>(ScriptErrorKind::kStringMissing);
    }
    char c = line[i];
    if (c == '"') {
      ++i;
      break;
    }
    if (c == '[') {
      Insertion insertion = ScanInsertion(line, i, end);
      *cursor = insertion.next;
      if (!insertion.closed)
        return static_cast<int32_t>(ScriptErrorKind::kBadFormat);
      i = insertion.next;
      continue;
    }
    i += CharLength(line, i, end);
  }

  StringParamBuffer buffer;
  while (true) {
    if (i >= end) {
      *cursor = end;
      return static_cast<int32_t>(ScriptErrorKind::kStringNotClosed);
    }
    char c = line[i];
    if (c == '"' || c == ';') {
      ++i;
      break;
    }
    if (c == '[') {
      Insertion insertion = ScanInsertion(line, i, end);
      *cursor = insertion.next;
      if (!insertion.closed)
        return static_cast<int32_t>(ScriptErrorKind::kBadFormat);
      if (!AppendInsertion(insertion.name, variables, &buffer)) {
        return static_cast<int32_t>(ScriptErrorKind::kStringOverflow);
      }
      i = insertion.next;
      continue;
    }
    size_t length = CharLength(line, i, end);
    if (!buffer.Append(line.substr(i, length))) {
      *cursor = i;
      return static_cast<int32_t>(ScriptErrorKind::kStringOverflow);
    }
    i += length;
  }
  *cursor = i;
  out->assign(buffer.Text());
  return 0;
}

}  // namespace tamiru
