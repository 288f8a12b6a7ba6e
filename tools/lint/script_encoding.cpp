#include "tools/lint/script_encoding.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/text_encoding.h"

namespace tamiru {
namespace {

// The number of bytes of the UTF-8 sequence at `i`, or 0 when none starts there.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else {
    return 0;
  }
  if (i + length > text.size())
    return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
      return 0;
  }
  return length;
}

// The offset of the first UTF-8 sequence when every byte above 0x7F belongs to one; npos
// otherwise (also for pure ASCII).
size_t FirstUtf8Sequence(std::string_view text) {
  size_t first = std::string_view::npos;
  for (size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const size_t length = Utf8SequenceLength(text, i);
    if (length == 0)
      return std::string_view::npos;
    if (first == std::string_view::npos)
      first = i;
    i += length;
  }
  return first;
}

bool IsTrailByte(unsigned char byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// The line (counted by CR LF) that holds the byte at `offset`.
int32_t LineOf(std::string_view text, size_t offset) {
  int32_t line = 1;
  for (size_t i = 0; i + 2 <= offset; ++i) {
    if (text[i] == '\r' && text[i + 1] == '\n')
      ++line;
  }
  return line;
}

std::string Hex(unsigned char byte) {
  char digits[4];
  std::snprintf(digits, sizeof digits, "%02X", byte);
  return digits;
}

}  // namespace

bool CheckScriptEncoding(std::string_view text, DiagnosticList& diagnostics) {
  const size_t utf8 = FirstUtf8Sequence(text);
  if (utf8 != std::string_view::npos) {
    diagnostics.FileError(LineOf(text, utf8),
                          "this file looks like UTF-8; scripts are Shift-JIS (code page 932)");
    return false;
  }
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80 || (byte >= 0xA1 && byte <= 0xDF)) {
      ++i;
      continue;
    }
    if (IsShiftJisLeadByte(byte) && i + 1 < text.size() &&
        IsTrailByte(static_cast<unsigned char>(text[i + 1]))) {
      i += 2;
      continue;
    }
    // A lead byte without a second byte that can follow it spoils the pair.
    const bool pair = IsShiftJisLeadByte(byte) && i + 1 < text.size();
    const std::string bytes =
        pair ? "bytes " + Hex(byte) + " " + Hex(static_cast<unsigned char>(text[i + 1])) + " are"
             : "byte " + Hex(byte) + " is";
    diagnostics.FileError(LineOf(text, i), "the " + bytes +
                                               " not Shift-JIS text (code page 932); scripts are "
                                               "Shift-JIS");
    return false;
  }
  return true;
}

}  // namespace tamiru
