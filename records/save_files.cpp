/*
 * Reads, checks and writes saved games and the per-page slot lists. A save is the serialized
 * GameStateBlock with the SaveTail bytes appended. ReadBytes splits a file back at
 * GameStateBlock::kSize and pads a short record with zeros, and Load then runs CheckResumable and
 * KeepNamesInGame on the result. Writes go through the store's Prepare, whose PendingFile is
 * committed to put the file in place. SlotList::Load fills its 1,280-byte table from the list file
 * or as empty slots, then rebuilds each slot that still shows the empty caption from its save
 * file.
 */
#include "records/save_files.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/text_encoding.h"
#include "resources/data_file.h"
#include "script/lexer.h"
#include "records/save_tail.h"

namespace tamiru {
namespace {

// "セーブデータがありません" in code page 932.
const std::string& EmptySummary() {
  // Converted once, on first use, and shared by every empty slot.
  static const std::string text = Utf8ToShiftJis("セーブデータがありません");
  return text;
}

// Summary reads the message while the source index is below this. A lead byte at index 33 still
// takes its trail byte at index 34.
constexpr size_t kSummarySource = 34;

// A save is read up to this size: the record and a tail of variables far beyond what a story
// defines.
constexpr size_t kLargestSave = 64u << 20;
// A save must hold the record at least up to the end of its script name: the bytes after it
// that are missing are taken as zeros, as a short record always was.
constexpr size_t kShortestSave = 72;
// Offset of the script name field in the record; the NUL check below looks only within that field.
constexpr size_t kScriptNameAt = 8;

std::string EmptyCaption(int32_t number) {
  char caption[SlotList::kField];
  // Numbers up to 99 print two digits and 100 prints three. SlotList::Load compares against this
  // exact text to tell an empty slot.
  std::snprintf(caption, sizeof(caption), "No.%02d\n----/--/-- --:--:--", number);
  return caption;
}

// Why a record cannot be resumed by this game, or an empty text. A choice's place that does not
// fit the script is forgotten (the game then goes to the choice through its lines).
std::string CheckResumable(const std::vector<uint8_t>& bytes, GameStateBlock& record) {
  // Checked on the file's own length, not on the zero-padded record that ReadBytes built.
  if (bytes.size() < kShortestSave) {
    return "the file is cut short (" + std::to_string(bytes.size()) + " of " +
           std::to_string(GameStateBlock::kSize) + " bytes)";
  }
  const auto nameEnd = bytes.begin() + kScriptNameAt + GameStateBlock::kNameField;
  // A name whose field holds no NUL is refused, even though the decoded record has a name.
  if (std::find(bytes.begin() + kScriptNameAt, nameEnd, uint8_t{0}) == nameEnd)
    return "its script name does not end within its field";
  if (record.scriptName.empty())
    return "it names no script";
  const std::string script = ShiftJisToUtf8(record.scriptName);
  if (!NameStaysInGame(record.scriptName))
    return "its script " + script + " lies outside the game";
  DataFile file(nullptr);
  // Any non-zero result of OpenData means the game cannot provide the script.
  if (file.OpenData(record.scriptName) != 0)
    return "the game has no script " + script;
  const std::string text(reinterpret_cast<const char*>(file.Data()), file.Size());
  const int64_t lines = ReadableLines(text);
  // A resume line equal to the line count is allowed. For example, a 120-line script accepts
  // 0..120 and refuses -1 or 121.
  if (record.resumeLine < 0 || record.resumeLine > lines) {
    return "its place (line " + std::to_string(record.resumeLine) + ") lies outside its script " +
           script + " (" + std::to_string(lines) + " lines)";
  }
  // A choice's place after the message's, within the script, or none.
  if (record.choiceLine <= record.resumeLine || record.choiceLine > lines)
    record.choiceLine = 0;
  return {};
}

// Empties the names of the record that would lead outside the game, saying each.
void KeepNamesInGame(GameStateBlock* record, std::string_view mediumPath,
                     const std::string& savePath) {
  // Names are also checked against mediumPath, so a name in the installation medium's data folder
  // is kept. A rejected name is emptied.
  auto keep = [&](std::string& name, const char* what) {
    if (NameStaysInGame(name, mediumPath))
      return;
    std::fprintf(stderr,
                 "tamiru: warning: %s names the %s %s, which lies outside the game; it is left "
                 "out\n",
                 ShiftJisToUtf8(savePath).c_str(), what, ShiftJisToUtf8(name).c_str());
    name.clear();
  };
  keep(record->bgmFile, "music");
  keep(record->se1File, "sound");
  keep(record->se2File, "sound");
  keep(record->voiceFile, "voice");
  for (std::string& picture : record->layerPicture)
    keep(picture, "picture");
  for (std::string& picture : record->standPicture)
    keep(picture, "picture");
}

}  // namespace

namespace save_files {

std::string SavePath(const PlayerFiles& files, int32_t number) {
  char path[32];
  std::snprintf(path, sizeof(path), "save/save%02d.dat", number);
  return files.Path(path);
}

bool Exists(const PlayerFiles& files, int32_t number) {
  return files.Store().IsFile(SavePath(files, number));
}

Status Prepare(const PlayerFiles& files, int32_t number, const GameStateBlock& record,
               const VariableStore& variables, std::unique_ptr<PendingFile>* pending) {
  // The record comes first and the tail right after its kSize bytes, which is where ReadBytes
  // splits them.
  std::vector<uint8_t> bytes = record.Serialize();
  const std::vector<uint8_t> tail = SaveTail::Serialize(variables, record.choiceLine);
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return files.Store().Prepare(SavePath(files, number), bytes, pending);
}

Status Write(const PlayerFiles& files, int32_t number, const GameStateBlock& record,
             const VariableStore& variables) {
  std::unique_ptr<PendingFile> pending;
  Status status = Prepare(files, number, record, variables, &pending);
  // Commit runs only when Prepare succeeded; otherwise Prepare's status is returned and no file is
  // put in place.
  return status ? pending->Commit() : status;
}

namespace {

// Reads the save's bytes and decodes them; false when there is no save to read (`reason`
// says why when something is there).
bool ReadBytes(const PlayerFiles& files, int32_t number, std::vector<uint8_t>* bytes,
               GameStateBlock* record, VariableStore* variables, std::string* reason) {
  // Cleared first, so every false return leaves the record zero and no variables.
  record->Clear();
  variables->Clear();
  const std::string path = SavePath(files, number);
  if (files.Store().Read(path, kLargestSave, bytes, reason) != FileStore::Found::kRead)
    return false;
  std::vector<uint8_t> tail;
  // Only a file longer than the record has a tail; a file of kSize bytes or fewer gives an empty
  // tail.
  if (bytes->size() > GameStateBlock::kSize)
    tail.assign(bytes->begin() + GameStateBlock::kSize, bytes->end());
  std::vector<uint8_t> image(bytes->begin(),
                             bytes->begin() + static_cast<std::ptrdiff_t>(std::min(
                                                  bytes->size(), GameStateBlock::kSize)));
  // For example, a 5,000-byte file fills the first 5,000 bytes of the record, and 2,576 zeros
  // follow.
  image.resize(GameStateBlock::kSize, 0);
  record->Deserialize(image);
  std::string why;
  // Only a damaged tail is reported, and the function still returns true, so the record is used.
  if (SaveTail::Deserialize(tail, variables, &record->choiceLine, &why) ==
      SaveTail::Read::kDamaged) {
    std::fprintf(stderr, "tamiru: warning: %s: %s; the game is loaded without its variables\n",
                 ShiftJisToUtf8(path).c_str(), why.c_str());
  }
  return true;
}

}  // namespace

bool Read(const PlayerFiles& files, int32_t number, GameStateBlock* record,
          VariableStore* variables) {
  std::vector<uint8_t> bytes;
  std::string reason;
  return ReadBytes(files, number, &bytes, record, variables, &reason);
}

Loaded Load(const PlayerFiles& files, int32_t number, std::string_view mediumPath,
            GameStateBlock* record, VariableStore* variables, std::string* reason) {
  reason->clear();
  std::vector<uint8_t> bytes;
  if (!ReadBytes(files, number, &bytes, record, variables, reason)) {
    // ReadBytes fills the reason only when something is there but could not be read, so an empty
    // reason means there is no save.
    if (reason->empty())
      return Loaded::kMissing;
    return Loaded::kRefused;
  }
  *reason = CheckResumable(bytes, *record);
  if (!reason->empty()) {
    // ReadBytes has already filled the record and variables, so a refused save is cleared again.
    record->Clear();
    variables->Clear();
    return Loaded::kRefused;
  }
  const std::string path = SavePath(files, number);
  // Reported only after the checks passed, so a file shorter than kShortestSave never reaches this
  // warning.
  if (bytes.size() < GameStateBlock::kSize) {
    std::fprintf(stderr,
                 "tamiru: warning: %s holds %zu of the record's %zu bytes; the rest is taken as "
                 "zeros\n",
                 ShiftJisToUtf8(path).c_str(), bytes.size(), GameStateBlock::kSize);
  }
  // Runs last, on a record that has already been accepted.
  KeepNamesInGame(record, mediumPath, path);
  return Loaded::kLoaded;
}

std::string SavedCaption(int32_t number, const LocalTime& time) {
  char caption[SlotList::kField];
  std::snprintf(caption, sizeof(caption), "No.%02d\n%04d/%02d/%02d %02d:%02d:%02d", number,
                time.year, time.month, time.day, time.hour, time.minute, time.second);
  return caption;
}

std::string Summary(std::string_view message) {
  std::string summary;
  // For example, "AB\nCD" yields "ABCD". A two-byte character starting at index 33 is taken whole,
  // so the summary can use source byte 34.
  for (size_t i = 0; i < kSummarySource && i < message.size(); ++i) {
    const uint8_t byte = static_cast<uint8_t>(message[i]);
    if (byte == '\n')
      continue;
    summary.push_back(message[i]);
    // The i + 1 check keeps a lead byte at the very end of the message from reading past it.
    if (IsShiftJisLeadByte(byte) && i + 1 < message.size())
      summary.push_back(message[++i]);
  }
  return summary;
}

}  // namespace save_files

std::string SlotList::ListPath(const PlayerFiles& files, int32_t page) {
  char path[32];
  std::snprintf(path, sizeof(path), "save/svl%02d.dat", page);
  return files.Path(path);
}

void SlotList::SetEmpty(int32_t page) {
  for (int32_t slot = 0; slot < kSlots; ++slot) {
    // SlotNumber runs 1..100: page 1 slot 0 is 1, and page 10 slot 9 is 100.
    SetCaption(slot, EmptyCaption(SlotNumber(page, slot)));
    SetSummary(slot, EmptySummary());
  }
}

SlotList::State SlotList::Load(const PlayerFiles& files, int32_t page) {
  const std::string path = ListPath(files, page);
  std::vector<uint8_t> read;
  std::string reason;
  State state = State::kRead;
  switch (files.Store().Read(path, kSize, &read, &reason)) {
    case FileStore::Found::kRead:
      // Read is limited to kSize, and a file that came back with fewer bytes counts as damaged.
      state = read.size() == kSize ? State::kRead : State::kDamaged;
      break;
    case FileStore::Found::kMissing:
      state = State::kMissing;
      break;
    case FileStore::Found::kUnreadable:
      state = State::kUnreadable;
      std::fprintf(stderr,
                   "tamiru: warning: the slot list %s cannot be read (%s); it is kept as it is and "
                   "the page is shown from its saves\n",
                   ShiftJisToUtf8(path).c_str(), reason.c_str());
      break;
  }
  if (state == State::kRead) {
    // Copied only when exactly kSize bytes were read, so the whole table is filled.
    std::copy(read.begin(), read.end(), bytes.begin());
  } else {
    SetEmpty(page);
  }
  // A slot with a save is never shown as empty: its caption and summary come from the save.
  for (int32_t slot = 0; slot < kSlots; ++slot) {
    const int32_t number = SlotNumber(page, slot);
    // Only a slot showing the exact empty caption of its number is rebuilt; a slot with a stored
    // caption keeps it.
    if (Caption(slot) != EmptyCaption(number))
      continue;
    const std::string save = save_files::SavePath(files, number);
    LocalTime written;
    // When ChangedAt fails there is no save file, and the slot stays empty. Otherwise the time it
    // gives becomes the caption's date.
    if (!files.Store().ChangedAt(save, &written))
      continue;
    GameStateBlock record;
    VariableStore variables;
    if (!save_files::Read(files, number, &record, &variables))
      continue;
    SetCaption(slot, save_files::SavedCaption(number, written));
    SetSummary(slot, save_files::Summary(record.msgText));
  }
  // Only a missing list is written; a damaged or unreadable one is left on disk as it is.
  if (state == State::kMissing)
    Store(files, page);
  return state;
}

Status SlotList::Prepare(const PlayerFiles& files, int32_t page,
                         std::unique_ptr<PendingFile>* pending) const {
  return files.Store().Prepare(ListPath(files, page), bytes, pending);
}

Status SlotList::Store(const PlayerFiles& files, int32_t page) const {
  std::unique_ptr<PendingFile> pending;
  Status status = Prepare(files, page, &pending);
  return status ? pending->Commit() : status;
}

std::string SlotList::Field(size_t field) const {
  const uint8_t* start = bytes.data() + field * kField;
  // A field with no NUL yields all 64 bytes.
  const uint8_t* end = std::find(start, start + kField, 0);
  return std::string(start, end);
}

void SlotList::SetField(size_t field, std::string_view text) {
  uint8_t* start = bytes.data() + field * kField;
  // Zero-filled first, so a shorter text leaves no bytes of the old one behind.
  std::fill(start, start + kField, 0);
  std::string cut = CutToField(text, kField);
  std::copy(cut.begin(), cut.end(), start);
}

}  // namespace tamiru
