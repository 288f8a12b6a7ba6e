// ConfigRecord: the settings and unlock record of the game, stored byte for byte as
// config/conf.dat.
//
// It holds the four volumes, the text and auto-advance speeds, the config screen's radio
// choices and slider knobs, the place of the most recent save and three flag tables (unlocked
// pictures, unlocked scenes, messages already read). On disk it is exactly kSize bytes,
// little-endian, every field 4 bytes wide, with no header, version or checksum: the file is the
// record. The application object owns the one record for the whole run; the scenario sets
// flags in memory and each writer stores the whole record at once.
//
// A store never leaves a half-written file: the record goes to a side file in the same
// directory, is flushed to disk and then renamed over the old file, so after a crash the file
// is the old record or the new one.
#ifndef TAMIRU_RECORDS_CONFIG_RECORD_H_
#define TAMIRU_RECORDS_CONFIG_RECORD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/file_store.h"
#include "resources/file_reports.h"
#include "records/player_files.h"

namespace tamiru {

class ConfigRecord {
 public:
  // Bytes of the record on disk.
  static constexpr size_t kSize = 0x15E34;
  static constexpr int kRadioGroupCount = 13;
  static constexpr int kSliderCount = 5;
  // Picture and scene tables: group 0..99, variant 0..29, entry group * 30 + variant.
  static constexpr int kGroupCount = 100;
  static constexpr int kVariantCount = 30;
  static constexpr int kUnlockEntryCount = kGroupCount * kVariantCount;
  // Message numbers 0..16383.
  static constexpr int kReadFlagCount = 16384;
  // Slider knob x range in pixels.
  static constexpr int32_t kKnobMin = 330;
  static constexpr int32_t kKnobMax = 480;
  // The factor of the volume sliders: the 32-bit float nearest 1/150 (bits 0x3BDA740E), as the
  // game has it; 150 steps of it make exactly 1.
  static constexpr float kVolumePerPixel = 1.0f / 150.0f;

  // Which slider of the config screen each sliderKnobX entry belongs to.
  enum class Slider : int { kTextSpeed = 0, kAutoWait, kMusic, kEffects, kVoice };

  // A record of zero bytes, as before loading.
  ConfigRecord() = default;

  // Fills every field with zero.
  void Clear();
  // Zero, then the defaults of a first start.
  void SetDefaults();

  // The record as it is stored: exactly kSize bytes.
  std::vector<uint8_t> Serialize() const;
  // Replaces the record by `bytes`, read as far as they go: missing bytes count as zero, bytes
  // past kSize are ignored, and nothing is checked.
  void Deserialize(std::span<const uint8_t> bytes);

  // Reads the record at start-up. A missing file gives the defaults, and the file is created
  // with them (silently skipped when it cannot be). A file that exists but cannot be read also
  // gives the defaults in memory, but is left as it is rather than replaced. Returns what the
  // reading found.
  FileStore::Found Load(const std::string& path, FileStore& store = DiskFiles());
  // Zeroes the record and reads the file again, as far as it goes. A missing file leaves the
  // record zero; nothing is created.
  void Reload(const std::string& path, FileStore& store = DiskFiles());
  // Writes the whole record crash-safely; the reason when it could not be written (the record
  // in memory stays as it is).
  Status Store(const std::string& path, FileStore& store = DiskFiles()) const;

  // Sets the picture or scene entry of group `group`, variant `variant` to 1 in memory. False
  // (and nothing changed) when the numbers are outside the table.
  bool UnlockPicture(int group, int variant);
  bool UnlockScene(int group, int variant);
  bool IsPictureUnlocked(int group, int variant) const;
  bool IsSceneUnlocked(int group, int variant) const;
  // Marks message `number` as shown. False (and nothing changed) outside 0..16383.
  bool MarkRead(int number);
  // Whether message `number` was shown; false outside 0..16383.
  bool IsRead(int number) const;

  // The value the config screen writes for a slider knob at x pixel `knob`.
  // Per-character wait of the message text: 15 at the left end down to 0 at the right.
  static int32_t TextSpeedForKnob(int32_t knob);
  // Auto-advance wait in frames: 480, then steps of 240, 180 and 60, and 30 at the right end.
  static int32_t AutoWaitForKnob(int32_t knob);
  // Volume 0.0 to 1.0.
  static float VolumeForKnob(int32_t knob);

  bool operator==(const ConfigRecord&) const = default;

  // The fields, named as in the file; their offsets are listed once, in config_record.cpp.
  float volumeA = 0.0f;  // music, volume group 2
  float volumeB = 0.0f;  // effects, volume group 1
  float volumeC = 0.0f;  // voice, volume group 3
  float volumeD = 0.0f;  // system sounds, volume group 0
  int32_t textSpeed = 0;
  int32_t autoWait = 0;  // frames
  int32_t speedExponent = 0;
  int32_t lastSavePage = 0;
  int32_t lastSaveSlot = 0;
  std::array<int32_t, kRadioGroupCount> radioChoice{};
  int32_t messageFontFace = 0;
  int32_t textboxAlpha = 0;
  std::array<int32_t, kSliderCount> sliderKnobX{};  // x pixels, indexed by Slider
  std::array<int32_t, kUnlockEntryCount> cgFlags{};
  std::array<int32_t, kUnlockEntryCount> sceneFlags{};
  std::array<int32_t, kReadFlagCount> readFlags{};
};

// Where the game keeps its one settings record: loaded once at start-up, stored whole by
// whoever changed it. Nothing is stored before the record was loaded (a run that ends that
// early must not overwrite the player's file with an empty record), and a file that exists
// but could not be read is never replaced during the run: it may hold the player's unlocks.
class ConfigStore {
 public:
  // The file is `relativePath` ("config/conf.dat") below where the player's files live, as
  // `files` says when the file is read or written (it may be settled after construction).
  ConfigStore(ConfigRecord& record, const PlayerFiles& files, std::string relativePath)
      : record(record), files(files), relativePath(std::move(relativePath)) {}

  // Zeroes the record and reads the file (the defaults, and a new file, when there is none).
  void Load();
  // Writes the record; the reason when it was not written (said once, on standard error, when
  // `reports` is given). A file that could not be read is not written, and says so.
  Status Store() const;
  void SetFileReports(FileReports* reports) { fileReports = reports; }
  // Reads the record again from its file, as the config screen does when it opens. The record
  // is stored first, so that nothing the game set in memory since the last store (read
  // messages, unlocks) is lost; when it cannot be stored, the record in memory stays as it is.
  void Reload();

  bool loaded() const { return wasLoaded; }

 private:
  std::string Path() const { return files.Path(relativePath); }

  ConfigRecord& record;
  const PlayerFiles& files;
  std::string relativePath;
  bool wasLoaded = false;
  bool keepFile = false;  // the file could not be read: it is left as it is
  FileReports* fileReports = nullptr;
};

}  // namespace tamiru

#endif  // TAMIRU_RECORDS_CONFIG_RECORD_H_
