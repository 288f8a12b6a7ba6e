#include "records/config_record.h"

#include <gtest/gtest.h>

#include <bit>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

// The volume sliders' factor: the 32-bit float nearest 1/150. The decimal 0.00666667 is seven
// steps of a float away and would change every stored volume.
const float kPerPixel = std::bit_cast<float>(0x3BDA740Eu);

using ::tamiru::testing::FileExists;
using ::tamiru::testing::ReadFile;
using ::tamiru::testing::TempDir;

constexpr size_t kRecordBytes = 89'652;

uint32_t U32At(const std::string& bytes, size_t offset) {
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset])) |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + 3])) << 24;
}

std::string AsString(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The record is 90 KB; tests keep theirs on the heap.
std::unique_ptr<ConfigRecord> NewRecord() {
  return std::make_unique<ConfigRecord>();
}

// A config directory inside a fresh temporary directory, as the game has it.
struct ConfigDir {
  ConfigDir() { std::filesystem::create_directories(dir.Join("config")); }
  std::string Path() const { return dir.Join("config/conf.dat"); }
  TempDir dir;
};

TEST(ConfigRecordTest, FirstStartWritesTheDefaultRecord) {
  ConfigDir config;
  auto record = NewRecord();
  record->Load(config.Path());

  const std::string file = ReadFile(config.Path());
  ASSERT_EQ(file.size(), kRecordBytes);
  const std::string sevenTenths("\x33\x33\x33\x3F", 4);
  EXPECT_EQ(file.substr(0, 16), sevenTenths + sevenTenths + sevenTenths + sevenTenths);

  struct Expected {
    size_t offset;
    uint32_t value;
  };
  const Expected defaults[] = {
      {0x10, 5},   {0x14, 300}, {0x18, 1},   {0x1C, 0},   {0x20, 0},   {0x24, 4},  {0x28, 5},
      {0x2C, 6},   {0x30, 0},   {0x34, 0},   {0x38, 0},   {0x3C, 8},   {0x40, 10}, {0x44, 9},
      {0x48, 0},   {0x4C, 12},  {0x50, 13},  {0x54, 0},   {0x58, 103}, {0x5C, 50}, {0x60, 410},
      {0x64, 410}, {0x68, 440}, {0x6C, 440}, {0x70, 440},
  };
  for (const Expected& field : defaults) {
    EXPECT_EQ(U32At(file, field.offset), field.value) << "offset 0x" << std::hex << field.offset;
  }
  // Every flag table starts out clear.
  EXPECT_EQ(file.find_first_not_of('\0', 0x74), std::string::npos);

  auto expected = NewRecord();
  expected->SetDefaults();
  EXPECT_EQ(*record, *expected);
  EXPECT_EQ(AsString(record->Serialize()), file);
}

TEST(ConfigRecordTest, EveryFieldLandsAtItsOffset) {
  auto record = NewRecord();
  record->volumeA = 0.25f;  // 0x3E800000
  record->volumeB = -2.0f;  // 0xC0000000
  record->volumeC = 1.0f;   // 0x3F800000
  record->volumeD = 0.5f;   // 0x3F000000
  record->textSpeed = 15;
  record->autoWait = -1;
  record->speedExponent = 6;
  record->lastSavePage = 9;
  record->lastSaveSlot = 0x01020304;
  record->radioChoice[0] = 63;
  record->radioChoice[12] = 62;
  record->messageFontFace = 104;
  record->textboxAlpha = 75;
  record->sliderKnobX[0] = 330;
  record->sliderKnobX[4] = 480;
  EXPECT_TRUE(record->UnlockPicture(0, 0));
  EXPECT_TRUE(record->UnlockPicture(2, 5));
  EXPECT_TRUE(record->UnlockPicture(99, 29));
  EXPECT_TRUE(record->UnlockScene(0, 0));
  EXPECT_TRUE(record->UnlockScene(2, 5));
  EXPECT_TRUE(record->UnlockScene(99, 29));
  EXPECT_TRUE(record->MarkRead(0));
  EXPECT_TRUE(record->MarkRead(1));
  EXPECT_TRUE(record->MarkRead(16383));

  const std::string bytes = AsString(record->Serialize());
  ASSERT_EQ(bytes.size(), kRecordBytes);
  struct Expected {
    size_t offset;
    uint32_t value;
  };
  const Expected fields[] = {
      {0x00, 0x3E800000},   {0x04, 0xC0000000}, {0x08, 0x3F800000}, {0x0C, 0x3F000000},
      {0x10, 15},           {0x14, 0xFFFFFFFF}, {0x18, 6},          {0x1C, 9},
      {0x20, 0x01020304},   {0x24, 63},         {0x54, 62},         {0x58, 104},
      {0x5C, 75},           {0x60, 330},        {0x70, 480},        {0x74, 1},  // picture 0, 0
      {0x178, 1},            // picture 2, 5: 0x74 + 65 * 4
      {0x2F50, 1},           // picture 99, 29: the last entry
      {0x2F54, 1},           // scene 0, 0
      {0x2F54 + 65 * 4, 1},  // scene 2, 5
      {0x5E30, 1},           // scene 99, 29
      {0x5E34, 1},           // message 0
      {0x5E38, 1},           // message 1
      {0x15E30, 1},          // message 16383
  };
  size_t nonZeroWords = 0;
  for (size_t at = 0; at < bytes.size(); at += 4) {
    nonZeroWords += U32At(bytes, at) != 0 ? 1 : 0;
  }
  for (const Expected& field : fields) {
    EXPECT_EQ(U32At(bytes, field.offset), field.value) << "offset 0x" << std::hex << field.offset;
  }
  // Nothing else was written anywhere.
  EXPECT_EQ(nonZeroWords, std::size(fields));
  EXPECT_EQ(bytes[0x20], '\x04');  // little-endian
}

TEST(ConfigRecordTest, UnlockThenStoreRewritesTheFile) {
  ConfigDir config;
  auto record = NewRecord();
  record->Load(config.Path());
  EXPECT_TRUE(record->UnlockPicture(2, 5));
  EXPECT_TRUE(record->Store(config.Path()));
  const std::string file = ReadFile(config.Path());
  ASSERT_EQ(file.size(), kRecordBytes);
  EXPECT_EQ(U32At(file, 0x178), 1u);
  EXPECT_FALSE(FileExists(config.Path() + ".tmp"));
}

TEST(ConfigRecordTest, AnyImageSurvivesARoundTripByteForByte) {
  // Random bytes include NaN and negative-zero patterns, which must come back bit for bit.
  std::mt19937 generator(1234);
  std::vector<uint8_t> image(kRecordBytes);
  for (uint8_t& byte : image) {
    byte = static_cast<uint8_t>(generator());
  }
  auto record = NewRecord();
  record->Deserialize(image);
  EXPECT_EQ(record->Serialize(), image);

  ConfigDir config;
  ASSERT_TRUE(record->Store(config.Path()));
  auto reloaded = NewRecord();
  reloaded->Reload(config.Path());
  EXPECT_EQ(reloaded->Serialize(), image);
  // Load of an existing file reads it and leaves it alone.
  auto loaded = NewRecord();
  loaded->Load(config.Path());
  EXPECT_EQ(loaded->Serialize(), image);
  EXPECT_EQ(ReadFile(config.Path()), AsString(image));
}

TEST(ConfigRecordTest, ShortOrLongFilesAreReadAsFarAsTheyGo) {
  ConfigDir config;
  // 0.7, 0.2 and two bytes of the third volume.
  const std::string shortFile("\x33\x33\x33\x3F\xCD\xCC\x4C\x3E\x01\x02", 10);
  config.dir.WriteFile("config/conf.dat", shortFile);
  auto record = NewRecord();
  record->SetDefaults();
  record->Load(config.Path());
  EXPECT_EQ(record->volumeA, 0.7f);
  EXPECT_EQ(record->volumeB, 0.2f);
  std::vector<uint8_t> expected(kRecordBytes, 0);
  std::copy(shortFile.begin(), shortFile.end(), expected.begin());
  EXPECT_EQ(record->Serialize(), expected);       // the rest zero, not the defaults
  EXPECT_EQ(ReadFile(config.Path()), shortFile);  // no validation, no rewrite

  // An empty file is a zero record.
  config.dir.WriteFile("config/conf.dat", "");
  record->SetDefaults();
  record->Load(config.Path());
  EXPECT_EQ(*record, *NewRecord());
  EXPECT_TRUE(FileExists(config.Path()));

  // A longer file gives its first 89,652 bytes.
  std::string longFile(kRecordBytes + 100, '\x01');
  config.dir.WriteFile("config/conf.dat", longFile);
  record->Reload(config.Path());
  EXPECT_EQ(record->textSpeed, 0x01010101);
  EXPECT_EQ(record->readFlags[16383], 0x01010101);
  EXPECT_EQ(AsString(record->Serialize()), longFile.substr(0, kRecordBytes));
}

TEST(ConfigRecordTest, ReloadOfAMissingFileLeavesZeroAndCreatesNothing) {
  ConfigDir config;
  auto record = NewRecord();
  record->SetDefaults();
  record->MarkRead(7);
  record->Reload(config.Path());
  EXPECT_EQ(*record, *NewRecord());
  EXPECT_FALSE(FileExists(config.Path()));

  // With a file, whatever was set in memory since the last store gives way to the file.
  record->SetDefaults();
  ASSERT_TRUE(record->Store(config.Path()));
  record->MarkRead(7);
  record->UnlockScene(1, 1);
  record->Reload(config.Path());
  auto defaults = NewRecord();
  defaults->SetDefaults();
  EXPECT_EQ(*record, *defaults);
}

TEST(ConfigRecordTest, UnwritableOrUnreadablePlacesAreSkippedSilently) {
  TempDir dir;
  // No config directory: the defaults stay in memory and nothing is made.
  const std::string missingDir = dir.Join("config/conf.dat");
  auto record = NewRecord();
  record->Load(missingDir);
  auto defaults = NewRecord();
  defaults->SetDefaults();
  EXPECT_EQ(*record, *defaults);
  EXPECT_FALSE(FileExists(missingDir));
  EXPECT_FALSE(record->Store(missingDir));

  // Something that opens but cannot be read as a file (here a directory) gives the defaults
  // and is never replaced.
  std::filesystem::create_directories(dir.Join("odd/conf.dat"));
  const std::string odd = dir.Join("odd/conf.dat");
  record->Clear();
  record->Load(odd);
  EXPECT_EQ(*record, *defaults);
  EXPECT_TRUE(std::filesystem::is_directory(odd));
  EXPECT_FALSE(record->Store(odd));
  EXPECT_TRUE(std::filesystem::is_directory(odd));
}

TEST(ConfigRecordTest, SlidersGiveTheTabledValues) {
  struct Case {
    int32_t knob;
    int32_t textSpeed;
    int32_t autoWait;
  };
  const Case cases[] = {
      {330, 15, 480}, {331, 15, 240}, {339, 15, 240}, {340, 14, 240},
      {380, 10, 240}, {381, 10, 180}, {410, 7, 180},  {430, 5, 180},
      {431, 5, 60},   {440, 4, 60},   {479, 1, 60},   {480, 0, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.knob);
    EXPECT_EQ(ConfigRecord::TextSpeedForKnob(c.knob), c.textSpeed);
    EXPECT_EQ(ConfigRecord::AutoWaitForKnob(c.knob), c.autoWait);
    if (c.knob != 330 && c.knob != 480) {
      // The game's factor, the float nearest 1/150, applied in 32-bit float.
      EXPECT_EQ(ConfigRecord::VolumeForKnob(c.knob),
                static_cast<float>(c.knob - 330) * kPerPixel);
    }
  }
  EXPECT_EQ(std::bit_cast<uint32_t>(ConfigRecord::kVolumePerPixel), 0x3BDA740Eu);
  // The ends are exact; just short of the right end is not yet full volume.
  EXPECT_EQ(ConfigRecord::VolumeForKnob(330), 0.0f);
  EXPECT_EQ(ConfigRecord::VolumeForKnob(480), 1.0f);
  EXPECT_LT(ConfigRecord::VolumeForKnob(479), 1.0f);
  EXPECT_NEAR(ConfigRecord::VolumeForKnob(405), 0.5f, 1e-6f);
  EXPECT_NEAR(ConfigRecord::VolumeForKnob(440), 0.7333f, 1e-4f);
  // Knob places from a damaged file, however far off the slider, go on the way the table does.
  constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  EXPECT_GT(ConfigRecord::TextSpeedForKnob(kLeast), 15);
  EXPECT_LT(ConfigRecord::TextSpeedForKnob(kMost), 0);
  EXPECT_LT(ConfigRecord::VolumeForKnob(kLeast), 0.0f);
  EXPECT_GT(ConfigRecord::VolumeForKnob(kMost), 1.0f);
}

TEST(ConfigRecordTest, NumbersOutsideTheTablesAreRefused) {
  auto record = NewRecord();
  record->SetDefaults();
  const std::vector<uint8_t> before = record->Serialize();
  const std::pair<int, int> outside[] = {{-1, 0}, {100, 0},     {0, -1},      {0, 30},
                                         {3, 30}, {INT_MAX, 0}, {0, INT_MIN}, {-1, 30}};
  for (const auto& [group, variant] : outside) {
    SCOPED_TRACE(::testing::Message() << group << "," << variant);
    EXPECT_FALSE(record->UnlockPicture(group, variant));
    EXPECT_FALSE(record->UnlockScene(group, variant));
    EXPECT_FALSE(record->IsPictureUnlocked(group, variant));
    EXPECT_FALSE(record->IsSceneUnlocked(group, variant));
  }
  for (int number : {-1, 16384, INT_MAX, INT_MIN}) {
    EXPECT_FALSE(record->MarkRead(number)) << number;
    EXPECT_FALSE(record->IsRead(number)) << number;
  }
  EXPECT_EQ(record->Serialize(), before);

  // The edges inside are taken, and each table keeps to its own entries.
  EXPECT_TRUE(record->UnlockPicture(99, 29));
  EXPECT_TRUE(record->IsPictureUnlocked(99, 29));
  EXPECT_FALSE(record->IsSceneUnlocked(99, 29));
  EXPECT_TRUE(record->UnlockScene(0, 0));
  EXPECT_FALSE(record->IsPictureUnlocked(0, 0));
  EXPECT_FALSE(record->IsRead(16383));
  EXPECT_TRUE(record->MarkRead(16383));
  EXPECT_TRUE(record->IsRead(16383));
  EXPECT_FALSE(record->IsRead(16382));
}

TEST(ConfigRecordTest, KilledWhileStoringLeavesTheOldOrTheNewRecord) {
  ConfigDir config;
  const std::string path = config.Path();
  // Two records that differ all through the file, so a torn or short write cannot pass.
  auto first = NewRecord();
  first->SetDefaults();
  auto second = NewRecord();
  second->SetDefaults();
  second->volumeA = 0.1f;
  second->readFlags.fill(1);
  second->cgFlags.fill(1);
  const std::string firstImage = AsString(first->Serialize());
  const std::string secondImage = AsString(second->Serialize());
  ASSERT_TRUE(first->Store(path));

  std::mt19937 generator(20240611);
  // Kills fall anywhere across the first few stores of a child (each store waits for the disk),
  // so some hit before a rename and some after.
  std::uniform_int_distribution<int> delayMicros(0, 25000);
  constexpr int kKills = 40;
  for (int round = 0; round < kKills; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Dies with the test if the test dies first.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      for (int i = 0; i < 1'000'000; ++i) {
        (i % 2 == 0 ? *second : *first).Store(path);
      }
      _exit(0);
    }
    usleep(static_cast<useconds_t>(delayMicros(generator)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::string now = ReadFile(path);
    ASSERT_TRUE(now == firstImage || now == secondImage)
        << "round " << round << ": " << now.size() << " bytes of neither record";
  }

  // A side file left by a kill does not stand in the way of the next store.
  ASSERT_TRUE(first->Store(path));
  EXPECT_EQ(ReadFile(path), firstImage);
  EXPECT_FALSE(FileExists(path + ".tmp"));
}

}  // namespace
}  // namespace tamiru
