// GameStateBlock: the saved-game record, kept up to date by the script engine as the scenario
// runs and stored byte for byte as a save file.
//
// It holds where to resume (script and line), the message on screen with its voice, whether a
// choice is open, the music and the two effect channels, the 32 layers (motion, name and
// picture) and the 3 standing-picture slots, and the two affection counters. On disk it is
// exactly kSize bytes, little-endian, with no header, version or checksum: the file is the
// record. Numbers are 32-bit signed; texts are Shift-JIS bytes, NUL-terminated in fixed
// zero-padded fields, and kept in memory as std::string without the terminator.
//
// Two reserved areas are not used by the engine. Their bytes are kept as read and written back
// unchanged, and so are the bytes after the terminator of each text: a save passed through the
// engine stays byte for byte what it was, also one made by another copy of the game.
//
// One member is not part of the record's bytes: `choiceLine`, where the open choice menu was
// started, which a save keeps in its tail beside the story's variables (save_tail.h).
#ifndef TAMIRU_SCRIPT_GAME_STATE_BLOCK_H_
#define TAMIRU_SCRIPT_GAME_STATE_BLOCK_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tamiru {

class GameStateBlock {
 public:
  // Bytes of the record on disk, and so of a save file.
  static constexpr size_t kSize = 7576;
  static constexpr int kLayerSlots = 32;
  static constexpr int kStandSlots = 3;
  // Width of the text fields in bytes, terminator included: names and paths, and the message.
  static constexpr size_t kNameField = 64;
  static constexpr size_t kMessageField = 256;

  // Fills every field with zero (texts empty).
  void Clear();

  // The record as it is stored: exactly kSize bytes, the image last read with every field
  // written over it. A text is written with its terminator, and only where it differs from what
  // the image holds; a text longer than its field is cut as SetText would cut it, so nothing
  // is ever written past a field.
  std::vector<uint8_t> Serialize() const;
  // Replaces the record by `bytes`. False, and the record left as it was, unless `bytes` is
  // exactly kSize long: a save file of any other size is not a save of this game. Each text is
  // read up to the first NUL in its field; a field without one gives its bytes cut as SetText
  // would, so a text never runs into the next field.
  bool Deserialize(std::span<const uint8_t> bytes);

  // Stores `text` into `field`, cut to the longest start that leaves room for the terminator in
  // a field of `fieldSize` bytes (at most fieldSize - 1) without splitting a two-byte
  // character. Writers use it with kNameField or kMessageField.
  static void SetText(std::string& field, std::string_view text, size_t fieldSize);

  // What the record keeps of each layer of the scene (by list position; the first kLayerSlots
  // only): its name, the motion last attached by a command, the picture last loaded by one.
  void SetLayerName(int32_t position, std::string_view name) { SetLayer(layerName, position, name); }
  void SetLayerMotion(int32_t position, std::string_view name) {
    SetLayer(layerMotion, position, name);
  }
  void SetLayerPicture(int32_t position, std::string_view name) {
    SetLayer(layerPicture, position, name);
  }

  bool operator==(const GameStateBlock&) const = default;

  // The fields, in file order; their offsets are listed once, in game_state_block.cpp.
  int32_t resumeFlag = 0;
  int32_t resumeLine = 0;  // lines read in the script, where a load resumes
  std::string scriptName;
  std::string msgParam1;
  std::string msgParam2;
  std::string msgText;  // kMessageField bytes on disk, the others kNameField
  int32_t msgNumber = 0;
  int32_t voiceFlag = 0;
  int32_t voiceKind = 0;
  std::string voiceMotion;
  std::string voiceFile;
  int32_t choiceOpen = 0;
  std::string bgmFile;
  int32_t bgmPlaying = 0;
  int32_t bgmLoop = 0;
  std::string se1File;
  int32_t se1Playing = 0;
  int32_t se1Looping = 0;
  int32_t se1FadeOut = 0;
  std::string se2File;
  int32_t se2Playing = 0;
  int32_t se2Looping = 0;
  int32_t se2FadeOut = 0;
  std::array<std::string, kLayerSlots> layerMotion;
  std::array<std::string, kLayerSlots> layerName;
  std::array<std::string, kLayerSlots> layerPicture;
  std::array<std::string, kStandSlots> standMotion;
  std::array<std::string, kStandSlots> standPicture;
  std::array<std::string, kStandSlots> standLayer;
  std::array<int32_t, kStandSlots> standMode{};
  std::array<uint8_t, 4> reserved1{};  // unused by the engine, kept as read
  int32_t loveCountB = 0;
  int32_t loveCountA = 0;
  std::array<uint8_t, 8> reserved2{};  // unused by the engine, kept as read

  // Lines read in the script up to the command that opened the choice menu now open (0: none),
  // so that a game saved at a choice resumes at the choice. Kept in a save's tail.
  int32_t choiceLine = 0;

 private:
  static void SetLayer(std::array<std::string, kLayerSlots>& table, int32_t position,
                       std::string_view name) {
    if (position >= 0 && position < kLayerSlots)
      SetText(table[static_cast<size_t>(position)], name, kNameField);
  }

  // The bytes last read (zero for a new record): what lies after the fields' texts. Two
  // records are equal when their fields are, whatever their images hold.
  struct Image {
    std::array<uint8_t, kSize> bytes{};
    bool operator==(const Image&) const { return true; }
  };
  Image image;
};

}  // namespace tamiru

#endif  // TAMIRU_SCRIPT_GAME_STATE_BLOCK_H_
