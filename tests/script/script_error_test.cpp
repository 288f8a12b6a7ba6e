/*
 * Tests that ScriptErrorMessage turns an error kind, a line number and an optional name into a
 * fixed line-numbered Japanese text, or an empty one for kinds without text. Also tests that
 * ScriptErrorList reports the first entry of a known kind, stops growing at its capacity and
 * empties on Clear.
 */
#include "script/script_error.h"

#include <gtest/gtest.h>

#include "platform/text_encoding.h"

namespace tamiru {
namespace {

TEST(ScriptErrorTest, MessageOfEveryKind) {
  struct Case {
    int32_t kind;
    std::string_view text;
  };
  const Case cases[] = {
      {1, "12行目：スクリプトの終端に達しました。\n"},
      {2, "12行目：バッファオーバーです(命令が長すぎます)。\n"},
      {3, "12行目：ファイルが正常に読み込まれていません。\n"},
      {4, "12行目：有効な命令ではありません。命令を確認して下さい。\n"},
      {5, "12行目：文字列が見つかりません。「\"」で文字列を囲んでいない可能性があります\n"},
      {6, "12行目：「\"」が閉じられていない可能性があります。\n"},
      {7, "12行目：バッファーオーバーが発生しました。危険回避の為、値を取得しませんでした。\n"},
      {8, "12行目：スタックオーバーが発生しました。\n"},
      {10, "12行目：式が間違っています。\n"},
      {11, "12行目：パラメータが見つかりません\n"},
      {12, "12行目：パラメータを解析できません。\n"},
      {14, "12行目：(DIV/0)が発生しました。(０で割ることはできません)\n"},
      {16, "12行目：すでに定義済みの変数(好感度)です、再定義はできません\n"},
      {18, "12行目：書式が間違っています\n"},
      {19, "12行目：すでに定義されているレイヤーです\n"},
      {20, "12行目：レイヤーが定義されていません\n"},
      {22, "12行目：モーションが定義されていません\n"},
  };
  // The name is given in Shift-JIS; of these kinds only 16 puts it into its text.
  const std::string name = Utf8ToShiftJis("好感度");
  for (const Case& c : cases) {
    EXPECT_EQ(ScriptErrorMessage(c.kind, 12, name), c.text) << "kind " << c.kind;
  }
  // Kinds without a text produce no message.
  for (int32_t kind : {0, 9, 13, 15, 17, 21, 23, -1}) {
    EXPECT_EQ(ScriptErrorMessage(kind, 12, name), "") << "kind " << kind;
  }
  // Without a name argument; a negative line number is printed as it is.
  EXPECT_EQ(ScriptErrorMessage(1, -3), "-3行目：スクリプトの終端に達しました。\n");
  // The largest int32 line prints in full, and an empty name leaves empty parentheses.
  EXPECT_EQ(ScriptErrorMessage(16, 2147483647, ""),
            "2147483647行目：すでに定義済みの変数()です、再定義はできません\n");
}

TEST(ScriptErrorTest, ReportShowsTheFirstKnownEntry) {
  ScriptErrorList list;
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(list.ReportText(), "");

  list.Record(9, 3);  // unknown kinds are passed over
  EXPECT_EQ(list.ReportText(), "");
  list.Record(ScriptErrorKind::kRedefined, 4, Utf8ToShiftJis("名前"));
  list.Record(ScriptErrorKind::kEndOfScript, 5);
  EXPECT_FALSE(list.Empty());
  // The earlier entry wins over the later end-of-script one.
  EXPECT_EQ(list.ReportText(), "4行目：すでに定義済みの変数(名前)です、再定義はできません\n");

  for (int i = 0; i < 150; ++i)
    list.Record(ScriptErrorKind::kStackOver, i);
  EXPECT_EQ(list.Entries().size(), ScriptErrorList::kCapacity);
  // The last kept line is 96, not 149: once full, later records are dropped rather than replacing
  // older ones.
  EXPECT_EQ(list.Entries().back().line, 96);

  list.Clear();
  EXPECT_TRUE(list.Empty());
}

}  // namespace
}  // namespace tamiru
