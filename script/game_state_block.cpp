#include "script/game_state_block.h"

#include <algorithm>
#include <cassert>
#include <type_traits>

#include "platform/text_encoding.h"

namespace tamiru {
namespace {

// Where one field lies in the file: its offset, the width of one entry in bytes and the number
// of entries (1 for a single value, the slot count for a table).
struct FieldPlace {
  size_t at;
  size_t width;
  size_t count;
};

constexpr size_t kIntBytes = 4;
constexpr size_t kName = GameStateBlock::kNameField;
constexpr size_t kLayers = GameStateBlock::kLayerSlots;
constexpr size_t kStands = GameStateBlock::kStandSlots;

// The layout of the file. This is the one place that knows it; the check below makes sure the
// fields follow each other without gap or overlap up to the end.
namespace place {
constexpr FieldPlace kResumeFlag{0, kIntBytes, 1};
constexpr FieldPlace kResumeLine{4, kIntBytes, 1};
constexpr FieldPlace kScriptName{8, kName, 1};
constexpr FieldPlace kMsgParam1{72, kName, 1};
constexpr FieldPlace kMsgParam2{136, kName, 1};
constexpr FieldPlace kMsgText{200, GameStateBlock::kMessageField, 1};
constexpr FieldPlace kMsgNumber{456, kIntBytes, 1};
constexpr FieldPlace kVoiceFlag{460, kIntBytes, 1};
constexpr FieldPlace kVoiceKind{464, kIntBytes, 1};
constexpr FieldPlace kVoiceMotion{468, kName, 1};
constexpr FieldPlace kVoiceFile{532, kName, 1};
constexpr FieldPlace kChoiceOpen{596, kIntBytes, 1};
constexpr FieldPlace kBgmFile{600, kName, 1};
constexpr FieldPlace kBgmPlaying{664, kIntBytes, 1};
constexpr FieldPlace kBgmLoop{668, kIntBytes, 1};
constexpr FieldPlace kSe1File{672, kName, 1};
constexpr FieldPlace kSe1Playing{736, kIntBytes, 1};
constexpr FieldPlace kSe1Looping{740, kIntBytes, 1};
constexpr FieldPlace kSe1FadeOut{744, kIntBytes, 1};
constexpr FieldPlace kSe2File{748, kName, 1};
constexpr FieldPlace kSe2Playing{812, kIntBytes, 1};
constexpr FieldPlace kSe2Looping{816, kIntBytes, 1};
constexpr FieldPlace kSe2FadeOut{820, kIntBytes, 1};
constexpr FieldPlace kLayerMotion{824, kName, kLayers};
constexpr FieldPlace kLayerName{2872, kName, kLayers};
constexpr FieldPlace kLayerPicture{4920, kName, kLayers};
constexpr FieldPlace kStandMotion{6968, kName, kStands};
constexpr FieldPlace kStandPicture{7160, kName, kStands};
constexpr FieldPlace kStandLayer{7352, kName, kStands};
constexpr FieldPlace kStandMode{7544, kIntBytes, kStands};
constexpr FieldPlace kReserved1{7556, 1, 4};
constexpr FieldPlace kLoveCountB{7560, kIntBytes, 1};
constexpr FieldPlace kLoveCountA{7564, kIntBytes, 1};
constexpr FieldPlace kReserved2{7568, 1, 8};
}  // namespace place

constexpr FieldPlace kFileOrder[] = {
    place::kResumeFlag, place::kResumeLine,   place::kScriptName,  place::kMsgParam1,
    place::kMsgParam2,  place::kMsgText,      place::kMsgNumber,   place::kVoiceFlag,
    place::kVoiceKind,  place::kVoiceMotion,  place::kVoiceFile,   place::kChoiceOpen,
    place::kBgmFile,    place::kBgmPlaying,   place::kBgmLoop,     place::kSe1File,
    place::kSe1Playing, place::kSe1Looping,   place::kSe1FadeOut,  place::kSe2File,
    place::kSe2Playing, place::kSe2Looping,   place::kSe2FadeOut,  place::kLayerMotion,
    place::kLayerName,  place::kLayerPicture, place::kStandMotion, place::kStandPicture,
    place::kStandLayer, place::kStandMode,    place::kReserved1,   place::kLoveCountB,
    place::kLoveCountA, place::kReserved2,
};

constexpr bool FieldsTileTheRecord() {
  size_t next = 0;
  for (const FieldPlace& field : kFileOrder) {
    if (field.at != next) {
      return false;
    }
    next = field.at + field.width * field.count;
  }
  return next == GameStateBlock::kSize;
}
static_assert(FieldsTileTheRecord());

// Calls visit(place, member) for every field in file order; tables are passed whole. Used by
// both directions so that reading and writing cannot disagree about the layout.
template <typename Record, typename Visitor>
void ForEachField(Record& record, Visitor&& visit) {
  visit(place::kResumeFlag, record.resumeFlag);
  visit(place::kResumeLine, record.resumeLine);
  visit(place::kScriptName, record.scriptName);
  visit(place::kMsgParam1, record.msgParam1);
  visit(place::kMsgParam2, record.msgParam2);
  visit(place::kMsgText, record.msgText);
  visit(place::kMsgNumber, record.msgNumber);
  visit(place::kVoiceFlag, record.voiceFlag);
  visit(place::kVoiceKind, record.voiceKind);
  visit(place::kVoiceMotion, record.voiceMotion);
  visit(place::kVoiceFile, record.voiceFile);
  visit(place::kChoiceOpen, record.choiceOpen);
  visit(place::kBgmFile, record.bgmFile);
  visit(place::kBgmPlaying, record.bgmPlaying);
  visit(place::kBgmLoop, record.bgmLoop);
  visit(place::kSe1File, record.se1File);
  visit(place::kSe1Playing, record.se1Playing);
  visit(place::kSe1Looping, record.se1Looping);
  visit(place::kSe1FadeOut, record.se1FadeOut);
  visit(place::kSe2File, record.se2File);
  visit(place::kSe2Playing, record.se2Playing);
  visit(place::kSe2Looping, record.se2Looping);
  visit(place::kSe2FadeOut, record.se2FadeOut);
  visit(place::kLayerMotion, record.layerMotion);
  visit(place::kLayerName, record.layerName);
  visit(place::kLayerPicture, record.layerPicture);
  visit(place::kStandMotion, record.standMotion);
  visit(place::kStandPicture, record.standPicture);
  visit(place::kStandLayer, record.standLayer);
  visit(place::kStandMode, record.standMode);
  visit(place::kReserved1, record.reserved1);
  visit(place::kLoveCountB, record.loveCountB);
  visit(place::kLoveCountA, record.loveCountA);
  visit(place::kReserved2, record.reserved2);
}

// One entry of `width` bytes at `out`, which holds the record's image as it was read. Numbers
// are two's complement, little-endian.
void WriteEntry(uint8_t* out, int32_t value, size_t /*width*/) {
  const auto bits = static_cast<uint32_t>(value);
  out[0] = static_cast<uint8_t>(bits);
  out[1] = static_cast<uint8_t>(bits >> 8);
  out[2] = static_cast<uint8_t>(bits >> 16);
  out[3] = static_cast<uint8_t>(bits >> 24);
}

void WriteEntry(uint8_t* out, uint8_t value, size_t /*width*/) {
  *out = value;
}

void ReadEntry(const uint8_t* in, std::string& text, size_t width);

// A text the field already holds leaves the field exactly as it is, bytes after its terminator
// included, so a save read and written again keeps every byte. A changed text is copied in with
// its terminator, as the game's own records are written: what the field held after that stays.
// A text longer than its field (assigned to a member directly) is cut first.
void WriteEntry(uint8_t* out, const std::string& text, size_t width) {
  std::string held;
  ReadEntry(out, held, width);
  if (held == text)
    return;
  const std::string cut = text.size() < width ? text : CutToField(text, width);
  std::copy(cut.begin(), cut.end(), out);
  out[cut.size()] = 0;
}

void ReadEntry(const uint8_t* in, int32_t& value, size_t /*width*/) {
  const uint32_t bits = static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
                        static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[3]) << 24;
  value = static_cast<int32_t>(bits);
}

void ReadEntry(const uint8_t* in, uint8_t& value, size_t /*width*/) {
  value = *in;
}

// Up to the first NUL of the field. A field without one (a damaged save) is cut as a writer
// would cut it, which keeps the text inside its field and leaves room for the terminator when
// it is written again.
void ReadEntry(const uint8_t* in, std::string& text, size_t width) {
  const uint8_t* end = std::find(in, in + width, uint8_t{0});
  const std::string_view bytes(reinterpret_cast<const char*>(in), static_cast<size_t>(end - in));
  text = end == in + width ? CutToField(bytes, width) : std::string(bytes);
}

template <typename T>
struct IsArray : std::false_type {};
template <typename T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

// Calls visit(offset, entry) for each entry of one field: the member itself, or each slot of a
// table.
template <typename Member, typename Visitor>
void ForEachEntry(const FieldPlace& field, Member& member, Visitor&& visit) {
  if constexpr (IsArray<std::remove_const_t<Member>>::value) {
    assert(member.size() == field.count);
    for (size_t i = 0; i < member.size(); ++i) {
      visit(field.at + i * field.width, member[i]);
    }
  } else {
    assert(field.count == 1);
    visit(field.at, member);
  }
}

}  // namespace

void GameStateBlock::Clear() {
  *this = GameStateBlock();
}

std::vector<uint8_t> GameStateBlock::Serialize() const {
  std::vector<uint8_t> bytes(image.bytes.begin(), image.bytes.end());
  ForEachField(*this, [&bytes](const FieldPlace& field, const auto& member) {
    ForEachEntry(field, member, [&bytes, &field](size_t at, const auto& entry) {
      WriteEntry(bytes.data() + at, entry, field.width);
    });
  });
  return bytes;
}

bool GameStateBlock::Deserialize(std::span<const uint8_t> bytes) {
  if (bytes.size() != kSize) {
    return false;
  }
  std::copy(bytes.begin(), bytes.end(), image.bytes.begin());
  ForEachField(*this, [&bytes](const FieldPlace& field, auto& member) {
    ForEachEntry(field, member, [&bytes, &field](size_t at, auto& entry) {
      ReadEntry(bytes.data() + at, entry, field.width);
    });
  });
  return true;
}

void GameStateBlock::SetText(std::string& field, std::string_view text, size_t fieldSize) {
  field = CutToField(text, fieldSize);
}

}  // namespace tamiru
