/*
 * Converts between code page 932 bytes and Unicode through iconv. Decoding reads a table built
 * once, on first use, from one iconv call per single byte and per lead/trail pair, so a string
 * never calls iconv itself. Encoding runs through one shared iconv descriptor under a mutex, in
 * 256-byte chunks, and writes '?' for what cannot be converted. CutToField needs no table: it
 * steps by lead bytes alone.
 */
#include "platform/text_encoding.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <mutex>

namespace tamiru {
namespace {

// Code page 932 decoded once into a table: every single byte and every lead/trail pair.
// Entries iconv rejects hold -1.
class Cp932Table {
 public:
  // Both tables start at -1, so if iconv_open fails every entry stays undefined and every byte,
  // ASCII included, decodes to its negated value.
  Cp932Table() {
    single.fill(-1);
    pairs.fill(-1);
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return;
    for (int b = 0; b < 0x100; ++b) {
      // Lead bytes keep -1 here; ShiftJisToCodePoints only looks a lead byte up alone when it is
      // the last byte of the input.
      if (IsShiftJisLeadByte(static_cast<unsigned char>(b))) continue;
      char in[1] = {static_cast<char>(b)};
      single[b] = Convert(cd, in, 1);
    }
    for (int lead = 0; lead < 0x100; ++lead) {
      if (!IsShiftJisLeadByte(static_cast<unsigned char>(lead))) continue;
      // Trails 0x40..0xFC give 0xBD slots per lead byte.
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        pairs[PairIndex(lead, trail)] = Convert(cd, in, 2);
      }
    }
    iconv_close(cd);
  }

  int32_t Single(unsigned char b) const { return single[b]; }
  int32_t Pair(unsigned char lead, unsigned char trail) const {
    if (trail < 0x40 || trail > 0xFC) return -1;
    return pairs[PairIndex(lead, trail)];
  }

 private:
  // Rows are indexed by the whole byte, so the table has 256 rows and those of non-lead bytes stay
  // unused; lead 0x81, trail 0x40 gives 129 x 189 + 0 = 24,381.
  static size_t PairIndex(int lead, int trail) {
    return static_cast<size_t>(lead) * 0xBD + static_cast<size_t>(trail - 0x40);
  }

  // The reset clears any state left by the previous call. A result counts only when all input was
  // used and exactly one 4-byte UTF-32LE unit came out; it is then put together little-endian.
  static int32_t Convert(iconv_t cd, char* in, size_t length) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    unsigned char out[8] = {};
    char* inPtr = in;
    size_t inLeft = length;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof(out);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return -1;
    if (inLeft != 0 || sizeof(out) - outLeft != 4) return -1;
    return static_cast<int32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24));
  }

  std::array<int32_t, 0x100> single;
  std::array<int32_t, 0x100 * 0xBD> pairs;
};

// A function-local static, so the table is built on the first call and its building is
// thread-safe.
const Cp932Table& Table() {
  static const Cp932Table table;
  return table;
}

}  // namespace

// Field 4 with "A", a two-byte character and "B": end goes 0, 1, 3, then the "B" would need 4 > 3
// bytes, so 3 bytes are kept.
std::string CutToField(std::string_view text, size_t field) {
  size_t end = 0;
  while (end < text.size()) {
    size_t step = IsShiftJisLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
    // The field == 0 test comes first because field - 1 would wrap around as a size_t.
    if (field == 0 || end + step > field - 1) break;
    end += step;
  }
  // A lead byte as the last byte still steps by 2, which can take end one past the text; min
  // clamps it.
  return std::string(text.substr(0, std::min(end, text.size())));
}

std::vector<int32_t> ShiftJisToCodePoints(std::string_view sjis) {
  const Cp932Table& table = Table();
  std::vector<int32_t> result;
  result.reserve(sjis.size());
  for (size_t i = 0; i < sjis.size();) {
    auto byte = static_cast<unsigned char>(sjis[i]);
    if (IsShiftJisLeadByte(byte) && i + 1 < sjis.size()) {
      int32_t cp = table.Pair(byte, static_cast<unsigned char>(sjis[i + 1]));
      if (cp >= 0) {
        result.push_back(cp);
        i += 2;
        continue;
      }
      // An undefined pair: the lead byte alone is kept raw and the scan goes on with the
      // next byte, which may be an ordinary character.
      result.push_back(-static_cast<int32_t>(byte));
      ++i;
      continue;
    }
    // A lead byte reaching this line is the last byte of the input, with no trail to pair.
    int32_t cp = IsShiftJisLeadByte(byte) ? -1 : table.Single(byte);
    result.push_back(cp >= 0 ? cp : -static_cast<int32_t>(byte));
    ++i;
  }
  return result;
}

// Negated raw bytes and values outside Unicode or in the surrogate range all become U+FFFD; U+3042
// becomes E3 81 82.
void AppendUtf8(int32_t cp, std::string* out) {
  if (cp < 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string ShiftJisToUtf8(std::string_view sjis) {
  std::string out;
  out.reserve(sjis.size() * 3 / 2);
  for (int32_t cp : ShiftJisToCodePoints(sjis)) AppendUtf8(cp, &out);
  return out;
}

// If the descriptor cannot be opened, the UTF-8 is returned unchanged.
std::string Utf8ToShiftJis(std::string_view utf8) {
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  static iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // The copy is needed because iconv takes a non-const input pointer.
  std::string in(utf8);
  char* inPtr = in.data();
  size_t inLeft = in.size();
  while (inLeft > 0) {
    char buffer[256];
    char* outPtr = buffer;
    size_t outLeft = sizeof(buffer);
    size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    // E2BIG only means the chunk filled; what it held is already appended and the loop goes on.
    // Any other error skips by the lead byte's length: 0xE3 skips 3 bytes, and a continuation or
    // ASCII byte skips 1, clamped to what is left.
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      // A character code page 932 lacks, or broken UTF-8: skip one whole UTF-8 sequence.
      out.push_back('?');
      auto lead = static_cast<unsigned char>(*inPtr);
      size_t skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      skip = std::min(skip, inLeft);
      inPtr += skip;
      inLeft -= skip;
      // The reset clears the shift state left behind by the failed call before conversion goes on.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

}  // namespace tamiru
