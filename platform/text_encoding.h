// Conversion between code page 932 (Shift-JIS as Windows has it) and Unicode.
//
// Game text stays Shift-JIS bytes everywhere; these functions are used only at the edges: the
// window caption, message boxes, the state dump, and later glyph lookup.
#ifndef TAMIRU_PLATFORM_TEXT_ENCODING_H_
#define TAMIRU_PLATFORM_TEXT_ENCODING_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tamiru {

// True when the byte starts a two-byte Shift-JIS character (0x81..0x9F, 0xE0..0xFC).
constexpr bool IsShiftJisLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The longest start of `text` that fits a field of `field` bytes with its terminator, without
// splitting a two-byte character (at most field - 1 bytes).
std::string CutToField(std::string_view text, size_t field);

// Decodes Shift-JIS into code points. A byte or pair that code page 932 does not define gives
// one entry per raw byte, holding the negated byte value (-0x80 for a lone 0x80).
std::vector<int32_t> ShiftJisToCodePoints(std::string_view sjis);

// Shift-JIS to UTF-8; undefined bytes become U+FFFD.
std::string ShiftJisToUtf8(std::string_view sjis);

// UTF-8 to Shift-JIS; characters code page 932 lacks become '?'.
std::string Utf8ToShiftJis(std::string_view utf8);

// Appends the UTF-8 form of one code point.
void AppendUtf8(int32_t codePoint, std::string* out);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_TEXT_ENCODING_H_
