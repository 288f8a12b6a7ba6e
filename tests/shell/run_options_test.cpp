/*
 * Checks ParseRunOptions, which fills a RunOptions from an argument list and returns false with a
 * non-empty error when it refuses one, and checks the two texts it is paired with: VersionText,
 * and UsageText, which is searched for the keys, script files and save folders a player needs. One
 * RunOptions is reused across three parses to show that each parse stands on its own.
 */
#include "shell/run_options.h"

#include <gtest/gtest.h>

#include <regex>

namespace tamiru {
namespace {

TEST(RunOptionsTest, ReadsEveryOption) {
  RunOptions o;
  std::string error;
  // Both value forms are used, "--input=in.txt" and a flag followed by its value, and the one bare
  // argument at the end becomes gameDir.
  ASSERT_TRUE(ParseRunOptions({"--headless", "--frames", "12", "--input=in.txt", "--dump", "d",
                               "--screenshot", "s.png", "--seed", "7", "--script",
                               "data/scp/x.txt", "game"},
                              &o, &error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 12);
  EXPECT_EQ(o.inputPath, "in.txt");
  EXPECT_EQ(o.dumpPath, "d");
  EXPECT_EQ(o.screenshotPath, "s.png");
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.scriptPath, "data/scp/x.txt");
  EXPECT_EQ(o.gameDir, "game");

  // installCdPath stays empty because no "--cd-path" is given, and version is false again after
  // the first parse.
  ASSERT_TRUE(ParseRunOptions({"--install", "/g", "--install-type", "2"}, &o, &error));
  EXPECT_TRUE(o.install);
  EXPECT_EQ(o.installType, 2u);
  EXPECT_TRUE(o.installCdPath.empty());
  EXPECT_FALSE(o.version);

  ASSERT_TRUE(ParseRunOptions({"--version"}, &o, &error));
  EXPECT_TRUE(o.version);
  // gameDir was "game" after the first parse and is empty now, so a parse does not keep what an
  // earlier call left in the same options.
  EXPECT_TRUE(o.gameDir.empty());
}

TEST(RunOptionsTest, VersionIsNamedAndListed) {
  // The version must be "tamiru " followed by two or more dot-separated numbers, such as "tamiru
  // 1.2.3".
  EXPECT_TRUE(std::regex_match(VersionText(), std::regex("tamiru [0-9]+\\.[0-9]+(\\.[0-9]+)*")))
      << VersionText();
  EXPECT_NE(std::string(UsageText()).find("--version"), std::string::npos);
}

TEST(RunOptionsTest, HelpListsTheKeysTheFilesAndWhereSavesAreKept) {
  const std::string usage = UsageText();
  auto expectListed = [&](std::initializer_list<const char*> items) {
    for (const char* item : items)
      EXPECT_NE(usage.find(item), std::string::npos) << item;
  };
  expectListed({"Return", "Space", "Escape", "Alt+Enter", "F11", "F12", "S, L", "right click"});
  expectListed({"game pad", "Start C"});
  expectListed({"data/scp/AppAccess.txt", "layer.txt", "action.txt", "01_IF.txt", "00_IF.txt"});
  expectListed({"data/if/", "docs/scripting.md", "config/conf.dat", "save/"});
  expectListed({"$XDG_DATA_HOME/tamiru/", "~/.local/share/tamiru/", "~/Pictures/tamiru"});
}

// Each list below must fail and explain why: "--frames" without a value, with a word or with a
// negative count, a second bare argument, a value glued onto a switch, and "--cd-path" or
// "--install-type" given without "--install".
TEST(RunOptionsTest, RefusesWhatItCannotUse) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},       {"--frames"},        {"--frames", "ten"}, {"--frames", "-1"},
      {"--seed", "x"},   {"a", "b"},          {"--headless=1"},    {"--cd-path", "/x"},
      {"--install-type", "1"}, {"--version=2"},
  };
  for (const auto& args : bad) {
    RunOptions o;
    std::string error;
    EXPECT_FALSE(ParseRunOptions(args, &o, &error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace tamiru
