#include "records/config_record.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <type_traits>

#include "resources/data_file.h"

namespace tamiru {
namespace {

// Byte offsets of the fields in the file. This is the one place that knows the layout; the
// checks below make sure the fields follow each other without gaps up to the end.
namespace offset {
constexpr size_t kVolumeA = 0x00;
constexpr size_t kVolumeB = 0x04;
constexpr size_t kVolumeC = 0x08;
constexpr size_t kVolumeD = 0x0C;
constexpr size_t kTextSpeed = 0x10;
constexpr size_t kAutoWait = 0x14;
constexpr size_t kSpeedExponent = 0x18;
constexpr size_t kLastSavePage = 0x1C;
constexpr size_t kLastSaveSlot = 0x20;
constexpr size_t kRadioChoice = 0x24;
constexpr size_t kMessageFontFace = 0x58;
constexpr size_t kTextboxAlpha = 0x5C;
constexpr size_t kSliderKnobX = 0x60;
constexpr size_t kCgFlags = 0x74;
constexpr size_t kSceneFlags = 0x2F54;
constexpr size_t kReadFlags = 0x5E34;
}  // namespace offset

constexpr size_t kFieldBytes = 4;
static_assert(offset::kRadioChoice + ConfigRecord::kRadioGroupCount * kFieldBytes ==
              offset::kMessageFontFace);
static_assert(offset::kSliderKnobX + ConfigRecord::kSliderCount * kFieldBytes == offset::kCgFlags);
static_assert(offset::kCgFlags + ConfigRecord::kUnlockEntryCount * kFieldBytes ==
              offset::kSceneFlags);
static_assert(offset::kSceneFlags + ConfigRecord::kUnlockEntryCount * kFieldBytes ==
              offset::kReadFlags);
static_assert(offset::kReadFlags + ConfigRecord::kReadFlagCount * kFieldBytes ==
              ConfigRecord::kSize);

// Calls visit(offset, field) for every field in file order; arrays are passed whole. Used by
// both directions so that reading and writing cannot disagree about the layout.
template <typename Record, typename Visitor>
void ForEachField(Record& record, Visitor&& visit) {
  visit(offset::kVolumeA, record.volumeA);
  visit(offset::kVolumeB, record.volumeB);
  visit(offset::kVolumeC, record.volumeC);
  visit(offset::kVolumeD, record.volumeD);
  visit(offset::kTextSpeed, record.textSpeed);
  visit(offset::kAutoWait, record.autoWait);
  visit(offset::kSpeedExponent, record.speedExponent);
  visit(offset::kLastSavePage, record.lastSavePage);
  visit(offset::kLastSaveSlot, record.lastSaveSlot);
  visit(offset::kRadioChoice, record.radioChoice);
  visit(offset::kMessageFontFace, record.messageFontFace);
  visit(offset::kTextboxAlpha, record.textboxAlpha);
  visit(offset::kSliderKnobX, record.sliderKnobX);
  visit(offset::kCgFlags, record.cgFlags);
  visit(offset::kSceneFlags, record.sceneFlags);
  visit(offset::kReadFlags, record.readFlags);
}

void PutU32(uint8_t* out, uint32_t value) {
  out[0] = static_cast<uint8_t>(value);
  out[1] = static_cast<uint8_t>(value >> 8);
  out[2] = static_cast<uint8_t>(value >> 16);
  out[3] = static_cast<uint8_t>(value >> 24);
}

uint32_t GetU32(const uint8_t* in) {
  return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
         static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[3]) << 24;
}

// One 4-byte value: floats travel as their bit pattern, integers as two's complement.
template <typename Value>
void WriteValue(uint8_t* out, Value value) {
  if constexpr (std::is_same_v<Value, float>) {
    PutU32(out, std::bit_cast<uint32_t>(value));
  } else {
    PutU32(out, static_cast<uint32_t>(value));
  }
}

template <typename Value>
Value ReadValue(const uint8_t* in) {
  if constexpr (std::is_same_v<Value, float>) {
    return std::bit_cast<float>(GetU32(in));
  } else {
    return static_cast<Value>(GetU32(in));
  }
}

template <typename T>
struct IsArray : std::false_type {};
template <typename T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

// Reads up to kSize bytes of the file into `record` (zeroed first; a short file leaves the rest
// zero). A file that opens but fails to read leaves the record zero.
FileStore::Found ReadRecordFile(const std::string& path, FileStore& store, ConfigRecord& record) {
  record.Clear();
  std::vector<uint8_t> bytes;
  std::string reason;
  const FileStore::Found result = store.Read(path, ConfigRecord::kSize, &bytes, &reason);
  if (result == FileStore::Found::kRead)
    record.Deserialize(bytes);
  return result;
}

}  // namespace

void ConfigRecord::Clear() {
  *this = ConfigRecord();
}

void ConfigRecord::SetDefaults() {
  Clear();
  volumeA = 0.7f;
  volumeB = 0.7f;
  volumeC = 0.7f;
  volumeD = 0.7f;
  textSpeed = 5;
  autoWait = 300;
  speedExponent = 1;
  radioChoice = {4, 5, 6, 0, 0, 0, 8, 10, 9, 0, 12, 13, 0};
  messageFontFace = 103;
  textboxAlpha = 50;
  sliderKnobX = {410, 410, 440, 440, 440};
}

std::vector<uint8_t> ConfigRecord::Serialize() const {
  std::vector<uint8_t> bytes(kSize, 0);
  ForEachField(*this, [&bytes](size_t at, const auto& field) {
    using Field = std::remove_cvref_t<decltype(field)>;
    if constexpr (IsArray<Field>::value) {
      for (size_t i = 0; i < field.size(); ++i) {
        WriteValue(bytes.data() + at + i * kFieldBytes, field[i]);
      }
    } else {
      WriteValue(bytes.data() + at, field);
    }
  });
  return bytes;
}

void ConfigRecord::Deserialize(std::span<const uint8_t> bytes) {
  // The record is decoded from a full-size image whose tail past the given bytes is zero, so a
  // field cut off in the middle keeps the bytes that are there, as a plain read would.
  std::vector<uint8_t> image(kSize, 0);
  const size_t used = bytes.size() < kSize ? bytes.size() : kSize;
  std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(used), image.begin());
  ForEachField(*this, [&image](size_t at, auto& field) {
    using Field = std::remove_cvref_t<decltype(field)>;
    if constexpr (IsArray<Field>::value) {
      for (size_t i = 0; i < field.size(); ++i) {
        field[i] = ReadValue<typename Field::value_type>(image.data() + at + i * kFieldBytes);
      }
    } else {
      field = ReadValue<Field>(image.data() + at);
    }
  });
}

FileStore::Found ConfigRecord::Load(const std::string& path, FileStore& store) {
  const FileStore::Found result = ReadRecordFile(path, store, *this);
  switch (result) {
    case FileStore::Found::kRead:
      break;
    case FileStore::Found::kMissing:
      // First start: the defaults, written out at once. A directory that does not allow it is
      // no reason to stop the game; the defaults stay in memory.
      SetDefaults();
      Store(path, store);
      break;
    case FileStore::Found::kUnreadable:
      // The file is there but cannot be read: play on with the defaults, but never replace a
      // record that may hold the player's unlocks with them.
      SetDefaults();
      break;
  }
  return result;
}

void ConfigStore::Load() {
  record.Clear();
  const std::string path = Path();
  keepFile = record.Load(path, files.Store()) == FileStore::Found::kUnreadable;
  wasLoaded = true;
  if (keepFile) {
    std::fprintf(stderr,
                 "tamiru: warning: %s cannot be read; the game plays with the default settings "
                 "and will not change that file\n",
                 path.c_str());
  }
}

Status ConfigStore::Store() const {
  const std::string path = Path();
  if (!wasLoaded)
    return Status::Failure(path + ": the settings have not been read yet");
  if (keepFile)
    return Status::Failure(path + ": the file could not be read, so it is kept as it is");
  Status status = record.Store(path, files.Store());
  if (!status && fileReports != nullptr)
    fileReports->CannotWrite("settings", path);
  return status;
}

void ConfigStore::Reload() {
  if (Store())
    record.Reload(Path(), files.Store());
}

void ConfigRecord::Reload(const std::string& path, FileStore& store) {
  ReadRecordFile(path, store, *this);
}

Status ConfigRecord::Store(const std::string& path, FileStore& store) const {
  return store.Replace(path, Serialize());
}

namespace {

bool InUnlockTable(int group, int variant) {
  return group >= 0 && group < ConfigRecord::kGroupCount && variant >= 0 &&
         variant < ConfigRecord::kVariantCount;
}

size_t UnlockEntry(int group, int variant) {
  return static_cast<size_t>(group * ConfigRecord::kVariantCount + variant);
}

}  // namespace

bool ConfigRecord::UnlockPicture(int group, int variant) {
  if (!InUnlockTable(group, variant)) {
    return false;
  }
  cgFlags[UnlockEntry(group, variant)] = 1;
  return true;
}

bool ConfigRecord::UnlockScene(int group, int variant) {
  if (!InUnlockTable(group, variant)) {
    return false;
  }
  sceneFlags[UnlockEntry(group, variant)] = 1;
  return true;
}

bool ConfigRecord::IsPictureUnlocked(int group, int variant) const {
  return InUnlockTable(group, variant) && cgFlags[UnlockEntry(group, variant)] != 0;
}

bool ConfigRecord::IsSceneUnlocked(int group, int variant) const {
  return InUnlockTable(group, variant) && sceneFlags[UnlockEntry(group, variant)] != 0;
}

bool ConfigRecord::MarkRead(int number) {
  if (number < 0 || number >= kReadFlagCount) {
    return false;
  }
  readFlags[static_cast<size_t>(number)] = 1;
  return true;
}

bool ConfigRecord::IsRead(int number) const {
  return number >= 0 && number < kReadFlagCount && readFlags[static_cast<size_t>(number)] != 0;
}

int32_t ConfigRecord::TextSpeedForKnob(int32_t knob) {
  if (knob == kKnobMin) {
    return 15;
  }
  if (knob == kKnobMax) {
    return 0;
  }
  // A knob place read from a damaged settings file can lie anywhere: the distance is taken in 64
  // bits, where it cannot overflow, and every result then fits 32 bits again.
  return static_cast<int32_t>(15 - (static_cast<int64_t>(knob) - kKnobMin) / 10);
}

int32_t ConfigRecord::AutoWaitForKnob(int32_t knob) {
  if (knob == kKnobMin) {
    return 480;
  }
  if (knob == kKnobMax) {
    return 30;
  }
  if (knob > kKnobMin && knob <= 380) {
    return 240;
  }
  if (knob > 380 && knob <= 430) {
    return 180;
  }
  return 60;
}

float ConfigRecord::VolumeForKnob(int32_t knob) {
  if (knob == kKnobMin) {
    return 0.0f;
  }
  if (knob == kKnobMax) {
    return 1.0f;
  }
  return static_cast<float>(static_cast<int64_t>(knob) - kKnobMin) * kVolumePerPixel;
}

}  // namespace tamiru
