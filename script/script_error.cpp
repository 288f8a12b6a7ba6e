#include "script/script_error.h"

#include <charconv>

#include "platform/text_encoding.h"

namespace tamiru {
namespace {

struct KindText {
  int32_t kind;
  std::string_view text;
};

// Each text follows the line number; kind 16 has the variable name between its two halves.
constexpr KindText kTexts[] = {
    {1, "行目：スクリプトの終端に達しました。\n"},
    {2, "行目：バッファオーバーです(命令が長すぎます)。\n"},
    {3, "行目：ファイルが正常に読み込まれていません。\n"},
    {4, "行目：有効な命令ではありません。命令を確認して下さい。\n"},
    {5, "行目：文字列が見つかりません。「\"」で文字列を囲んでいない可能性があります\n"},
    {6, "行目：「\"」が閉じられていない可能性があります。\n"},
    {7, "行目：バッファーオーバーが発生しました。危険回避の為、値を取得しませんでした。\n"},
    {8, "行目：スタックオーバーが発生しました。\n"},
    {10, "行目：式が間違っています。\n"},
    {11, "行目：パラメータが見つかりません\n"},
    {12, "行目：パラメータを解析できません。\n"},
    {14, "行目：(DIV/0)が発生しました。(０で割ることはできません)\n"},
    {16, "行目：すでに定義済みの変数("},
    {18, "行目：書式が間違っています\n"},
    {19, "行目：すでに定義されているレイヤーです\n"},
    {20, "行目：レイヤーが定義されていません\n"},
    {22, "行目：モーションが定義されていません\n"},
};
constexpr std::string_view kRedefinedTail = ")です、再定義はできません\n";

}  // namespace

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

void ScriptErrorList::Record(int32_t kind, int32_t line, std::string_view variableName) {
  if (entries.size() >= kCapacity)
    return;
  entries.push_back({kind, line, std::string(variableName)});
}

std::string ScriptErrorList::ReportText() const {
  for (const ScriptError& entry : entries) {
    std::string message = ScriptErrorMessage(entry.kind, entry.line, entry.variableName);
    if (!message.empty())
      return message;
  }
  return {};
}

}  // namespace tamiru
