#include "script/game_state_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tamiru {
namespace {

constexpr size_t kRecordBytes = 7576;

std::string Le32(int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  return {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
          static_cast<char>(bits >> 24)};
}

std::string AsString(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

void Put(std::vector<uint8_t>& image, size_t offset, const std::string& bytes) {
  std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Bytes expected at one offset of the file.
struct Placed {
  size_t offset;
  std::string bytes;
};

// Gives every field of `block`, every table slot included, a value of its own and returns
// where each must land. Texts are followed by their terminator; two of them fill their field
// to the last byte.
std::vector<Placed> FillEveryField(GameStateBlock& block) {
  std::vector<Placed> placed;
  auto number = [&placed](int32_t& member, size_t offset, int32_t value) {
    member = value;
    placed.push_back({offset, Le32(value)});
  };
  auto text = [&placed](std::string& member, size_t offset, const std::string& value) {
    member = value;
    placed.push_back({offset, value + '\0'});
  };
  number(block.resumeFlag, 0, 1);
  number(block.resumeLine, 4, 0x01020304);
  text(block.scriptName, 8, std::string(63, 's'));  // a full field
  text(block.msgParam1, 72, "param one");
  text(block.msgParam2, 136, "param two");
  text(block.msgText, 200, std::string(253, 'm') + "\x82\xA0");  // a full field
  number(block.msgNumber, 456, 16383);
  number(block.voiceFlag, 460, -1);
  number(block.voiceKind, 464, 2);
  text(block.voiceMotion, 468, "voice motion");
  text(block.voiceFile, 532, "voice/v0001.ogg");
  number(block.choiceOpen, 596, 3);
  text(block.bgmFile, 600, "bgm/b01.ogg");
  number(block.bgmPlaying, 664, 4);
  number(block.bgmLoop, 668, 5);
  text(block.se1File, 672, "se/one.ogg");
  number(block.se1Playing, 736, 6);
  number(block.se1Looping, 740, 7);
  number(block.se1FadeOut, 744, 8);
  text(block.se2File, 748, "se/two.ogg");
  number(block.se2Playing, 812, 9);
  number(block.se2Looping, 816, 10);
  number(block.se2FadeOut, 820, INT32_MIN);
  for (size_t slot = 0; slot < GameStateBlock::kLayerSlots; ++slot) {
    const std::string n = std::to_string(slot);
    text(block.layerMotion[slot], 824 + slot * 64, "motion " + n);
    text(block.layerName[slot], 2872 + slot * 64, "\x83\x8C\x83\x43\x83\x84" + n);  // "レイヤ"
    text(block.layerPicture[slot], 4920 + slot * 64, "pic/p" + n + ".png");
  }
  for (size_t slot = 0; slot < GameStateBlock::kStandSlots; ++slot) {
    const std::string n = std::to_string(slot);
    text(block.standMotion[slot], 6968 + slot * 64, "stand motion " + n);
    text(block.standPicture[slot], 7160 + slot * 64, "stand/s" + n + ".png");
    text(block.standLayer[slot], 7352 + slot * 64, "stand layer " + n);
    number(block.standMode[slot], 7544 + slot * 4, 100 + static_cast<int32_t>(slot));
  }
  block.reserved1 = {0xDE, 0xAD, 0x00, 0xEF};
  placed.push_back({7556, std::string("\xDE\xAD\x00\xEF", 4)});
  number(block.loveCountB, 7560, 11);
  number(block.loveCountA, 7564, 12);
  block.reserved2 = {1, 2, 3, 0, 0xFF, 0x80, 0x7F, 9};
  placed.push_back({7568, std::string("\x01\x02\x03\x00\xFF\x80\x7F\x09", 8)});
  return placed;
}

TEST(GameStateBlockTest, EveryFieldLandsAtItsOffset) {
  GameStateBlock block;
  const std::vector<Placed> placed = FillEveryField(block);
  const std::vector<uint8_t> bytes = block.Serialize();
  ASSERT_EQ(bytes.size(), kRecordBytes);
  ASSERT_EQ(GameStateBlock::kSize, kRecordBytes);

  const std::string file = AsString(bytes);
  std::vector<uint8_t> expected(kRecordBytes, 0);
  for (const Placed& field : placed) {
    EXPECT_EQ(file.substr(field.offset, field.bytes.size()), field.bytes)
        << "offset " << field.offset;
    Put(expected, field.offset, field.bytes);
  }
  // Nothing else was written: the rest of every text field is zero padding.
  EXPECT_EQ(bytes, expected);
}

TEST(GameStateBlockTest, ARecordSurvivesARoundTripByteForByte) {
  GameStateBlock block;
  FillEveryField(block);
  const std::vector<uint8_t> image = block.Serialize();

  // Read into a record that held other values: every field is replaced, including the texts
  // and the reserved bytes.
  GameStateBlock read;
  read.scriptName = "left over";
  read.layerPicture[31] = "left over";
  read.reserved2.fill(0x55);
  read.loveCountA = 99;
  ASSERT_TRUE(read.Deserialize(image));
  EXPECT_EQ(read, block);
  EXPECT_EQ(read.Serialize(), image);

  // The same for a cleared record, which is all zero on disk.
  block.Clear();
  EXPECT_EQ(block, GameStateBlock());
  EXPECT_EQ(block.Serialize(), std::vector<uint8_t>(kRecordBytes, 0));
  ASSERT_TRUE(read.Deserialize(block.Serialize()));
  EXPECT_EQ(read, GameStateBlock());
}

TEST(GameStateBlockTest, ASaveOfAnotherSizeIsRefused) {
  GameStateBlock block;
  FillEveryField(block);
  const GameStateBlock before = block;
  for (size_t size : {size_t{0}, size_t{4}, kRecordBytes - 1, kRecordBytes + 1, 2 * kRecordBytes}) {
    // Bytes that would read as a different record, were they taken.
    const std::vector<uint8_t> bytes(size, 0x31);
    EXPECT_FALSE(block.Deserialize(bytes)) << size;
    EXPECT_EQ(block, before) << size;
  }
}

TEST(GameStateBlockTest, LongTextsAreCutWithoutSplittingACharacter) {
  const std::string pair = "\x82\xA0";  // one two-byte character
  struct Case {
    std::string text;
    size_t field;
    std::string stored;
  };
  const Case cases[] = {
      {std::string(300, 'a'), 256, std::string(255, 'a')},
      {std::string(255, 'a'), 256, std::string(255, 'a')},
      // The character would need the terminator's byte, so it is left out whole.
      {std::string(254, 'a') + pair, 256, std::string(254, 'a')},
      {std::string(253, 'a') + pair + "b", 256, std::string(253, 'a') + pair},
      {std::string(62, 'a') + pair, 64, std::string(62, 'a')},
      {std::string(61, 'a') + pair + "bc", 64, std::string(61, 'a') + pair},
      // Only characters are counted as pairs: half-width katakana are single bytes, and a
      // trail byte may be any value above 0x3F, here one that is also a lead byte.
      {std::string(70, '\xB1'), 64, std::string(63, '\xB1')},
      {std::string(31, 'a') + std::string(32, '\x81'), 64,
       std::string(31, 'a') + std::string(32, '\x81')},
      {std::string(32, 'a') + std::string(32, '\x81'), 64,
       std::string(32, 'a') + std::string(30, '\x81')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.text.size() << " bytes into " << c.field);
    std::string field = "old";
    GameStateBlock::SetText(field, c.text, c.field);
    EXPECT_EQ(field, c.stored);
  }

  // A text assigned to a member directly is cut the same way when written, and neither the
  // message nor a layer name reaches into the field after it.
  GameStateBlock block;
  block.msgText = std::string(254, 'a') + pair + "more";
  block.msgNumber = -1;
  block.layerName[31] = std::string(62, 'n') + pair;
  block.layerPicture[0] = "next";
  const std::string file = AsString(block.Serialize());
  EXPECT_EQ(file.substr(200, 256), std::string(254, 'a') + std::string(2, '\0'));
  EXPECT_EQ(file.substr(456, 4), Le32(-1));
  EXPECT_EQ(file.substr(2872 + 31 * 64, 64), std::string(62, 'n') + std::string(2, '\0'));
  EXPECT_EQ(file.substr(4920, 5), std::string("next\0", 5));
}

TEST(GameStateBlockTest, TextsAreReadWithinTheirFields) {
  std::vector<uint8_t> image(kRecordBytes, 0);
  // scriptName: 64 bytes without a terminator, then msgParam1.
  Put(image, 8, std::string(64, 'x'));
  Put(image, 72, "param");
  // msgText: 256 bytes without a terminator, the last two a character, then msgNumber.
  Put(image, 200, std::string(254, 'm') + "\x82\xA0");
  Put(image, 456, Le32(7));
  // The last layer motion runs up to the layer names.
  Put(image, 824 + 31 * 64, std::string(64, 'z'));
  Put(image, 2872, "first name");
  // A terminated text with bytes left after the terminator.
  Put(image, 600, std::string("bgm\0junk", 8));
  // The last stand layer runs up to the stand modes.
  Put(image, 7352 + 2 * 64, std::string(64, 'q'));
  Put(image, 7544, Le32(0x71717171));

  GameStateBlock block;
  ASSERT_TRUE(block.Deserialize(image));
  EXPECT_EQ(block.scriptName, std::string(63, 'x'));
  EXPECT_EQ(block.msgParam1, "param");
  EXPECT_EQ(block.msgText, std::string(254, 'm'));
  EXPECT_EQ(block.msgNumber, 7);
  EXPECT_EQ(block.layerMotion[31], std::string(63, 'z'));
  EXPECT_EQ(block.layerName[0], "first name");
  EXPECT_EQ(block.bgmFile, "bgm");
  EXPECT_EQ(block.standLayer[2], std::string(63, 'q'));
  EXPECT_EQ(block.standMode[0], 0x71717171);

  // Written again unchanged, the save is the same bytes, also where a field had no
  // terminator or held bytes after it.
  EXPECT_EQ(block.Serialize(), image);

  // A changed text is written with its terminator over what the field held, and nothing else
  // of the field changes; a text that ran to the end of its field gets its terminator then.
  block.bgmFile = "b2";
  block.scriptName = std::string(10, 'y');
  block.msgText = std::string(255, 'n');
  const std::string file = AsString(block.Serialize());
  EXPECT_EQ(file.substr(600, 8), std::string("b2\0\0junk", 8));
  EXPECT_EQ(file.substr(8, 64), std::string(10, 'y') + '\0' + std::string(53, 'x'));
  EXPECT_EQ(file.substr(200, 256), std::string(255, 'n') + '\0');
  EXPECT_EQ(file.substr(72, 6), std::string("param\0", 6));
  EXPECT_EQ(file.substr(456, 4), Le32(7));
}

}  // namespace
}  // namespace tamiru
