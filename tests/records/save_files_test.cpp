// The saves and the slot lists on disk: summaries, short saves, and kills while saving.
#include "records/save_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <random>

#include "platform/text_encoding.h"
#include "records/config_record.h"
#include "records/save_tail.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

TEST(SaveFilesTest, SummariesDropLineFeedsAndKeepTheirLastCharacterWhole) {
  struct Case {
    std::string message;
    std::string summary;
  };
  const std::string wide = Utf8ToShiftJis("あ");  // two bytes
  const Case cases[] = {
      {"\n\nabc\ndef", "abcdef"},
      {std::string(40, 'x'), std::string(34, 'x')},
      // A two-byte character starting at index 33 is taken whole: 35 bytes.
      {std::string(33, 'x') + wide + "yy", std::string(33, 'x') + wide},
      {std::string(32, 'x') + wide + "yy", std::string(32, 'x') + wide},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(save_files::Summary(c.message), c.summary) << c.message;
}

TEST(SaveFilesTest, AShortSaveIsReadAsFarAsItGoes) {
  testing::TempDir dir;
  testing::ScopedCurrentDir inDir(dir.path());
  dir.WriteFile("save/.keep", "");
  const PlayerFiles files;  // in the game folder
  GameStateBlock record;
  record.resumeLine = 42;
  record.scriptName = "data/scp/a.txt";
  record.loveCountA = 3;
  record.choiceLine = 50;
  VariableStore variables;
  variables.AddNum("route", 2);
  variables.AddStr("name", "text");
  ASSERT_TRUE(save_files::Write(files, 7, record, variables));
  const std::string whole = testing::ReadFile("save/save07.dat");
  ASSERT_GT(whole.size(), GameStateBlock::kSize);
  GameStateBlock read;
  VariableStore readVariables;
  ASSERT_TRUE(save_files::Read(files, 7, &read, &readVariables));
  EXPECT_EQ(read, record);
  ASSERT_EQ(readVariables.Nums().size(), 1u);
  EXPECT_EQ(readVariables.FindNum("route")->value, 2);
  EXPECT_EQ(readVariables.FindStr("name")->value, "text");

  // Cut before the affection counters: the rest of the record is zero and there are no
  // variables.
  dir.WriteFile("save/save07.dat", whole.substr(0, 100));
  read.loveCountA = 9;
  ASSERT_TRUE(save_files::Read(files, 7, &read, &readVariables));
  EXPECT_EQ(read.resumeLine, 42);
  EXPECT_EQ(read.scriptName, "data/scp/a.txt");
  EXPECT_EQ(read.loveCountA, 0);
  EXPECT_TRUE(readVariables.Nums().empty());
  // The record with bytes after it that are not variables: the record, no variables.
  dir.WriteFile("save/save07.dat", whole.substr(0, GameStateBlock::kSize) + "extra");
  ASSERT_TRUE(save_files::Read(files, 7, &read, &readVariables));
  EXPECT_EQ(read.loveCountA, 3);
  EXPECT_EQ(read.choiceLine, 0);
  EXPECT_TRUE(readVariables.Nums().empty());
  EXPECT_FALSE(save_files::Read(files, 8, &read, &readVariables));
  EXPECT_EQ(save_files::SavePath(files, 100), "save/save100.dat");
}

TEST(SaveFilesTest, KilledWhileSavingLeavesEachFileOldOrNew) {
  testing::TempDir dir;
  testing::ScopedCurrentDir inDir(dir.path());
  dir.WriteFile("save/.keep", "");
  dir.WriteFile("config/.keep", "");
  const PlayerFiles files;  // in the game folder
  // Two versions of what a save writes (the save, the page's list, the settings), different
  // all through, so that a torn or short file matches neither.
  struct Version {
    GameStateBlock record;
    SlotList list;
    ConfigRecord config;
  };
  auto versions = std::make_unique<std::array<Version, 2>>();
  for (int v = 0; v < 2; ++v) {
    Version& version = (*versions)[static_cast<size_t>(v)];
    version.record.scriptName = v == 0 ? "data/scp/first.txt" : "data/scp/second.txt";
    version.record.msgText = std::string(200, v == 0 ? 'a' : 'b');
    for (auto& name : version.record.layerName)
      name = std::string(60, v == 0 ? 'c' : 'd');
    version.record.loveCountB = v + 1;
    version.list.SetEmpty(1);
    for (int slot = 0; slot < SlotList::kSlots; ++slot)
      version.list.SetSummary(slot, std::string(40, v == 0 ? 'e' : 'f'));
    version.config.SetDefaults();
    version.config.readFlags.fill(v);
    version.config.lastSaveSlot = v;
  }
  auto image = [](const auto& bytes) { return std::string(bytes.begin(), bytes.end()); };
  const VariableStore noVariables;
  auto saveImage = [&](const GameStateBlock& record) {
    return image(record.Serialize()) + image(SaveTail::Serialize(noVariables, 0));
  };
  const std::string saves[] = {saveImage((*versions)[0].record),
                               saveImage((*versions)[1].record)};
  const std::string lists[] = {image((*versions)[0].list.Bytes()),
                               image((*versions)[1].list.Bytes())};
  const std::string configs[] = {image((*versions)[0].config.Serialize()),
                                 image((*versions)[1].config.Serialize())};
  auto save = [&](const Version& version) {
    save_files::Write(files, 1, version.record, noVariables);
    version.list.Store(files, 1);
    version.config.Store("config/conf.dat");
  };
  save((*versions)[0]);

  std::mt19937 generator(20261213);
  // Kills fall anywhere across the first saves of a child (each file waits for the disk), so
  // they hit every file, before, during and after its rename.
  std::uniform_int_distribution<int> delayMicros(0, 30000);
  constexpr int kKills = 100;
  for (int round = 0; round < kKills; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      for (int i = 0; i < 1'000'000; ++i)
        save((*versions)[static_cast<size_t>((i + 1) % 2)]);
      _exit(0);
    }
    usleep(static_cast<useconds_t>(delayMicros(generator)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string nowSave = testing::ReadFile("save/save01.dat");
    const std::string nowList = testing::ReadFile("save/svl01.dat");
    const std::string nowConfig = testing::ReadFile("config/conf.dat");
    ASSERT_TRUE(nowSave == saves[0] || nowSave == saves[1]) << "round " << round;
    ASSERT_TRUE(nowList == lists[0] || nowList == lists[1]) << "round " << round;
    ASSERT_TRUE(nowConfig == configs[0] || nowConfig == configs[1]) << "round " << round;
  }
}

}  // namespace
}  // namespace tamiru
