#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

TEST(TextEncodingTest, CodePage932NotStrictShiftJis) {
  EXPECT_EQ(ShiftJisToUtf8("\x81\x60"), "～");  // U+FF5E, not the wave dash U+301C
  EXPECT_EQ(ShiftJisToUtf8("\x81\x5F"), "＼");
  EXPECT_EQ(ShiftJisToUtf8("a\\b"), "a\\b");  // 0x5C stays a backslash
  EXPECT_EQ(ShiftJisToUtf8("\xB1"), "ｱ");     // half-width katakana
  EXPECT_EQ(Utf8ToShiftJis("ぴるぽらん！ ～Ver1.00～"),
            "\x82\xD2\x82\xE9\x82\xDB\x82\xE7\x82\xF1\x81\x49 \x81\x60Ver1.00\x81\x60");
  EXPECT_EQ(Utf8ToShiftJis("a😀b"), "a?b");  // no such character in the code page
}

TEST(TextEncodingTest, UndefinedBytesStayRaw) {
  std::vector<int32_t> cps = ShiftJisToCodePoints("\x80\xA0\xFD" "A\x82");
  EXPECT_EQ(cps, (std::vector<int32_t>{-0x80, -0xA0, -0xFD, 'A', -0x82}));
  // A lead byte before a byte that cannot trail: the lead is raw, the next byte is read anew.
  cps = ShiftJisToCodePoints("\x82\x0A" "B");
  EXPECT_EQ(cps, (std::vector<int32_t>{-0x82, '\n', 'B'}));
  EXPECT_EQ(ShiftJisToUtf8("\x80"), "\xEF\xBF\xBD");
}

TEST(TextEncodingTest, RealTextRoundTrips) {
  std::string sjis = testing::ReadFile(TAMIRU_TESTDATA_DIR "/text/rashomon.txt");
  ASSERT_GT(sjis.size(), 1000u);
  std::string utf8 = ShiftJisToUtf8(sjis);
  EXPECT_NE(utf8.find("羅生門"), std::string::npos);
  EXPECT_EQ(Utf8ToShiftJis(utf8), sjis);
}

}  // namespace
}  // namespace tamiru
