// The demo game played headless as a player would: past the logo and the notice, "start" on
// the title, through the story along each branch of its choice, back to the title, and out
// through the title's exit button.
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

// The first whole-number value of `key` in a dump.
int64_t Field(const std::string& dump, const std::string& key) {
  const size_t at = dump.find("\"" + key + "\": ");
  return at == std::string::npos ? -1 : std::stoll(dump.substr(at + key.size() + 4));
}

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
  // A click past the logo and one past the notice; "start" once the title has faded in; then
  // a click every quarter of a second on the chosen choice's place (which is no button of the
  // title); at last the title's exit button, answered yes.
  std::string input = "20 click 400 300\n40 click 400 300\n110 click 400 340\n";
  for (int frame = 160; frame < 1900; frame += 15)
    input += std::to_string(frame) + " click 400 " + std::to_string(route.clickY) + "\n";
  input += "1950 dump title.json\n1990 answer yes\n2000 click 400 550\n";
  dir.WriteFile("input.txt", input);

  testing::ProcessOptions options;
  options.workingDir = dir.path();
  options.env = {{"XDG_RUNTIME_DIR", dir.Join("runtime")},
                 {"XDG_CONFIG_HOME", dir.Join("runtime")},
                 {"TMPDIR", dir.path()}};
  options.timeoutSeconds = 300;
  testing::ProcessResult r = testing::RunProcess(
      {TAMIRU_BINARY, "--headless", "--seed", "1", "--frames", "2400", "--input", "input.txt",
       "--dump", "d.json", "game"},
      options);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string dump = ReadFile(dir.Join("d.json"));

  // No script error on the way; the boxes are the farewell before the title and the exit
  // question, answered yes: the game ended there, long before its last frame.
  EXPECT_EQ(r.err.find("スクリプトエラー"), std::string::npos) << r.err;
  EXPECT_NE(dump.find(R"("caption": "情報", "text": "体験版はここまでです。)"), std::string::npos)
      << dump;
  EXPECT_NE(dump.find(R"("caption": "終了確認", "text": "終了しますか？", "answer": "yes")"),
            std::string::npos)
      << dump;
  EXPECT_LT(Field(dump, "frame"), 2010);
  // Back on the title after TitleBack: the scenario's sets and scripts are gone, its music
  // plays.
  const std::string title = ReadFile(dir.Join("title.json"));
  EXPECT_EQ(Field(title, "screenMode"), 8) << title;
  EXPECT_EQ(Field(title, "screenPhase"), 2);
  EXPECT_EQ(title.find(R"("scene": )"), std::string::npos);
  EXPECT_EQ(title.find(R"("scripts": )"), std::string::npos);
  EXPECT_NE(title.find(R"("file": "data/bgm/bgm-01.ogg", "playing": true)"), std::string::npos)
      << title;
  EXPECT_NE(title.find(route.cgFlags), std::string::npos) << title;
  // The backlog was cleared when the title was left for the story; the story's last message
  // is in it.
  EXPECT_NE(title.find(route.lastMessage), std::string::npos) << title;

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
                      Route{"library", 300, R"("cgFlags": [60, 90])", 2,
                            "凛から短いメッセージが届いた"}),
    [](const ::testing::TestParamInfo<Route>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tamiru
