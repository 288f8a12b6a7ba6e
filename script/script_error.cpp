/*
 * Turns recorded script error kinds into the player's Japanese message and the maker's English
 * text, both looked up by kind in one table. ScriptErrorList gathers a step's errors up to its
 * capacity. Reported picks the first entry whose kind has a message, and ReportText formats that
 * entry. Variable names arrive in Shift-JIS and are converted to UTF-8 only for kind 16.
 */
#include "script/script_error.h"

#include <charconv>

#include "platform/text_encoding.h"

namespace tamiru {
namespace {

// One row per known kind; kinds with no row, such as 9 or 13, get empty texts from both lookups.
struct KindText {
  int32_t kind;
  std::string_view text;
  std::string_view english;  // for makers of games, on standard error and from the checker
};

// Each text follows the line number; kind 16 has the variable name between its two halves.
constexpr KindText kTexts[] = {
    {1, "行目：スクリプトの終端に達しました。\n", "the script ended before the command did"},
    {2, "行目：バッファオーバーです(命令が長すぎます)。\n",
     "the line is too long (254 bytes at most)"},
    {3, "行目：ファイルが正常に読み込まれていません。\n", "the script file could not be read"},
    {4, "行目：有効な命令ではありません。命令を確認して下さい。\n",
     "not a command: check the name"},
    {5, "行目：文字列が見つかりません。「\"」で文字列を囲んでいない可能性があります\n",
     "a text parameter is missing (texts are written in double quotes)"},
    {6, "行目：「\"」が閉じられていない可能性があります。\n",
     "a text parameter has no closing double quote"},
    {7, "行目：バッファーオーバーが発生しました。危険回避の為、値を取得しませんでした。\n",
     "the text is too long for its field; it was not taken"},
    {8, "行目：スタックオーバーが発生しました。\n",
     "the expression is too deep (too many operators or parentheses)"},
    {10, "行目：式が間違っています。\n", "the expression is malformed"},
    {11, "行目：パラメータが見つかりません\n", "a parameter is missing"},
    {12, "行目：パラメータを解析できません。\n", "a parameter cannot be read"},
    {14, "行目：(DIV/0)が発生しました。(０で割ることはできません)\n", "division by zero"},
    {16, "行目：すでに定義済みの変数(",
     "the variable is already defined; it cannot be defined again"},
    {18, "行目：書式が間違っています\n", "the line is not in the expected format"},
    {19, "行目：すでに定義されているレイヤーです\n", "the layer is already declared"},
    {20, "行目：レイヤーが定義されていません\n", "the layer is not declared"},
    {22, "行目：モーションが定義されていません\n", "the motion is not defined"},
};
// The closing half of kind 16's message, placed after the variable name.
constexpr std::string_view kRedefinedTail = ")です、再定義はできません\n";

}  // namespace

// The name is added in parentheses only when it is not empty.
std::string ScriptErrorEnglish(int32_t kind, std::string_view variableName) {
  for (const KindText& entry : kTexts) {
    if (entry.kind != kind)
      continue;
    std::string text(entry.english);
    if (kind == static_cast<int32_t>(ScriptErrorKind::kRedefined) && !variableName.empty())
      text += " (" + ShiftJisToUtf8(variableName) + ")";
    return text;
  }
  return {};
}

// Unlike the English text, kind 16 always gets both halves here, with the name between them even
// when the name is empty.
std::string ScriptErrorMessage(int32_t kind, int32_t line, std::string_view variableName) {
  for (const KindText& entry : kTexts) {
    if (entry.kind != kind)
      continue;
    char digits[16];
    std::string message(digits, std::to_chars(digits, digits + sizeof digits, line).ptr);
    message += entry.text;
    if (kind == static_cast<int32_t>(ScriptErrorKind::kRedefined)) {
      message += ShiftJisToUtf8(variableName);
      message += kRedefinedTail;
    }
    return message;
  }
  return {};
}

void ScriptErrorList::Record(ScriptErrorKind kind, int32_t line, std::string_view variableName) {
  Record(static_cast<int32_t>(kind), line, variableName);
}

// Once 100 entries are held, later ones are dropped, so the earliest faults of the step are the
// ones kept.
void ScriptErrorList::Record(int32_t kind, int32_t line, std::string_view variableName) {
  if (entries.size() >= kCapacity)
    return;
  entries.push_back({kind, line, std::string(variableName)});
}

// An entry whose kind formats to an empty message is passed over.
const ScriptError* ScriptErrorList::Reported() const {
  for (const ScriptError& entry : entries) {
    if (!ScriptErrorMessage(entry.kind, entry.line, entry.variableName).empty())
      return &entry;
  }
  return nullptr;
}

std::string ScriptErrorList::ReportText() const {
  const ScriptError* entry = Reported();
  return entry == nullptr ? std::string()
                          : ScriptErrorMessage(entry->kind, entry->line, entry->variableName);
}

}  // namespace tamiru
