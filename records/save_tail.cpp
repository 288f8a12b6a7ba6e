/*
 * Writes and reads the variables tail of a save. Serialize builds the body first, then puts a
 * 16-byte header in front of it: magic, version, body length and the Crc32 of the body.
 * Deserialize checks each header field and the checksum before ReadBody parses the body through
 * Reader. Every Reader read checks the bytes left, so a body is parsed only once it is known to be
 * whole.
 */
#include "records/save_tail.h"

#include <array>
#include <bit>
#include <cstring>
#include <string_view>

namespace tamiru {
namespace {

constexpr char kMagic[4] = {'T', 'M', 'V', 'T'};
constexpr uint32_t kVersion = 1;
constexpr size_t kHeaderBytes = 16;

// Built at compile time: entry n is byte value n run through eight shift steps, so Crc32 then
// handles a whole byte with one table look-up.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k)
      c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

// Little-endian, low byte first: 0x01020304 goes out as 04 03 02 01, the order Reader::U32 reads
// back.
void PutU32(std::vector<uint8_t>* out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out->push_back(static_cast<uint8_t>(value >> shift));
}

void PutBytes(std::vector<uint8_t>* out, std::string_view bytes) {
  PutU32(out, static_cast<uint32_t>(bytes.size()));
  out->insert(out->end(), bytes.begin(), bytes.end());
}

// Reads the body front to back; every read checks that the bytes are there.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> data) : bytes(data) {}

  bool U32(uint32_t* value) {
    // at never passes the size, so this subtraction cannot wrap, and a short read leaves at where
    // it was.
    if (bytes.size() - at < 4)
      return false;
    *value = static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
             static_cast<uint32_t>(bytes[at + 2]) << 16 |
             static_cast<uint32_t>(bytes[at + 3]) << 24;
    at += 4;
    return true;
  }
  bool U64(uint64_t* value) {
    uint32_t low = 0, high = 0;
    if (!U32(&low) || !U32(&high))
      return false;
    *value = static_cast<uint64_t>(high) << 32 | low;
    return true;
  }
  bool Text(std::string* text) {
    uint32_t length = 0;
    // The length is checked against what remains after its own four bytes, so a huge length fails
    // instead of reading past the end.
    if (!U32(&length) || bytes.size() - at < length)
      return false;
    text->assign(reinterpret_cast<const char*>(bytes.data() + at), length);
    at += length;
    return true;
  }
  size_t Left() const { return bytes.size() - at; }

 private:
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

// Reads the body into `variables`; false, with `why`, when it is not a whole body.
bool ReadBody(std::span<const uint8_t> body, VariableStore* variables, int32_t* choiceLine,
              std::string* why) {
  Reader reader(body);
  uint32_t line = 0, count = 0;
  if (!reader.U32(&line) || !reader.U32(&count)) {
    *why = "the variables are cut short";
    return false;
  }
  *choiceLine = static_cast<int32_t>(line);
  // A count is checked against the bytes left (12 at least an entry) before anything is made.
  if (count > reader.Left() / 12) {
    *why = "the number of variables does not fit the file";
    return false;
  }
  std::string name, text;
  for (uint32_t i = 0; i < count; ++i) {
    uint64_t bits = 0;
    if (!reader.Text(&name) || !reader.U64(&bits)) {
      *why = "the variables are cut short";
      return false;
    }
    // The stored bits become the double unchanged, so a NaN or a negative zero comes back exactly
    // as saved.
    variables->AddNum(name, std::bit_cast<double>(bits));
  }
  // Each text entry takes at least 8 bytes (two empty length prefixes), so 40 bytes left allow at
  // most 5 entries.
  if (!reader.U32(&count) || count > reader.Left() / 8) {
    *why = "the number of text variables does not fit the file";
    return false;
  }
  for (uint32_t i = 0; i < count; ++i) {
    if (!reader.Text(&name) || !reader.Text(&text)) {
      *why = "the text variables are cut short";
      return false;
    }
    variables->AddStr(name, text);
  }
  if (reader.Left() != 0) {
    *why = "there are bytes after the variables";
    return false;
  }
  return true;
}

}  // namespace

// Starts from all ones and flips all bits at the end; with no bytes the two cancel, so an empty
// span gives 0.
uint32_t SaveTail::Crc32(std::span<const uint8_t> bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t byte : bytes)
    crc = kCrcTable[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> SaveTail::Serialize(const VariableStore& variables, int32_t choiceLine) {
  std::vector<uint8_t> body;
  // A negative choice line is stored as its two's-complement bits, and the cast back in ReadBody
  // restores it.
  PutU32(&body, static_cast<uint32_t>(choiceLine));
  PutU32(&body, static_cast<uint32_t>(variables.Nums().size()));
  for (const NumVar& variable : variables.Nums()) {
    PutBytes(&body, variable.name);
    // The double's bits are written low half then high half, so the value is saved exactly.
    const auto bits = std::bit_cast<uint64_t>(variable.value);
    PutU32(&body, static_cast<uint32_t>(bits));
    PutU32(&body, static_cast<uint32_t>(bits >> 32));
  }
  PutU32(&body, static_cast<uint32_t>(variables.Strs().size()));
  for (const StrVar& variable : variables.Strs()) {
    PutBytes(&body, variable.name);
    PutBytes(&body, variable.value);
  }
  std::vector<uint8_t> tail(std::begin(kMagic), std::end(kMagic));
  PutU32(&tail, kVersion);
  PutU32(&tail, static_cast<uint32_t>(body.size()));
  PutU32(&tail, Crc32(body));
  tail.insert(tail.end(), body.begin(), body.end());
  return tail;
}

SaveTail::Read SaveTail::Deserialize(std::span<const uint8_t> bytes, VariableStore* variables,
                                     int32_t* choiceLine, std::string* why) {
  // Outputs are reset first so every early return leaves them empty, as the header promises.
  variables->Clear();
  *choiceLine = 0;
  why->clear();
  if (bytes.empty())
    return Read::kNone;
  Reader header(bytes);
  uint32_t version = 0, length = 0, crc = 0;
  // Checking the size here lets the four unchecked header reads below always succeed.
  if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) {
    *why = "the bytes after the saved game are not its variables";
    return Read::kDamaged;
  }
  uint32_t magic = 0;
  header.U32(&magic);
  header.U32(&version);
  header.U32(&length);
  header.U32(&crc);
  if (version != kVersion) {
    *why = "the variables were saved in another version (" + std::to_string(version) + ")";
    return Read::kDamaged;
  }
  const std::span<const uint8_t> body = bytes.subspan(kHeaderBytes);
  if (body.size() != length) {
    *why = "the variables are cut short";
    return Read::kDamaged;
  }
  if (Crc32(body) != crc) {
    *why = "the variables are damaged (their checksum is wrong)";
    return Read::kDamaged;
  }
  // ReadBody may have added some variables before failing, so they are cleared again.
  if (!ReadBody(body, variables, choiceLine, why)) {
    variables->Clear();
    *choiceLine = 0;
    return Read::kDamaged;
  }
  return Read::kRead;
}

}  // namespace tamiru
