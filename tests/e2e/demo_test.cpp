// The demo game played headless from its first line to the title, through both branches of
// its choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "screens/config_record.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

using testing::ReadFile;

struct Route {
  const char* name;
  int clickY;  // where every click goes: on the first or the second choice
  const char* cgFlags;
  int32_t pictureGroup;  // the event picture only this route unlocks
  const char* lastMessage;
};

void PrintTo(const Route& route, std::ostream* out) {
  *out << route.name;
}

class DemoTest : public ::testing::TestWithParam<Route> {};

TEST_P(DemoTest, PlaysThroughToTheTitle) {
  const Route& route = GetParam();
  testing::TempDir dir;
  // A copy of the assembled demo, so that its settings file starts fresh.
  std::filesystem::copy(TAMIRU_DEMO_DIR, dir.Join("game"),
                        std::filesystem::copy_options::recursive);
  std::filesystem::remove_all(dir.Join("game/config"));
  std::filesystem::create_directories(dir.Join("runtime"));
  std::string input;
  for (int frame = 30; frame < 2400; frame += 15)
    input += std::to_string(frame) + " click 400 " + std::to_string(route.clickY) + "\n";
  dir.WriteFile("input.txt", input);

  testing::ProcessOptions options;
  options.workingDir = dir.path();
  options.env = {{"XDG_RUNTIME_DIR", dir.Join("runtime")},
                 {"XDG_CONFIG_HOME", dir.Join("runtime")},
                 {"TMPDIR", dir.path()}};
  options.timeoutSeconds = 300;
  testing::ProcessResult r = testing::RunProcess(
      {TAMIRU_BINARY, "--headless", "--seed", "1", "--script", "data/scp/AppAccess.txt",
       "--frames", "2400", "--input", "input.txt", "--dump", "d.json", "game"},
      options);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string dump = ReadFile(dir.Join("d.json"));

  // No script error on the way; the only box is the farewell before the title.
  EXPECT_EQ(r.err.find("スクリプトエラー"), std::string::npos) << r.err;
  EXPECT_NE(dump.find(R"("caption": "情報", "text": "体験版はここまでです。)"), std::string::npos)
      << dump;
  // TitleBack: the scenario screen is leaving and the script has ended.
  EXPECT_NE(dump.find(R"("screenPhase": 3)"), std::string::npos) << dump;
  EXPECT_NE(dump.find(R"("path": "data/scp/AppAccess.txt", "kind": 1, "state": 4)"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find(route.cgFlags), std::string::npos) << dump;
  EXPECT_NE(dump.find(route.lastMessage), std::string::npos) << dump;

  // The unlocks are in the settings file, not only in memory.
  const std::string file = ReadFile(dir.Join("game/config/conf.dat"));
  ConfigRecord record;
  record.Deserialize(std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
  EXPECT_TRUE(record.IsPictureUnlocked(route.pictureGroup, 0));
  EXPECT_TRUE(record.IsPictureUnlocked(3, 0));
  EXPECT_TRUE(record.IsSceneUnlocked(1, 0));
  EXPECT_TRUE(record.IsRead(1));
  EXPECT_TRUE(record.IsRead(34));
}

TEST(DemoScriptsTest, PassTheCheckerWithoutAWord) {
  testing::ProcessResult r = testing::RunProcess({TAMIRU_LINT_BINARY, TAMIRU_DEMO_DIR});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("0 errors, 0 warnings"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    BothBranches, DemoTest,
    ::testing::Values(Route{"together", 250, R"("cgFlags": [30, 90])", 1,
                            "ひなたから短いメッセージが届いた"},
                      Route{"library", 320, R"("cgFlags": [60, 90])", 2,
                            "凛から短いメッセージが届いた"}),
    [](const ::testing::TestParamInfo<Route>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tamiru
